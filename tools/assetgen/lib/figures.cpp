#include "tools/assetgen/lib/figures.h"

#include <cmath>
#include <algorithm>
#include <utility>
#include <vector>

namespace assetgen {

namespace {

// The emoji palette's colours, as hexadecimal RGB.
void paint(cairo_t* cr, unsigned rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0);
}

void disc(cairo_t* cr, double cx, double cy, double r, unsigned rgb) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    paint(cr, rgb);
    cairo_fill(cr);
}

void fillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, double degrees, unsigned rgb) {
    ellipsePath(cr, cx, cy, rx, ry, degrees);
    paint(cr, rgb);
    cairo_fill(cr);
}

void fillPolygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts, unsigned rgb) {
    cairo_new_sub_path(cr);
    for (auto [x, y] : pts) cairo_line_to(cr, x, y);
    cairo_close_path(cr);
    paint(cr, rgb);
    cairo_fill(cr);
}

// A round-ended stroke through the points, as limbs, necks and tails are drawn.
void limb(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts, double width, unsigned rgb) {
    cairo_new_path(cr);
    for (auto [x, y] : pts) cairo_line_to(cr, x, y);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    paint(cr, rgb);
    cairo_stroke(cr);
}

void curve(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
           double width, unsigned rgb) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    paint(cr, rgb);
    cairo_stroke(cr);
}

using Points = std::vector<std::pair<double, double>>;

// A smooth limb through the points (a Catmull-Rom curve) thinning from w0 to w1, as a closed path
// that the caller fills or clips to; its centre line goes to `centre`.
void taperPath(cairo_t* cr, const Points& p, double w0, double w1, Points* centre = nullptr) {
    std::vector<std::pair<double, double>> c;
    const int steps = 12;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        auto at = [&](std::size_t k) { return p[std::min(k, p.size() - 1)]; };
        auto a = i == 0 ? p[0] : p[i - 1], b = p[i], d = at(i + 1), e = at(i + 2);
        for (int s = 0; s < steps; ++s) {
            double t = double(s) / steps, t2 = t * t, t3 = t2 * t;
            auto f = [&](double pa, double pb, double pd, double pe) {
                return 0.5 * (2 * pb + (-pa + pd) * t + (2 * pa - 5 * pb + 4 * pd - pe) * t2 + (-pa + 3 * pb - 3 * pd + pe) * t3);
            };
            c.push_back({f(a.first, b.first, d.first, e.first), f(a.second, b.second, d.second, e.second)});
        }
    }
    c.push_back(p.back());
    std::vector<std::pair<double, double>> left, right;
    for (std::size_t i = 0; i < c.size(); ++i) {
        auto q = c[std::min(i + 1, c.size() - 1)], o = c[i == 0 ? 0 : i - 1];
        double dx = q.first - o.first, dy = q.second - o.second, len = std::max(1e-9, std::hypot(dx, dy));
        double half = (w0 + (w1 - w0) * double(i) / double(c.size() - 1)) / 2;
        left.push_back({c[i].first - dy / len * half, c[i].second + dx / len * half});
        right.push_back({c[i].first + dy / len * half, c[i].second - dx / len * half});
    }
    cairo_new_path(cr);
    for (auto [x, y] : left) cairo_line_to(cr, x, y);
    for (auto it = right.rbegin(); it != right.rend(); ++it) cairo_line_to(cr, it->first, it->second);
    cairo_close_path(cr);
    if (centre) *centre = std::move(c);
}

void taper(cairo_t* cr, const Points& p, double w0, double w1, unsigned rgb) {
    Points c;
    taperPath(cr, p, w0, w1, &c);
    paint(cr, rgb);
    cairo_fill(cr);
    // Round ends.
    disc(cr, c.front().first, c.front().second, w0 / 2, rgb);
    disc(cr, c.back().first, c.back().second, w1 / 2, rgb);
}

// An eye as the emoji draw it: dark, with a spark of light.
void eye(cairo_t* cr, double x, double y, double r) {
    disc(cr, x, y, r, 0x292F33);
    disc(cr, x + r * 0.35, y - r * 0.35, r * 0.35, 0xFFFFFF);
}

constexpr unsigned kDark = 0x292F33, kWhite = 0xE1E8ED;

void ostrich(cairo_t* cr) {
    const unsigned skin = 0xD99E82, skinDark = 0xC1694F;
    // The far leg first, then the near one: long, bare, two-toed.
    limb(cr, {{18.4, 21}, {19.8, 27}, {19.1, 33}, {22.2, 34}}, 1.7, skinDark);
    limb(cr, {{14.6, 21}, {13.8, 27}, {15, 33}, {18.2, 34}}, 1.8, skin);
    // A long neck rising from the feathers to a small head.
    taper(cr, {{21, 15.5}, {23.4, 11.5}, {23.6, 7.5}, {25.6, 4.8}}, 3.4, 2.2, skin);
    fillEllipse(cr, 26.2, 4.4, 2.6, 2.1, -10, skin);
    fillPolygon(cr, {{27.8, 3.6}, {31, 4.6}, {27.8, 5.6}}, 0xF4C076);
    eye(cr, 26.7, 3.8, 0.85);
    // Black body feathers, white plumes at the tail and the wing.
    fillEllipse(cr, 8.4, 12.4, 2.8, 1.6, -40, kWhite);
    fillEllipse(cr, 7.4, 15.4, 2.8, 1.6, -8, kWhite);
    fillEllipse(cr, 8.2, 18.2, 2.4, 1.4, 22, kWhite);
    fillEllipse(cr, 15.6, 16.6, 8, 5.9, -8, kDark);
    disc(cr, 21, 14.4, 2.2, kDark);
    fillEllipse(cr, 14, 18, 4.4, 2.5, -12, kWhite);
    for (double x : {10.8, 13.0, 15.2})
        disc(cr, x, 20 - (x - 10.8) * 0.18, 1.05, kWhite);
}

void seahorse(cairo_t* cr) {
    const unsigned body = 0xFFAC33, dark = 0xF4900C, fin = 0xFFD983;
    // The tail curls forward under the belly, thinning to its tip.
    taper(cr, {{17.5, 22.5}, {18.6, 27.5}, {17.6, 31}, {15.2, 33.2}, {12.6, 32.8}, {11.2, 30.6}, {12, 28.6}, {13.8, 28.8}},
          4.8, 1.2, body);
    // The fan of the back fin, behind the body.
    cairo_new_path(cr);
    cairo_move_to(cr, 20.5, 13.5);
    cairo_curve_to(cr, 26.5, 13, 27.5, 19.5, 21.5, 22);
    cairo_close_path(cr);
    paint(cr, fin);
    cairo_fill(cr);
    for (double a : {-0.5, -0.1, 0.3, 0.7}) limb(cr, {{21, 17.5}, {21 + 5 * std::cos(a), 17.5 + 5 * std::sin(a)}}, 0.4, dark);
    // Belly, neck and head; the snout is a tube pointing ahead.
    fillEllipse(cr, 16.6, 17.6, 5.6, 7.2, 12, body);
    fillEllipse(cr, 18.6, 10.6, 3.4, 4.2, 10, body);
    fillEllipse(cr, 17.2, 6.6, 3.9, 3.2, -15, body);
    cairo_save(cr);
    cairo_translate(cr, 14, 8.2);
    cairo_rotate(cr, 0.22);
    roundRect(cr, -6, -1.2, 6.5, 2.4, 1.1);
    paint(cr, body);
    cairo_fill(cr);
    cairo_restore(cr);
    fillPolygon(cr, {{16.4, 3.8}, {17.4, 1.4}, {18.6, 3.6}, {19.8, 1.9}, {20.4, 4.6}}, dark);
    // Ridges across the belly.
    for (int i = 0; i < 5; ++i) {
        double y = 12.6 + i * 2.4;
        curve(cr, 12.6 + i * 0.2, y + 0.6, 14.5, y + 1.4, 17.5, y + 1.4, 19.6 - i * 0.15, y + 0.3, 0.55, dark);
    }
    eye(cr, 17.9, 6.1, 1.1);
}

void starfish(cairo_t* cr) {
    const unsigned body = 0xF4900C, light = 0xFFCC4D;
    starPath(cr, 18, 19, 15.2, 7.2, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 3.4);
    paint(cr, body);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    starPath(cr, 18, 19, 8.5, 4.2, 5);
    paint(cr, 0xE27022);
    cairo_fill(cr);
    // Rows of bumps along each arm.
    for (int arm = 0; arm < 5; ++arm) {
        double a = -M_PI / 2 + arm * 2 * M_PI / 5;
        for (double d : {5.5, 8.6, 11.4}) disc(cr, 18 + d * std::cos(a), 19 + d * std::sin(a), 1.25 - d * 0.05, light);
    }
}

void stingray(cairo_t* cr) {
    const unsigned body = 0x8899A6, edge = 0x66757F, spot = 0xCCD6DD;
    // The tail first, long and thin with its barb.
    limb(cr, {{18, 22}, {19.2, 27}, {21.4, 31.5}, {24.2, 34.6}}, 1.3, edge);
    fillPolygon(cr, {{20.4, 28.8}, {22.6, 28.4}, {21.6, 30.4}}, edge);
    // Wide wings round a rounded head, two small fins at the back.
    fillEllipse(cr, 15.6, 23.4, 2, 1.4, 30, edge);
    fillEllipse(cr, 20.4, 23.4, 2, 1.4, -30, edge);
    cairo_new_path(cr);
    cairo_move_to(cr, 18, 4.5);
    cairo_curve_to(cr, 25.5, 4, 30.5, 9.5, 33.5, 15.2);
    cairo_curve_to(cr, 29, 20, 23, 23.5, 18, 23.6);
    cairo_curve_to(cr, 13, 23.5, 7, 20, 2.5, 15.2);
    cairo_curve_to(cr, 5.5, 9.5, 10.5, 4, 18, 4.5);
    cairo_close_path(cr);
    paint(cr, body);
    cairo_fill(cr);
    fillEllipse(cr, 18, 14, 5.5, 7.5, 0, 0x99AAB5);
    for (auto [x, y] : {std::pair{9.5, 13.0}, {26.5, 13.0}, {12.5, 17.5}, {23.5, 17.5}, {7.5, 16.2}, {28.5, 16.2}})
        disc(cr, x, y, 0.9, spot);
    eye(cr, 15.4, 9.8, 1.05);
    eye(cr, 20.6, 9.8, 1.05);
}

void urchin(cairo_t* cr) {
    const unsigned body = 0x744EAA, spine = 0x553788, light = 0xAA8DD8;
    // Spines all round, long and short in turn, tipped lighter.
    const int n = 34;
    for (int i = 0; i < n; ++i) {
        double a = i * 2 * M_PI / n + 0.05, len = i % 2 == 0 ? 17 : 14.2, half = 0.085;
        double cx = 18, cy = 18.5;
        fillPolygon(cr,
                    {{cx + 8 * std::cos(a - half * 2), cy + 8 * std::sin(a - half * 2)},
                     {cx + len * std::cos(a), cy + len * std::sin(a)},
                     {cx + 8 * std::cos(a + half * 2), cy + 8 * std::sin(a + half * 2)}},
                    spine);
    }
    disc(cr, 18, 18.5, 10, body);
    fillEllipse(cr, 14.8, 14.6, 4, 2.6, -35, light);
    for (auto [x, y] : {std::pair{21.5, 15.5}, {23.5, 20.5}, {18.5, 24.5}, {13.5, 21.5}, {19, 19}})
        disc(cr, x, y, 0.8, light);
}

void woodpecker(cairo_t* cr) {
    const unsigned red = 0xDD2E44, beak = 0x66757F;
    // It clings upright, propped on its stiff tail.
    fillPolygon(cr, {{12.2, 23}, {15.8, 24.5}, {12.6, 34.4}, {10.4, 33.6}}, kDark);
    limb(cr, {{18.4, 22.8}, {21.2, 23.8}}, 1, beak);
    limb(cr, {{17.2, 25.2}, {20.2, 26.6}}, 1, beak);
    fillEllipse(cr, 15.8, 17.8, 5.8, 8.8, -14, kDark);
    fillEllipse(cr, 18.2, 18.6, 3.2, 6.6, -14, kWhite);
    // The wing: black, barred with white.
    fillEllipse(cr, 13.8, 17.8, 3.8, 7.4, -8, kDark);
    for (int row = 0; row < 5; ++row)
        for (int k = 0; k < 2; ++k) disc(cr, 12.4 + k * 2.2 + row * 0.25, 13.4 + row * 2.4, 0.55, 0xFFFFFF);
    // A white face under a black crown, a red patch at the back of the head, a black stripe.
    disc(cr, 19.2, 8.2, 4.6, kWhite);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 19.2, 8.2, 4.6, 0, 2 * M_PI);
    cairo_clip(cr);
    fillEllipse(cr, 19.6, 3.4, 5.6, 2.8, 0, kDark);
    fillEllipse(cr, 15, 7.2, 2.2, 2, 0, red);
    cairo_restore(cr);
    limb(cr, {{22.6, 10}, {19.4, 11.4}, {16.2, 12.8}}, 1.1, kDark);
    // The long chisel of a beak.
    fillPolygon(cr, {{22.8, 6.7}, {30.2, 8.1}, {22.8, 9.6}}, beak);
    eye(cr, 20.6, 7.2, 0.95);
}

void cheetah(cairo_t* cr) {
    const unsigned coat = 0xFFCC4D, far = 0xF4AB3A, cream = 0xFFE8B6;
    // The far legs, the tail, then the near legs over the body.
    limb(cr, {{10.5, 19}, {9.4, 24.5}, {10.6, 29.2}}, 2.1, far);
    limb(cr, {{24.8, 19}, {26, 24.5}, {25.6, 29.2}}, 2.1, far);
    // The long tail ends in dark rings and a white tip.
    const Points tail = {{7.5, 15}, {3.6, 16.8}, {2.2, 21.2}, {3.4, 25.6}};
    taper(cr, tail, 2, 1.5, coat);
    Points line;
    taperPath(cr, tail, 2.2, 1.7, &line);
    cairo_save(cr);
    cairo_clip(cr);
    for (double f : {0.58, 0.7, 0.82}) {
        auto [x, y] = line[static_cast<std::size_t>(f * double(line.size() - 1))];
        limb(cr, {{x - 1.5, y - 0.2}, {x + 1.5, y + 0.2}}, 0.55, kDark);
    }
    cairo_restore(cr);
    disc(cr, 3.4, 25.6, 0.8, 0xFFFFFF);
    fillEllipse(cr, 16, 16.8, 10.2, 4.6, -3, coat);
    fillEllipse(cr, 23.8, 16.2, 3.8, 4.2, 0, coat);
    fillEllipse(cr, 17, 19.6, 7, 1.4, -2, cream);
    limb(cr, {{13, 19}, {12.6, 24.5}, {13.4, 29.2}}, 2.3, coat);
    limb(cr, {{22.2, 19}, {23, 24.5}, {22.4, 29.2}}, 2.3, coat);
    for (auto [x, y] : {std::pair{10.6, 29.4}, {13.4, 29.4}, {25.6, 29.4}, {22.4, 29.4}}) fillEllipse(cr, x + 0.5, y, 1.5, 0.8, 0, far);
    // A small head on a long neck, black tear lines down from the eyes.
    fillPolygon(cr, {{22.5, 13}, {27.4, 8.6}, {30, 11.4}, {26.2, 17.4}}, coat);
    disc(cr, 27.6, 7.2, 1.3, far);
    disc(cr, 30.2, 7, 1.3, far);
    disc(cr, 29, 10.4, 3.5, coat);
    fillEllipse(cr, 31.4, 12, 1.9, 1.5, 0, cream);
    disc(cr, 33.1, 11.2, 0.6, kDark);
    eye(cr, 30.1, 9.6, 0.62);
    curve(cr, 30.2, 10.3, 30.4, 11.6, 30.8, 12.8, 31.1, 13.6, 0.45, kDark);
    // Spots, spread over the coat.
    Rng rng("cheetah spots");
    for (int i = 0; i < 70; ++i) {
        double x = rng.range(6.5, 26.5), y = rng.range(12.4, 21.4);
        double dx = (x - 16) / 10.2, dy = (y - 16.8) / 4.6;
        bool body = dx * dx + dy * dy < 0.85, chest = std::hypot((x - 23.8) / 3.8, (y - 16.2) / 4.2) < 0.85;
        if ((body || chest) && y < 19.2) disc(cr, x, y, rng.range(0.32, 0.5), kDark);
    }
    for (auto [x, y] : {std::pair{12.9, 22.5}, {13.1, 25.5}, {22.8, 22.4}, {22.7, 25.8}, {28.4, 9.2}, {29.6, 8.4}})
        disc(cr, x, y, 0.36, kDark);
}

using Figure = void (*)(cairo_t*);

constexpr std::pair<std::string_view, Figure> kFigures[] = {
    {"ostrich", ostrich}, {"seahorse", seahorse}, {"starfish", starfish}, {"stingray", stingray},
    {"urchin", urchin},   {"woodpecker", woodpecker}, {"cheetah", cheetah},
};

Figure figure(std::string_view kind) {
    for (const auto& [name, draw] : kFigures)
        if (name == kind) return draw;
    return nullptr;
}

} // namespace

bool hasFigure(std::string_view kind) { return figure(kind) != nullptr; }

Image drawFigure(std::string_view kind, double size) {
    Figure draw = figure(kind);
    if (!draw) return {};
    int px = static_cast<int>(std::ceil(size));
    Image img(px, px);
    cairo_t* cr = img.cr();
    cairo_scale(cr, size / 36, size / 36);
    draw(cr);
    return img;
}

} // namespace assetgen
