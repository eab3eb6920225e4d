/*
 * Builds a jointed cartoon character: a texture page, an atlas text that locates the parts on it,
 * and a JSON skeleton with bones, slots, skins and animations. kRegions drives both the page and
 * the atlas, so those two agree by construction. The skeleton repeats the region names and sizes
 * by hand and has to be kept in step with the table. addMascot puts the three files in one group
 * and then adds a voice sound for each animation name.
 */
#include <nlohmann/json.hpp>

#include <cmath>

#include "tools/assetgen/lib/gens.h"

namespace assetgen {

namespace {

using nlohmann::json;

struct Region {
    const char* name;
    int x, y, w, h;
};
// Rectangles in page pixels, left to right with gaps of 6 to 8 so neighbours do not touch. They
// must stay inside the 512 x 256 page; the last one ends at x = 492 and the tallest at y = 150.
// One arm and one leg serve both sides.
const Region kRegions[] = {
    {"body", 0, 0, 120, 150}, {"head", 128, 0, 130, 120}, {"head_blink", 264, 0, 130, 120},
    {"arm", 400, 0, 40, 110}, {"leg", 448, 0, 44, 90},
};

Image drawPage() {
    Image img(512, 256);
    cairo_t* cr = img.cr();
    Rgb fur{0.55, 0.42, 0.85}, darkFur{0.3, 0.2, 0.55}, white{1, 1, 1};
    // Outlined ellipse filling a region. The unit circle is scaled only while the path is built;
    // restoring before the stroke keeps the line an even 4 pixels. The inset of 3 leaves room for
    // the 2 pixels of stroke outside the path.
    auto body = [&](const Region& r) {
        cairo_save(cr);
        cairo_translate(cr, r.x + r.w / 2.0, r.y + r.h / 2.0);
        cairo_scale(cr, r.w / 2.0 - 3, r.h / 2.0 - 3);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColour(cr, fur);
        cairo_fill_preserve(cr);
        setColour(cr, darkFur);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    };
    for (const Region& r : kRegions) {
        std::string n = r.name;
        if (n == "body") {
            body(r);
            cairo_arc(cr, r.x + r.w / 2.0, r.y + r.h * 0.55, r.w * 0.28, 0, 2 * M_PI);
            setColour(cr, {0.85, 0.8, 0.95});
            cairo_fill(cr);
        } else if (n == "head" || n == "head_blink") {
            body(r);
            double cx = r.x + r.w / 2.0, cy = r.y + r.h / 2.0;
            for (double ex : {-28.0, 28.0}) {
                // The blinking head differs only in its eyes: flat lines at the same height, so
                // swapping the two pictures moves nothing else.
                if (n == "head") {
                    cairo_arc(cr, cx + ex, cy - 8, 14, 0, 2 * M_PI);
                    setColour(cr, white);
                    cairo_fill(cr);
                    cairo_arc(cr, cx + ex + 3, cy - 6, 6, 0, 2 * M_PI);
                    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
                    cairo_fill(cr);
                } else {
                    cairo_move_to(cr, cx + ex - 12, cy - 8);
                    cairo_line_to(cr, cx + ex + 12, cy - 8);
                    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
                    cairo_set_line_width(cr, 4);
                    cairo_stroke(cr);
                }
            }
            // Cairo's y axis points down, so angles between 0 and pi trace the lower half of the
            // circle, which makes a smile.
            cairo_arc(cr, cx, cy + 18, 20, 0.1 * M_PI, 0.9 * M_PI);
            cairo_set_source_rgb(cr, 0.6, 0.1, 0.2);
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
        } else {
            // The radius is half the inset width, giving fully round ends: an arm 40 wide is drawn
            // 36 wide with radius 18.
            roundRect(cr, r.x + 2, r.y + 2, r.w - 4, r.h - 4, r.w / 2.0 - 2);
            setColour(cr, fur);
            cairo_fill_preserve(cr);
            setColour(cr, darkFur);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    }
    return img;
}

std::string atlasText() {
    // The page size here must match the image made in drawPage and the size declared in addMascot.
    // For each region, orig equals size and offset is zero because nothing is trimmed.
    std::string s = "LEMMIN.png\nsize: 512, 256\n";
    for (const Region& r : kRegions) {
        s += std::string(r.name) + "\n  rotate: false\n  xy: " + std::to_string(r.x) + ", " + std::to_string(r.y) +
             "\n  size: " + std::to_string(r.w) + ", " + std::to_string(r.h) + "\n  orig: " + std::to_string(r.w) +
             ", " + std::to_string(r.h) + "\n  offset: 0, 0\n";
    }
    return s;
}

json key(double t, double angle) { return {{"time", t}, {"angle", angle}}; }
// Serves translate keys, where x and y are distances, and scale keys, where they are factors.
json move(double t, double x, double y) { return {{"time", t}, {"x", x}, {"y", y}}; }

// A back-and-forth of `n` swings of a bone between 0 and `angle` over `len` seconds.
json swing(double len, double angle, int n) {
    // Makes 2n + 1 evenly spaced keys, with the even ones at rest, so the motion starts and ends
    // at 0 and can repeat without a jump. swing(1.2, -70, 3) puts a key every 0.2 seconds. n must
    // be at least 1, since the times divide by it.
    json k = json::array();
    for (int i = 0; i <= 2 * n; ++i) k.push_back(key(len * i / (2.0 * n), i % 2 ? angle : 0));
    return k;
}

// The same pattern as swing, but for vertical movement; a negative height dips instead, which the
// two "yes" animations use as a nod.
json hops(double len, double height, int n) {
    json k = json::array();
    for (int i = 0; i <= 2 * n; ++i) k.push_back(move(len * i / (2.0 * n), 0, i % 2 ? height : 0));
    return k;
}

} // namespace

// These strings must equal the animation keys in mascotSkeleton, odd spellings included, because
// they also become the sound file names.
const std::vector<std::string>& mascotAnimations() {
    static const std::vector<std::string> names = {"clapping", "dancing", "hooray", "jumping 1", "jumping 2", "singing",
                                                   "smilling", "thank you", "yes1", "yes 2", "hello", "hmm"};
    return names;
}

std::string mascotSkeleton() {
    json j;
    j["skeleton"] = {{"name", "LEMMIN"}};
    // Positions are relative to the parent, and a parent comes before its children. The head rests
    // at 90 + 140 = 230 above the root. The legs hang from the root, not the hip, so they stay
    // still when the hip tilts but follow when the root hops.
    j["bones"] = json::array({
        {{"name", "root"}},
        {{"name", "hip"}, {"parent", "root"}, {"x", 0}, {"y", 90}},
        {{"name", "head"}, {"parent", "hip"}, {"x", 0}, {"y", 140}},
        {{"name", "arm_l"}, {"parent", "hip"}, {"x", -62}, {"y", 115}},
        {{"name", "arm_r"}, {"parent", "hip"}, {"x", 62}, {"y", 115}},
        {{"name", "leg_l"}, {"parent", "root"}, {"x", -26}, {"y", 90}},
        {{"name", "leg_r"}, {"parent", "root"}, {"x", 26}, {"y", 90}},
    });
    // Slots are drawn in this order, so the body covers the tops of the limbs and the head covers
    // the body.
    j["slots"] = json::array({
        {{"name", "leg_l"}, {"bone", "leg_l"}, {"attachment", "leg"}},
        {{"name", "leg_r"}, {"bone", "leg_r"}, {"attachment", "leg"}},
        {{"name", "arm_l"}, {"bone", "arm_l"}, {"attachment", "arm"}},
        {{"name", "arm_r"}, {"bone", "arm_r"}, {"attachment", "arm"}},
        {{"name", "body"}, {"bone", "hip"}, {"attachment", "body"}, {"color", "ffffffff"}},
        {{"name", "head"}, {"bone", "head"}, {"attachment", "head"}},
    });
    // The offset is to the picture's centre, so an arm spans -100 to 10 around its joint and turns
    // near its upper end. A leg, 90 high with the same offset, spans -90 to 0 and puts its foot at
    // the root's height.
    json limb = {{"x", 0}, {"y", -45}, {"width", 40}, {"height", 110}};
    // Widths and heights repeat kRegions. The head slot holds two pictures of equal size and
    // place, which lets an animation swap them.
    j["skins"]["default"] = {
        {"leg_l", {{"leg", {{"x", 0}, {"y", -45}, {"width", 44}, {"height", 90}}}}},
        {"leg_r", {{"leg", {{"x", 0}, {"y", -45}, {"width", 44}, {"height", 90}}}}},
        {"arm_l", {{"arm", limb}}},
        {"arm_r", {{"arm", limb}}},
        {"body", {{"body", {{"x", 0}, {"y", 65}, {"width", 120}, {"height", 150}}}}},
        {"head", {{"head", {{"x", 0}, {"y", 45}, {"width", 130}, {"height", 120}}},
                  {"head_blink", {{"region", "head_blink"}, {"x", 0}, {"y", 45}, {"width", 130}, {"height", 120}}}}},
    };
    j["events"] = {{"snd_voice", json::object()}, {"step", {{"string", "left"}}}};
    json& a = j["animations"];
    // Fires the voice at the start and the step at the end, so `end` has to be the length of the
    // animation.
    auto events = [](double end) {
        return json::array({{{"time", 0}, {"name", "snd_voice"}}, {{"time", end}, {"name", "step"}}});
    };
    // The arms turn by opposite angles to mirror each other.
    a["clapping"] = {{"bones", {{"arm_l", {{"rotate", swing(1.2, -70, 3)}}}, {"arm_r", {{"rotate", swing(1.2, 70, 3)}}}}},
                     {"events", events(1.2)}};
    // Hip and arm keys both fall every 0.4 seconds, which keeps the sway and the arms in time.
    a["dancing"] = {{"bones", {{"hip", {{"rotate", json::array({key(0, 0), key(0.4, 10), key(0.8, -10), key(1.2, 10), key(1.6, 0)})}}},
                               {"arm_l", {{"rotate", swing(1.6, -120, 2)}}}, {"arm_r", {{"rotate", swing(1.6, 120, 2)}}}}},
                    {"events", events(1.6)}};
    // The arms are up from 0.3 to 1.0 seconds, and the single hop peaks between them at 0.65.
    a["hooray"] = {{"bones", {{"arm_l", {{"rotate", json::array({key(0, 0), key(0.3, -160), key(1.0, -160), key(1.3, 0)})}}},
                              {"arm_r", {{"rotate", json::array({key(0, 0), key(0.3, 160), key(1.0, 160), key(1.3, 0)})}}},
                              {"root", {{"translate", hops(1.3, 30, 1)}}}}},
                   {"events", events(1.3)}};
    a["jumping 1"] = {{"bones", {{"root", {{"translate", hops(0.9, 60, 1)}}}}}, {"events", events(0.9)}};
    a["jumping 2"] = {{"bones", {{"root", {{"translate", hops(1.0, 35, 2)}}}, {"arm_l", {{"rotate", swing(1.0, -40, 2)}}}}},
                      {"events", events(1.0)}};
    // Shuts the eyes from 0.8 to 1.0 seconds; the second key is needed to bring the open-eyed head
    // back.
    a["singing"] = {{"bones", {{"head", {{"rotate", swing(1.6, 8, 4)}}}}},
                    {"slots", {{"head", {{"attachment", json::array({{{"time", 0.8}, {"name", "head_blink"}},
                                                                     {{"time", 1.0}, {"name", "head"}}})}}}}},
                    {"events", events(1.6)}};
    a["smilling"] = {{"bones", {{"head", {{"scale", json::array({move(0, 1, 1), move(0.4, 1.08, 1.08), move(0.8, 1, 1)})}}}}},
                     {"events", events(0.8)}};
    // The head inherits the hip's turn, so the two add up to a bow of -23 degrees.
    a["thank you"] = {{"bones", {{"head", {{"rotate", json::array({key(0, 0), key(0.4, -15), key(1.0, -15), key(1.3, 0)})}}},
                                 {"hip", {{"rotate", json::array({key(0, 0), key(0.4, -8), key(1.0, -8), key(1.3, 0)})}}}}},
                      {"events", events(1.3)}};
    a["yes1"] = {{"bones", {{"head", {{"translate", hops(0.6, -8, 2)}}}}}, {"events", events(0.6)}};
    a["yes 2"] = {{"bones", {{"head", {{"translate", hops(0.9, -10, 3)}}}}}, {"events", events(0.9)}};
    a["hello"] = {{"bones", {{"arm_r", {{"rotate", json::array({key(0, 0), key(0.3, 150), key(0.6, 120), key(0.9, 150),
                                                                key(1.2, 120), key(1.5, 0)})}}}}},
                  {"events", events(1.5)}};
    a["hmm"] = {{"bones", {{"head", {{"rotate", json::array({key(0, 0), key(0.5, 12), key(1.5, 12), key(1.8, 0)})}}}}},
                {"slots", {{"head", {{"attachment", json::array({{{"time", 0.9}, {"name", "head_blink"}},
                                                                 {{"time", 1.05}, {"name", "head"}}})}}}}},
                {"events", events(1.8)}};
    // The json type keeps object keys sorted, so the text is the same on each run, as the recipe
    // built from it requires.
    return j.dump(1) + "\n";
}

void addMascot(std::vector<Group>& t) {
    Group g;
    g.id = "mascot";
    std::string skeleton = mascotSkeleton(), atlas = atlasText();
    // Any change to the skeleton or the region table shows up here through the two texts. A change
    // to the drawing alone does not, so the "mascot2" prefix has to change with it.
    g.recipe = "mascot2|" + skeleton + "|" + atlas;
    g.outputs.push_back({"Assets/Character/LEMMIN.json", "skeleton", 0, 0, "mascot"});
    g.outputs.push_back({"Assets/Character/LEMMIN.atlas", "atlas", 0, 0, "mascot"});
    g.outputs.push_back({"Assets/Character/LEMMIN.png", "png", 512, 256, "mascot page"});
    g.make = [skeleton, atlas](Context& ctx, const Group& g) {
        return ctx.write(g, g.outputs[0].path, skeleton) && ctx.write(g, g.outputs[1].path, atlas) &&
               ctx.write(g, g.outputs[2].path, encodePng(drawPage()));
    };
    t.push_back(std::move(g));
    for (const std::string& n : mascotAnimations()) addSound(t, "Assets/Character/audio/" + n + ".mp3", SoundStyle::Voice);
}

} // namespace assetgen
