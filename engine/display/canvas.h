#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/display/geometry.h"
#include "engine/display/texture.h"

namespace engine {

// SrcIn (Porter-Duff source-in) shows the source only where the target is already opaque, taking
// the target's alpha: silhouettes drawn inside a snapshot or layer.
enum class BlendMode { Normal, Add, Multiply, Screen, SrcIn };

// One vertex in screen pixels; colour multiplies the texel (or is the colour when no texture).
struct Vertex {
    float x = 0, y = 0;
    float r = 1, g = 1, b = 1, a = 1;
    float u = 0, v = 0;
};

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// A mask applied to a layer: the mask texture covers the quad whose corners (screen pixels) are
// where its texels (0,0), (1,0), (1,1), (0,1) land. The layer keeps, at each pixel, its colour times
// the mask's luminance (white shows, black hides); outside the quad it is hidden.
struct MaskDesc {
    const Texture* texture = nullptr;
    Vec2 corners[4];
};

// How a finished layer is put onto the target below it.
struct LayerComposite {
    float alpha = 1;
    BlendMode blend = BlendMode::Normal;
    const MaskDesc* mask = nullptr;  // null: no mask
};

// What the display tree draws through. The SDL renderer implements it for the window and the
// headless screenshots; NullCanvas counts calls for tests. All coordinates are screen pixels.
class Canvas {
public:
    virtual ~Canvas() = default;
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    // texture may be null (flat colour). indices index into vertices, three per triangle.
    virtual void drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const std::uint32_t> indices, BlendMode blend) = 0;
    // Clips nest: each push intersects with the current clip.
    virtual void pushClip(const PixelRect& r) = 0;
    virtual void popClip() = 0;
    // Starts an off-screen, transparent target the size of the screen; drawing goes there until
    // the matching endLayer puts it onto the target below.
    virtual void beginLayer() = 0;
    virtual void endLayer(const LayerComposite& how) = 0;
};

// Counts and records what was drawn, for tests.
class NullCanvas : public Canvas {
public:
    struct Call {
        const Texture* texture;
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        BlendMode blend;
        int layerDepth;
    };
    explicit NullCanvas(int w = 1024, int h = 768) : w_(w), h_(h) {}
    int pixelWidth() const override { return w_; }
    int pixelHeight() const override { return h_; }
    void drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const std::uint32_t> indices, BlendMode blend) override;
    void pushClip(const PixelRect& r) override;
    void popClip() override;
    void beginLayer() override;
    void endLayer(const LayerComposite& how) override;

    int drawCalls = 0, triangles = 0, clipPushes = 0, clipPops = 0, layersBegun = 0, layersEnded = 0,
        masksApplied = 0;
    std::vector<Call> calls;
    std::vector<PixelRect> clipStack;
    void reset();

private:
    int w_, h_;
    int depth_ = 0;
};

// The content area on the screen: content units scaled uniformly to fit the pixels (letterbox),
// aligned left and top. Drawing and touches both go through this one object.
class Viewport {
public:
    Viewport() = default;
    Viewport(double contentW, double contentH, int pixelW, int pixelH) { configure(contentW, contentH, pixelW, pixelH); }
    void configure(double contentW, double contentH, int pixelW, int pixelH);

    double contentWidth() const { return cw_; }
    double contentHeight() const { return ch_; }
    int pixelWidth() const { return pw_; }
    int pixelHeight() const { return ph_; }
    // Pixels per content unit.
    double scale() const { return scale_; }
    // The whole screen in content units (letterbox space included), and its origin (0, 0 here).
    double visibleWidth() const { return pw_ / scale_; }
    double visibleHeight() const { return ph_ / scale_; }
    double originX() const { return 0; }
    double originY() const { return 0; }

    // The pixels the content area covers (a partly covered edge pixel counts), within the screen.
    PixelRect contentPixels() const;
    bool inContent(Vec2 content) const {
        return content.x >= 0 && content.y >= 0 && content.x <= cw_ && content.y <= ch_;
    }

    Vec2 toPixels(Vec2 content) const { return {content.x * scale_, content.y * scale_}; }
    Vec2 toContent(Vec2 pixels) const { return {pixels.x / scale_, pixels.y / scale_}; }
    Affine contentToPixels() const { return Affine::scale(scale_, scale_); }

private:
    double cw_ = 1024, ch_ = 768;
    int pw_ = 1024, ph_ = 768;
    double scale_ = 1;
};

} // namespace engine
