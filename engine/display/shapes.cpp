#include "engine/display/shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/display/draw_util.h"

namespace engine {

using detail::TriBatch;

// ---- Picture ----

Picture::Picture(TexturePtr tex, double w, double h) : tex_(std::move(tex)) {
    if (tex_) setName(tex_->path());
    width_ = w > 0 ? w : (tex_ ? tex_->width() : 0);
    height_ = h > 0 ? h : (tex_ ? tex_->height() : 0);
}

void Picture::setTexture(TexturePtr tex, bool resize) {
    if (removed_) return;
    tex_ = std::move(tex);
    frame_ = Frame{};
    if (resize && tex_) {
        width_ = tex_->width();
        height_ = tex_->height();
    }
}

void Picture::setFrame(Frame f, bool resize) {
    if (removed_) return;
    frame_ = f;
    if (resize && tex_) {
        double r = tex_->pixelRatio();
        width_ = (f.w > 0 ? f.w : tex_->pixelWidth()) / r;
        height_ = (f.h > 0 ? f.h : tex_->pixelHeight()) / r;
    }
}

void Picture::drawSelf(const DrawContext& ctx) const {
    if (!tex_ || !tex_->valid()) return;
    double tw = tex_->pixelWidth(), th = tex_->pixelHeight();
    double u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (frame_.w > 0 && frame_.h > 0) {
        u0 = frame_.x / tw;
        v0 = frame_.y / th;
        u1 = (frame_.x + frame_.w) / tw;
        v1 = (frame_.y + frame_.h) / th;
    }
    drawQuad(ctx, tex_.get(), u0, v0, u1, v1);
}

// ---- Rect ----

namespace {
// A closed outline given in local coordinates, stroked sw content units wide.
void strokeOutline(const DrawContext& ctx, const std::vector<Vec2>& local, Color c, double sw, BlendMode blend) {
    if (sw <= 0 || c.a <= 0) return;
    std::vector<Vec2> px;
    px.reserve(local.size());
    for (const auto& p : local) px.push_back(ctx.toPixels.apply(p));
    TriBatch b;
    c.a *= ctx.alpha;
    detail::strokePolyline(b, px, sw * ctx.pixelScale, c, true);
    b.submit(ctx.canvas, nullptr, blend);
}
// Points around a rounded box in local coordinates.
std::vector<Vec2> roundedOutline(Vec2 o, double w, double h, double r) {
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    std::vector<Vec2> pts;
    const int seg = 8;
    const Vec2 centres[4] = {{o.x + w - r, o.y + r}, {o.x + w - r, o.y + h - r}, {o.x + r, o.y + h - r}, {o.x + r, o.y + r}};
    for (int c = 0; c < 4; ++c) {
        double start = -90 + 90 * c;
        for (int i = 0; i <= seg; ++i) {
            double a = (start + 90.0 * i / seg) * 3.14159265358979323846 / 180.0;
            pts.push_back({centres[c].x + r * std::cos(a), centres[c].y + r * std::sin(a)});
        }
    }
    return pts;
}
void fillOutline(const DrawContext& ctx, const std::vector<Vec2>& local, Color c, BlendMode blend) {
    TriBatch b;
    std::vector<Vec2> px;
    px.reserve(local.size());
    for (const auto& p : local) {
        px.push_back(ctx.toPixels.apply(p));
        b.add(px.back(), c);
    }
    b.idx = detail::triangulate(px);
    b.submit(ctx.canvas, nullptr, blend);
}
} // namespace

void Rect::drawSelf(const DrawContext& ctx) const {
    if (fillTex_ && fillTex_->valid()) drawQuad(ctx, fillTex_.get(), 0, 0, 1, 1);
    else if (fillColor().a > 0 || effect().kind != FillEffect::Kind::None) drawQuad(ctx, nullptr, 0, 0, 1, 1);
    Vec2 o = boxOrigin();
    double w = width(), h = height();
    strokeOutline(ctx, {o, {o.x + w, o.y}, {o.x + w, o.y + h}, {o.x, o.y + h}}, stroke_, strokeWidth_, blendMode());
}

bool RoundedRect::hitLocal(Vec2 p) const {
    Vec2 o = boxOrigin();
    double w = width(), h = height();
    if (!localBounds().contains(p)) return false;
    double r = std::max(0.0, std::min(radius_, std::min(w, h) / 2));
    double cx = std::clamp(p.x, o.x + r, o.x + w - r), cy = std::clamp(p.y, o.y + r, o.y + h - r);
    return std::hypot(p.x - cx, p.y - cy) <= r + 1e-9;
}

void RoundedRect::drawSelf(const DrawContext& ctx) const {
    auto pts = roundedOutline(boxOrigin(), width(), height(), radius_);
    if (fillColor().a > 0) fillOutline(ctx, pts, drawColor(ctx), blendMode());
    strokeOutline(ctx, pts, stroke_, strokeWidth_, blendMode());
}

// ---- Circle ----

bool Circle::hitLocal(Vec2 p) const {
    Vec2 o = boxOrigin();
    double r = radius();
    return std::hypot(p.x - (o.x + r), p.y - (o.y + r)) <= r;
}

void Circle::drawSelf(const DrawContext& ctx) const {
    Vec2 o = boxOrigin();
    double r = radius();
    if (r <= 0) return;
    // Enough segments that the edge looks round at its drawn size.
    int seg = std::clamp(int(r * ctx.pixelScale), 16, 128);
    std::vector<Vec2> pts;
    for (int i = 0; i < seg; ++i) {
        double a = 2 * 3.14159265358979323846 * i / seg;
        pts.push_back({o.x + r + r * std::cos(a), o.y + r + r * std::sin(a)});
    }
    if (fillColor().a > 0) {
        TriBatch b;
        Color c = drawColor(ctx);
        auto centre = b.add(ctx.toPixels.apply({o.x + r, o.y + r}), c);
        for (const auto& p : pts) b.add(ctx.toPixels.apply(p), c);
        for (int i = 0; i < seg; ++i) b.tri(centre, std::uint32_t(1 + i), std::uint32_t(1 + (i + 1) % seg));
        b.submit(ctx.canvas, nullptr, blendMode());
    }
    strokeOutline(ctx, pts, stroke_, strokeWidth_, blendMode());
}

// ---- Line ----

Line::Line(Vec2 from, Vec2 to) {
    setPosition(from.x, from.y);
    points_ = {{0, 0}, {to.x - from.x, to.y - from.y}};
    setAnchor(0, 0);
}

void Line::append(Vec2 p) {
    if (!removed_) points_.push_back({p.x - x(), p.y - y()});
}

void Line::setEnds(Vec2 from, Vec2 to) {
    if (removed_) return;
    setPosition(from.x, from.y);
    points_ = {{0, 0}, {to.x - from.x, to.y - from.y}};
}

Bounds Line::localBounds() const {
    Bounds b;
    for (const auto& p : points_) b.add(p);
    return b;
}

void Line::drawSelf(const DrawContext& ctx) const {
    std::vector<Vec2> px;
    for (const auto& p : points_) px.push_back(ctx.toPixels.apply(p));
    double w = strokeWidth_ * ctx.pixelScale;
    if (strokeTex_ && strokeTex_->valid()) {
        detail::strokeWithTexture(ctx.canvas, strokeTex_.get(), px, w, drawColor(ctx), blendMode(), false);
        return;
    }
    TriBatch b;
    detail::strokePolyline(b, px, w, drawColor(ctx), false);
    b.submit(ctx.canvas, nullptr, blendMode());
}

// ---- Polygon ----

Polygon::Polygon(std::vector<Vec2> vertices) : verts_(std::move(vertices)) {
    Bounds b;
    for (const auto& v : verts_) b.add(v);
    for (auto& v : verts_) v = {v.x - b.xMin, v.y - b.yMin};
    width_ = b.width();
    height_ = b.height();
}

bool Polygon::hitLocal(Vec2 p) const {
    if (verts_.size() < 3) return false;
    Vec2 o = boxOrigin();
    Vec2 q{p.x - o.x, p.y - o.y};
    bool in = false;
    for (std::size_t i = 0, j = verts_.size() - 1; i < verts_.size(); j = i++) {
        const Vec2 &a = verts_[i], &b = verts_[j];
        if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

void Polygon::drawStroke(const DrawContext& ctx) const {
    if (strokeWidth_ <= 0 || stroke_.a <= 0 || verts_.size() < 2) return;
    Vec2 o = boxOrigin();
    std::vector<Vec2> px;
    for (const auto& v : verts_) px.push_back(ctx.toPixels.apply({o.x + v.x, o.y + v.y}));
    Color c = stroke_;
    c.a *= ctx.alpha;
    double w = strokeWidth_ * ctx.pixelScale;
    if (strokeTex_ && strokeTex_->valid()) {
        detail::strokeWithTexture(ctx.canvas, strokeTex_.get(), px, w, c, blendMode(), true);
        return;
    }
    TriBatch b;
    detail::strokePolyline(b, px, w, c, true);
    b.submit(ctx.canvas, nullptr, blendMode());
}

void Polygon::drawSelf(const DrawContext& ctx) const {
    drawFill(ctx);
    drawStroke(ctx);
}

const Polygon::FillGeometry& Polygon::fillGeometry(bool withEffect) const {
    if (!fill_.made) {
        fill_.triangles = detail::triangulate(verts_);
        fill_.made = true;
    }
    if (!withEffect || fill_.split) return fill_;
    // Split each triangle until its sides are small against the box, the edges staying exactly
    // the polygon's. A point shared by two triangles is kept once.
    const double w = std::max(width(), 1e-12), h = std::max(height(), 1e-12);
    std::map<std::pair<double, double>, std::uint32_t> seen;
    auto point = [&](Vec2 p) {
        auto [it, fresh] = seen.try_emplace({p.x, p.y}, std::uint32_t(fill_.points.size()));
        if (fresh) fill_.points.push_back(p);
        return it->second;
    };
    auto d2 = [](Vec2 a, Vec2 b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); };
    auto mid = [](Vec2 p, Vec2 q) { return Vec2{(p.x + q.x) / 2, (p.y + q.y) / 2}; };
    std::function<void(Vec2, Vec2, Vec2, int)> split = [&](Vec2 a, Vec2 b, Vec2 c, int depth) {
        const double ab = d2(a, b), bc = d2(b, c), ca = d2(c, a);
        const double longest = std::max({ab, bc, ca});
        if (depth >= 10 || longest <= 1.0 / 256) {
            fill_.indices.insert(fill_.indices.end(), {point(a), point(b), point(c)});
            return;
        }
        if (longest == ab) { Vec2 m = mid(a, b); split(a, m, c, depth + 1); split(m, b, c, depth + 1); }
        else if (longest == bc) { Vec2 m = mid(b, c); split(b, m, a, depth + 1); split(m, c, a, depth + 1); }
        else { Vec2 m = mid(c, a); split(c, m, b, depth + 1); split(m, a, b, depth + 1); }
    };
    const auto& t = fill_.triangles;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vec2 &p = verts_[t[i]], &q = verts_[t[i + 1]], &r = verts_[t[i + 2]];
        split({p.x / w, p.y / h}, {q.x / w, q.y / h}, {r.x / w, r.y / h}, 0);
    }
    fill_.split = true;
    return fill_;
}

void Polygon::drawFill(const DrawContext& ctx) const {
    if (verts_.size() < 3 || (fillColor().a <= 0 && effect().kind == FillEffect::Kind::None)) return;
    const bool withEffect = effect().kind != FillEffect::Kind::None;
    const FillGeometry& g = fillGeometry(withEffect);
    Vec2 o = boxOrigin();
    double w = std::max(width(), 1e-12), h = std::max(height(), 1e-12);
    Color base = drawColor(ctx);
    TriBatch b;
    if (!withEffect) {
        b.verts.reserve(verts_.size());
        for (const auto& v : verts_) b.add(ctx.toPixels.apply({o.x + v.x, o.y + v.y}), base);
        b.idx = g.triangles;
    } else {
        b.verts.reserve(g.points.size());
        for (const auto& p : g.points)
            b.add(ctx.toPixels.apply({o.x + p.x * w, o.y + p.y * h}), detail::effectColor(effect(), base, p.x, p.y));
        b.idx = g.indices;
    }
    b.submit(ctx.canvas, nullptr, blendMode());
}

// ---- Mesh ----

void Mesh::setGeometry(std::vector<Vert> verts, std::vector<std::uint32_t> indices) {
    if (removed_) return;
    verts_ = std::move(verts);
    idx_.clear();
    // Triangles that point past the vertices are dropped rather than drawn from garbage.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        if (indices[i] < verts_.size() && indices[i + 1] < verts_.size() && indices[i + 2] < verts_.size())
            idx_.insert(idx_.end(), {indices[i], indices[i + 1], indices[i + 2]});
}

Bounds Mesh::localBounds() const {
    Bounds b;
    for (const auto& v : verts_) b.add(v.pos);
    return b;
}

bool Mesh::hitLocal(Vec2 p) const {
    auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    for (std::size_t i = 0; i + 2 < idx_.size(); i += 3) {
        Vec2 a = verts_[idx_[i]].pos, b = verts_[idx_[i + 1]].pos, c = verts_[idx_[i + 2]].pos;
        double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
        bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

void Mesh::drawSelf(const DrawContext& ctx) const {
    if (idx_.empty()) return;
    TriBatch b;
    Color base = drawColor(ctx);
    for (const auto& v : verts_)
        b.add(ctx.toPixels.apply(v.pos), Color{base.r * v.color.r, base.g * v.color.g, base.b * v.color.b, base.a * v.color.a},
              v.uv.x, v.uv.y);
    b.idx = idx_;
    const Texture* t = tex_ && tex_->valid() ? tex_.get() : nullptr;
    b.submit(ctx.canvas, t, blendMode());
}

} // namespace engine
