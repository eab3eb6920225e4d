/*
 * Turns a picture into the dots of a join-the-dots puzzle. traceOutline reduces the alpha channel
 * to a coarse grid, closes gaps, keeps the largest shape and walks round its edge. pickDots thins
 * that walk to about the wanted number of points and accepts a set only when spacingFaults has
 * nothing to report. The outline is a closed ring whose first point is not repeated at the end,
 * which pickDots relies on when it measures the perimeter.
 */
#include "tools/assetgen/lib/outline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen {

std::vector<Pt> traceOutline(const Image& img, int cell, unsigned alphaMin) {
    // Rounds up to whole cells and adds a rim on both sides: width 10 with cell 4 gives 3 + 2 = 5
    // columns, and picture cells start at index 1. The rim lets morph read neighbours without
    // bounds checks.
    int gw = (img.width() + cell - 1) / cell + 2, gh = (img.height() + cell - 1) / cell + 2;
    std::vector<unsigned char> g(static_cast<std::size_t>(gw) * gh, 0);
    auto at = [&](int x, int y) -> unsigned char& { return g[static_cast<std::size_t>(y) * gw + x]; };
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.alphaAt(x, y) >= alphaMin) at(x / cell + 1, y / cell + 1) = 1;
    // Close small gaps: dilate then erode once (cells on the grid's rim stay empty).
    auto morph = [&](bool dilate) {
        // Results go to a copy, so a cell changed in this pass does not influence its neighbours.
        std::vector<unsigned char> o = g;
        for (int y = 1; y < gh - 1; ++y)
            for (int x = 1; x < gw - 1; ++x) {
                bool any = false, all = true;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        bool v = at(x + dx, y + dy) != 0;
                        any |= v;
                        all &= v;
                    }
                o[static_cast<std::size_t>(y) * gw + x] = dilate ? any : all;
            }
        g = o;
    };
    // Growing twice bridges gaps of up to 4 cells, 16 pixels at the default cell size; shrinking
    // twice takes the added thickness off again.
    morph(true);
    morph(true);
    morph(false);
    morph(false);
    // Keep the largest 8-connected shape.
    std::vector<int> lab(g.size(), 0);
    int best = 0, bestSize = 0, next = 0;
    for (int y = 0; y < gh; ++y)
        for (int x = 0; x < gw; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * gw + x;
            if (!g[i] || lab[i]) continue;
            ++next;
            int size = 0;
            std::vector<std::size_t> stack{i};
            lab[i] = next;
            while (!stack.empty()) {
                std::size_t c = stack.back();
                stack.pop_back();
                ++size;
                int cx = static_cast<int>(c % gw), cy = static_cast<int>(c / gw);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = cx + dx, ny = cy + dy;
                        if (nx < 0 || ny < 0 || nx >= gw || ny >= gh) continue;
                        std::size_t n = static_cast<std::size_t>(ny) * gw + nx;
                        if (g[n] && !lab[n]) {
                            // Labelled when pushed rather than when popped, so a cell enters the
                            // stack once.
                            lab[n] = next;
                            stack.push_back(n);
                        }
                    }
            }
            // On a tie the shape met first in reading order stays.
            if (size > bestSize) {
                bestSize = size;
                best = next;
            }
        }
    if (best == 0) return {};
    auto in = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < gw && y < gh && lab[static_cast<std::size_t>(y) * gw + x] == best;
    };
    // Moore-neighbour tracing from the first cell in reading order.
    int sx = -1, sy = -1;
    for (int y = 0; y < gh && sx < 0; ++y)
        for (int x = 0; x < gw; ++x)
            if (in(x, y)) {
                sx = x;
                sy = y;
                break;
            }
    // Steps run clockwise on screen, as y grows downwards: 0 is east, 2 south, 4 west, 6 north.
    static const int dx8[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    static const int dy8[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    std::vector<Pt> out;
    int x = sx, y = sy, dir = 7;  // came from the west side, as the start is left-most in its row
    // Bounds the walk, so it ends even if it does not come back to the start.
    std::size_t guard = g.size() * 8;
    do {
        // Takes off the rim and aims at the cell's centre: column 3 with cell 4 gives (3 - 1 +
        // 0.5) * 4 = 10.
        out.push_back({(x - 1 + 0.5) * cell, (y - 1 + 0.5) * cell});
        // After a move east (0) the search opens at north (6) and turns clockwise, keeping the
        // outside on the walker's left.
        int start = (dir + 6) % 8;  // look from the back-left of the last move
        bool moved = false;
        for (int k = 0; k < 8; ++k) {
            int d = (start + k) % 8;
            if (in(x + dx8[d], y + dy8[d])) {
                x += dx8[d];
                y += dy8[d];
                dir = d;
                moved = true;
                break;
            }
        }
        if (!moved) break;  // a single cell
    } while ((x != sx || y != sy) && --guard > 0);
    // Clamp to the picture so dots never lie outside it.
    for (Pt& p : out) {
        // The last cell can stick out: at width 10 its centre is 10, which becomes 9.
        p.x = std::clamp(p.x, 0.0, static_cast<double>(img.width() - 1));
        p.y = std::clamp(p.y, 0.0, static_cast<double>(img.height() - 1));
    }
    return out;
}

namespace {
// Points (60, 60) apart measure 60 here, under the default 64 for joined dots, although eucl gives
// 84.9.
double cheb(Pt a, Pt b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }
double eucl(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }
} // namespace

std::vector<std::string> spacingFaults(const std::vector<Pt>& d, const DotRules& r) {
    std::vector<std::string> f;
    char buf[160];
    std::size_t n = d.size();
    if (n < 2) f.push_back("fewer than two dots");
    for (std::size_t i = 0; i < n && n >= 2; ++i) {
        std::size_t j = (i + 1) % n;
        // With two dots the closing pair is the one already tested, so it is skipped.
        if (n > 2 || j != 0)
            if (cheb(d[i], d[j]) < r.consecutiveMin) {
                std::snprintf(buf, sizeof buf, "dots %zu and %zu are %.1f apart (joined)", i + 1, j + 1,
                              cheb(d[i], d[j]));
                f.push_back(buf);
            }
        for (std::size_t k = i + 1; k < n; ++k)
            if (eucl(d[i], d[k]) < r.anyMin) {
                std::snprintf(buf, sizeof buf, "dots %zu and %zu overlap (%.1f)", i + 1, k + 1,
                              eucl(d[i], d[k]));
                f.push_back(buf);
            }
    }
    return f;
}

std::vector<Pt> pickDots(const std::vector<Pt>& outline, int wanted, const DotRules& rules) {
    if (outline.size() < 2 || wanted < 2) return {};
    // arc[i] is the length walked to point i; the extra last entry adds the way back to the start,
    // hence the wrapped index.
    std::vector<double> arc(outline.size() + 1, 0);
    for (std::size_t i = 1; i <= outline.size(); ++i)
        arc[i] = arc[i - 1] + eucl(outline[i - 1], outline[i % outline.size()]);
    double perimeter = arc.back();
    // Each round asks for fewer dots and so takes longer steps. A wanted of 2 skips the loop and
    // goes straight to the two-point answer.
    for (int n = wanted; n >= 3; --n) {
        double step = perimeter / n;
        std::vector<Pt> dots;
        std::size_t i = 0;
        double nextArc = 0;
        // Walk the outline; take the first point at or after each step mark that keeps the rules.
        while (i < outline.size()) {
            if (arc[i] + 1e-9 >= nextArc) {
                Pt p = outline[i];
                bool ok = dots.empty() || cheb(dots.back(), p) >= rules.consecutiveMin;
                for (const Pt& q : dots) ok = ok && eucl(q, p) >= rules.anyMin;
                if (ok) {
                    dots.push_back(p);
                    // Measured from the dot actually taken. With perimeter 1200 and n 10 the step
                    // is 120 and the next mark lies 110.4 on; this slack can yield more than n
                    // dots, which is why the count is also held to wanted.
                    nextArc = arc[i] + step * 0.92;
                }
            }
            ++i;
        }
        while (dots.size() > 2 && cheb(dots.back(), dots.front()) < rules.consecutiveMin) dots.pop_back();
        if (static_cast<int>(dots.size()) >= std::max(3, n - 2) && static_cast<int>(dots.size()) <= wanted &&
            spacingFaults(dots, rules).empty())
            return dots;
    }
    // A tiny outline: its two farthest-apart points.
    Pt a = outline.front(), b = outline.front();
    // The first outline point stays fixed, so b is the point farthest from that one. The pair is
    // returned without a check against the rules.
    for (const Pt& p : outline)
        if (eucl(a, p) > eucl(a, b)) b = p;
    return {a, b};
}

} // namespace assetgen
