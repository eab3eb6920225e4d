#include "engine/render/sdl_canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace engine {

namespace {

// Rows of boxes of one height class each; a box let go leaves a gap the next of its class fills.
struct Shelf {
    int y = 0, h = 0, end = 0;
    std::vector<std::pair<int, int>> gaps;  // x, width
};
// The height class of a box h high (its one-texel border included): few classes, so shelves fill.
int shelfHeight(int h) {
    int c = 16;
    while (c + 2 < h) c *= 2;
    return c + 2;
}

} // namespace

struct SdlCanvas::AtlasPage {
    SdlCanvas* canvas = nullptr;  // the page goes with its canvas
    SDL_Texture* texture = nullptr;
    std::vector<Shelf> shelves;
    int nextY = 0;
    std::size_t boxes = 0;
    // Boxes filled since the page was last drawn from, sent together just before it is: a page
    // changed while the GL driver still draws from it makes the driver wait for each change.
    std::vector<std::pair<SDL_Rect, std::vector<std::uint8_t>>> pending;

    void sendPending() {
        for (const auto& [box, px] : pending) SDL_UpdateTexture(texture, &box, px.data(), box.w * 4);
        pending.clear();
    }

    ~AtlasPage() {
        if (texture) SDL_DestroyTexture(texture);
    }
    // A free w x h box, false when the page has no room for it.
    bool take(int w, int h, SDL_Rect& out) {
        const int sh = shelfHeight(h);
        for (Shelf& s : shelves) {
            if (s.h != sh) continue;
            for (auto g = s.gaps.begin(); g != s.gaps.end(); ++g)
                if (g->second >= w) {
                    out = SDL_Rect{g->first, s.y, w, h};
                    g->first += w;
                    g->second -= w;
                    if (g->second == 0) s.gaps.erase(g);
                    ++boxes;
                    return true;
                }
            if (s.end + w <= kAtlasSide) {
                out = SDL_Rect{s.end, s.y, w, h};
                s.end += w;
                ++boxes;
                return true;
            }
        }
        if (nextY + sh > kAtlasSide || w > kAtlasSide) return false;
        shelves.push_back(Shelf{nextY, sh, w, {}});
        out = SDL_Rect{0, nextY, w, h};
        nextY += sh;
        ++boxes;
        return true;
    }
    // A box back; an empty page other than the first goes. May destroy this page.
    void give(const SDL_Rect& r) {
        // What waits to be drawn from the page is drawn before its box can hold another picture.
        canvas->flushIfDrawing(texture);
        for (Shelf& s : shelves) {
            if (s.y != r.y) continue;
            if (r.x + r.w == s.end) {
                s.end = r.x;
                // Gaps that now end the shelf go back to its end.
                for (bool more = true; more;) {
                    more = false;
                    for (auto g = s.gaps.begin(); g != s.gaps.end(); ++g)
                        if (g->first + g->second == s.end) {
                            s.end = g->first;
                            s.gaps.erase(g);
                            more = true;
                            break;
                        }
                }
            } else {
                s.gaps.emplace_back(r.x, r.w);
            }
            break;
        }
        if (--boxes == 0 && canvas->pages_.size() > 1 && canvas->pages_.front().get() != this)
            std::erase_if(canvas->pages_, [this](const auto& p) { return p.get() == this; });
    }
};

namespace {

// Held in Texture::backend. Freed with the texture, but only while its renderer still exists:
// SDL frees every texture of a renderer it destroys.
struct SdlTextureHandle {
    SDL_Texture* picture = nullptr;
    SDL_Texture* mask = nullptr;
    // Or a box of an atlas page, a border of one texel around the picture.
    std::weak_ptr<SdlCanvas::AtlasPage> page;
    SDL_Rect box{};
    std::weak_ptr<int> owner;
    std::uint64_t generation = 0;
    ~SdlTextureHandle() {
        if (owner.expired()) return;
        if (picture) SDL_DestroyTexture(picture);
        if (mask) SDL_DestroyTexture(mask);
        if (auto p = page.lock()) p->give(box);
    }
};

SDL_BlendMode custom(SDL_BlendFactor srcC, SDL_BlendFactor dstC, SDL_BlendFactor srcA, SDL_BlendFactor dstA) {
    return SDL_ComposeCustomBlendMode(srcC, dstC, SDL_BLENDOPERATION_ADD, srcA, dstA, SDL_BLENDOPERATION_ADD);
}

// Everything drawn is premultiplied, so these are the premultiplied forms of the modes.
// Add and multiply leave the target's alpha alone so that, inside a transparent layer, they keep
// their effect until the layer is composited.
SDL_BlendMode sdlBlend(BlendMode mode) {
    switch (mode) {
    case BlendMode::Add:
        return custom(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE);
    case BlendMode::Multiply:
        return custom(SDL_BLENDFACTOR_DST_COLOR, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDFACTOR_ZERO,
                      SDL_BLENDFACTOR_ONE);
    case BlendMode::Screen:
        return custom(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR, SDL_BLENDFACTOR_ONE,
                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    case BlendMode::SrcIn:
        // Source-in: the source scaled by the target's alpha, and none of the target kept.
        return custom(SDL_BLENDFACTOR_DST_ALPHA, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_DST_ALPHA, SDL_BLENDFACTOR_ZERO);
    case BlendMode::Normal:
    default:
        return custom(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDFACTOR_ONE,
                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    }
}

// Multiplies the target, colour and alpha, by the source's alpha: how a mask is applied.
SDL_BlendMode maskBlend() {
    return custom(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA);
}

// A mask's texels: white shows, black hides; a transparent texel hides like black.
void maskPixels(std::vector<std::uint8_t>& px) {
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
        const unsigned r = px[i], g = px[i + 1], b = px[i + 2], a = px[i + 3];
        const unsigned lum = (299 * r + 587 * g + 114 * b + 500) / 1000;
        const auto m = static_cast<std::uint8_t>((lum * a + 127) / 255);
        px[i] = px[i + 1] = px[i + 2] = px[i + 3] = m;
    }
}

Uint8 unit8(float v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<Uint8>(std::lround(v * 255.0f));
}

} // namespace

namespace {
// Where a renderer's canvas is found: on the renderer's window, so Video reaches it without
// owning it.
constexpr const char* kCanvasKey = "pindlewick.canvas";
SDL_Window* windowOf(SDL_Renderer* renderer) { return renderer ? SDL_RenderGetWindow(renderer) : nullptr; }

// Sets a texture's (or the renderer's own) blend mode only when it differs: SDL's call is not free.
void useBlend(SDL_Renderer* renderer, SDL_Texture* tex, SDL_BlendMode mode) {
    SDL_BlendMode current = SDL_BLENDMODE_INVALID;
    if (tex) {
        if (SDL_GetTextureBlendMode(tex, &current) != 0 || current != mode) SDL_SetTextureBlendMode(tex, mode);
    } else if (SDL_GetRenderDrawBlendMode(renderer, &current) != 0 || current != mode) {
        SDL_SetRenderDrawBlendMode(renderer, mode);
    }
}
} // namespace

void SdlCanvas::flushRenderer(SDL_Renderer* renderer) {
    if (SDL_Window* w = windowOf(renderer))
        if (auto* canvas = static_cast<SdlCanvas*>(SDL_GetWindowData(w, kCanvasKey))) canvas->flush();
}

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, SDL_Texture* target)
    : renderer_(renderer), frameTarget_(target), alive_(std::make_shared<int>(0)) {
    if (SDL_Window* w = windowOf(renderer_)) SDL_SetWindowData(w, kCanvasKey, this);
    SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    blendOk_ = probe && SDL_SetTextureBlendMode(probe, maskBlend()) == 0 &&
               SDL_SetTextureBlendMode(probe, sdlBlend(BlendMode::Screen)) == 0;
    if (probe) SDL_DestroyTexture(probe);
    beginFrame();
}

SdlCanvas::~SdlCanvas() {
    flush();
    if (SDL_Window* w = windowOf(renderer_))
        if (SDL_GetWindowData(w, kCanvasKey) == this) SDL_SetWindowData(w, kCanvasKey, nullptr);
    for (auto* t : layerPool_)
        if (t) SDL_DestroyTexture(t);
    if (maskTarget_) SDL_DestroyTexture(maskTarget_);
    // Texture handles that outlive us must not free into a renderer that may be gone.
    alive_.reset();
}

void SdlCanvas::beginFrame() {
    flush();
    stats_ = FrameStats{};
    int w = 0, h = 0;
    if (frameTarget_) {
        SDL_QueryTexture(frameTarget_, nullptr, nullptr, &w, &h);
    } else {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    }
    if (w != w_ || h != h_) {
        for (auto* t : layerPool_)
            if (t) SDL_DestroyTexture(t);
        layerPool_.clear();
        if (maskTarget_) SDL_DestroyTexture(maskTarget_);
        maskTarget_ = nullptr;
        w_ = w;
        h_ = h;
    }
    clips_.clear();
    depth_ = 0;
    SDL_SetRenderTarget(renderer_, frameTarget_);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

namespace {
// The texture's handle for this renderer, a fresh one when it has none or its picture changed.
SdlTextureHandle& handleFor(const Texture& texture, const std::shared_ptr<int>& alive, const std::function<void(SDL_Texture*)>& going) {
    // The handle is a cache of the picture on the GPU side; it lives on the texture.
    auto& slot = texture.backend;
    auto* handle = static_cast<SdlTextureHandle*>(slot.get());
    const bool ours = handle && !handle->owner.owner_before(alive) && !alive.owner_before(handle->owner) &&
                      !handle->owner.expired();
    if (!ours || handle->generation != texture.generation()) {
        // The old picture goes with its handle: what waits to be drawn with it goes first.
        if (handle) going(handle->picture);
        auto fresh = std::make_shared<SdlTextureHandle>();
        fresh->owner = alive;
        fresh->generation = texture.generation();
        slot = fresh;
        handle = fresh.get();
    }
    return *handle;
}

// The pixels to upload, premultiplied (or a mask's), empty when there are none.
std::vector<std::uint8_t> uploadPixels(const Texture& texture, bool asMask) {
    // Premultiplied when it was decoded, off the game's thread, or here.
    const int w = texture.pixelWidth(), h = texture.pixelHeight();
    std::vector<std::uint8_t> px = asMask ? std::vector<std::uint8_t>{} : texture.takePremultiplied();
    if (px.size() != std::size_t(w) * h * 4) {
        const Image& img = texture.image();
        if (!img.valid()) return {};
        px = img.rgba;
        if (asMask) maskPixels(px);
        else premultiply(px);
    }
    return px;
}
} // namespace

SDL_Texture* SdlCanvas::upload(const Texture& texture, bool asMask) {
    if (!texture.valid()) return nullptr;
    SdlTextureHandle& handle = handleFor(texture, alive_, [this](SDL_Texture* t) { flushIfDrawing(t); });
    SDL_Texture*& tex = asMask ? handle.mask : handle.picture;
    if (tex) return tex;
    const int w = texture.pixelWidth(), h = texture.pixelHeight();
    const std::vector<std::uint8_t> px = uploadPixels(texture, asMask);
    if (px.empty()) return nullptr;
    tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!tex) return nullptr;
    SDL_UpdateTexture(tex, nullptr, px.data(), w * 4);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    // The renderer holds the picture now; a file's pixels are read again only if ever needed.
    if (!asMask) texture.releasePixels();
    return tex;
}

SdlCanvas::Placed SdlCanvas::place(const Texture& texture) {
    if (!texture.valid()) return {};
    const int w = texture.pixelWidth(), h = texture.pixelHeight();
    if (w > kAtlasLargest || h > kAtlasLargest) return {upload(texture, false)};
    SdlTextureHandle& handle = handleFor(texture, alive_, [this](SDL_Texture* t) { flushIfDrawing(t); });
    auto onPage = [&](const AtlasPage& p) {
        const float side = float(kAtlasSide);
        return Placed{p.texture, float(handle.box.x + 1) / side, float(handle.box.y + 1) / side, float(w) / side,
                      float(h) / side};
    };
    if (auto p = handle.page.lock()) return onPage(*p);
    if (handle.picture) return {handle.picture};  // drawn whole before: its own texture it is

    SDL_Rect box{};
    std::shared_ptr<AtlasPage> page;
    for (const auto& p : pages_)
        if (p->take(w + 2, h + 2, box)) {
            page = p;
            break;
        }
    if (!page) {
        auto fresh = std::make_shared<AtlasPage>();
        fresh->canvas = this;
        fresh->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kAtlasSide, kAtlasSide);
        if (!fresh->texture || !fresh->take(w + 2, h + 2, box)) return {upload(texture, false)};
        SDL_SetTextureScaleMode(fresh->texture, SDL_ScaleModeLinear);
        pages_.push_back(fresh);
        page = fresh;
    }
    const std::vector<std::uint8_t> px = uploadPixels(texture, false);
    if (px.empty()) {
        page->give(box);
        return {};
    }
    // The picture with its edge texels once more around it: filtering at its edges reads them, as
    // it reads the edge of a texture of its own, and never a neighbour's.
    const int bw = w + 2;
    std::vector<std::uint8_t> boxed(std::size_t(bw) * (h + 2) * 4);
    for (int y = 0; y < h + 2; ++y) {
        const std::uint8_t* row = px.data() + std::size_t(std::clamp(y - 1, 0, h - 1)) * w * 4;
        std::uint8_t* out = boxed.data() + std::size_t(y) * bw * 4;
        std::memcpy(out, row, 4);
        std::memcpy(out + 4, row, std::size_t(w) * 4);
        std::memcpy(out + std::size_t(w + 1) * 4, row + std::size_t(w - 1) * 4, 4);
    }
    page->pending.emplace_back(box, std::move(boxed));
    handle.page = page;
    handle.box = box;
    texture.releasePixels();
    return onPage(*page);
}

SDL_Texture* SdlCanvas::layerTexture(std::size_t depth) {
    if (layerPool_.size() < depth) layerPool_.resize(depth, nullptr);
    SDL_Texture*& t = layerPool_[depth - 1];
    if (!t) {
        t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, std::max(1, w_),
                              std::max(1, h_));
        if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    }
    return t;
}

SDL_Texture* SdlCanvas::currentTarget() const {
    return depth_ == 0 ? frameTarget_ : layerPool_[depth_ - 1];
}

void SdlCanvas::applyClip() {
    flush();
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const PixelRect& c = clips_.back();
    SDL_Rect r{c.x, c.y, std::max(0, c.w), std::max(0, c.h)};
    if (r.w == 0 || r.h == 0) {
        // SDL reads an empty rectangle as "no clip"; a clip that shows nothing must hide everything.
        r = SDL_Rect{-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlCanvas::drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                              std::span<const std::uint32_t> indices, BlendMode blend) {
    // What SDL itself refuses draws nothing: fewer than three vertices, a count of corners that
    // is no whole number of triangles, an index past the vertices.
    const std::size_t corners = indices.empty() ? vertices.size() : indices.size();
    if (vertices.size() < 3 || corners % 3 != 0) return;
    for (std::uint32_t i : indices)
        if (i >= vertices.size()) return;
    Placed at;
    if (texture) {
        at = place(*texture);
        if (!at.texture) return;
    }
    SDL_Texture* tex = at.texture;
    ++stats_.draws;
    if (!batch_.empty() && (batch_.texture != tex || batch_.blend != blend)) flush();
    batch_.texture = tex;
    batch_.blend = blend;
    const int base = static_cast<int>(batch_.xy.size() / 2);
    for (const Vertex& v : vertices) {
        const float a = std::clamp(v.a, 0.0f, 1.0f);
        SDL_Color c{unit8(v.r * a), unit8(v.g * a), unit8(v.b * a), unit8(a)};
        std::uint32_t packed = 0;
        std::memcpy(&packed, &c, sizeof c);
        batch_.xy.insert(batch_.xy.end(), {v.x, v.y});
        batch_.uv.insert(batch_.uv.end(), {at.u0 + v.u * at.su, at.v0 + v.v * at.sv});
        batch_.color.push_back(packed);
    }
    if (indices.empty()) {
        for (std::size_t i = 0; i < vertices.size(); ++i) batch_.indices.push_back(base + static_cast<int>(i));
    } else {
        for (std::uint32_t i : indices) batch_.indices.push_back(base + static_cast<int>(i));
    }
}

void SdlCanvas::flushIfDrawing(SDL_Texture* texture) {
    if (!batch_.empty() && batch_.texture == texture) flush();
}

void SdlCanvas::flush() {
    if (batch_.empty()) return;
    ++stats_.calls;
    stats_.triangles += static_cast<int>(batch_.indices.size() / 3);
    for (const auto& page : pages_)
        if (page->texture == batch_.texture && !page->pending.empty()) page->sendPending();
    useBlend(renderer_, batch_.texture, sdlBlend(batch_.blend));
    const int stride = static_cast<int>(2 * sizeof(float));
    SDL_RenderGeometryRaw(renderer_, batch_.texture, batch_.xy.data(), stride,
                          reinterpret_cast<const SDL_Color*>(batch_.color.data()), static_cast<int>(sizeof(std::uint32_t)),
                          batch_.uv.data(), stride, static_cast<int>(batch_.color.size()), batch_.indices.data(),
                          static_cast<int>(batch_.indices.size()), static_cast<int>(sizeof(int)));
    batch_.xy.clear();
    batch_.uv.clear();
    batch_.color.clear();
    batch_.indices.clear();
}

void SdlCanvas::pushClip(const PixelRect& r) {
    PixelRect next = r;
    if (next.w < 0) next.w = 0;
    if (next.h < 0) next.h = 0;
    if (!clips_.empty()) {
        const PixelRect& c = clips_.back();
        const int x0 = std::max(c.x, next.x), y0 = std::max(c.y, next.y);
        const int x1 = std::min(c.x + c.w, next.x + next.w), y1 = std::min(c.y + c.h, next.y + next.h);
        next = PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    clips_.push_back(next);
    applyClip();
}

void SdlCanvas::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void SdlCanvas::beginLayer() {
    flush();
    SDL_Texture* t = layerTexture(depth_ + 1);
    if (!t) {
        // No target to draw into: count the layer anyway so endLayer stays balanced.
        layerPool_.resize(std::max(layerPool_.size(), depth_ + 1));
    }
    ++depth_;
    SDL_SetRenderTarget(renderer_, currentTarget());
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer_);
    applyClip();
}

void SdlCanvas::drawLayerQuad(SDL_Texture* tex, float alpha, const SDL_Rect* area) {
    const Uint8 a = unit8(alpha);
    SDL_SetTextureColorMod(tex, a, a, a);
    SDL_SetTextureAlphaMod(tex, a);
    SDL_RenderCopy(renderer_, tex, area, area);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
}

void SdlCanvas::endLayer(const LayerComposite& how) {
    if (depth_ == 0) return;
    flush();
    SDL_Texture* layer = currentTarget();
    // A masked layer shows nothing beyond its mask's quad: only that box is worked on and
    // composited, not the whole screen, which on a software rasterizer is most of the cost.
    SDL_Rect area{0, 0, std::max(1, w_), std::max(1, h_)};
    if (layer && how.mask) {
        const auto& k = how.mask->corners;
        double x0 = k[0].x, x1 = k[0].x, y0 = k[0].y, y1 = k[0].y;
        for (const auto& c : k) {
            x0 = std::min(x0, c.x);
            x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y);
            y1 = std::max(y1, c.y);
        }
        const int ax0 = std::clamp(int(std::floor(x0)) - 1, 0, w_), ay0 = std::clamp(int(std::floor(y0)) - 1, 0, h_);
        const int ax1 = std::clamp(int(std::ceil(x1)) + 1, 0, w_), ay1 = std::clamp(int(std::ceil(y1)) + 1, 0, h_);
        area = SDL_Rect{ax0, ay0, ax1 - ax0, ay1 - ay0};
        SDL_Texture* maskTex = how.mask->texture ? upload(*how.mask->texture, true) : nullptr;
        if (!maskTarget_) {
            maskTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                            std::max(1, w_), std::max(1, h_));
            if (maskTarget_) SDL_SetTextureScaleMode(maskTarget_, SDL_ScaleModeNearest);
        }
        if (maskTarget_ && area.w > 0 && area.h > 0) {
            // The mask, drawn where its quad lands and nothing (hidden) elsewhere in the box...
            SDL_SetRenderTarget(renderer_, maskTarget_);
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(renderer_, &area);
            if (maskTex) {
                const float xy[8] = {float(k[0].x), float(k[0].y), float(k[1].x), float(k[1].y),
                                     float(k[2].x), float(k[2].y), float(k[3].x), float(k[3].y)};
                const float uv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
                const SDL_Color white[4] = {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255},
                                            {255, 255, 255, 255}};
                const int idx[6] = {0, 1, 2, 0, 2, 3};
                SDL_SetTextureBlendMode(maskTex, SDL_BLENDMODE_NONE);
                SDL_RenderGeometryRaw(renderer_, maskTex, xy, 2 * sizeof(float), white, sizeof(SDL_Color), uv,
                                      2 * sizeof(float), 4, idx, 6, 4);
            }
            // ...then multiplied into the layer.
            SDL_SetRenderTarget(renderer_, layer);
            SDL_SetTextureBlendMode(maskTarget_, maskBlend());
            SDL_RenderCopy(renderer_, maskTarget_, &area, &area);
        }
    }
    --depth_;
    SDL_SetRenderTarget(renderer_, currentTarget());
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (layer && area.w > 0 && area.h > 0) {
        SDL_SetTextureBlendMode(layer, sdlBlend(how.blend));
        drawLayerQuad(layer, std::clamp(how.alpha, 0.0f, 1.0f), how.mask ? &area : nullptr);
    }
    applyClip();
}

} // namespace engine
