#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display_object.h"

namespace engine {

// A picture: a whole texture or one frame of it, drawn at a given size (natural size by default).
// Subclasses (sprite sequences) change the texture and frame as they play.
class Picture : public DisplayObject {
public:
    Picture() = default;
    // width/height <= 0 take the texture's natural size (or the frame's).
    explicit Picture(TexturePtr tex, double width = 0, double height = 0);
    const char* typeName() const override { return "image"; }

    const TexturePtr& texture() const { return tex_; }
    // A frame of the texture in its pixels; w or h <= 0 means the whole texture.
    struct Frame {
        int x = 0, y = 0, w = 0, h = 0;
    };
    const Frame& frame() const { return frame_; }
    bool placeholder() const { return tex_ && tex_->placeholder(); }

    // The picture's pixels with its mask applied, made again only when the picture, the mask or
    // where the mask lies on it changes; null while the picture cannot be drawn that way (corner
    // offsets or a fill effect move its pixels apart from the mask's).
    TexturePtr maskedTexture() const;

protected:
    // Keeps the drawn size unless resize is set (then the natural size of the new frame).
    void setTexture(TexturePtr tex, bool resize = false);
    void setFrame(Frame f, bool resize = false);
    void drawSelf(const DrawContext& ctx) const override;
    bool drawMaskedSelf(const DrawContext& ctx) const override;

private:
    TexturePtr tex_;
    Frame frame_;
    struct Masked {
        TexturePtr texture;
        std::weak_ptr<Texture> from, mask;
        std::uint64_t fromGeneration = 0, maskGeneration = 0;
        std::vector<double> where;  // size, anchor, frame and the mask's place, as baked
    };
    mutable Masked masked_;
};

class Rect : public DisplayObject {
public:
    Rect(double w, double h) { width_ = w; height_ = h; }
    const char* typeName() const override { return "rect"; }
    // A picture filling the rect instead of the flat colour (tinted by the fill colour); a
    // rounded rect cuts it to its corners.
    void setFillTexture(TexturePtr t) { if (!removed_) fillTex_ = std::move(t); }
    const TexturePtr& fillTexture() const { return fillTex_; }
    // Outline; width 0 draws none.
    void setStroke(Color c, double strokeWidth) { if (!removed_) { stroke_ = c; strokeWidth_ = strokeWidth; } }

protected:
    void drawSelf(const DrawContext& ctx) const override;
    TexturePtr fillTex_;
    Color stroke_{};
    double strokeWidth_ = 0;
};

class RoundedRect : public Rect {
public:
    RoundedRect(double w, double h, double radius) : Rect(w, h), radius_(radius) {}
    const char* typeName() const override { return "roundedRect"; }
    double cornerRadius() const { return radius_; }
    void setCornerRadius(double r) { if (!removed_) radius_ = r; }
    bool hitLocal(Vec2 p) const override;

protected:
    void drawSelf(const DrawContext& ctx) const override;

private:
    double radius_;
};

class Circle : public DisplayObject {
public:
    explicit Circle(double radius) { setRadius(radius); }
    const char* typeName() const override { return "circle"; }
    double radius() const { return width_ / 2; }
    void setRadius(double r) { if (!removed_) { width_ = height_ = 2 * (r < 0 ? 0 : r); } }
    bool hitLocal(Vec2 p) const override;
    void setStroke(Color c, double strokeWidth) { if (!removed_) { stroke_ = c; strokeWidth_ = strokeWidth; } }

protected:
    void drawSelf(const DrawContext& ctx) const override;

private:
    Color stroke_{};
    double strokeWidth_ = 0;
};

// A polyline; points are relative to the object's origin (x, y is the first point). Anchors and
// hits do not apply to lines.
class Line : public DisplayObject {
public:
    Line(Vec2 from, Vec2 to);
    const char* typeName() const override { return "line"; }
    void append(Vec2 p);
    // Makes it the two-point line from -> to (parent coordinates), as a new Line(from, to) would
    // be, keeping its place among its siblings: a line that follows a finger moves, it is not
    // made again.
    void setEnds(Vec2 from, Vec2 to);
    const std::vector<Vec2>& points() const { return points_; }
    double strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(double w) { if (!removed_) strokeWidth_ = w; }
    // The stroke colour is the fill colour.
    void setStrokeColor(Color c) { setFillColor(c); }
    // A picture stretched along each segment instead of the flat colour.
    void setStrokeTexture(TexturePtr t) { if (!removed_) strokeTex_ = std::move(t); }
    Bounds localBounds() const override;
    bool hitLocal(Vec2) const override { return false; }
    double width() const override { return localBounds().width(); }
    double height() const override { return localBounds().height(); }
    void setWidth(double) override {}
    void setHeight(double) override {}

protected:
    void drawSelf(const DrawContext& ctx) const override;

private:
    std::vector<Vec2> points_;
    double strokeWidth_ = 1;
    TexturePtr strokeTex_;
};

// Any vertex list, concave, self-intersecting or degenerate. The vertices are centred on their
// bounding box, so x, y is the box centre at the default anchor.
class Polygon : public DisplayObject {
public:
    explicit Polygon(std::vector<Vec2> vertices);
    const char* typeName() const override { return "polygon"; }
    // Relative to the box's top-left corner.
    const std::vector<Vec2>& vertices() const { return verts_; }
    bool hitLocal(Vec2 p) const override;
    void setWidth(double) override {}
    void setHeight(double) override {}
    // Outline; width 0 draws none. A stroke picture paints it (tinted by the stroke colour).
    void setStroke(Color c, double strokeWidth) { if (!removed_) { stroke_ = c; strokeWidth_ = strokeWidth; } }
    void setStrokeTexture(TexturePtr t) { if (!removed_) strokeTex_ = std::move(t); }

protected:
    void drawSelf(const DrawContext& ctx) const override;

private:
    // The fill's triangles, made at the first draw and kept: the vertices never change. With a
    // fill effect the triangles are split finer (points in 0..1 of the box) so the colour ramp
    // follows the effect; only the colours and the transform are worked out again each frame.
    struct FillGeometry {
        bool made = false;
        std::vector<std::uint32_t> triangles;  // into verts_
        bool split = false;
        std::vector<Vec2> points;
        std::vector<std::uint32_t> indices;  // into points
    };
    const FillGeometry& fillGeometry(bool withEffect) const;
    void drawFill(const DrawContext& ctx) const;
    void drawStroke(const DrawContext& ctx) const;
    std::vector<Vec2> verts_;
    Color stroke_{};
    double strokeWidth_ = 0;
    TexturePtr strokeTex_;
    mutable FillGeometry fill_;
};

// Textured triangles with their own vertices and texture coordinates (0..1), in local coordinates.
class Mesh : public DisplayObject {
public:
    struct Vert {
        Vec2 pos;
        Vec2 uv;
        Color color{1, 1, 1, 1};
    };
    Mesh() = default;
    const char* typeName() const override { return "mesh"; }
    void setTexture(TexturePtr t) { if (!removed_) tex_ = std::move(t); }
    const TexturePtr& texture() const { return tex_; }
    void setGeometry(std::vector<Vert> verts, std::vector<std::uint32_t> indices);
    const std::vector<Vert>& vertices() const { return verts_; }
    const std::vector<std::uint32_t>& indices() const { return idx_; }
    Bounds localBounds() const override;
    bool hitLocal(Vec2 p) const override;
    double width() const override { return localBounds().width(); }
    double height() const override { return localBounds().height(); }
    void setWidth(double) override {}
    void setHeight(double) override {}

protected:
    void drawSelf(const DrawContext& ctx) const override;

private:
    TexturePtr tex_;
    std::vector<Vert> verts_;
    std::vector<std::uint32_t> idx_;
};

} // namespace engine
