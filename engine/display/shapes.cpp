/*
 * Draws the engine's basic shapes and tests points against them. A shape works out its points in
 * local coordinates from boxOrigin(), maps them through ctx.toPixels, gathers triangles in a
 * TriBatch and submits that to ctx.canvas, while pictures and plain rects go through drawQuad. Hit
 * tests use the same local coordinates, so they follow what is drawn. Picture and Polygon keep
 * costly results in mutable members which their const draw methods fill on first need. The setters
 * here do nothing once the object is removed.
 */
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
    // Each side falls back on its own, so the aspect is not kept: w = 100 and h = 0 on a 200x50
    // texture gives 100x50. With no texture a missing side is 0.
    width_ = w > 0 ? w : (tex_ ? tex_->width() : 0);
    height_ = h > 0 ? h : (tex_ ? tex_->height() : 0);
}

void Picture::setTexture(TexturePtr tex, bool resize) {
    if (removed_) return;
    tex_ = std::move(tex);
    // The old frame was in the old texture's pixels, so it is dropped here; a caller that wants
    // both sets the texture first and the frame after it.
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
        // Frames are in texture pixels but sizes are in content units: a frame 200 pixels wide at
        // pixel ratio 2 is 100 wide.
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
        // From pixels to 0..1 of the texture: x = 64, w = 32 in a texture 128 wide gives u from
        // 0.5 to 0.75.
        u0 = frame_.x / tw;
        v0 = frame_.y / th;
        u1 = (frame_.x + frame_.w) / tw;
        v1 = (frame_.y + frame_.h) / th;
    }
    drawQuad(ctx, tex_.get(), u0, v0, u1, v1);
}

namespace {
// Masked pictures made, shared by pictures that show the same one (a picture and its highlight
// copy). Held weakly, keys too, so an entry never outlives its use nor matches a new texture.
struct MaskedEntry {
    std::weak_ptr<Texture> from, mask;
    std::uint64_t fromGeneration, maskGeneration;
    std::vector<double> where;
    std::weak_ptr<Texture> texture;
};
// Compares ownership, which needs no lock and still tells a freed texture from a new one at the
// same address. Two empty pointers would also compare equal; expired() rules that out.
bool same(const std::weak_ptr<Texture>& a, const TexturePtr& b) {
    return !a.owner_before(b) && !b.owner_before(a) && !a.expired();
}
std::vector<MaskedEntry>& maskedMade() {
    static std::vector<MaskedEntry> made;
    return made;
}
} // namespace

// Looks in three places, cheapest first: this picture's own last result, the list shared by all
// pictures, then a new bake pixel by pixel on the CPU. A null result makes drawMaskedSelf report
// that it drew nothing.
TexturePtr Picture::maskedTexture() const {
    // Sizes only until a new one is made: a picture the renderer let go is not read back per frame.
    if (!tex_ || !tex_->valid() || !mask() || !mask()->valid()) return nullptr;
    if (hasCornerOffsets() || effect().kind != FillEffect::Kind::None) return nullptr;
    const int srcW = tex_->pixelWidth(), srcH = tex_->pixelHeight();
    const int fx = frame_.w > 0 ? frame_.x : 0, fy = frame_.h > 0 ? frame_.y : 0;
    const int fw = frame_.w > 0 ? frame_.w : srcW, fh = frame_.h > 0 ? frame_.h : srcH;
    // The bake reads source rows without further checks, so a frame that sticks out is refused
    // here: x = 100, w = 50 in a texture 128 wide ends at 150.
    if (fw <= 0 || fh <= 0 || fx < 0 || fy < 0 || fx + fw > srcW || fy + fh > srcH) return nullptr;
    // Holds every number the mapping below depends on, compared exactly. A new input to the
    // mapping must be added here too, or an outdated bake would be reused. The picture's own
    // position is absent because the mapping does not use it.
    const std::vector<double> where{width(), height(), anchorX(), anchorY(), double(fx), double(fy), double(fw),
                                    double(fh), maskX(), maskY(), maskScaleX(), maskScaleY(), maskRotation()};
    if (masked_.texture && same(masked_.from, tex_) && same(masked_.mask, mask()) &&
        masked_.fromGeneration == tex_->generation() && masked_.maskGeneration == mask()->generation() &&
        masked_.where == where)
        return masked_.texture;
    // masked_ holds the result strongly, and the shared list only weakly, so a bake lives as long
    // as some picture or other user still holds it.
    auto keep = [&](TexturePtr t) {
        masked_ = Masked{t, tex_, mask(), tex_->generation(), mask()->generation(), where};
        return t;
    };
    auto& made = maskedMade();
    // Swept on every miss, before the search, so a mask that moves each frame does not leave a
    // growing trail of dead entries.
    std::erase_if(made, [](const MaskedEntry& e) { return e.texture.expired(); });
    for (const MaskedEntry& e : made)
        if (same(e.from, tex_) && same(e.mask, mask()) && e.fromGeneration == tex_->generation() &&
            e.maskGeneration == mask()->generation() && e.where == where)
            if (auto t = e.texture.lock()) return keep(t);

    const Image& src = tex_->image();
    // The same mapping as the masked layer and maskAllows: local point -> mask texel.
    const TexturePtr& maskTex = mask();
    const Image& mask = maskTex->image();
    std::vector<float> lum(std::size_t(mask.w) * mask.h);
    for (std::size_t k = 0; k < lum.size(); ++k) {
        // The weights add up to 1000, so grey times alpha over 255 * 255 lands in 0..1: opaque
        // white gives 1, white with alpha 51 gives 0.2.
        const std::uint8_t* p = &mask.rgba[k * 4];
        // A transparent texel hides like black.
        lum[k] = float((299.0 * p[0] + 587.0 * p[1] + 114.0 * p[2]) / 1000.0 * p[3] / (255.0 * 255.0));
    }
    // Blending at the mask's border asks for texels one step outside it; clamping repeats the edge
    // texel instead of reading past the array.
    auto at = [&](int x, int y) {
        return lum[std::size_t(std::clamp(y, 0, mask.h - 1)) * mask.w + std::clamp(x, 0, mask.w - 1)];
    };
    // The mask is scaled, then rotated, then moved onto the picture; the inverse takes a picture
    // point back into the mask. With a zero mask scale inverse() sends every point far away, so
    // the whole result turns out transparent.
    const Affine toMask = (Affine::translate(maskX(), maskY()) * Affine::rotate(maskRotation()) *
                           Affine::scale(maskScaleX(), maskScaleY())).inverse();
    const Vec2 o = boxOrigin();
    // Texel centres of the picture, in the mask's texels; both step evenly along a row and down.
    const double sx = mask.w / maskTex->width(), sy = mask.h / maskTex->height();
    // The mask is centred on its own origin, hence the added half size, and the final -0.5 puts
    // texel centres on whole numbers. For a mask 100 pixels and 50 units wide, sx is 2 and its
    // centre gives (0 + 25) * 2 - 0.5 = 49.5, midway between texels 49 and 50.
    auto texel = [&](double i, double j) {
        const Vec2 m = toMask.apply({o.x + (i + 0.5) / fw * width(), o.y + (j + 0.5) / fh * height()});
        return Vec2{(m.x + maskTex->width() / 2) * sx - 0.5, (m.y + maskTex->height() / 2) * sy - 0.5};
    };
    // The mapping is affine, so the step between neighbours is constant and three samples describe
    // the whole grid.
    const Vec2 t00 = texel(0, 0), t10 = texel(1, 0), t01 = texel(0, 1);
    const Vec2 di{t10.x - t00.x, t10.y - t00.y}, dj{t01.x - t00.x, t01.y - t00.y};
    Image out(fw, fh);
    for (int j = 0; j < fh; ++j) {
        // Each row starts afresh from t00, so rounding from the additions along one row does not
        // carry into the next.
        Vec2 t{t00.x + dj.x * j, t00.y + dj.y * j};
        const std::uint8_t* s = src.at(fx, fy + j);
        std::uint8_t* d = out.at(0, j);
        for (int i = 0; i < fw; ++i, s += 4, d += 4, t.x += di.x, t.y += di.y) {
            float shown = 0;
            // Outside the mask's picture nothing shows; inside, bilinear as the mask is drawn.
            if (t.x >= -0.5 && t.x < mask.w - 0.5 && t.y >= -0.5 && t.y < mask.h - 0.5) {
                // floor, not a plain cast, since t may be slightly negative: -0.25 gives x0 = -1
                // and tx = 0.75, and both reads clamp to texel 0. A cast would give 0 and a
                // negative weight.
                const int x0 = int(std::floor(t.x)), y0 = int(std::floor(t.y));
                const float tx = float(t.x - x0), ty = float(t.y - y0);
                shown = (at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx) * (1 - ty) +
                        (at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx) * ty;
            }
            // Colours are copied as they are and only alpha is scaled. Adding 0.5 rounds to
            // nearest: alpha 255 half shown is 127.5, stored as 128.
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            d[3] = static_cast<std::uint8_t>(float(s[3]) * std::clamp(shown, 0.0f, 1.0f) + 0.5f);
        }
    }
    auto t = std::make_shared<Texture>(std::move(out), tex_->path(), tex_->pixelRatio());
    made.push_back(MaskedEntry{tex_, maskTex, tex_->generation(), maskTex->generation(), where, t});
    return keep(t);
}

bool Picture::drawMaskedSelf(const DrawContext& ctx) const {
    const TexturePtr t = maskedTexture();
    if (!t) return false;
    // The baked texture holds just the frame's pixels, so it is drawn whole, without the frame's
    // texture coordinates.
    drawQuad(ctx, t.get(), 0, 0, 1, 1);
    return true;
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
    // Stroke colours do not pass through drawColor, so the inherited alpha is applied here. The
    // width is scaled as well, because the points are already in pixels.
    c.a *= ctx.alpha;
    detail::strokePolyline(b, px, sw * ctx.pixelScale, c, true);
    b.submit(ctx.canvas, nullptr, blend);
}
// Points around a rounded box in local coordinates.
std::vector<Vec2> roundedOutline(Vec2 o, double w, double h, double r) {
    // Limited to half the shorter side: 100x40 with radius 50 uses 20, which makes the ends half
    // circles. A negative radius becomes 0.
    r = std::max(0.0, std::min(r, std::min(w, h) / 2));
    std::vector<Vec2> pts;
    const int seg = 8;
    // Top right, bottom right, bottom left, top left: the order must match the start angles -90,
    // 0, 90 and 180 below, or the outline would cross itself. Each corner gives nine points, and
    // the straight sides are the gaps between corners.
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
// Expects a final colour, with alpha already applied by drawColor, unlike strokeOutline. Vertices
// go into the batch in the order of px, so the triangulation's indices fit both.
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
    // A valid picture wins over the flat fill. A fill effect is drawn even when the fill colour is
    // fully transparent.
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
    // The nearest point of the box shrunk by r on each side; the hit is within r of it. In a
    // 100x100 box at (0, 0) with r = 20, (2, 2) clamps to (20, 20), about 25.5 away, and misses,
    // while (50, 2) is 18 from (50, 20) and hits.
    double cx = std::clamp(p.x, o.x + r, o.x + w - r), cy = std::clamp(p.y, o.y + r, o.y + h - r);
    return std::hypot(p.x - cx, p.y - cy) <= r + 1e-9;
}

void RoundedRect::drawSelf(const DrawContext& ctx) const {
    const Vec2 o = boxOrigin();
    const double w = width(), h = height();
    auto pts = roundedOutline(o, w, h, radius_);
    // The size checks also guard the divisions by w and h in the texture coordinates.
    if (fillTex_ && fillTex_->image().valid() && w > 0 && h > 0) {
        // The picture stretched over the box, cut to its rounded corners.
        TriBatch b;
        std::vector<Vec2> px;
        const Color c = drawColor(ctx);
        for (const auto& p : pts) {
            px.push_back(ctx.toPixels.apply(p));
            b.add(px.back(), c, (p.x - o.x) / w, (p.y - o.y) / h);
        }
        b.idx = detail::triangulate(px);
        b.submit(ctx.canvas, fillTex_.get(), blendMode());
    } else if (fillColor().a > 0) {
        fillOutline(ctx, pts, drawColor(ctx), blendMode());
    }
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
    // One segment per pixel of radius within the limits: radius 20 at pixel scale 2 gives 40. The
    // first point is not repeated, as the fan and the stroke both close the loop.
    for (int i = 0; i < seg; ++i) {
        double a = 2 * 3.14159265358979323846 * i / seg;
        pts.push_back({o.x + r + r * std::cos(a), o.y + r + r * std::sin(a)});
    }
    if (fillColor().a > 0) {
        TriBatch b;
        Color c = drawColor(ctx);
        // The centre is vertex 0, so rim point i is vertex 1 + i. The modulo joins the last
        // triangle to the first rim point: with 16 segments, i = 15 uses 16 and 1.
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
    // Points are kept relative to the first: (10, 20) to (40, 60) gives position (10, 20) and
    // points (0, 0), (30, 40).
    points_ = {{0, 0}, {to.x - from.x, to.y - from.y}};
    setAnchor(0, 0);
}

void Line::append(Vec2 p) {
    // p is in parent coordinates, like the constructor's ends, so the line's current position is
    // taken off.
    if (!removed_) points_.push_back({p.x - x(), p.y - y()});
}

void Line::setEnds(Vec2 from, Vec2 to) {
    if (removed_) return;
    setPosition(from.x, from.y);
    points_ = {{0, 0}, {to.x - from.x, to.y - from.y}};
}

Bounds Line::localBounds() const {
    Bounds b;
    // Covers the points only, not the stroke's thickness: a horizontal line has height 0.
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
    // Moves the box's top-left corner to (0, 0): (10, 10), (30, 10), (20, 40) become (0, 0), (20,
    // 0), (10, 30) in a 20x30 box. The original place is not kept, so the caller positions the
    // polygon.
    for (auto& v : verts_) v = {v.x - b.xMin, v.y - b.yMin};
    width_ = b.width();
    height_ = b.height();
}

bool Polygon::hitLocal(Vec2 p) const {
    if (verts_.size() < 3) return false;
    Vec2 o = boxOrigin();
    Vec2 q{p.x - o.x, p.y - o.y};
    bool in = false;
    // Even-odd test: counts the edges crossed by a ray going right from q. j trails i and starts
    // at the last vertex, which closes the outline. An area the outline winds around twice counts
    // as outside.
    for (std::size_t i = 0, j = verts_.size() - 1; i < verts_.size(); j = i++) {
        const Vec2 &a = verts_[i], &b = verts_[j];
        // Comparing both ends with the same strict > counts a vertex shared by two edges properly
        // and skips horizontal edges, so the division is never by zero.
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
    // Two stages, each run once: the plain triangles, then the finer split built from them.
    // Nothing resets the flags, so code that changed verts_ later would have to clear the whole
    // cache.
    if (!fill_.made) {
        fill_.triangles = detail::triangulate(verts_);
        fill_.made = true;
    }
    if (!withEffect || fill_.split) return fill_;
    // Split each triangle until its sides are small against the box, the edges staying exactly
    // the polygon's. A point shared by two triangles is kept once.
    const double w = std::max(width(), 1e-12), h = std::max(height(), 1e-12);
    // Exact doubles work as keys because neighbours compute the middle of a shared side from the
    // same two ends, and the sum is the same in either order.
    std::map<std::pair<double, double>, std::uint32_t> seen;
    auto point = [&](Vec2 p) {
        auto [it, fresh] = seen.try_emplace({p.x, p.y}, std::uint32_t(fill_.points.size()));
        if (fresh) fill_.points.push_back(p);
        return it->second;
    };
    auto d2 = [](Vec2 a, Vec2 b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); };
    auto mid = [](Vec2 p, Vec2 q) { return Vec2{(p.x + q.x) / 2, (p.y + q.y) / 2}; };
    std::function<void(Vec2, Vec2, Vec2, int)> split = [&](Vec2 a, Vec2 b, Vec2 c, int depth) {
        // Lengths are squared, so 1/256 means a side of 1/16 of the box. Halving the longest side
        // avoids slivers: a right triangle over half the box starts at 2 and gets there after 9
        // levels, as 512 triangles. The depth limit caps any triangle at 1024.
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
        // Scaled to 0..1 of the box, so the fineness does not depend on size and the points serve
        // directly as effect coordinates. drawFill multiplies by the same floored sizes to get
        // back.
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
    // Replaced before the loop, which checks indices against the new vertices. With 3 vertices,
    // indices 0 1 2 0 2 3 keep only the first triangle; one or two left-over indices are dropped.
    // hitLocal and drawSelf rely on this and do not check again.
    verts_ = std::move(verts);
    idx_.clear();
    // Triangles that point past the vertices are dropped rather than drawn from garbage.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        if (indices[i] < verts_.size() && indices[i + 1] < verts_.size() && indices[i + 2] < verts_.size())
            idx_.insert(idx_.end(), {indices[i], indices[i + 1], indices[i + 2]});
}

Bounds Mesh::localBounds() const {
    // Counts every vertex, including those no triangle uses.
    Bounds b;
    for (const auto& v : verts_) b.add(v.pos);
    return b;
}

bool Mesh::hitLocal(Vec2 p) const {
    auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    for (std::size_t i = 0; i + 2 < idx_.size(); i += 3) {
        Vec2 a = verts_[idx_[i]].pos, b = verts_[idx_[i + 1]].pos, c = verts_[idx_[i + 2]].pos;
        // Each value tells on which side of an edge p lies. Mixed signs mean outside; accepting
        // all of either sign makes the winding irrelevant, and a zero, on an edge, counts as
        // inside.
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
    // Without a usable texture the triangles are still drawn, in the vertex colours tinted by the
    // fill.
    const Texture* t = tex_ && tex_->valid() ? tex_.get() : nullptr;
    b.submit(ctx.canvas, t, blendMode());
}

} // namespace engine
