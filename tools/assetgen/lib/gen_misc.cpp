/*
 * Adds three kinds of groups to the generator's table: packed picture sheets, small data files and
 * copies of system fonts. For sheets and fonts, a group is filled in first with an id, a recipe
 * string, its outputs and a make callback, and the drawing or copying waits until that callback
 * runs. The recipe gathers what the result depends on, such as frame rectangles or a font's size
 * and time. Sheet callbacks go through drawSheet and drawFrame, which pick each picture from the
 * frame's name; the data files are complete texts handed to addText at once.
 */
#include <nlohmann/json.hpp>

#include <cmath>
#include <set>

#include "engine/text/font_table.h"

#include "game/Assets/Images/Fx/FX.h"
#include "game/Assets/Images/Games/Cleaning/Accessories.h"
#include "game/Assets/Images/Games/Cleaning/Cleaning.h"
#include "game/Assets/Images/Games/Education/Education.h"
#include "game/Assets/Images/interface/GameDialogs.h"
#include "tools/assetgen/lib/gens.h"

namespace assetgen {

namespace {

// The game's sheet modules: each frame table and the picture it is packed into.
struct SheetModule {
    // Goes into the group's recipe and into the description of both outputs, so renaming it
    // changes the recipe.
    std::string module;
    // Path of the normal-size picture, which also serves as the group's id. It has to end in a
    // four-character extension, because addSheets cuts that off to form the -hd name.
    std::string_view picture;
    // A function rather than a table, so the frame table is fetched when addSheets runs and not
    // when this list is built.
    const engine::FrameTable& (*table)();
};

// The list is built on the first call and kept for the rest of the run, so the returned reference
// stays valid. A new sheet needs only a new row here, provided drawFrame can draw its frame names.
const std::vector<SheetModule>& sheetModules() {
    static const std::vector<SheetModule> m = {
        {"Assets.Images.Fx.FX", Assets::Images::Fx::FX::kPicture, Assets::Images::Fx::FX::getSheet},
        {"Assets.Images.Games.Cleaning.Cleaning", Assets::Images::Games::Cleaning::Cleaning::kPicture,
         Assets::Images::Games::Cleaning::Cleaning::getSheet},
        {"Assets.Images.Games.Cleaning.Accessories", Assets::Images::Games::Cleaning::Accessories::kPicture,
         Assets::Images::Games::Cleaning::Accessories::getSheet},
        {"Assets.Images.Games.Education.Education", Assets::Images::Games::Education::Education::kPicture,
         Assets::Images::Games::Education::Education::getSheet},
        {"Assets.Images.interface.GameDialogs", Assets::Images::interface::GameDialogs::kPicture,
         Assets::Images::interface::GameDialogs::getSheet},
    };
    return m;
}

// Searching backwards from position 0 can match only at the very start, so "btn-play" matches
// "btn-" but "my-btn-play" does not, and the rest of the string is never scanned.
bool starts(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// The washing game's accessories, in colour (their silhouettes are the same frames tinted
// black): a blanket for the back, a hat, a bow tie.
void drawAccessory(cairo_t* cr, const std::string& n, double x, double y, double w, double h) {
    // All positions are fractions of the frame, so one drawing serves both sheet scales. Later
    // fills cover earlier ones, which makes the order of the parts matter. Any name other than
    // uacc1 and uacc2 falls through to the bow tie.
    if (n == "uacc1") {
        roundRect(cr, x + w * 0.04, y + h * 0.08, w * 0.92, h * 0.84, h * 0.3);
        setColour(cr, {0.85, 0.2, 0.2});
        cairo_fill(cr);
        roundRect(cr, x + w * 0.14, y + h * 0.28, w * 0.72, h * 0.44, h * 0.18);
        setColour(cr, {1, 0.8, 0.15});
        cairo_fill(cr);
    } else if (n == "uacc2") {
        cairo_rectangle(cr, x + w * 0.25, y + h * 0.05, w * 0.5, h * 0.7);
        setColour(cr, {0.2, 0.3, 0.75});
        cairo_fill(cr);
        // The band is painted after the crown to show on top of it, and the brim comes last,
        // overlapping the crown's lower edge (0.72 against 0.75 of the height) so that no gap
        // appears.
        cairo_rectangle(cr, x + w * 0.25, y + h * 0.52, w * 0.5, h * 0.12);
        setColour(cr, {1, 0.8, 0.15});
        cairo_fill(cr);
        roundRect(cr, x + w * 0.03, y + h * 0.72, w * 0.94, h * 0.22, h * 0.1);
        setColour(cr, {0.2, 0.3, 0.75});
        cairo_fill(cr);
    } else {
        // Two triangles meet at the centre and are filled as one path; the round knot is then
        // painted over the point where they touch.
        cairo_move_to(cr, x + w * 0.5, y + h * 0.5);
        cairo_line_to(cr, x + w * 0.03, y + h * 0.06);
        cairo_line_to(cr, x + w * 0.03, y + h * 0.94);
        cairo_close_path(cr);
        cairo_move_to(cr, x + w * 0.5, y + h * 0.5);
        cairo_line_to(cr, x + w * 0.97, y + h * 0.06);
        cairo_line_to(cr, x + w * 0.97, y + h * 0.94);
        cairo_close_path(cr);
        setColour(cr, {0.95, 0.4, 0.7});
        cairo_fill(cr);
        cairo_arc(cr, x + w * 0.5, y + h * 0.5, h * 0.2, 0, 2 * M_PI);
        setColour(cr, {0.75, 0.2, 0.5});
        cairo_fill(cr);
    }
}

// One frame drawn in its packed rectangle: what it shows follows from its name.
void drawFrame(cairo_t* cr, const engine::FrameTable::Frame& f, double s) {
    // Frame coordinates are in normal-size pixels and s scales them to the sheet being drawn: a
    // frame at x 10 with width 40 covers 20 to 100 on the double-size sheet.
    double x = f.x * s, y = f.y * s, w = f.width * s, h = f.height * s;
    double cx = x + w / 2, cy = y + h / 2, r = std::min(w, h) / 2;
    const std::string& n = f.name;
    // Both colours come from the name alone, so a frame looks the same in each run and at both
    // scales.
    Rgb c = nameColour(n, 0.55, 0.9), dark = nameColour(n, 0.7, 0.4);
    const Rgb white{1, 1, 1};
    cairo_save(cr);
    // Clipping to the frame keeps strokes and text from spilling into the neighbours packed beside
    // it. The save here is paired with the restore at the end, which lifts the clip before the
    // next frame.
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    // The first matching test decides, so a prefix test claims every name that begins with it. A
    // name that matches nothing ends up as a labelled card in the last branch.
    if (starts(n, "ex")) {
        // Tinted in the game: a white burst whose size grows with the step.
        starPath(cr, cx, cy, r * 0.95, r * 0.55, 8);
        setColour(cr, white, 0.95);
        cairo_fill(cr);
    } else if (n == "heart") {
        heartPath(cr, cx, cy, r * 2);
        setColour(cr, white);
        cairo_fill(cr);
    } else if (n == "particle-circle" || n == "bubble") {
        cairo_arc(cr, cx, cy, r * 0.9, 0, 2 * M_PI);
        setColour(cr, white, n == "bubble" ? 0.7 : 1);
        cairo_fill(cr);
    } else if (starts(n, "particle-star") || n == "progress-star") {
        starPath(cr, cx, cy, r * 0.95, r * 0.45, 5);
        setColour(cr, n == "progress-star" ? Rgb{1, 0.8, 0.1} : white);
        cairo_fill(cr);
    } else if (n == "particle-cloud" || starts(n, "foam") || starts(n, "blow-p")) {
        // Three circles sit at a quarter, half and three quarters of the width. In an 80 by 40
        // frame the centres are 20, 40 and 60 and the radius is 19, so they overlap into one puff.
        for (int i = 0; i < 3; ++i) {
            // Without a new sub-path, cairo would join each circle to the previous one with a
            // straight line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + w * (0.25 + 0.25 * i), cy, std::min(w / 4, h / 2) * 0.95, 0, 2 * M_PI);
        }
        // One fill covers all three circles, so the 0.9 opacity stays even where they overlap.
        setColour(cr, starts(n, "blow-p") ? Rgb{0.7, 0.7, 0.75} : white, 0.9);
        cairo_fill(cr);
    } else if (n == "star-full" || n == "star-empty") {
        starPath(cr, cx, cy, r * 0.95, r * 0.45, 5);
        if (n == "star-full") {
            setColour(cr, {1, 0.8, 0.1});
            cairo_fill(cr);
        } else {
            setColour(cr, {0.6, 0.6, 0.6});
            // Line widths are multiplied by s as well, so an outline has the same weight relative
            // to the frame on both sheets.
            cairo_set_line_width(cr, 3 * s);
            cairo_stroke(cr);
        }
    } else if (starts(n, "leaf")) {
        // A unit circle under a stretched scale gives the ellipse. Restoring before the fill drops
        // the scale but keeps the path, since cairo does not save the path with the other state.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, w / 2 * 0.9, h / 2 * 0.95);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColour(cr, {0.3, 0.65, 0.2});
        cairo_fill(cr);
    } else if (starts(n, "stain")) {
        cairo_arc(cr, cx, cy, r * 0.9, 0, 2 * M_PI);
        setColour(cr, {0.45, 0.3, 0.15}, 0.9);
        cairo_fill(cr);
    } else if (starts(n, "rain-drop")) {
        // One curve runs from the top point down the right side to the bottom centre and the other
        // returns up the left, leaving the drop pointed at the top and round below.
        cairo_move_to(cr, cx, y);
        cairo_curve_to(cr, x + w, cy, x + w, y + h, cx, y + h);
        cairo_curve_to(cr, x, y + h, x, cy, cx, y);
        setColour(cr, {0.4, 0.7, 1});
        cairo_fill(cr);
    } else if (starts(n, "btn-")) {
        cairo_arc(cr, cx, cy, r * 0.95, 0, 2 * M_PI);
        setColour(cr, c);
        cairo_fill(cr);
        // The caption is the name without its "btn-" prefix, so "btn-play" reads "play"; only the
        // menu button has a word of its own.
        label(cr, n == "btn-tomenu" ? "home" : n.substr(4), cx, cy, w * 0.8, h * 0.4, white);
    } else if (starts(n, "uacc")) {
        drawAccessory(cr, n, x, y, w, h);
    } else if (n == "clockBase" || n == "clockArrow") {
        if (n == "clockBase") {
            cairo_arc(cr, cx, cy, r * 0.95, 0, 2 * M_PI);
            setColour(cr, white);
            // The preserving fill keeps the circle as the current path, so the stroke can outline
            // the same shape.
            cairo_fill_preserve(cr);
            setColour(cr, dark);
            cairo_set_line_width(cr, 6 * s);
            cairo_stroke(cr);
        } else {
            cairo_rectangle(cr, x + w * 0.3, y, w * 0.4, h);
            setColour(cr, dark);
            cairo_fill(cr);
        }
    } else if (n == "sound-icon") {
        // A loudspeaker with two waves.
        setColour(cr, dark);
        cairo_move_to(cr, x + w * 0.12, y + h * 0.38);
        cairo_line_to(cr, x + w * 0.3, y + h * 0.38);
        cairo_line_to(cr, x + w * 0.5, y + h * 0.15);
        cairo_line_to(cr, x + w * 0.5, y + h * 0.85);
        cairo_line_to(cr, x + w * 0.3, y + h * 0.62);
        cairo_line_to(cr, x + w * 0.12, y + h * 0.62);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_set_line_width(cr, 6 * s);
        for (double k : {0.18, 0.32}) {
            cairo_new_sub_path(cr);
            // The waves open to the right, 0.8 radians above and below the horizontal. With a
            // width of 100 at normal scale their radii are 22 and 36.
            cairo_arc(cr, x + w * 0.5, cy, w * k + 4 * s, -0.8, 0.8);
            cairo_stroke(cr);
        }
    } else {
        // The one-pixel inset leaves room for the outer half of the two-pixel border at normal
        // scale, which the clip would otherwise cut.
        roundRect(cr, x + 1, y + 1, w - 2, h - 2, std::min(w, h) * 0.2);
        Rgb face = n == "true-answer" ? Rgb{0.3, 0.8, 0.3} : n == "false-answer" ? Rgb{0.9, 0.3, 0.25} : c;
        setColour(cr, face);
        cairo_fill_preserve(cr);
        setColour(cr, dark);
        cairo_set_line_width(cr, std::max(1.0, 2 * s));
        cairo_stroke(cr);
        // Card backs, panels and bar parts lie under other pictures: no text on them.
        const bool plain = n.ends_with("-node") || n.ends_with("Bg") || n.ends_with("bg") || starts(n, "bar-");
        // The special names are tested before the plain rule, which is why "target-node" gets its
        // question mark although it ends in "-node". Any other name that is not plain is printed
        // as it stands.
        std::string text = n == "true-answer" ? "yes" : n == "false-answer" ? "no" : n == "equals" ? "=" :
                           n == "target-node" ? "?" : plain ? "" : n;
        // The limits grow with s, so a frame is either labelled on both sheets or on neither: 20
        // pixels wide is too narrow at 1x, and so is its 40 at 2x, where the limit is 60.
        if (!text.empty() && w >= 30 * s && h >= 14 * s)
            label(cr, text, cx, cy, w * 0.9, std::min(h * 0.6, 40.0 * s), dark);
    }
    cairo_restore(cr);
}

// Parts of the sheet that no frame covers keep the new image's transparent background.
Image drawSheet(const engine::FrameTable& t, double s) {
    Image img(static_cast<int>(t.sheetContentWidth * s), static_cast<int>(t.sheetContentHeight * s));
    for (const auto& f : t.frames) drawFrame(img.cr(), f, s);
    return img;
}

} // namespace

void addSheets(std::vector<Group>& t) {
    for (const SheetModule& m : sheetModules()) {
        const engine::FrameTable& table = m.table();
        Group g;
        std::string path(m.picture);
        g.id = path;
        g.recipe = "sheet3|" + m.module;
        // Every frame's name and rectangle enters the recipe, so moving, resizing or renaming a
        // single frame changes it. A change to the drawing code does not show here; the number in
        // the "sheet3" prefix is the place to mark that.
        for (const auto& f : table.frames)
            g.recipe += "|" + f.name + ":" + std::to_string(f.x) + "," + std::to_string(f.y) + "," +
                        std::to_string(f.width) + "," + std::to_string(f.height);
        g.outputs.push_back({path, "png", table.sheetContentWidth, table.sheetContentHeight, "sheet " + m.module});
        // The large sheet's path puts -hd before the extension, so "a/b.png" becomes "a/b-hd.png",
        // and its stated size is exactly twice the normal one.
        g.outputs.push_back({path.substr(0, path.size() - 4) + "-hd.png", "png", 2 * table.sheetContentWidth,
                             2 * table.sheetContentHeight, "sheet-hd " + m.module});
        const engine::FrameTable* tp = &table;
        // Only a pointer to the table is captured, so the table must outlive the group. The
        // outputs are addressed by position: index 0 is the normal sheet and index 1 the double
        // one, in the order they were pushed. A failed first write skips the second.
        g.make = [tp](Context& ctx, const Group& g) {
            return ctx.write(g, g.outputs[0].path, encodePng(drawSheet(*tp, 1))) &&
                   ctx.write(g, g.outputs[1].path, encodePng(drawSheet(*tp, 2)));
        };
        t.push_back(std::move(g));
    }
}

void addData(std::vector<Group>& t, const Catalog& cat) {
    {
        // Starting from an explicit object makes the file hold {} rather than null when no animal
        // qualifies.
        nlohmann::json facts = nlohmann::json::object();
        for (const Animal& a : cat.animals) {
            auto it = cat.facts.find(a.name);
            // An animal needs both a place on the map and an entry in the facts to be written; the
            // others are left out without a message.
            if (!a.onMap() || it == cat.facts.end()) continue;
            nlohmann::json list = nlohmann::json::array();
            // Each fact becomes an object with a type and a content, which lets text and picture
            // records share one list.
            for (const std::string& s : it->second) list.push_back({{"type", "text"}, {"content", s}});
            facts[a.name] = list;
        }
        // One animal carries a picture record too, which the photo board collects and drops.
        if (facts.contains("Cow")) facts["Cow"].push_back({{"type", "image"}, {"content", "cow-in-field"}});
        std::string text = facts.dump(2) + "\n";
        addText(t, "Assets/Data/facts.json", "json", "facts", text);
    }
    {
        // The value starts as null: the first use of a key turns it into an object, and the first
        // push_back turns that key's value into an array.
        nlohmann::json rows;
        for (int i = 1; i <= 6; ++i)
            rows["moreApps"].push_back({{"name", "app" + std::to_string(i)}, {"id", std::to_string(1000000000 + i)}});
        for (int i = 1; i <= 7; ++i)
            rows["parentsBanners"].push_back({{"image", "app" + std::to_string(i) + ".png"},
                                              {"apk", "org.pindlewick.app" + std::to_string(i)}});
        for (int i = 1; i <= 8; ++i)
            rows["infoBanners"].push_back({{"image", "app" + std::to_string(i) + ".png"},
                                           {"apk", "org.pindlewick.app" + std::to_string(i)}});
        std::string text = rows.dump(2) + "\n";
        addText(t, "Assets/Data/more-apps.json", "json", "more-apps rows", text);
    }
    {
        std::string text =
            "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Privacy</title></head>\n"
            "<body><h1>Privacy</h1>\n<p>Pindlewick collects no personal data. It keeps its settings on this "
            "device only.</p>\n<p>Photos of animals are fetched from our picture server and kept in the "
            "device's temporary folder.</p>\n</body></html>\n";
        addText(t, "Privacy.htm", "htm", "privacy page", text);
    }
}

void addFonts(std::vector<Group>& t) {
    // The engine's font table names the files; the tree holds each under that name.
    std::vector<engine::FontFile> files;
    // Names the font table does not know return null and are skipped.
    for (const char* n : {"RobotoCondensed-Bold", "RobotoCondensed-Regular", "Roboto-Bold", "Roboto-Regular", "arial",
                          "Helvetica", "Times", "Courier New Bold", engine::kSystemFont, engine::kSystemFontBold})
        if (const engine::FontName* f = engine::findFontName(n)) files.push_back(f->font);
    // The default font and its fallbacks are added for the regular and the bold weight, since text
    // can end up in any of them.
    for (bool bold : {false, true}) {
        files.push_back(engine::defaultFont(bold));
        for (const engine::FontFile& f : engine::fallbackFonts(bold)) files.push_back(f);
    }
    // Several font names can lead to the same file. The file name forms the group's id, so only
    // the first entry for a name is considered.
    std::set<std::string> seen;
    for (const engine::FontFile& f : files) {
        std::string name = f.file, src = f.system;
        std::error_code ec;
        // Collections of many megabytes stay out of the tree; the engine reads them from the system.
        if (!seen.insert(name).second || name.ends_with(".ttc")) continue;
        // The error-code form reports a missing file as false instead of throwing, so a font this
        // machine lacks simply gets no group.
        if (!fs::is_regular_file(src, ec)) continue;
        Group g;
        g.id = std::string(engine::kFontFolder) + "/" + name;
        // Size and modification time stand in for the content, so replacing the system font
        // changes the recipe without reading the file here.
        g.recipe = "font|" + src + "|" + std::to_string(fs::file_size(src, ec)) + "|" +
                   std::to_string(fs::last_write_time(src, ec).time_since_epoch().count());
        g.outputs.push_back({g.id, "ttf", 0, 0, src});
        // The source path is copied into the callback because the loop variable is gone by the
        // time it runs. The bytes are written unchanged.
        g.make = [src](Context& ctx, const Group& g) {
            std::string b;
            if (!readFile(src, b)) {
                ctx.print("assetgen: cannot read the font " + src);
                return false;
            }
            return ctx.write(g, g.outputs[0].path, b);
        };
        t.push_back(std::move(g));
    }
}

} // namespace assetgen
