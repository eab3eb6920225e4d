/*
 * Draws placeholder-like artwork from a recipe of style, size, words and seed. drawPicture makes
 * an empty Image, derives two colours and a random generator from the seed, bundles them in a
 * Brush and runs the painter that kPainters lists for the style. The painters share one signature
 * and draw straight into the picture's cairo context, mostly by building a path, filling it and
 * stroking the same path. Since colours and random draws follow from the seed, changing the order
 * in which a painter draws random numbers changes its pictures.
 */
#include "tools/assetgen/lib/pictures.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <tuple>

namespace assetgen {

namespace {

// Only adds the outline to the current path; the caller fills or strokes it. A name that is not
// listed, the empty one included, gives a circle. The heart is shifted down by a tenth of r and
// sized 2.1 r, the other shapes are centred on cx, cy.
void shapePath(cairo_t* cr, const std::string& shape, double cx, double cy, double r) {
    if (shape == "hex") polygonPath(cr, cx, cy, r, 6, 0);
    else if (shape == "star") starPath(cr, cx, cy, r, r * 0.5, 5);
    else if (shape == "heart") heartPath(cr, cx, cy + r * 0.1, r * 2.1);
    else if (shape == "square") cairo_rectangle(cr, cx - r, cy - r, 2 * r, 2 * r);
    else {
        // Starts afresh, so cairo draws no line from an earlier current point to the arc.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    }
}

// Ground colours that say where a picture belongs: fields, savanna, jungle, sea, rock, ice.
Ground groundPalette(const std::string& seed, Rgb fallbackBack, Rgb fallbackFront) {
    // Case-sensitive substring search in which the first hit wins, so the order below matters: a
    // seed holding both "Watter" and "rock" gets the rock colours, and one with "Jungle" and
    // "green" gets the jungle ones.
    auto has = [&](const char* w) { return seed.find(w) != std::string::npos; };
    if (has("iceberg")) return {{0.75, 0.88, 0.95}, {0.95, 0.98, 1.0}};
    if (has("rock")) return {{0.45, 0.42, 0.4}, {0.62, 0.58, 0.55}};
    if (has("yellow")) return {{0.8, 0.65, 0.2}, {0.95, 0.82, 0.35}};
    if (has("Watter") || has("sea") || has("splat")) return {{0.1, 0.35, 0.7}, {0.2, 0.55, 0.85}};
    if (has("Jungle")) return {{0.1, 0.35, 0.15}, {0.2, 0.55, 0.2}};
    if (has("green")) return {{0.25, 0.55, 0.2}, {0.45, 0.72, 0.3}};
    if (has("Grassland")) return {{0.55, 0.6, 0.2}, {0.75, 0.78, 0.3}};
    if (has("Farm")) return {{0.3, 0.6, 0.25}, {0.45, 0.75, 0.3}};
    return {fallbackBack, fallbackFront};
}

const Rgb kWhite{1, 1, 1};

// What a painter draws with besides the picture's context and size: its words and the colours
// and random draws that follow from its seed.
struct Brush {
    // The references here are not owned: the strings and the generator must outlive the Brush.
    // drawPicture keeps them alive for the length of the paint call.
    const std::string& text;  // empty for the painters that take none
    const std::string& seed;
    Scenery scenery;
    Rgb colour, dark;
    // A reference, so painters can draw numbers and advance the generator through a const Brush.
    Rng& rng;
    bool ink = false;  // White and Outline: drawn dark, for pictures shown untinted on a light board
};

// White and Outline shapes: white to be tinted, or dark ink on a light board.
Rgb shapePaint(const Brush& b) { return b.ink ? Rgb{83 / 255.0, 71 / 255.0, 65 / 255.0} : kWhite; }

void panel(const Brush& b, cairo_t* cr, double w, double h) {
    // Cairo centres a stroke on its path, so the path is inset by half the line width to keep the
    // border inside the picture. At 200 x 100 the line is 5 wide and the path runs from 2.5 to
    // 197.5 across.
    double lw = std::max(1.0, std::min(w, h) * 0.05);
    roundRect(cr, lw / 2, lw / 2, w - lw, h - lw, std::min(w, h) * 0.15);
    setColour(cr, b.colour);
    // The preserving fill keeps the path for the stroke; a plain fill would clear it and leave no
    // border.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, lw);
    setColour(cr, b.dark);
    cairo_stroke(cr);
    label(cr, b.text, w / 2, h / 2, w * 0.85, std::min(h * 0.5, 60.0), b.dark);
}

void tab(const Brush& b, cairo_t* cr, double w, double h) {
    roundRect(cr, 2, 2, w - 4, h - 4, 24);
    setColour(cr, {0.98, 0.95, 0.86});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColour(cr, b.dark);
    cairo_stroke(cr);
    // The three handles the settings window takes touches on, in this picture's coordinates
    // (the tab's picture is 426 x 445, centred 8 right of and 80 above the panel's centre);
    // this tab's own handle is the coloured one.
    struct Handle {
        const char* tab;
        const char* word;
        double x, y;
    };
    static constexpr Handle kHandles[] = {
        {"Difficulty", "Level", 56, 15}, {"Settings", "Set", 165, 5}, {"Languages", "Lang", 274, 5}};
    for (const Handle& k : kHandles) {
        // The text must equal one of the tab names above exactly, otherwise no handle is coloured.
        const bool own = b.text == k.tab;
        roundRect(cr, k.x, k.y, 75, 75, 16);
        setColour(cr, own ? b.colour : Rgb{0.85, 0.83, 0.78});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 3);
        setColour(cr, b.dark);
        cairo_stroke(cr);
        label(cr, k.word, k.x + 37.5, k.y + 37.5, 64, 30, b.dark);
    }
}

void button(const Brush& b, cairo_t* cr, double w, double h) {
    double r = std::min(w, h) / 2 - 2;
    cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
    setColour(cr, b.colour);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(1.0, r * 0.12));
    setColour(cr, kWhite);
    cairo_stroke(cr);
    // The text box reaches 0.7 r sideways and 0.5 r up and down, so its corners lie about 0.86 r
    // from the centre, still within the disc.
    label(cr, b.text, w / 2, h / 2, r * 1.4, r * 1.0, kWhite);
}

// The text chooses the shape here and is not written on the picture.
void whiteShape(const Brush& b, cairo_t* cr, double w, double h) {
    shapePath(cr, b.text, w / 2, h / 2, std::min(w, h) / 2 - 2);
    setColour(cr, shapePaint(b));
    cairo_fill(cr);
}

void outlineShape(const Brush& b, cairo_t* cr, double w, double h) {
    const double r = std::min(w, h) / 2 - 2;
    const double lw = std::max(2.0, r * 0.14);
    shapePath(cr, b.text, w / 2, h / 2, r - lw / 2);
    cairo_set_line_width(cr, lw);
    setColour(cr, shapePaint(b));
    cairo_stroke(cr);
}

void sky(const Brush&, cairo_t* cr, double, double h) { verticalGradient(cr, h, {0.36, 0.66, 0.95}, {0.80, 0.93, 1.0}); }

void landscape(const Brush& b, cairo_t* cr, double w, double h) {
    // The sky stays clear so the scene's own sky shows through.
    paintScenery(cr, b.scenery, w, h, groundPalette(b.seed, b.dark, b.colour), b.rng);
}

void scene(const Brush& b, cairo_t* cr, double w, double h) {
    Ground pal = groundPalette(b.seed, b.dark, b.colour);
    // The suffix asks nameColour for a colour under another name than the one behind b.colour. The
    // gradient ends in the palette's back colour, so the sky runs into the ground's tones.
    verticalGradient(cr, h, nameColour(b.seed + "top", 0.45, 0.95), pal.back);
    // The plain scene's hills lie low, leaving room above them.
    paintScenery(cr, b.scenery == Scenery::Hills ? Scenery::LowHills : b.scenery, w, h, pal, b.rng);
}

void poster(const Brush& b, cairo_t* cr, double w, double h) {
    // The scene covers the whole picture, so the words have to be drawn after it.
    scene(b, cr, w, h);
    // At the top: the photo board lays its caption over the bottom.
    label(cr, b.text, w / 2, h * 0.065, w * 0.7, std::min(h * 0.08, 48.0), kWhite, true, 0.8);
}

void noNetwork(const Brush& b, cairo_t* cr, double w, double h) {
    // Everything stays in the upper part: the photo board lays its caption over the lower one.
    verticalGradient(cr, h, {0.86, 0.92, 0.97}, {0.72, 0.8, 0.88});
    const double cx = w / 2, cy = h * 0.3, r = h * 0.11;
    const Rgb grey{0.52, 0.58, 0.64};
    // Offsets and sizes are in units of r. The outer discs end at 0.35 + 0.8 = 1.15 r below cy,
    // exactly where the rectangle ends, and the two middle ones stop higher, so the cloud gets a
    // flat base. Discs and rectangle form one path and are filled together.
    for (auto [dx, dy, k] : {std::tuple{-1.25, 0.35, 0.8}, {1.25, 0.35, 0.8}, {-0.45, -0.2, 1.1}, {0.55, 0.0, 1.0}}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + dx * r, cy + dy * r, k * r, 0, 2 * M_PI);
    }
    cairo_rectangle(cr, cx - 1.25 * r, cy + 0.35 * r, 2.5 * r, 0.8 * r);
    setColour(cr, grey);
    cairo_fill(cr);
    // A red disc with a white cross over the cloud's corner.
    const double bx = cx + 1.6 * r, by = cy + 0.75 * r, br = r * 0.72;
    cairo_new_path(cr);
    cairo_arc(cr, bx, by, br, 0, 2 * M_PI);
    setColour(cr, {0.87, 0.18, 0.27});
    cairo_fill(cr);
    cairo_set_line_width(cr, br * 0.28);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, kWhite);
    // The sign flips the slope: 1 draws from upper left to lower right, -1 from lower left to
    // upper right. With its round cap a stroke ends about 0.73 br from the centre, inside the
    // disc.
    for (double s : {1.0, -1.0}) {
        cairo_move_to(cr, bx - br * 0.42, by - s * br * 0.42);
        cairo_line_to(cr, bx + br * 0.42, by + s * br * 0.42);
        cairo_stroke(cr);
    }
    label(cr, b.text, cx, h * 0.6, w * 0.8, h * 0.12, {0.2, 0.25, 0.32});
}

void millTower(const Brush&, cairo_t* cr, double w, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.3, 0);
    cairo_line_to(cr, w * 0.7, 0);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    setColour(cr, {0.86, 0.76, 0.62});
    cairo_fill(cr);
    cairo_new_path(cr);
    // A second shape over the right half, in a darker tone, gives the tower a shaded side.
    cairo_move_to(cr, w * 0.5, 0);
    cairo_line_to(cr, w * 0.7, 0);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, w * 0.5, h);
    cairo_close_path(cr);
    setColour(cr, {0.7, 0.58, 0.45});
    cairo_fill(cr);
    // The corner radius is half the width, which rounds the top into an arch.
    roundRect(cr, w * 0.3, h * 0.82, w * 0.4, h * 0.18, w * 0.2);
    setColour(cr, {0.55, 0.36, 0.2});
    cairo_fill(cr);
}

void millSails(const Brush&, cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, len = std::min(w, h) / 2 - 2, half = len * 0.14;
    for (int i = 0; i < 4; ++i) {
        // Each turn is saved and undone, otherwise the rotations would add up from sail to sail.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // The extra 45 degrees point the sails at the picture's corners, where there is room for
        // the cloth, whose outer corner lies farther from the hub than len.
        cairo_rotate(cr, i * M_PI / 2 + M_PI / 4);
        cairo_rectangle(cr, -half * 0.25, 0, half * 0.5, len);
        setColour(cr, {0.45, 0.3, 0.18});
        cairo_fill(cr);
        // The cloth starts at the spar's edge and lies on one side of it. In a 204 x 204 picture
        // len is 100 and half 14: the spar is 7 wide, the cloth 22.4 wide and runs from 25 to 100
        // along it.
        cairo_rectangle(cr, half * 0.25, len * 0.25, half * 1.6, len * 0.75);
        setColour(cr, {0.98, 0.93, 0.8});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, std::max(1.0, half * 0.2));
        setColour(cr, {0.6, 0.42, 0.26});
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Drawn last so that the hub covers the place where the spars meet.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, half * 0.9, 0, 2 * M_PI);
    setColour(cr, {0.35, 0.22, 0.12});
    cairo_fill(cr);
}

void cloud(const Brush& b, cairo_t* cr, double w, double h) {
    setColour(cr, kWhite, 0.95);
    int puffs = b.rng.irange(3, 5);
    for (int i = 0; i < puffs; ++i) {
        // Spreads the centres evenly from 0.2 w to 0.8 w: four puffs stand at 0.2, 0.4, 0.6 and
        // 0.8. The max keeps the divisor above zero.
        double px = w * (0.2 + 0.6 * i / std::max(1, puffs - 1));
        double r = h * b.rng.range(0.28, 0.42);
        cairo_new_sub_path(cr);
        // The centre sits r above h - 2, so puffs of different sizes rest on one base line.
        cairo_arc(cr, px, h - r - 2, r, 0, 2 * M_PI);
    }
    // One fill for the whole path; filling puff by puff would make the 0.95 alpha denser where
    // they overlap.
    cairo_fill(cr);
}

void discMask(const Brush& b, cairo_t* cr, double w, double h) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    // The disc stays a little clear of the edge: at 200 x 100 its radius is 47, leaving 3 above
    // and below.
    cairo_arc(cr, w / 2, h / 2, std::min(w, h) * 0.47, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

void rectMask(const Brush& b, cairo_t* cr, double w, double h) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    // At 400 x 300 the black border is 9 wide and the corner radius 27; small pictures keep at
    // least 3.
    double border = std::max(3.0, std::min(w, h) * 0.03);
    roundRect(cr, border, border, w - 2 * border, h - 2 * border, border * 3);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

void window(const Brush& b, cairo_t* cr, double w, double h) {
    // A frame whose middle (the photo's place) stays transparent.
    roundRect(cr, 4, 4, w - 8, h - 8, 40);
    cairo_rectangle(cr, 70, 187, 878, 487);
    // Even-odd filling leaves out the area covered by both shapes, which cuts the opening. The
    // opening is fixed at 70 to 948 across and 187 to 674 down, so the frame must be larger: a
    // part of it outside the frame would be filled instead.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColour(cr, {0.55, 0.36, 0.2});
    cairo_fill(cr);
    label(cr, b.text, w / 2, 110, w * 0.5, 60, kWhite);
}

void rays(const Brush& b, cairo_t* cr, double w, double h) {
    int n = 16;
    // Taking every second one of 16 slices gives 8 wedges of 22.5 degrees with equal gaps between
    // them.
    for (int i = 0; i < n; i += 2) {
        double a0 = i * 2 * M_PI / n, a1 = (i + 1) * 2 * M_PI / n;
        cairo_move_to(cr, w / 2, h / 2);
        // The longer side as radius reaches past the corners, so the wedges' curved ends stay out
        // of sight.
        cairo_arc(cr, w / 2, h / 2, std::max(w, h), a0, a1);
        cairo_close_path(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.6, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(g);
}

void smiley(const Brush& b, cairo_t* cr, double w, double h) {
    // The margin of 4 holds the outer half of the 6 wide border.
    double r = std::min(w, h) / 2 - 4;
    cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 1, 0.83, 0.2);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 6);
    cairo_set_source_rgb(cr, 0.6, 0.4, 0);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.25, 0.15, 0);
    for (double ex : {-0.35, 0.35}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, w / 2 + ex * r, h / 2 - 0.25 * r, r * 0.1, 0, 2 * M_PI);
    }
    cairo_fill(cr);
    cairo_set_line_width(cr, r * 0.08);
    // With y pointing down, the angles from 0.15 to 0.85 pi pass through the bottom of the circle,
    // which makes the arc a smile.
    cairo_arc(cr, w / 2, h / 2, r * 0.55, 0.15 * M_PI, 0.85 * M_PI);
    cairo_stroke(cr);
}

void balloon(const Brush& b, cairo_t* cr, double w, double h) {
    double r = std::min(w * 0.45, h * 0.38);
    // The body is stretched upright, so its centre sits low enough for the top to stay inside.
    const double cy = r * 1.15 + 3;
    cairo_save(cr);
    cairo_translate(cr, w / 2, cy);
    cairo_scale(cr, 1, 1.15);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    // Cairo stores path points already transformed, so the oval survives the restore while the
    // string and label below are drawn unstretched. At 200 x 300, r is 90 and cy 106.5: the body
    // runs from 3 to 210 and the string from there to 298.
    cairo_restore(cr);
    setColour(cr, b.colour);
    cairo_fill(cr);
    cairo_move_to(cr, w / 2, cy + r * 1.15);
    cairo_curve_to(cr, w / 2 - 10, h * 0.8, w / 2 + 10, h * 0.9, w / 2, h - 2);
    cairo_set_line_width(cr, 2);
    setColour(cr, b.dark);
    cairo_stroke(cr);
    label(cr, b.text, w / 2, cy, r, r * 0.8, kWhite);
}

void strip(const Brush& b, cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, h * 0.2, w, h * 0.6);
    setColour(cr, kWhite);
    cairo_fill(cr);
}

void glow(const Brush& b, cairo_t* cr, double w, double h) {
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, std::min(w, h) / 2);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.85, 0.5, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.6, 0.2, 0);
    cairo_set_source(cr, g);
    // Painting covers the whole picture, but the last colour stop has alpha 0 and carries on
    // beyond the radius, so the corners stay transparent.
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

// The text packs a small layout into fields split by "|": the title, then "top bottom titleY",
// then one "x y w h word" per spot. "Shop|40 440|20 120 100 60 Buy now" gives a page from y 40 to
// 440 with one spot reading "Buy now".
void page(const Brush& b, cairo_t* cr, double w, double h) {
    std::vector<std::string> parts;
    std::stringstream in(b.text);
    for (std::string part; std::getline(in, part, '|');) parts.push_back(part);
    double top = 0, bottom = h, titleY = -1;
    // Missing numbers keep the defaults, so an empty field leaves the page at full height and a
    // missing titleY stays -1.
    if (parts.size() > 1) std::istringstream(parts[1]) >> top >> bottom >> titleY;
    const double ph = bottom - top, lw = std::max(2.0, std::min(w, ph) * 0.03);
    roundRect(cr, lw / 2, top + lw / 2, w - lw, ph - lw, std::min(w, ph) * 0.12);
    setColour(cr, b.colour);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, lw);
    setColour(cr, b.dark);
    cairo_stroke(cr);
    const bool spots = parts.size() > 2;
    // A negative titleY means none was given. For a page from 40 to 440 the title goes to 120 when
    // there are spots to leave room for, else to the middle at 240.
    if (titleY < 0) titleY = top + ph * (spots ? 0.2 : 0.5);
    label(cr, parts.empty() ? "" : parts[0], w / 2, titleY, w * 0.8, std::min(ph * 0.25, 60.0), b.dark);
    for (std::size_t i = 2; i < parts.size(); ++i) {
        std::istringstream spot(parts[i]);
        double x = 0, y = 0, sw = 0, sh = 0;
        spot >> x >> y >> sw >> sh;
        std::string word;
        // Takes the rest of the field, so a word may contain spaces.
        std::getline(spot >> std::ws, word);
        // Kept inside the picture, a little in from the place itself.
        const double x0 = std::max(x, 0.0) + 4, x1 = std::min(x + sw, w) - 4;
        const double y0 = std::max(y, 0.0) + 4, y1 = std::min(y + sh, h) - 4;
        // Drops a spot that lies outside the picture, is under about 8 units wide or high, or
        // lacks its size.
        if (x1 <= x0 || y1 <= y0) continue;
        roundRect(cr, x0, y0, x1 - x0, y1 - y0, std::min(x1 - x0, y1 - y0) * 0.3);
        setColour(cr, b.dark);
        cairo_fill(cr);
        label(cr, word, (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) * 0.8, (y1 - y0) * 0.6, kWhite);
    }
}

using Painter = void (*)(const Brush&, cairo_t*, double w, double h);

struct PainterEntry {
    Style style;
    Painter paint;
    bool takesText;  // labels and shape names; scenery is never given any
};

// A style needs exactly one row: drawPicture does not stop at the first match, so a second row
// would paint over the first, and a style without a row leaves the picture empty.
constexpr PainterEntry kPainters[] = {
    {Style::Panel, panel, true},
    {Style::Tab, tab, true},
    {Style::Button, button, true},
    {Style::White, whiteShape, true},
    {Style::Outline, outlineShape, true},
    {Style::Sky, sky, false},
    {Style::Landscape, landscape, false},
    {Style::Scene, scene, false},
    {Style::Cloud, cloud, false},
    {Style::DiscMask, discMask, false},
    {Style::RectMask, rectMask, false},
    {Style::Window, window, true},
    {Style::Rays, rays, false},
    {Style::Smiley, smiley, false},
    {Style::Balloon, balloon, true},
    {Style::Strip, strip, false},
    {Style::Glow, glow, false},
    {Style::Poster, poster, true},
    {Style::NoNetwork, noNetwork, true},
    {Style::MillTower, millTower, false},
    {Style::MillSails, millSails, false},
    {Style::Page, page, true},
};

} // namespace

Image drawPicture(const PictureRecipe& recipe) {
    Image img(recipe.width, recipe.height);
    // Without a seed the words serve as one, so pictures with different words can still differ in
    // colour.
    const std::string seed = recipe.seed.empty() ? recipe.text : recipe.seed;
    Rng rng(seed);
    // A named string, because Brush keeps only a reference to its text.
    static const std::string kNoWords;
    for (const PainterEntry& p : kPainters) {
        if (p.style != recipe.style) continue;
        const Brush brush{p.takesText ? recipe.text : kNoWords, seed, recipe.scenery, nameColour(seed, 0.5, 0.88),
                          nameColour(seed, 0.65, 0.45), rng, recipe.ink};
        p.paint(brush, img.cr(), recipe.width, recipe.height);
    }
    return img;
}

} // namespace assetgen
