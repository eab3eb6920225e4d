#include "tools/assetgen/lib/pictures.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

void shapePath(cairo_t* cr, const std::string& shape, double cx, double cy, double r) {
    if (shape == "hex") polygonPath(cr, cx, cy, r, 6, 0);
    else if (shape == "star") starPath(cr, cx, cy, r, r * 0.5, 5);
    else if (shape == "heart") heartPath(cr, cx, cy + r * 0.1, r * 2.1);
    else if (shape == "square") cairo_rectangle(cr, cx - r, cy - r, 2 * r, 2 * r);
    else {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    }
}

void hills(cairo_t* cr, double w, double h, double top, Rgb colour, Rng& rng) {
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, top);
    double x = 0;
    while (x < w) {
        double step = rng.range(180, 420);
        double y = top + rng.range(-0.12, 0.12) * (h - top);
        cairo_curve_to(cr, x + step * 0.3, y - 30, x + step * 0.7, y - 30, x + step, top + rng.range(-10, 10));
        x += step;
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    setColour(cr, colour);
    cairo_fill(cr);
}

// Ground colours that say where a picture belongs: fields, savanna, jungle, sea, rock, ice.
struct Palette { Rgb back, front; };
Palette groundPalette(const std::string& seed, Rgb fallbackBack, Rgb fallbackFront) {
    auto has = [&](const char* w) { return seed.find(w) != std::string::npos; };
    if (has("iceberg")) return {{0.75, 0.88, 0.95}, {0.95, 0.98, 1.0}};
    if (has("rock")) return {{0.45, 0.42, 0.4}, {0.62, 0.58, 0.55}};
    if (has("yellow")) return {{0.8, 0.65, 0.2}, {0.95, 0.82, 0.35}};
    if (has("Watter") || has("sea") || has("splat")) return {{0.1, 0.35, 0.7}, {0.2, 0.55, 0.85}};
    if (has("Jungle")) return {{0.1, 0.35, 0.15}, {0.2, 0.55, 0.2}};
    if (has("Grassland")) return {{0.55, 0.6, 0.2}, {0.75, 0.78, 0.3}};
    if (has("Farm")) return {{0.3, 0.6, 0.25}, {0.45, 0.75, 0.3}};
    return {fallbackBack, fallbackFront};
}

} // namespace

Image drawPicture(const PictureSpec& s) {
    Image img(s.width, s.height);
    cairo_t* cr = img.cr();
    double w = s.width, h = s.height;
    std::string seed = s.seed.empty() ? s.text : s.seed;
    Rgb c = nameColour(seed, 0.5, 0.88), dark = nameColour(seed, 0.65, 0.45);
    Rng rng(seed);
    const Rgb white{1, 1, 1};
    switch (s.style) {
    case Style::Panel: {
        double lw = std::max(1.0, std::min(w, h) * 0.05);
        roundRect(cr, lw / 2, lw / 2, w - lw, h - lw, std::min(w, h) * 0.15);
        setColour(cr, c);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, lw);
        setColour(cr, dark);
        cairo_stroke(cr);
        label(cr, s.text, w / 2, h / 2, w * 0.85, std::min(h * 0.5, 60.0), dark);
        break;
    }
    case Style::Tab: {
        roundRect(cr, 2, 2, w - 4, h - 4, 24);
        setColour(cr, {0.98, 0.95, 0.86});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 4);
        setColour(cr, dark);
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
            const bool own = s.text == k.tab;
            roundRect(cr, k.x, k.y, 75, 75, 16);
            setColour(cr, own ? c : Rgb{0.85, 0.83, 0.78});
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 3);
            setColour(cr, dark);
            cairo_stroke(cr);
            label(cr, k.word, k.x + 37.5, k.y + 37.5, 64, 30, dark);
        }
        break;
    }
    case Style::Button: {
        double r = std::min(w, h) / 2 - 2;
        cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
        setColour(cr, c);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, std::max(1.0, r * 0.12));
        setColour(cr, white);
        cairo_stroke(cr);
        label(cr, s.text, w / 2, h / 2, r * 1.4, r * 1.0, white);
        break;
    }
    case Style::White:
    case Style::Outline: {
        double r = std::min(w, h) / 2 - 2;
        std::string shape = s.text;
        const Rgb paint = s.ink ? Rgb{83 / 255.0, 71 / 255.0, 65 / 255.0} : white;
        if (s.style == Style::White) {
            shapePath(cr, shape, w / 2, h / 2, r);
            setColour(cr, paint);
            cairo_fill(cr);
        } else {
            double lw = std::max(2.0, r * 0.14);
            shapePath(cr, shape, w / 2, h / 2, r - lw / 2);
            cairo_set_line_width(cr, lw);
            setColour(cr, paint);
            cairo_stroke(cr);
        }
        break;
    }
    case Style::Sky: {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.36, 0.66, 0.95);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.80, 0.93, 1.0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        break;
    }
    case Style::Landscape: {
        // The sky stays clear so the scene's own sky shows through.
        Palette pal = groundPalette(seed, dark, c);
        hills(cr, w, h, h * 0.35, pal.back, rng);
        hills(cr, w, h, h * 0.55, pal.front, rng);
        label(cr, s.text, w / 2, h * 0.8, w * 0.6, std::min(h * 0.12, 40.0), white, true, 0.6);
        break;
    }
    case Style::Scene: {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
        Rgb top = nameColour(seed + "top", 0.45, 0.95);
        cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
        Palette pal = groundPalette(seed, dark, c);
        cairo_pattern_add_color_stop_rgb(g, 1, pal.back.r, pal.back.g, pal.back.b);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        hills(cr, w, h, h * 0.7, pal.front, rng);
        label(cr, s.text, w / 2, h * 0.88, w * 0.7, std::min(h * 0.08, 48.0), white, true, 0.7);
        break;
    }
    case Style::Cloud: {
        setColour(cr, white, 0.95);
        int puffs = rng.irange(3, 5);
        for (int i = 0; i < puffs; ++i) {
            double px = w * (0.2 + 0.6 * i / std::max(1, puffs - 1));
            double r = h * rng.range(0.28, 0.42);
            cairo_new_sub_path(cr);
            cairo_arc(cr, px, h - r - 2, r, 0, 2 * M_PI);
        }
        cairo_fill(cr);
        break;
    }
    case Style::DiscMask: {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_arc(cr, w / 2, h / 2, std::min(w, h) * 0.47, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        break;
    }
    case Style::RectMask: {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        double b = std::max(3.0, std::min(w, h) * 0.03);
        roundRect(cr, b, b, w - 2 * b, h - 2 * b, b * 3);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        break;
    }
    case Style::Window: {
        // A frame whose middle (the photo's place) stays transparent.
        roundRect(cr, 4, 4, w - 8, h - 8, 40);
        cairo_rectangle(cr, 70, 187, 878, 487);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        setColour(cr, {0.55, 0.36, 0.2});
        cairo_fill(cr);
        label(cr, s.text, w / 2, 110, w * 0.5, 60, white);
        break;
    }
    case Style::Rays: {
        int n = 16;
        for (int i = 0; i < n; i += 2) {
            double a0 = i * 2 * M_PI / n, a1 = (i + 1) * 2 * M_PI / n;
            cairo_move_to(cr, w / 2, h / 2);
            cairo_arc(cr, w / 2, h / 2, std::max(w, h), a0, a1);
            cairo_close_path(cr);
        }
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.6, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        break;
    }
    case Style::Smiley: {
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
        cairo_arc(cr, w / 2, h / 2, r * 0.55, 0.15 * M_PI, 0.85 * M_PI);
        cairo_stroke(cr);
        break;
    }
    case Style::Balloon: {
        double r = std::min(w * 0.45, h * 0.38);
        // The body is stretched upright, so its centre sits low enough for the top to stay inside.
        const double cy = r * 1.15 + 3;
        cairo_save(cr);
        cairo_translate(cr, w / 2, cy);
        cairo_scale(cr, 1, 1.15);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        cairo_restore(cr);
        setColour(cr, c);
        cairo_fill(cr);
        cairo_move_to(cr, w / 2, cy + r * 1.15);
        cairo_curve_to(cr, w / 2 - 10, h * 0.8, w / 2 + 10, h * 0.9, w / 2, h - 2);
        cairo_set_line_width(cr, 2);
        setColour(cr, dark);
        cairo_stroke(cr);
        label(cr, s.text, w / 2, cy, r, r * 0.8, white);
        break;
    }
    case Style::Strip: {
        cairo_rectangle(cr, 0, h * 0.2, w, h * 0.6);
        setColour(cr, white);
        cairo_fill(cr);
        break;
    }
    case Style::Glow: {
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, std::min(w, h) / 2);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.85, 0.5, 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.6, 0.2, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        break;
    }
    }
    return img;
}

} // namespace assetgen
