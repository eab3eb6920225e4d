#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/canvas.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

// The display tree's Canvas on SDL2's renderer. Pictures are uploaded from their Image on first
// draw, premultiplied, so every blend mode and every layer composite is one fixed-function blend.
// Layers are screen-sized render targets; a mask multiplies a layer by the mask's luminance
// through a custom blend mode, which the OpenGL renderers provide.
// Consecutive draws of one texture and blend mode go to SDL as one geometry call: they wait here
// until the texture, the blend, the clip or the layer changes, or the frame is shown or read
// back (Video flushes through flushRenderer). Small pictures share atlas pages, so the dots,
// labels and stars drawn in turn are one texture to SDL.
class SdlCanvas : public Canvas {
public:
    // target: where the frame is drawn (the headless frame texture), null for the window.
    SdlCanvas(SDL_Renderer* renderer, SDL_Texture* target);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // Call at the start of each frame: reads the output size and resets clips and layers.
    void beginFrame();
    // Whether the renderer accepted the custom blend modes (false: masks and blends degrade).
    bool blendModesSupported() const { return blendOk_; }

    int pixelWidth() const override { return w_; }
    int pixelHeight() const override { return h_; }
    void drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const std::uint32_t> indices, BlendMode blend) override;
    void pushClip(const PixelRect& r) override;
    void popClip() override;
    void beginLayer() override;
    void endLayer(const LayerComposite& how) override;

    // Bare SDL texture of a picture (uploaded if needed), for the engine-overhead benchmark.
    SDL_Texture* sdlTexture(const Texture& texture) { return upload(texture, false); }

    // Hands the waiting triangles to SDL.
    void flush();

    // What the frame so far handed to SDL (benchmarks): geometry calls and their triangles, and
    // the draws asked of the canvas.
    struct FrameStats {
        int calls = 0, triangles = 0, draws = 0;
    };
    const FrameStats& frameStats() const { return stats_; }
    // How many atlas pages the small pictures take now.
    std::size_t atlasPages() const { return pages_.size(); }
    // Pictures this small, or smaller, go to an atlas page (pixels a side).
    static constexpr int kAtlasLargest = 128;
    static constexpr int kAtlasSide = 1024;
    // Flushes the canvas drawing on this renderer, if any: before SDL draws, shows or reads
    // anything of its own.
    static void flushRenderer(SDL_Renderer* renderer);

    struct AtlasPage;

private:
    // Where a picture is drawn from: its own texture (the whole of it) or a part of a page.
    struct Placed {
        SDL_Texture* texture = nullptr;
        float u0 = 0, v0 = 0, su = 1, sv = 1;
    };
    Placed place(const Texture& texture);
    // Flushes what waits to be drawn if it is drawn from `texture` (about to change or go).
    void flushIfDrawing(SDL_Texture* texture);
    SDL_Texture* upload(const Texture& texture, bool asMask);
    SDL_Texture* layerTexture(std::size_t depth);
    SDL_Texture* currentTarget() const;
    void applyClip();
    // A layer onto the target below it, the whole screen or only `area` of it.
    void drawLayerQuad(SDL_Texture* tex, float alpha, const SDL_Rect* area);

    SDL_Renderer* renderer_;
    SDL_Texture* frameTarget_;
    int w_ = 0, h_ = 0;
    bool blendOk_ = true;
    // Lets texture handles know whether this renderer (and so their SDL texture) still exists.
    std::shared_ptr<int> alive_;
    std::vector<PixelRect> clips_;
    std::vector<SDL_Texture*> layerPool_;  // index = depth - 1
    SDL_Texture* maskTarget_ = nullptr;
    std::size_t depth_ = 0;
    // The triangles waiting for one geometry call: one texture (null: flat colour), one blend.
    struct Batch {
        SDL_Texture* texture = nullptr;
        BlendMode blend = BlendMode::Normal;
        std::vector<float> xy, uv;
        std::vector<std::uint32_t> color;  // SDL_Color bytes
        std::vector<int> indices;
        bool empty() const { return indices.empty(); }
    } batch_;
    FrameStats stats_;
    std::vector<std::shared_ptr<AtlasPage>> pages_;
};

} // namespace engine
