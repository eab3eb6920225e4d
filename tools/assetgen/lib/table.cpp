/*
 * Builds the list of groups that a run works through; an entry holds its output paths, a recipe
 * string and a closure that makes the bytes. addPicture, addSound and addText each turn one path
 * into one group, and addInterface, addScenery and addSounds feed the first two with the names,
 * sizes and styles of the tree. Nothing is drawn or synthesised while the list is built: that
 * waits until a group's make is called with a Context. In these groups the path is also the id, so
 * an id prefix selects a folder, and phase stays 0, so none may count on another's files being
 * there.
 */
#include <cmath>

#include "tools/assetgen/lib/gens.h"

namespace assetgen {

namespace {

// The number follows the order of the enum, so inserting or moving a Style shifts the recipes of
// the styles behind it and has their pictures made again.
std::string styleName(Style s) { return std::to_string(static_cast<int>(s)); }

// The size test keeps size() - 4 from wrapping round on short paths. The match is case-sensitive,
// so ".JPG" counts as PNG.
bool isJpg(const std::string& path) { return path.size() > 4 && path.substr(path.size() - 4) == ".jpg"; }

// Cuts exactly four characters, so the path must end in a dot and three letters: "bg.png" gives
// "bg-hd.png". A .jpg path gets a PNG twin too.
std::string hdPath(const std::string& path) { return path.substr(0, path.size() - 4) + "-hd.png"; }

std::string stem(const std::string& path) {
    std::string f = fs::path(path).stem().string();
    return f;
}

} // namespace

// Registers one picture, with a second file at twice the size when hd is set. An empty seed
// becomes the path before the recipe and the closure copy the picture, so both see the final seed
// and equal pictures at two paths still get different ones.
void addPicture(std::vector<Group>& t, const std::string& path, PictureRecipe picture, bool hd) {
    if (picture.seed.empty()) picture.seed = path;
    Group g;
    g.id = path;
    // Every field that shapes the picture has to appear here, or a change to it would leave the
    // old file in place. Raising kPictureVersion remakes all pictures. The scenery goes in as its
    // enum number, so Hills gives 0, and "|ink" is added only when set, which leaves the other
    // recipes as they are.
    g.recipe = std::string(kPictureVersion) + "|" + path + "|" + styleName(picture.style) + "|" +
               std::to_string(picture.width) + "x" + std::to_string(picture.height) + "|" + picture.text + "|" +
               picture.seed + "|" + std::to_string(static_cast<int>(picture.scenery)) + (picture.ink ? "|ink" : "");
    bool jpg = isJpg(path);
    // The order matters: make writes outputs[0] as the plain file and outputs[1] as the hd one.
    g.outputs.push_back({path, jpg ? "jpg" : "png", picture.width, picture.height, ""});
    if (hd) g.outputs.push_back({hdPath(path), "png", picture.width * 2, picture.height * 2, ""});
    // The captures are copies because make runs long after this call has returned. The inner g is
    // the group handed in by the caller and hides the local one, which is moved from below.
    g.make = [picture, jpg, hd](Context& ctx, const Group& g) {
        Image img = drawPicture(picture);
        // A failed write ends the group at once, so the hd file is not attempted and the group
        // counts as failed.
        if (!ctx.write(g, g.outputs[0].path, jpg ? encodeJpg(img) : encodePng(img))) return false;
        if (hd) {
            // The hd picture is drawn afresh at double size, not scaled up, so 48x42 becomes a
            // true 96x84. It keeps the seed of the small one, as the copy was taken after the seed
            // was filled in.
            PictureRecipe big = picture;
            big.width *= 2;
            big.height *= 2;
            if (!ctx.write(g, g.outputs[1].path, encodePng(drawPicture(big)))) return false;
        }
        return true;
    };
    t.push_back(std::move(g));
}

// Registers one sound. The ending picks the encoder: ".wav" gives WAV and anything else is encoded
// as MP3.
void addSound(std::vector<Group>& t, const std::string& path, SoundStyle style) {
    Group g;
    g.id = path;
    bool wav = path.size() > 4 && path.substr(path.size() - 4) == ".wav";
    // The sound's character comes from its file name, so equal names in two folders differ.
    g.recipe = std::string(kSoundVersion) + "|" + path + "|" + std::to_string(static_cast<int>(style));
    // Sounds have no pixel size, so width and height stay 0.
    g.outputs.push_back({path, wav ? "wav" : "mp3", 0, 0, ""});
    g.make = [style, wav](Context& ctx, const Group& g) {
        Pcm p = synthesize(g.outputs[0].path, style);
        // Only the MP3 branch takes a peak level, chosen by style; WAV data is encoded just as
        // synthesize returned it.
        return ctx.write(g, g.outputs[0].path, wav ? encodeWav(p) : encodeMp3AtPeak(p, peakOf(style)));
    };
    t.push_back(std::move(g));
}

// Registers a file whose content is already known. The whole text serves as the recipe, so a
// change of one character is enough to have the file written again, and no version constant is
// needed.
void addText(std::vector<Group>& t, const std::string& path, const std::string& kind, const std::string& info,
             const std::string& text) {
    Group g;
    g.id = path;
    g.recipe = text;
    g.outputs.push_back({path, kind, 0, 0, info});
    g.make = [text](Context& ctx, const Group& g) { return ctx.write(g, g.outputs[0].path, text); };
    t.push_back(std::move(g));
}

void addInterface(std::vector<Group>& t) {
    // An empty text falls back to the file's stem, so "a/fig1.png" would be labelled "fig1". To
    // get a panel without a label, pass a single space, which is not empty and goes through
    // unchanged.
    auto panel = [&](const std::string& p, int w, int h, std::string text = "", bool hd = false) {
        addPicture(t, p, {Style::Panel, w, h, text.empty() ? stem(p) : text, ""}, hd);
    };
    // Unlike panel, this has no fallback: the text is passed on as given.
    auto button = [&](const std::string& p, int w, int h, std::string text, bool hd = false) {
        addPicture(t, p, {Style::Button, w, h, std::move(text), ""}, hd);
    };
    // For this style the text field carries the name of a shape instead of a label.
    auto white = [&](const std::string& p, int w, int h, std::string shape) {
        addPicture(t, p, {Style::White, w, h, std::move(shape), ""});
    };
    const std::string I = "Assets/Images/";
    // Landing scene
    addPicture(t, I + "landing/main-bg.png", {Style::Scene, 1124, 768, "", ""});
    // The label and the path are independent. The spelling in the path is what names the file, so
    // "correcting" it would create a different file.
    panel(I + "landing/panel-domestic.png", 235, 462, "Farm");
    panel(I + "landing/panel-watter.png", 235, 462, "Sea");
    panel(I + "landing/panel-jungle.png", 235, 462, "Jungle");
    panel(I + "landing/panel-grassland.png", 235, 462, "Grassland");
    panel(I + "more-apps.png", 157, 61, "More apps");
    button(I + "interface/button-info.png", 77, 77, "i");
    button(I + "interface/button-rate.png", 77, 77, "rate");
    // Theme map
    button(I + "btn-home.png", 77, 77, "home");
    addPicture(t, I + "interface/pointing-hand.png", {Style::Panel, 130, 206, "hand", ""});
    panel(I + "memoryIcon.png", 101, 220, "memory");
    panel(I + "balloons.png", 168, 229, "quiz");
    panel(I + "submarine.png", 135, 137, "sub");
    panel(I + "showerIcon.png", 123, 108, "wash");
    white(I + "bubble.png", 16, 16, "circle");
    // Settings window
    button(I + "interface/button-settings.png", 77, 77, "set");
    panel(I + "interface/menu-bg.png", 568, 723, "settings");
    // The three tabs share style and size, so the label and the seed taken from the path are all
    // that differs.
    addPicture(t, I + "interface/menu-languages.png", {Style::Tab, 426, 445, "Languages", ""});
    addPicture(t, I + "interface/menu-settings.png", {Style::Tab, 426, 445, "Settings", ""});
    addPicture(t, I + "interface/menu-dificulty.png", {Style::Tab, 426, 445, "Difficulty", ""});
    button(I + "interface/close.png", 79, 70, "X");
    // A seed given here replaces the path as the source of variation. The path still stands in the
    // recipe, so a moved file is made again but keeps its seed.
    addPicture(t, I + "interface/check-on.png", {Style::Panel, 48, 42, "v", "check-on"});
    addPicture(t, I + "interface/check-off.png", {Style::Panel, 48, 42, " ", "check-off"});
    // Each shape gives an outline and a filled "-on" picture, both with an hd twin: four shapes,
    // two states and two sizes make 16 files.
    for (std::string s : {"circle", "hex", "star", "heart"}) {
        // The initialiser is positional, so a scenery has to be named here before the last flag
        // can be set.
        addPicture(t, I + "interface/shape-" + s + ".png", {Style::Outline, 48, 42, s, "", Scenery::Hills, true});
        addPicture(t, I + "interface/shape-" + s + "-on.png", {Style::White, 48, 42, s, "", Scenery::Hills, true});
    }
    addPicture(t, I + "interface/color-node.png", {Style::Outline, 60, 54, "circle", ""});
    addPicture(t, I + "interface/color-node-on.png", {Style::White, 60, 54, "circle", ""});
    addPicture(t, I + "interface/small-check.png", {Style::White, 19, 17, "star", "", Scenery::Hills, true});
    // Photo board and side menu
    addPicture(t, I + "gameplay/infoboard.png", {Style::Window, 1018, 739, "Photos", ""});
    addPicture(t, I + "interface/wifi-req.png", {Style::NoNetwork, 878, 487, "No network", ""});
    addPicture(t, I + "interface/wifi-req-videos.png", {Style::NoNetwork, 878, 487, "No network", ""});
    button(I + "gameplay/next-photo-btn.png", 79, 67, ">");
    button(I + "gameplay/prev-photo-btn.png", 79, 67, "<");
    // The space is deliberate: with an empty string the panel would be labelled "stap-base".
    panel(I + "gameplay/stap-base.png", 31, 700, " ");
    button(I + "gameplay/stap-photo1.png", 127, 128, "photo");
    button(I + "gameplay/stap-sound1.png", 127, 128, "sound");
    // Calls addPicture directly because the panel helper passes an empty seed and could not set
    // this one.
    addPicture(t, I + "gameplay/stap-next.png", {Style::Panel, 213, 212, " ", "stap-next"});
    panel(I + "gameplay/stap-photo.png", 152, 80, "photo");
    panel(I + "gameplay/stap-sound.png", 148, 83, "sound");
    panel(I + "gameplay/stap-video.png", 148, 86, "video");
    // Puzzle
    addPicture(t, I + "gameplay/stroke.png", {Style::Strip, 64, 16, "", ""});
    white(I + "gameplay/star.png", 32, 32, "star");
    // The outline is 66 pixels against 64 for the filled dot, so centred on the same point it
    // reaches one pixel further on each side.
    for (std::string s : {"circle", "hex", "star", "heart"}) {
        white(I + "gameplay/dots/" + s + ".png", 64, 64, s);
        addPicture(t, I + "gameplay/dots/" + s + "-outline.png", {Style::Outline, 66, 66, s, ""});
    }
    // This is the one button here with an hd twin: 77x77, plus button-back-hd.png at 154x154.
    button(I + "interface/button-back.png", 77, 77, "back", true);
    panel(I + "interface/daska.png", 665, 79, " ");
    addPicture(t, I + "bg.png", {Style::Sky, 1024, 768, "", ""});
    addPicture(t, I + "fx/gradient_overlay.png", {Style::Glow, 1024, 768, "", ""});
    // Mini-games
    addPicture(t, I + "Games/Education/mask.jpg", {Style::DiscMask, 320, 320, "", ""});
    white(I + "Games/Education/brush.png", 16, 16, "circle");
    panel(I + "Games/Education/next-shadow.png", 298, 344, "shadows");
    panel(I + "Games/Education/next-sound.png", 298, 344, "sounds");
    panel(I + "Games/Education/next-tf.png", 298, 344, "yes / no");
    button(I + "interface/button-next.png", 134, 130, "next");
    panel(I + "interface/box-bottom.png", 126, 129, " ");
    panel(I + "interface/box-top.png", 126, 129, "?");
    panel(I + "Games/Sorting/panel.png", 193, 192, " ");
    panel(I + "Games/Sorting/targetHolder.png", 662, 412, " ");
    // The theme name is both file name and label. kThemes also drives the transition backgrounds
    // and the music, so a new theme there adds a file in all three places.
    for (const std::string& th : kThemes) panel(I + "Games/Sorting/panels/" + th + ".png", 548, 416, th);
    // The large mask is a picture of its own, not an hd twin, and matches the 548x416 theme
    // panels. Setting hd on the small one as well would make two groups write mask-hd.png.
    addPicture(t, I + "Games/Sorting/mask.png", {Style::RectMask, 274, 208, "", ""});
    addPicture(t, I + "Games/Sorting/mask-hd.png", {Style::RectMask, 548, 416, "", ""});
    addPicture(t, I + "rays.png", {Style::Rays, 768, 768, "", ""});
    addPicture(t, I + "smiley.png", {Style::Smiley, 338, 336, "", ""});
    addPicture(t, I + "Games/Cleaning/heater-glow.png", {Style::Glow, 97, 97, "", ""}, true);
    addPicture(t, "Assets/Interface/shadow-panel.png", {Style::Panel, 300, 200, " ", ""});
    // Celebration and gates under common/
    const std::string C = "common/Images/";
    // Same style and size as the rays under Assets, but a separate group with its own path and
    // therefore its own seed.
    addPicture(t, C + "fx/rays.png", {Style::Rays, 768, 768, "", ""});
    addPicture(t, C + "fx/smiley.png", {Style::Smiley, 338, 336, "", ""});
    // Files run from 1.png to 13.png, with seeds "balloon1" to "balloon13" that do not depend on
    // the folder.
    for (int i = 1; i <= 13; ++i)
        addPicture(t, C + "fx/" + std::to_string(i) + ".png", {Style::Balloon, 170, 186, "", "balloon" + std::to_string(i)});
    panel(C + "parent-gate/parent_lock.png", 538, 366, "Parents");
    button(C + "parent-gate/pl_close.png", 42, 42, "X");
    panel(C + "parent-gate/answer-button.png", 92, 60, " ");
    button(C + "parent-gate/button_error.png", 44, 44, "!");
    panel(C + "V2/parental-panel.png", 250, 315, " ");
    panel(C + "V2/parental-title.png", 213, 37, "Ask a parent");
    button(C + "V2/close.png", 36, 37, "X");
    panel(C + "V2/parental-number.png", 49, 50, " ");
    panel(C + "V2/Parents/panel.png", 501, 350, " ");
    panel(C + "V2/Parents/aboutUs.png", 382, 216, "About us");
    panel(C + "V2/Parents/like-art.png", 157, 198, "like");
    button(C + "V2/Parents/likeOrReview.png", 161, 107, "rate");
    panel(C + "V2/Parents/contact-image.png", 296, 119, "Contact");
    button(C + "V2/Parents/mail.png", 144, 61, "mail");
    button(C + "V2/Parents/fb.png", 156, 63, "page");
    // The "-on" buttons show the first letter of the name (i, h, l), while the "-off" ones are
    // plain circles.
    for (std::string b : {"info", "heart", "like"}) {
        button(C + "V2/Parents/buttons/" + b + "-on.png", 34, 34, b.substr(0, 1));
        addPicture(t, C + "V2/Parents/buttons/" + b + "-off.png", {Style::Outline, 34, 34, "circle", ""});
    }
    const std::string M = C + "V2/MoreApps/";
    addPicture(t, M + "splat.png", {Style::Landscape, 1366, 26, "", ""});
    panel(M + "spat-top.png", 299, 130, " ");
    panel(M + "spat-bottom.png", 299, 130, " ");
    panel(M + "fig1.png", 89, 95, "1");
    panel(M + "fig2.png", 112, 119, "2");
    panel(M + "fig3.png", 83, 83, "3");
    button(M + "btn-back.png", 56, 56, "<");
    addPicture(t, M + "icon-frame.png", {Style::Outline, 188, 189, "square", ""});
    addPicture(t, M + "pg-inactive.png", {Style::White, 26, 30, "circle", ""});
    addPicture(t, M + "pg-active.png", {Style::Outline, 26, 30, "circle", ""});
    button(M + "btn-prev.png", 57, 65, "<");
    button(M + "btn-next.png", 57, 65, ">");
    addPicture(t, C + "V2/loading-white.png", {Style::Outline, 39, 40, "circle", ""});
    panel(C + "V2/more-apps.png", 107, 46, "More");
    // These icons are numbered 1 to 6, while the posters under scene-info run from 1 to 8; the two
    // bounds are set separately.
    for (int i = 1; i <= 6; ++i)
        panel(C + "V2/icons/app" + std::to_string(i) + ".png", 172, 172, "App " + std::to_string(i));
    const std::string P = C + "parents/";
    button(P + "prev.png", 58, 58, "<");
    button(P + "next.png", 58, 58, ">");
    addPicture(t, P + "pg-inactive.png", {Style::Outline, 20, 20, "circle", ""});
    addPicture(t, P + "pg-active.png", {Style::White, 20, 20, "circle", ""});
    panel(P + "logo.png", 216, 90, "Pindlewick");
    panel(P + "slidebg.png", 384, 79, " ");
    button(P + "btnback.png", 79, 79, "<");
    panel(P + "kids.png", 528, 239, "For parents");
    panel(P + "review.png", 458, 179, "Rate us");
    panel(P + "store.png", 538, 199, "Our apps");
    panel(P + "connect.png", 488, 175, "Contact");
    for (std::string b : {"info", "heart", "plus", "more"}) {
        addPicture(t, P + b + ".png", {Style::Outline, 58, 58, "circle", ""});
        button(P + b + "-on.png", 58, 58, b.substr(0, 1));
    }
    const std::string S = C + "scene-info/";
    addPicture(t, S + "main-bg.png", {Style::Scene, 1024, 768, "", ""});
    panel(S + "logo.png", 242, 106, "Pindlewick");
    // The pages leave room for the logo above and the tab bar below on every screen, and show
    // where their taps act.
    auto page = [&](const std::string& p, int w, int h, const std::string& text) {
        addPicture(t, p, {Style::Page, w, h, text, ""});
    };
    page(S + "review.png", 670, 506, "Rate us|105 465|120 300 430 110 Rate us in the store");
    page(S + "about.png", 858, 600, "About|150 480|510 490 180 36 Mail us");
    page(S + "connect.png", 668, 386, "Contact|45 386 340|-6 60 240 240 Mail|380 60 240 240 Page");
    addPicture(t, S + "button-bg.png", {Style::White, 50, 50, "circle", ""});
    // White, to be tinted when their tab is on.
    white(S + "btn-moreapps.png", 40, 36, "square");
    white(S + "btn-rate.png", 42, 40, "star");
    addPicture(t, S + "btn-info.png", {Style::Strip, 10, 36, "", ""});
    white(S + "btn-connect.png", 44, 40, "heart");
    button(S + "button-home.png", 82, 72, "home");
    for (int i = 1; i <= 8; ++i)
        addPicture(t, S + "appdata/app" + std::to_string(i) + ".png",
                   {Style::Poster, 896, 438, "App " + std::to_string(i), ""});
    // Shown untinted on the light ground of the languages list.
    addPicture(t, C + "check.png", {Style::White, 19, 18, "star", "", Scenery::Hills, true});
    button(C + "close.png", 60, 60, "X");
}

void addScenery(std::vector<Group>& t) {
    // Scenery tells its variants apart by shape and colour only: no words.
    auto land = [&](const std::string& p, int w, int h, Scenery kind = Scenery::Hills) {
        addPicture(t, p, {Style::Landscape, w, h, "", "", kind});
    };
    // Scenes have one fixed size, 1024x768; use land for any other.
    auto scene = [&](const std::string& p, Scenery kind = Scenery::Hills) {
        addPicture(t, p, {Style::Scene, 1024, 768, "", "", kind});
    };
    auto sky = [&](const std::string& p, int w, int h) { addPicture(t, p, {Style::Sky, w, h, "", ""}); };
    const std::string F = "Assets/Images/Farm/";
    // Both arrays are read with i - 1, so cloud3 is 160x80. Their length and the loop bound must
    // change together.
    const int cloudW[5] = {180, 220, 160, 240, 200}, cloudH[5] = {90, 105, 80, 110, 95};
    for (int i = 1; i <= 5; ++i)
        addPicture(t, F + "main-menu/animated/cloud" + std::to_string(i) + ".png",
                   {Style::Cloud, cloudW[i - 1], cloudH[i - 1], "", "cloud" + std::to_string(i)});
    addPicture(t, F + "main-menu/animated/windmill-base.png", {Style::MillTower, 20, 119, "", ""});
    addPicture(t, F + "main-menu/animated/windmill-prop.png", {Style::MillSails, 140, 140, "", ""});
    land(F + "main-menu/hills-front.png", 2128, 611);
    land(F + "main-menu/hills-back.png", 2128, 248, Scenery::MillRidge);
    sky(F + "main-menu/skies.png", 1024, 384);
    // Uses the explicit seed "sun" where its neighbours take their path.
    addPicture(t, F + "backgrounds/big/sun.png", {Style::Glow, 1024, 479, "", "sun"});
    land(F + "backgrounds/big/main-small.png", 1024, 474, Scenery::FarmMeadow);
    land(F + "backgrounds/big/main.png", 1024, 492, Scenery::FarmFields);
    const std::string W = "Assets/Images/Watter/";
    land(W + "main-menu/island.png", 335, 361, Scenery::Island);
    land(W + "main-menu/ground.png", 3000, 488);
    land(W + "main-menu/sea.png", 1024, 68, Scenery::Waves);
    land(W + "main-menu/ground-back.png", 3000, 94);
    sky(W + "main-menu/main-color.png", 3000, 1024);
    sky(W + "backgrounds/sky-gradient.png", 1024, 768);
    land(W + "backgrounds/Island.png", 1024, 615, Scenery::Island);
    land(W + "backgrounds/sea.png", 1024, 250, Scenery::Waves);
    land(W + "backgrounds/rock.png", 899, 211, Scenery::Rock);
    land(W + "backgrounds/iceberg.png", 899, 211, Scenery::Iceberg);
    // These two are JPEG files, which cannot hold a clear sky; SeaFloor and Deep fill the whole
    // picture, so nothing transparent is lost.
    scene(W + "backgrounds/low-ground.jpg", Scenery::SeaFloor);
    scene(W + "backgrounds/underwatter.jpg", Scenery::Deep);
    const std::string J = "Assets/Images/Jungle/";
    land(J + "main-menu/grass.png", 742, 134);
    land(J + "main-menu/front-leaves.png", 448, 217, Scenery::Leaves);
    // Land and sky have the same size here, so the land, clear above, can lie over the gradient
    // without scaling.
    land(J + "main-menu/poljana.png", 3120, 768);
    sky(J + "main-menu/bg-gradient.png", 3120, 768);
    sky(J + "backgrounds/sky-gradient.png", 1024, 768);
    land(J + "backgrounds/leaf.png", 1024, 608, Scenery::Leaves);
    land(J + "backgrounds/big.png", 1024, 768, Scenery::BigTree);
    land(J + "backgrounds/small.png", 1024, 768, Scenery::SmallTrees);
    land(J + "backgrounds/treeupside.png", 1024, 768, Scenery::Hanging);
    land(J + "backgrounds/tree-top.png", 1024, 278, Scenery::Canopy);
    const std::string G = "Assets/Images/Grassland/";
    land(G + "main-menu/grass.png", 3744, 255);
    land(G + "main-menu/flowers.png", 206, 170, Scenery::Meadow);
    land(G + "main-menu/grassland-main.png", 3120, 718);
    sky(G + "main-menu/bg-gradient.png", 3120, 360);
    sky(G + "backgrounds/sky-gradient.png", 1024, 350);
    land(G + "backgrounds/yellow.png", 1024, 717, Scenery::Savanna);
    land(G + "backgrounds/green.png", 1024, 635, Scenery::Meadow);
    // The themes all get the same kind and size; the path used as seed is what sets them apart.
    for (const std::string& th : kThemes) scene("Assets/Images/" + th + "/backgrounds/transition_background.jpg");
}

// Registers the sounds, with the style chosen per name. The catalog is needed only for the cries
// at the end.
void addSounds(std::vector<Group>& t, const Catalog& cat) {
    auto fx = [&](const std::string& p) { addSound(t, p, SoundStyle::Effect); };
    for (std::string n : {"cheer", "baloon_pop", "no", "smile", "sqeak"}) fx("Assets/Sound/" + n + ".mp3");
    addSound(t, "Assets/Sound/dot-appear.mp3", SoundStyle::Pop);
    for (std::string n : {"Animal-touch", "Button", "Image-Popup-close", "Image-Popup-open", "Settings-items",
                          "Settings-Popup-close", "Settings-Popup-open", "Settings-tabs", "Theme-touch", "UhOh"})
        fx("Assets/Sound/effects/" + n + ".mp3");
    for (std::string n : {"bubble-pop", "button", "circle-come", "coverbox-open", "piece-back", "piece-put-right"})
        fx("Assets/Sound/Games/" + n + ".mp3");
    for (std::string n : {"ending", "fireworks-pop", "star", "slide"}) fx("Assets/Images/Games/Sounds/" + n + ".mp3");
    // "no" also exists under Assets/Sound. The full path goes to synthesize, so the two are
    // separate sounds.
    for (std::string n : {"no", "button", "puzzle-come", "puzzle-go"}) fx("Assets/Images/Games/Education/Sounds/" + n + ".mp3");
    const std::string CS = "Assets/Images/Games/Cleaning/Sounds/";
    for (std::string n : {"appear", "vanish", "leaf-detach", "bubble-pop", "water_fire1", "water_fire2", "Star"})
        fx(CS + n + ".mp3");
    addSound(t, CS + "sponge-loop.mp3", SoundStyle::Loop);
    // Same style as the sponge loop, but the .wav ending takes them past the MP3 encoder and its
    // peak level.
    for (std::string n : {"wind", "rain", "sun"}) addSound(t, CS + n + ".wav", SoundStyle::Loop);
    addSound(t, "Assets/Sound/music/Landing.mp3", SoundStyle::Music);
    for (const std::string& th : kThemes) addSound(t, "Assets/Sound/music/" + th + ".mp3", SoundStyle::Music);
    // Numbers start at 1 and are added straight to the name: cries of 2 gives files ending in 1
    // and 2, and 0 gives none.
    for (const Animal& a : cat.animals)
        for (int k = 1; k <= a.cries; ++k)
            addSound(t, "Assets/Sound/Sounds/" + a.name + std::to_string(k) + ".mp3", SoundStyle::Cry);
}

// Each call appends to the same list, so the order here is the order of the table. Whatever must
// wait for another group's files needs a later phase, not a later place in this list.
std::vector<Group> buildTable(const Catalog& cat, const ArtSources& art) {
    std::vector<Group> t;
    addInterface(t);
    addScenery(t);
    addSounds(t, cat);
    addAnimals(t, cat, art);
    addMaps(t, cat, art);
    addPhotoStore(t, cat, art);
    addSpeech(t, cat);
    addData(t, cat);
    addSheets(t);
    addMascot(t);
    addFonts(t);
    return t;
}

} // namespace assetgen
