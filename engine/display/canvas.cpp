/*
 * Keeps a record of drawing calls, clips and layers without painting, and works out the scale
 * between content units and pixels. Each recorded call copies its vertices and indices and notes
 * the layer depth at that moment.
 */
#include "engine/display/canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

void NullCanvas::drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const std::uint32_t> indices, BlendMode blend) {
    ++drawCalls;
    triangles += int(indices.size() / 3);
    calls.push_back(Call{texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, blend, depth_});
}

// Pushing {50,50,100,100} onto {0,0,100,100} stores {50,50,50,50}. Rectangles that do not meet
// give a zero size, not a negative one.
void NullCanvas::pushClip(const PixelRect& r) {
    ++clipPushes;
    PixelRect c = r;
    if (!clipStack.empty()) {
        const PixelRect& o = clipStack.back();
        int x0 = std::max(o.x, r.x), y0 = std::max(o.y, r.y);
        int x1 = std::min(o.x + o.w, r.x + r.w), y1 = std::min(o.y + o.h, r.y + r.h);
        c = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    clipStack.push_back(c);
}

void NullCanvas::popClip() {
    // Counted even when the stack is empty, so an unmatched pop shows in the totals.
    ++clipPops;
    if (!clipStack.empty()) clipStack.pop_back();
}

void NullCanvas::beginLayer() {
    ++layersBegun;
    ++depth_;
}

void NullCanvas::endLayer(const LayerComposite& how) {
    ++layersEnded;
    if (how.mask) ++masksApplied;
    if (depth_ > 0) --depth_;
}

void NullCanvas::reset() {
    drawCalls = triangles = clipPushes = clipPops = layersBegun = layersEnded = masksApplied = 0;
    calls.clear();
    clipStack.clear();
    depth_ = 0;
}

// Sizes of zero or less become 1, which keeps the scale above zero for the divisions by it.
// Content of 1024x768 on 2048x1152 pixels has ratios 2 and 1.5; the smaller is taken, so both
// sides fit.
void Viewport::configure(double contentW, double contentH, int pixelW, int pixelH) {
    cw_ = contentW > 0 ? contentW : 1;
    ch_ = contentH > 0 ? contentH : 1;
    pw_ = pixelW > 0 ? pixelW : 1;
    ph_ = pixelH > 0 ? pixelH : 1;
    scale_ = std::min(pw_ / cw_, ph_ / ch_);
}

PixelRect Viewport::contentPixels() const {
    // A hair below a whole pixel stays that pixel, so a frame of exactly the content's shape is whole.
    const auto side = [](double units, int limit) {
        return std::clamp(static_cast<int>(std::ceil(units - 1e-6)), 0, limit);
    };
    return PixelRect{0, 0, side(cw_ * scale_, pw_), side(ch_ * scale_, ph_)};
}

} // namespace engine
