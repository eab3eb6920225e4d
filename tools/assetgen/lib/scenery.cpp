/*
 * Paints the ground part of a picture with cairo: one painter for each kind of scenery, chosen by
 * a single switch at the end. The painters place almost everything by fractions of width and
 * height, with y growing downwards, so a small y means high up. They work from far to near,
 * because each ridge fills everything below its curve and hides what was there. Random placement
 * comes from the caller's generator, so adding or moving a draw changes the values that later
 * shapes receive.
 */
#include "tools/assetgen/lib/scenery.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace assetgen {

namespace {

using Knots = std::vector<std::pair<double, double>>;  // x, y as fractions of the picture

// Scales the three channels alike, so the hue stays: {0.9, 0.76, 0.3} at 0.85 becomes {0.765,
// 0.646, 0.255}. Nothing is clamped, so the factor should lie between 0 and 1.
Rgb darker(Rgb c, double f = 0.75) { return {c.r * f, c.g * f, c.b * f}; }

// A smooth curve through the knots that never overshoots them (monotone cubic), sampled along x.
std::vector<std::pair<double, double>> smoothLine(const Knots& k, double w, double h) {
    // At least two knots are needed, and their x must rise strictly, because the slopes below
    // divide by the distance between neighbours.
    const std::size_t n = k.size();
    std::vector<double> x(n), y(n), d(n, 0), m(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = k[i].first * w;
        y[i] = k[i].second * h;
    }
    for (std::size_t i = 0; i + 1 < n; ++i) d[i] = (y[i + 1] - y[i]) / (x[i + 1] - x[i]);
    m[0] = d[0];
    m[n - 1] = d[n - 2];
    // Where the slopes on both sides differ in sign, or one is zero, the knot is a peak, a dip or
    // the end of a flat stretch. A level tangent there keeps the curve from passing beyond the
    // knot; elsewhere the mean of both slopes serves.
    for (std::size_t i = 1; i + 1 < n; ++i) m[i] = d[i - 1] * d[i] <= 0 ? 0 : (d[i - 1] + d[i]) / 2;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // Between two knots of equal height both tangents must be zero, or the curve would bulge.
        // This also avoids the division by zero below.
        if (d[i] == 0) {
            m[i] = m[i + 1] = 0;
            continue;
        }
        double a = m[i] / d[i], b = m[i + 1] / d[i], s = a * a + b * b;
        // Tangents too steep for their segment would make the curve overshoot, so the pair is
        // scaled back to a circle of radius 3. With a = 4 and b = 3, s is 25 and t is 0.6, giving
        // 2.4 and 1.8, whose squares add up to 9.
        if (s > 9) {
            double t = 3 / std::sqrt(s);
            m[i] = t * a * d[i];
            m[i + 1] = t * b * d[i];
        }
    }
    std::vector<std::pair<double, double>> out;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        double hx = x[i + 1] - x[i];
        // About one sample for every 4 units: a segment 100 wide gets 25 steps. t stops short of
        // 1, so each inner knot comes out once, as the start of its segment, and the last knot is
        // added after the loop.
        int steps = std::max(2, static_cast<int>(hx / 4));
        for (int s = 0; s < steps; ++s) {
            double t = double(s) / steps, t2 = t * t, t3 = t2 * t;
            // Cubic Hermite form: it gives y[i] at t = 0 and y[i + 1] at t = 1. The tangents are
            // slopes per unit of x, so they are multiplied by the segment's width.
            double v = (2 * t3 - 3 * t2 + 1) * y[i] + (t3 - 2 * t2 + t) * hx * m[i] + (-2 * t3 + 3 * t2) * y[i + 1] +
                       (t3 - t2) * hx * m[i + 1];
            out.push_back({x[i] + t * hx, v});
        }
    }
    out.push_back({x[n - 1], y[n - 1]});
    return out;
}

// Fills everything below the curve through the knots.
void ridge(cairo_t* cr, const Knots& k, double w, double h, Rgb colour) {
    // The path starts and ends in the bottom corners, so the knots should run from x = 0 to x = 1;
    // otherwise the sides would slant.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    for (auto [x, y] : smoothLine(k, w, h)) cairo_line_to(cr, x, y);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    setColour(cr, colour);
    cairo_fill(cr);
}

// Draws a row of humps, each a single curve. Their widths are in units, not fractions, so a wider
// picture gets more hills and not broader ones. The height varies by 12% of the space below top:
// with h = 1000 and top = 350 that is up to 78 either way. The last hump may end beyond the right
// edge, which leaves no gap there.
void hills(cairo_t* cr, double w, double h, double top, Rgb colour, Rng& rng) {
    cairo_new_path(cr);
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

void disc(cairo_t* cr, double x, double y, double r, Rgb c, double a = 1) {
    // Starting a new sub-path prevents a line from the current point to the circle. It does not
    // clear an unfinished path, so callers must have filled or stroked theirs first, or it would
    // be painted too.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    setColour(cr, c, a);
    cairo_fill(cr);
}

void blob(cairo_t* cr, double x, double y, double rx, double ry, double degrees, Rgb c) {
    ellipsePath(cr, x, y, rx, ry, degrees);
    setColour(cr, c);
    cairo_fill(cr);
}

void stroke(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts, double width, Rgb c, double a = 1) {
    cairo_new_path(cr);
    // On an empty path the first line_to only sets the starting point, so no separate move is
    // needed.
    for (auto [x, y] : pts) cairo_line_to(cr, x, y);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColour(cr, c, a);
    cairo_stroke(cr);
}

// A round-crowned tree standing on (x, y).
void tree(cairo_t* cr, double x, double y, double size, Rgb crown, Rng& rng) {
    const Rgb bark{0.45, 0.3, 0.18};
    cairo_rectangle(cr, x - size * 0.09, y - size * 0.55, size * 0.18, size * 0.55);
    setColour(cr, bark);
    cairo_fill(cr);
    // The crown comes after the trunk, so its discs cover the trunk's top wherever they overlap
    // it.
    for (int i = 0; i < 4; ++i)
        disc(cr, x + rng.range(-0.28, 0.28) * size, y - size * rng.range(0.7, 1.0), size * rng.range(0.28, 0.38),
             i % 2 ? crown : darker(crown, 0.85));
}

// The puzzle farm: a high hill on whose crest the windmills stand on every screen shape, then a
// nearer band. The crest heights follow where the farm background puts its three windmills.
void farm(cairo_t* cr, double w, double h, const Ground& g, bool fields, Rng& rng) {
    // The smallest y is the crest: 0.01 at x = 0.479 here, and 0 at x = 0.398 in the meadow
    // version. Moving these knots moves the ground from under the windmills.
    const Knots fieldsHill = {{0, 0.49},     {0.176, 0.325}, {0.322, 0.102}, {0.398, 0.035}, {0.439, 0.016},
                              {0.479, 0.01}, {0.522, 0.012}, {0.565, 0.02},  {0.605, 0.061}, {0.703, 0.224},
                              {0.84, 0.386}, {1, 0.49}};
    const Knots meadowHill = {{0, 0.485},     {0.195, 0.316}, {0.322, 0.084}, {0.398, 0},    {0.43, 0.004},
                              {0.479, 0.03},  {0.527, 0.084}, {0.565, 0.139}, {0.625, 0.253}, {0.781, 0.4},
                              {1, 0.485}};
    ridge(cr, fields ? fieldsHill : meadowHill, w, h, g.back);
    const Knots near = {{0, 0.5}, {0.25, 0.56}, {0.5, 0.62}, {0.75, 0.55}, {1, 0.5}};
    if (fields) {
        // Golden fields in rows, a hedge along their top.
        const Rgb gold{0.9, 0.76, 0.3};
        ridge(cr, near, w, h, gold);
        for (int row = 1; row <= 6; ++row) {
            // Each row is the field's upper edge drawn closer to the bottom by a seventh more. At
            // the sides, where the edge is at 0.5 h, the first row lies at about 0.571 h; lower
            // rows become flatter.
            double f = row / 7.0;
            cairo_new_path(cr);
            for (auto [x, y] : smoothLine(near, w, h)) cairo_line_to(cr, x, y + (h - y) * f);
            cairo_set_line_width(cr, std::max(1.0, h * 0.008));
            setColour(cr, darker(gold, 0.85));
            cairo_stroke(cr);
        }
        // Samples lie about 4 units apart, and those whose x falls in the first 4 of every 24
        // units get a disc, so the hedge has roughly one bush per 24 units.
        for (auto [x, y] : smoothLine(near, w, h))
            if (static_cast<int>(x) % 24 < 4) disc(cr, x, y, h * 0.018, darker(g.back, 0.8));
    } else {
        // A meadow with round bushes and flowers.
        ridge(cr, near, w, h, g.front);
        auto line = smoothLine(near, w, h);
        for (std::size_t i = 0; i < line.size(); i += 9) {
            auto [x, y] = line[i];
            disc(cr, x, y, h * rng.range(0.025, 0.04), darker(g.back, 0.85));
        }
        // Every third flower is yellow, the rest white. The near band dips no lower than 0.62 h,
        // so flowers from 0.7 h down always stand on grass.
        for (int i = 0; i < 40; ++i) {
            double x = rng.range(0, w), y = rng.range(0.7, 0.97) * h;
            disc(cr, x, y, h * 0.008, i % 3 ? Rgb{1, 1, 1} : Rgb{1, 0.85, 0.2});
        }
    }
}

// The two crests are at x = 0.263 and 0.587, which on a map 2128 wide is about 560 and 1249,
// inside the two groups of windmills.
void millRidge(cairo_t* cr, double w, double h, const Ground& g) {
    // High under the map's two groups of windmills (about x 490 to 620 and 1190 to 1300 of 2128).
    const Knots k = {{0, 0.52},     {0.141, 0.4},   {0.202, 0.16},  {0.23, 0.08},  {0.263, 0.05},
                     {0.301, 0.07}, {0.329, 0.18},  {0.423, 0.4},   {0.508, 0.24}, {0.55, 0.09},
                     {0.587, 0.056}, {0.62, 0.07},  {0.658, 0.2},   {0.775, 0.44}, {0.893, 0.4},
                     {1, 0.48}};
    ridge(cr, k, w, h, g.back);
}

void island(cairo_t* cr, double w, double h, const Ground& g, Rng& rng) {
    const Rgb sand{0.96, 0.84, 0.55}, grass{0.35, 0.65, 0.25};
    // The island, a palm on it, the sea in front.
    blob(cr, w * 0.58, h * 0.78, w * 0.3, h * 0.22, 0, sand);
    blob(cr, w * 0.6, h * 0.66, w * 0.18, h * 0.07, 0, grass);
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.62, h * 0.66);
    cairo_curve_to(cr, w * 0.63, h * 0.5, w * 0.6, h * 0.38, w * 0.66, h * 0.28);
    cairo_set_line_width(cr, std::max(3.0, w * 0.022));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColour(cr, {0.55, 0.36, 0.2});
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) {
        // Six fronds, 1.05 radians apart, which is close to a sixth of a turn, ring the top of the
        // trunk. Each is turned by its own angle, so its long axis points outwards.
        double a = -2.8 + i * 1.05;
        blob(cr, w * 0.66 + std::cos(a) * w * 0.09, h * 0.28 + std::sin(a) * h * 0.05, w * 0.1, h * 0.025,
             a * 180 / M_PI, grass);
    }
    // The sea must follow the island, because it covers the foot of the sand, which reaches down
    // to the picture's edge.
    ridge(cr, {{0, 0.8}, {0.3, 0.82}, {0.6, 0.8}, {1, 0.82}}, w, h, g.front);
    for (int i = 0; i < 14; ++i) {
        double x = rng.range(0, w), y = rng.range(0.86, 0.97) * h;
        stroke(cr, {{x, y}, {x + w * 0.04, y}}, std::max(1.5, h * 0.006), {1, 1, 1}, 0.6);
    }
}

void waves(cairo_t* cr, double w, double h, const Ground& g) {
    // Here g.front colours the farther water and g.back the nearer, the reverse of the meadow.
    const Knots top = {{0, 0.3}, {0.2, 0.24}, {0.4, 0.3}, {0.6, 0.24}, {0.8, 0.3}, {1, 0.24}};
    ridge(cr, top, w, h, g.front);
    ridge(cr, {{0, 0.62}, {0.25, 0.56}, {0.5, 0.62}, {0.75, 0.56}, {1, 0.62}}, w, h, g.back);
    // White crests along the top of the water.
    const double r = std::max(3.0, h * 0.05);
    // Centres are 3.2 radii apart, so gaps stay between the crests: at h = 400 the radius is 20,
    // the spacing 64 and the gap 24.
    for (double x = r; x < w; x += r * 3.2) disc(cr, x, h * 0.27, r, {1, 1, 1}, 0.85);
}

// The knots serve here as corners joined by straight lines, not as a smooth curve, which gives the
// sharp edges. Rock and iceberg differ only in corners and shades.
void rock(cairo_t* cr, double w, double h, const Ground& g, bool ice) {
    const Knots outline = ice ? Knots{{0, 1}, {0.12, 0.6}, {0.3, 0.35}, {0.42, 0.05}, {0.55, 0.3}, {0.7, 0.15},
                                      {0.86, 0.55}, {1, 1}}
                              : Knots{{0, 1}, {0.1, 0.5}, {0.25, 0.35}, {0.38, 0.12}, {0.52, 0.28}, {0.64, 0.1},
                                      {0.8, 0.4}, {1, 1}};
    auto facet = [&](const Knots& corners, Rgb colour) {
        cairo_new_path(cr);
        for (auto [x, y] : corners) cairo_line_to(cr, x * w, y * h);
        cairo_close_path(cr);
        setColour(cr, colour);
        cairo_fill(cr);
    };
    // The facets painted over this shape reuse some of its corners, such as the two peaks. A
    // corner moved here must be moved there too, or the shading leaves the silhouette.
    facet(outline, g.front);
    // Facets of light and shade.
    facet(ice ? Knots{{0.42, 0.05}, {0.5, 1}, {0.3, 1}, {0.3, 0.35}} : Knots{{0.38, 0.12}, {0.45, 1}, {0.25, 1}, {0.25, 0.35}},
          ice ? Rgb{0.8, 0.9, 0.98} : darker(g.front, 0.82));
    facet(ice ? Knots{{0.7, 0.15}, {0.86, 0.55}, {1, 1}, {0.72, 1}} : Knots{{0.64, 0.1}, {0.8, 0.4}, {1, 1}, {0.66, 1}},
          ice ? Rgb{0.62, 0.8, 0.95} : darker(g.front, 0.7));
}

void seaFloor(cairo_t* cr, double w, double h, Rng& rng) {
    verticalGradient(cr, h, {0.45, 0.8, 0.92}, {0.15, 0.5, 0.75});
    // Light falling in from above.
    for (int i = 0; i < 5; ++i) {
        // Five slanting beams start 0.2 w apart and are at most 0.08 w wide, so they do not
        // overlap and their faint white never adds up.
        double x = w * (0.1 + 0.2 * i);
        cairo_new_path(cr);
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + w * 0.06, 0);
        cairo_line_to(cr, x + w * 0.16, h * 0.75);
        cairo_line_to(cr, x + w * 0.08, h * 0.75);
        cairo_close_path(cr);
        setColour(cr, {1, 1, 1}, 0.08);
        cairo_fill(cr);
    }
    const Rgb sand{0.93, 0.82, 0.56};
    ridge(cr, {{0, 0.76}, {0.3, 0.72}, {0.55, 0.77}, {0.8, 0.72}, {1, 0.75}}, w, h, sand);
    for (int i = 0; i < 7; ++i)
        blob(cr, rng.range(0.03, 0.97) * w, rng.range(0.8, 0.95) * h, w * rng.range(0.02, 0.05), h * 0.025, 0,
             {0.55, 0.55, 0.58});
    for (int i = 0; i < 5; ++i) {
        double x = rng.range(0.05, 0.95) * w, y = rng.range(0.82, 0.96) * h, r = h * 0.018;
        cairo_new_path(cr);
        // With y growing downwards, the angles from pi to 2 pi make the upper half of the circle;
        // closing the path adds the flat base.
        cairo_arc(cr, x, y, r, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        setColour(cr, {0.98, 0.7, 0.65});
        cairo_fill(cr);
    }
}

void deep(cairo_t* cr, double w, double h, Rng& rng) {
    verticalGradient(cr, h, {0.1, 0.35, 0.65}, {0.02, 0.12, 0.3});
    // Weed swaying up from the bottom, bubbles rising.
    for (int i = 0; i < 9; ++i) {
        double x = w * (0.05 + 0.11 * i) + rng.range(-10, 10), top = h * rng.range(0.45, 0.75);
        cairo_new_path(cr);
        cairo_move_to(cr, x, h);
        // The strand is built from the bottom up in steps of 0.05 h. The sine would turn through
        // 18 radians, nearly three waves, over the full height, and adding i shifts each strand so
        // that neighbours do not sway alike.
        for (double y = h; y > top; y -= h * 0.05) cairo_line_to(cr, x + std::sin(y / h * 18 + i) * w * 0.012, y);
        cairo_set_line_width(cr, std::max(3.0, w * 0.014));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColour(cr, i % 2 ? Rgb{0.2, 0.55, 0.3} : Rgb{0.15, 0.45, 0.25});
        cairo_stroke(cr);
    }
    for (int i = 0; i < 24; ++i) {
        double x = rng.range(0, w), y = rng.range(0.05, 0.9) * h, r = h * rng.range(0.006, 0.018);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        // Bubbles are rings whose line grows with their radius, but never falls below 1: radius 9
        // gives 2.7, radius 3 gives 1.
        cairo_set_line_width(cr, std::max(1.0, r * 0.3));
        setColour(cr, {0.8, 0.95, 1}, 0.7);
        cairo_stroke(cr);
    }
}

void leaves(cairo_t* cr, double w, double h, const Ground& g, Rng& rng) {
    ridge(cr, {{0, 0.86}, {0.5, 0.82}, {1, 0.86}}, w, h, g.back);
    // Big leaves fanning up from the bottom corners, each with its midrib.
    for (int i = 0; i < 8; ++i) {
        bool left = i % 2 == 0;
        double bx = left ? w * rng.range(0, 0.15) : w * rng.range(0.85, 1);
        // A positive angle turns clockwise on the screen, so leaves from the left corner lean
        // right and those from the right corner lean left, both towards the middle.
        double angle = (left ? 1 : -1) * rng.range(10, 50);
        double len = h * rng.range(0.35, 0.6);
        // The leaf is drawn upright from (0, 0) to its tip at (0, -len), and the moved and turned
        // axes put it in place. The midrib has to come before the restore to share the turn;
        // without the restore the turns would add up from leaf to leaf.
        cairo_save(cr);
        cairo_translate(cr, bx, h);
        cairo_rotate(cr, angle * M_PI / 180);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, len * 0.35, -len * 0.3, len * 0.3, -len * 0.8, 0, -len);
        cairo_curve_to(cr, -len * 0.3, -len * 0.8, -len * 0.35, -len * 0.3, 0, 0);
        setColour(cr, i % 3 ? g.front : darker(g.front, 0.8));
        cairo_fill(cr);
        stroke(cr, {{0, 0}, {0, -len * 0.95}}, std::max(1.5, len * 0.012), darker(g.back, 0.8));
        cairo_restore(cr);
    }
}

void bigTree(cairo_t* cr, double w, double h, const Ground& g, Rng& rng) {
    ridge(cr, {{0, 0.82}, {0.4, 0.8}, {1, 0.84}}, w, h, g.front);
    const Rgb bark{0.42, 0.27, 0.15};
    cairo_new_path(cr);
    // The trunk narrows from 0.22 w at its foot to 0.08 w at its flat top. The crown discs follow,
    // so that they lie over that top.
    cairo_move_to(cr, w * 0.04, h * 0.83);
    cairo_curve_to(cr, w * 0.1, h * 0.6, w * 0.08, h * 0.4, w * 0.1, h * 0.2);
    cairo_line_to(cr, w * 0.18, h * 0.2);
    cairo_curve_to(cr, w * 0.17, h * 0.45, w * 0.19, h * 0.65, w * 0.26, h * 0.83);
    cairo_close_path(cr);
    setColour(cr, bark);
    cairo_fill(cr);
    for (int i = 0; i < 9; ++i)
        disc(cr, w * rng.range(0.0, 0.36), h * rng.range(0.02, 0.26), h * rng.range(0.09, 0.15),
             i % 2 ? g.back : darker(g.back, 0.8));
}

void smallTrees(cairo_t* cr, double w, double h, const Ground& g, Rng& rng) {
    ridge(cr, {{0, 0.78}, {0.3, 0.74}, {0.7, 0.78}, {1, 0.75}}, w, h, g.back);
    // The back ridge dips no lower than 0.78 h, so a tree standing at that height never has its
    // foot in the air.
    for (int i = 0; i < 7; ++i) tree(cr, w * (0.06 + 0.145 * i), h * 0.78, h * rng.range(0.16, 0.22), g.front, rng);
    ridge(cr, {{0, 0.88}, {0.5, 0.86}, {1, 0.89}}, w, h, g.front);
}

void hanging(cairo_t* cr, double w, double h, const Ground& g, Rng& rng) {
    // A bough across the top, creepers hanging from it.
    const Rgb bark{0.42, 0.27, 0.15};
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h * 0.02);
    cairo_curve_to(cr, w * 0.3, h * 0.1, w * 0.6, h * 0.04, w, h * 0.08);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, 0, 0);
    cairo_close_path(cr);
    setColour(cr, bark);
    cairo_fill(cr);
    // Dividing by 11.0 puts the first of the twelve clumps on the left edge and the last on the
    // right; an integer division would put all but the last at 0.
    for (int i = 0; i < 12; ++i) disc(cr, w * (i / 11.0), h * rng.range(0.0, 0.06), h * 0.06, g.back);
    for (int i = 0; i < 7; ++i) {
        double x = w * (0.07 + 0.14 * i), len = h * rng.range(0.2, 0.4);
        stroke(cr, {{x, h * 0.06}, {x + w * 0.01, h * 0.06 + len}}, std::max(2.0, w * 0.005), g.back);
        // Four leaves sit at 0.2, 0.4, 0.6 and 0.8 of the creeper's length.
        for (double f = 0.2; f < 1; f += 0.2)
            blob(cr, x + w * 0.012, h * 0.06 + len * f, w * 0.012, h * 0.008, 30, g.front);
    }
    ridge(cr, {{0, 0.88}, {0.5, 0.85}, {1, 0.88}}, w, h, g.front);
}

void canopy(cairo_t* cr, double w, double h, const Ground& g, Rng& rng) {
    // The lower row is shifted by 0.14 h, half the spacing of 0.28 h, so its crowns stand in front
    // of the gaps in the upper row. Radii are at least 0.22 h, so neighbours in a row always
    // overlap.
    for (int row = 0; row < 2; ++row)
        for (double x = 0; x < w + h * 0.3; x += h * 0.28)
            disc(cr, x + row * h * 0.14, h * (row == 0 ? 0.42 : 0.62) + rng.range(-0.06, 0.06) * h,
                 h * rng.range(0.22, 0.3), row == 0 ? g.back : g.front);
    cairo_rectangle(cr, 0, h * 0.7, w, h * 0.3);
    setColour(cr, g.front);
    cairo_fill(cr);
}

void savanna(cairo_t* cr, double w, double h, const Ground& g, Rng& rng) {
    ridge(cr, {{0, 0.46}, {0.4, 0.43}, {0.7, 0.46}, {1, 0.44}}, w, h, g.back);
    // A flat-topped tree on the plain, tufts of tall grass.
    const double tx = w * 0.78, ty = h * 0.46;
    stroke(cr, {{tx, ty}, {tx - w * 0.01, ty - h * 0.12}, {tx - w * 0.05, ty - h * 0.2}}, std::max(3.0, w * 0.01),
           {0.35, 0.25, 0.15});
    // The second branch starts at the trunk's bend, the middle point of the stroke before it; the
    // two must keep the same point to stay joined.
    stroke(cr, {{tx - w * 0.01, ty - h * 0.12}, {tx + w * 0.05, ty - h * 0.19}}, std::max(2.0, w * 0.007),
           {0.35, 0.25, 0.15});
    blob(cr, tx, ty - h * 0.22, w * 0.13, h * 0.035, 0, {0.4, 0.45, 0.15});
    ridge(cr, {{0, 0.64}, {0.3, 0.6}, {0.6, 0.64}, {1, 0.61}}, w, h, g.front);
    for (int i = 0; i < 26; ++i) {
        // Roots start at 0.68 h and blades are 0.04 h tall, so their tips stay at or below 0.64 h,
        // the lowest dip of the near ridge.
        double x = rng.range(0, w), y = rng.range(0.68, 0.98) * h, s = h * 0.04;
        for (double dx : {-0.4, 0.0, 0.4})
            stroke(cr, {{x, y}, {x + dx * s, y - s}}, std::max(1.0, h * 0.004), darker(g.front, 0.78));
    }
}

void meadow(cairo_t* cr, double w, double h, const Ground& g, Rng& rng) {
    ridge(cr, {{0, 0.47}, {0.25, 0.4}, {0.55, 0.48}, {0.8, 0.42}, {1, 0.47}}, w, h, g.back);
    ridge(cr, {{0, 0.66}, {0.35, 0.6}, {0.7, 0.66}, {1, 0.62}}, w, h, g.front);
    // One flower in three is pink, 20 of the 60. All stand below 0.66 h, the near ridge's lowest
    // point.
    for (int i = 0; i < 60; ++i) {
        double x = rng.range(0, w), y = rng.range(0.68, 0.98) * h;
        disc(cr, x, y, h * 0.009, i % 3 ? Rgb{1, 1, 1} : Rgb{0.95, 0.35, 0.5});
    }
}

} // namespace

// SeaFloor and Deep begin with a gradient of their own and ignore g; the other kinds add shapes
// over what the caller has already drawn. MillRidge, Waves, Rock and Iceberg use no random values.
// There is no default case, so a new kind draws nothing until it gets a line here.
void paintScenery(cairo_t* cr, Scenery kind, double w, double h, const Ground& g, Rng& rng) {
    switch (kind) {
    case Scenery::Hills:
        // The farther hills start at 0.35 h and the nearer at 0.55 h, so a band of the first stays
        // visible above the second.
        hills(cr, w, h, h * 0.35, g.back, rng);
        hills(cr, w, h, h * 0.55, g.front, rng);
        break;
    case Scenery::LowHills: hills(cr, w, h, h * 0.7, g.front, rng); break;
    case Scenery::FarmFields: farm(cr, w, h, g, true, rng); break;
    case Scenery::FarmMeadow: farm(cr, w, h, g, false, rng); break;
    case Scenery::MillRidge: millRidge(cr, w, h, g); break;
    case Scenery::Island: island(cr, w, h, g, rng); break;
    case Scenery::Waves: waves(cr, w, h, g); break;
    case Scenery::Rock: rock(cr, w, h, g, false); break;
    case Scenery::Iceberg: rock(cr, w, h, g, true); break;
    case Scenery::SeaFloor: seaFloor(cr, w, h, rng); break;
    case Scenery::Deep: deep(cr, w, h, rng); break;
    case Scenery::Leaves: leaves(cr, w, h, g, rng); break;
    case Scenery::BigTree: bigTree(cr, w, h, g, rng); break;
    case Scenery::SmallTrees: smallTrees(cr, w, h, g, rng); break;
    case Scenery::Hanging: hanging(cr, w, h, g, rng); break;
    case Scenery::Canopy: canopy(cr, w, h, g, rng); break;
    case Scenery::Savanna: savanna(cr, w, h, g, rng); break;
    case Scenery::Meadow: meadow(cr, w, h, g, rng); break;
    }
}

} // namespace assetgen
