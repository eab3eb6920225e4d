#pragma once
#include <cstdint>
#include <vector>

#include "engine/display/canvas.h"
#include "engine/display/display_object.h"

namespace engine::detail {

// Collects triangles for one draw call.
struct TriBatch {
    std::vector<Vertex> verts;
    std::vector<std::uint32_t> idx;
    std::uint32_t add(Vec2 p, Color c, double u = 0, double v = 0) {
        verts.push_back(Vertex{float(p.x), float(p.y), c.r, c.g, c.b, c.a, float(u), float(v)});
        return std::uint32_t(verts.size() - 1);
    }
    void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) { idx.insert(idx.end(), {a, b, c}); }
    void submit(Canvas& canvas, const Texture* tex, BlendMode blend) const {
        if (!idx.empty()) canvas.drawTriangles(tex, verts, idx, blend);
    }
};

// A quad given by its four pixel corners (top-left, bottom-left, bottom-right, top-right) and its
// texture rectangle, with the fill effect applied per vertex on a grid.
void drawEffectQuad(Canvas& canvas, const Texture* tex, const Vec2 corners[4], double u0, double v0, double u1,
                    double v1, Color base, const FillEffect& fx, BlendMode blend);

// The colour of the effect at texture-space point (s, t) in 0..1 of the quad.
Color effectColor(const FillEffect& fx, Color base, double s, double t);

// A filled convex-or-not outline as a triangle fan from its centre is wrong for concave shapes;
// this ear-clips the simple polygon and falls back to a fan for self-intersecting ones.
std::vector<std::uint32_t> triangulate(const std::vector<Vec2>& pts);

// A stroke of width w along the points (pixel space).
void strokePolyline(TriBatch& b, const std::vector<Vec2>& pts, double w, Color c, bool closed);

// A stroke painted with a picture: each segment carries the whole picture along its length.
void strokeWithTexture(Canvas& canvas, const Texture* tex, const std::vector<Vec2>& pts, double w, Color c,
                       BlendMode blend, bool closed);

} // namespace engine::detail
