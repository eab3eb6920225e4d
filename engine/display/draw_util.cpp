/*
 * Turns quads, polygons and strokes into triangles for a Canvas. A quad is sampled on a grid whose
 * vertices take their colour from effectColor, then submitted at once; textured strokes use that
 * same path one segment at a time. Triangulation only returns indices, and plain strokes only
 * append to the given TriBatch, so there the caller submits. Nothing is kept between calls.
 */
#include "engine/display/draw_util.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {
double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
Vec2 lerp(Vec2 a, Vec2 b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
Color mix(Color a, Color b, double t) {
    return {float(a.r + (b.r - a.r) * t), float(a.g + (b.g - a.g) * t), float(a.b + (b.b - a.b) * t),
            float(a.a + (b.a - a.a) * t)};
}
} // namespace

// The wipe and the vignette only scale the base alpha and leave its tint alone; the gradient
// supplies its own colour, which base then multiplies.
Color effectColor(const FillEffect& fx, Color base, double s, double t) {
    switch (fx.kind) {
    case FillEffect::Kind::None:
        return base;
    case FillEffect::Kind::LinearWipe: {
        double dx = fx.direction.x, dy = fx.direction.y;
        double len = std::hypot(dx, dy);
        // A zero direction falls back to left-to-right, which also avoids dividing by zero below.
        if (len < 1e-12) { dx = 1; dy = 0; len = 1; }
        dx /= len;
        dy /= len;
        // Where the point lies along the direction, 0 at the first corner reached, 1 at the last.
        double lo = std::min(0.0, dx) + std::min(0.0, dy), hi = std::max(0.0, dx) + std::max(0.0, dy);
        // Rescales the projection to 0..1 for any direction: with (-1, 0), lo is -1 and hi is 0,
        // so q is 1 - s and the wipe starts at the right edge.
        double q = (s * dx + t * dy - lo) / std::max(1e-12, hi - lo);
        double sm = std::max(0.0, fx.smoothness);
        // The ramp trails the edge, which travels to 1 + sm so that progress 1 clears the whole
        // ramp. With progress 0.5 and smoothness 0.2 the edge is at 0.6: full alpha up to q 0.4,
        // none from 0.6. The hard edge tests progress >= 1 separately because q < 1 would drop the
        // last column.
        double a = sm < 1e-6 ? ((fx.progress >= 1 || q < fx.progress) ? 1.0 : 0.0) : clamp01((fx.progress * (1 + sm) - q) / sm);
        base.a = float(base.a * a);
        return base;
    }
    case FillEffect::Kind::Vignette: {
        double in = fx.innerRadius, out = fx.outerRadius;
        if (in > out) std::swap(in, out);
        double d = std::hypot(s - 0.5, t - 0.5);
        // Equal radii give a hard circle instead of a division by zero. With radii 0.25 and 0.5, a
        // distance of 0.375 gives alpha 0.5.
        double a = out - in < 1e-9 ? (d <= in ? 1.0 : 0.0) : 1.0 - clamp01((d - in) / (out - in));
        base.a = float(base.a * a);
        return base;
    }
    case FillEffect::Kind::RadialGradient: {
        double in = fx.innerRadius, out = fx.outerRadius;
        double d = std::hypot((s - fx.center.x) * fx.aspectRatio, t - fx.center.y);
        // Radii are not swapped here: an inner radius at or beyond the outer one gives a hard step
        // at innerRadius.
        double k = out - in < 1e-9 ? (d <= in ? 0.0 : 1.0) : clamp01((d - in) / (out - in));
        Color c = mix(fx.color1, fx.color2, k);
        // The object's own alpha still applies on top of the gradient's.
        return {c.r * base.r, c.g * base.g, c.b * base.b, c.a * base.a};
    }
    }
    return base;
}

void drawEffectQuad(Canvas& canvas, const Texture* tex, const Vec2 corners[4], double u0, double v0, double u1,
                    double v1, Color base, const FillEffect& fx, BlendMode blend) {
    // A plain undistorted quad is two triangles; effects and moved corners need a grid so colour
    // ramps and the texture follow the shape.
    bool parallelogram = std::abs((corners[0].x + corners[2].x) - (corners[1].x + corners[3].x)) < 1e-6 &&
                         std::abs((corners[0].y + corners[2].y) - (corners[1].y + corners[3].y)) < 1e-6;
    // The corners form a parallelogram when both diagonals share a midpoint; only then do two
    // triangles map the texture evenly. An effect uses 32 cells a side, 33 x 33 vertices, since
    // colour is computed only at vertices.
    int n = fx.kind == FillEffect::Kind::None ? (parallelogram ? 1 : 8) : 32;
    TriBatch b;
    b.verts.reserve(std::size_t(n + 1) * (n + 1));
    for (int j = 0; j <= n; ++j) {
        double t = double(j) / n;
        Vec2 left = lerp(corners[0], corners[1], t), right = lerp(corners[3], corners[2], t);
        for (int i = 0; i <= n; ++i) {
            double s = double(i) / n;
            b.add(lerp(left, right, s), effectColor(fx, base, s, t), u0 + (u1 - u0) * s, v0 + (v1 - v0) * t);
        }
    }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Vertices are stored row by row, so the one below is n + 1 further on. With n = 1 the
            // triangles are 0, 1, 3 and 0, 3, 2.
            std::uint32_t a = std::uint32_t(j * (n + 1) + i), c = a + 1, d = a + std::uint32_t(n + 1), e = d + 1;
            b.tri(a, c, e);
            b.tri(a, e, d);
        }
    b.submit(canvas, tex, blend);
}

namespace {
double cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }
// Points on an edge or corner count as inside, because a zero cross product is neither negative
// nor positive.
bool inTri(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}
} // namespace

std::vector<std::uint32_t> triangulate(const std::vector<Vec2>& pts) {
    std::vector<std::uint32_t> out;
    std::size_t n = pts.size();
    if (n < 3) return out;
    double area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2& a = pts[i];
        const Vec2& b = pts[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    std::vector<std::uint32_t> v(n);
    // Walks the points backwards when the signed area is negative, so a positive cross product
    // below means a convex corner whichever way the caller wound the outline. The indices still
    // refer to pts.
    for (std::size_t i = 0; i < n; ++i) v[i] = std::uint32_t(area >= 0 ? i : n - 1 - i);
    std::size_t guard = 0;
    while (v.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        for (std::size_t i = 0; i < v.size(); ++i) {
            std::uint32_t a = v[(i + v.size() - 1) % v.size()], b = v[i], c = v[(i + 1) % v.size()];
            // Reflex and collinear corners cannot be ears. A convex one is clipped only if no
            // other remaining vertex touches its triangle, and the scan then restarts because its
            // neighbours' corners have changed.
            if (cross(pts[a], pts[b], pts[c]) <= 0) continue;
            bool empty = true;
            for (std::uint32_t k : v)
                if (k != a && k != b && k != c && inTri(pts[k], pts[a], pts[b], pts[c])) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.insert(out.end(), {a, b, c});
            v.erase(v.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) break;
    }
    if (v.size() == 3) {
        out.insert(out.end(), {v[0], v[1], v[2]});
    } else if (v.size() > 3) {
        // Self-intersecting or degenerate rest: a fan still covers it without crashing.
        for (std::size_t i = 1; i + 1 < v.size(); ++i) out.insert(out.end(), {v[0], v[i], v[i + 1]});
    }
    return out;
}

void strokePolyline(TriBatch& b, const std::vector<Vec2>& pts, double w, Color c, bool closed) {
    if (pts.size() < 2 || w <= 0) return;
    double h = w / 2;
    std::size_t segs = closed ? pts.size() : pts.size() - 1;
    for (std::size_t i = 0; i < segs; ++i) {
        Vec2 p = pts[i], q = pts[(i + 1) % pts.size()];
        double dx = q.x - p.x, dy = q.y - p.y, len = std::hypot(dx, dy);
        // Repeated points have no direction to normalise, so the segment is skipped.
        if (len < 1e-12) continue;
        double nx = -dy / len * h, ny = dx / len * h;
        // Extend each segment by half the width so joints do not show gaps.
        double ex = dx / len * h, ey = dy / len * h;
        // From (0, 0) to (10, 0) with w = 4, the quad spans x -2 to 12 and y -2 to 2.
        auto a = b.add({p.x + nx - ex, p.y + ny - ey}, c), bb = b.add({q.x + nx + ex, q.y + ny + ey}, c);
        auto cc = b.add({q.x - nx + ex, q.y - ny + ey}, c), d = b.add({p.x - nx - ex, p.y - ny - ey}, c);
        b.tri(a, bb, cc);
        b.tri(a, cc, d);
    }
}

void strokeWithTexture(Canvas& canvas, const Texture* tex, const std::vector<Vec2>& pts, double w, Color c,
                       BlendMode blend, bool closed) {
    if (pts.size() < 2 || w <= 0) return;
    std::size_t segs = closed ? pts.size() : pts.size() - 1;
    for (std::size_t i = 0; i < segs; ++i) {
        Vec2 p = pts[i], q = pts[(i + 1) % pts.size()];
        double dx = q.x - p.x, dy = q.y - p.y, len = std::hypot(dx, dy);
        if (len < 1e-12) continue;
        double nx = -dy / len * w / 2, ny = dx / len * w / 2;
        // The order makes u run from p to q and v across the width. Ends are not extended here, so
        // the picture fits the segment's exact length.
        Vec2 corners[4] = {{p.x + nx, p.y + ny}, {p.x - nx, p.y - ny}, {q.x - nx, q.y - ny}, {q.x + nx, q.y + ny}};
        drawEffectQuad(canvas, tex, corners, 0, 0, 1, 1, c, FillEffect{}, blend);
    }
}

} // namespace engine::detail
