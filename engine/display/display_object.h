#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/canvas.h"
#include "engine/display/events.h"
#include "engine/display/geometry.h"
#include "engine/display/ref.h"
#include "engine/display/texture.h"

namespace engine {

class Group;

// The numeric properties both tween systems bind to through get/set.
enum class Prop {
    X, Y, XScale, YScale, Alpha, Rotation, Width, Height,
    MaskX, MaskY, MaskScaleX, MaskScaleY, MaskRotation,
    // fill effect parameters
    EffectProgress, EffectSmoothness, EffectInnerRadius, EffectOuterRadius, EffectCenterX, EffectCenterY,
    // per-corner offsets of a quad: 1 top-left, 2 bottom-left, 3 bottom-right, 4 top-right
    Corner1X, Corner1Y, Corner2X, Corner2Y, Corner3X, Corner3Y, Corner4X, Corner4Y,
    Count
};
// "x", "y", "xScale", "yScale", "alpha", "rotation", "width", "height", "maskX", ..., "progress",
// "smoothness", "innerRadius", "outerRadius", "centerX", "centerY", "x1", "y1", ... "x4", "y4";
// false for an unknown name.
bool propFromName(const std::string& name, Prop& out);
const char* propName(Prop p);

// A fill effect drawn as vertex colours and geometry, so the window and a headless screenshot match.
struct FillEffect {
    enum class Kind { None, LinearWipe, Vignette, RadialGradient };
    Kind kind = Kind::None;
    // linear wipe: the part behind the moving edge shows; progress 0 shows nothing, 1 everything
    Vec2 direction{1, 0};
    double smoothness = 0;  // 0..1 of the picture, the width of the soft edge
    double progress = 0;
    // vignette: fully shown inside innerRadius, gone beyond outerRadius (distances from the centre
    // in texture units: 0.5 reaches the edge); an inner radius beyond the outer one is swapped,
    // giving the same soft ring
    // radial gradient: color1 inside innerRadius fading to color2 at outerRadius around center
    double innerRadius = 0.25, outerRadius = 0.5;
    Vec2 center{0.5, 0.5};
    Color color1{1, 1, 1, 1}, color2{0, 0, 0, 1};
    double aspectRatio = 1;
};

struct DrawContext {
    Canvas& canvas;
    Affine toPixels;  // this object's local coordinates -> screen pixels
    float alpha = 1;  // accumulated from the parents
    double pixelScale = 1;  // pixels per content unit, for crisp text
};

// Base of everything in the display tree. A removed object stays removed: every mutator is then a
// no-op and its listeners, timers and tweens end silently.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    ~DisplayObject() override = default;

    // "group", "image", "rect", "roundedRect", "circle", "line", "polygon", "text", "container",
    // "snapshot", "mesh", "scrollView", or a subclass's own.
    virtual const char* typeName() const { return "object"; }
    // A label for tree dumps and tests (a picture's path by default).
    const std::string& name() const { return name_; }
    void setName(std::string n) { if (!removed_) name_ = std::move(n); }

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v) { if (!removed_) x_ = v; }
    void setY(double v) { if (!removed_) y_ = v; }
    void setPosition(double x, double y) { setX(x); setY(y); }
    void translate(double dx, double dy) { setPosition(x_ + dx, y_ + dy); }
    // 0..1 across the object's own box; changing it keeps x and y (the object moves instead).
    // Groups ignore anchors.
    double anchorX() const { return anchorX_; }
    double anchorY() const { return anchorY_; }
    void setAnchor(double ax, double ay) { if (!removed_) { anchorX_ = ax; anchorY_ = ay; } }
    void setAnchorX(double v) { setAnchor(v, anchorY_); }
    void setAnchorY(double v) { setAnchor(anchorX_, v); }
    double xScale() const { return xScale_; }
    double yScale() const { return yScale_; }
    void setXScale(double v) { if (!removed_) xScale_ = v; }
    void setYScale(double v) { if (!removed_) yScale_ = v; }
    void setScale(double sx, double sy) { setXScale(sx); setYScale(sy); }
    double rotation() const { return rotation_; }  // degrees, clockwise
    void setRotation(double v) { if (!removed_) rotation_ = v; }
    void rotate(double dv) { setRotation(rotation_ + dv); }
    double alpha() const { return alpha_; }
    void setAlpha(double v) { if (!removed_) alpha_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { if (!removed_) visible_ = v; }
    // An alpha-0 object still takes touches when this is set.
    bool isHitTestable() const { return hitTestable_; }
    void setHitTestable(bool v) { if (!removed_) hitTestable_ = v; }

    // The object's own size in content units before scale. Setting it changes the size, not the
    // scale; groups report their children's extent and ignore the setter.
    virtual double width() const { return width_; }
    virtual double height() const { return height_; }
    virtual void setWidth(double w) { if (!removed_) width_ = w < 0 ? 0 : w; }
    virtual void setHeight(double h) { if (!removed_) height_ = h < 0 ? 0 : h; }
    void setSize(double w, double h) { setWidth(w); setHeight(h); }

    const Color& fillColor() const { return fill_; }
    void setFillColor(Color c) { if (!removed_) fill_ = c; }
    void setFillColor(float r, float g, float b, float a = 1) { setFillColor(Color{r, g, b, a}); }
    BlendMode blendMode() const { return blend_; }
    void setBlendMode(BlendMode b) { if (!removed_) blend_ = b; }

    // Mask: white shows, black hides, outside the mask hidden. Centred on the object's origin at
    // (maskX, maskY), in the mask's natural size times maskScale, turned by maskRotation.
    const TexturePtr& mask() const { return mask_; }
    void setMask(TexturePtr m) { if (!removed_) mask_ = std::move(m); }
    double maskX() const { return maskX_; }
    double maskY() const { return maskY_; }
    double maskScaleX() const { return maskScaleX_; }
    double maskScaleY() const { return maskScaleY_; }
    double maskRotation() const { return maskRotation_; }
    void setMaskX(double v) { if (!removed_) maskX_ = v; }
    void setMaskY(double v) { if (!removed_) maskY_ = v; }
    void setMaskScaleX(double v) { if (!removed_) maskScaleX_ = v; }
    void setMaskScaleY(double v) { if (!removed_) maskScaleY_ = v; }
    void setMaskRotation(double v) { if (!removed_) maskRotation_ = v; }

    // Whether a local point lies where the mask shows anything (always, without a mask): touches
    // follow what can be seen.
    bool maskAllows(Vec2 local) const;

    const FillEffect& effect() const { return effect_; }
    void setEffect(const FillEffect& e) { if (!removed_) effect_ = e; }
    void clearEffect() { if (!removed_) effect_ = FillEffect{}; }
    // Offsets of the four corners of a quad object (pictures and rects), in content units before
    // scale: 0 top-left, 1 bottom-left, 2 bottom-right, 3 top-right.
    Vec2 cornerOffset(int i) const { return (i >= 0 && i < 4) ? corners_[i] : Vec2{}; }
    void setCornerOffset(int i, Vec2 v) { if (!removed_ && i >= 0 && i < 4) corners_[i] = v; }
    bool hasCornerOffsets() const;

    // Generic numeric access for tweens; unknown props read 0 and ignore writes.
    double get(Prop p) const;
    void set(Prop p, double v);

    // ---- tree ----
    // Null once removed.
    Group* parent() const { return removed_ ? nullptr : parent_; }
    std::shared_ptr<Group> parentShared() const;
    bool isRemoved() const { return removed_; }
    // Marks this object and every descendant removed at once, ends their listeners and runs the
    // removal hooks; the parent lets go of it at a safe point. Safe from the object's own callback.
    void removeSelf();
    void toFront();
    void toBack();
    // Called once when the object is removed (physics bodies, sprite players, ...).
    using RemoveHook = std::function<void(DisplayObject&)>;
    void addRemoveHook(RemoveHook fn);

    Ref<DisplayObject> ref() { return Ref<DisplayObject>(shared_from_this()); }

    // ---- coordinates ----
    // Local coordinates -> parent coordinates.
    Affine localTransform() const;
    // Local coordinates -> content coordinates (through every parent).
    Affine contentTransform() const;
    Vec2 localToContent(Vec2 p) const { return contentTransform().apply(p); }
    Vec2 contentToLocal(Vec2 p) const { return contentTransform().inverse().apply(p); }
    // The object's own geometry in local coordinates (children excluded).
    virtual Bounds localBounds() const;
    // Axis-aligned box in content coordinates of the object and all its descendants, hidden ones
    // included.
    Bounds contentBounds() const;
    // Whether a point in local coordinates lies on the object's own geometry.
    virtual bool hitLocal(Vec2 local) const { return localBounds().contains(local); }

    // Called every frame on objects in the stage's tree with the clock's time.
    virtual void update(double nowMs) {}

    // Draws this object (and its children) when visible.
    void draw(const DrawContext& parentCtx) const;

protected:
    // Draws the object's own geometry; ctx.toPixels already includes this object's transform.
    virtual void drawSelf(const DrawContext& ctx) const {}
    // Draws the object with its mask applied without a layer, when it can (a picture whose mask
    // stays where it is on it); false sends it through a masked layer.
    virtual bool drawMaskedSelf(const DrawContext& ctx) const { return false; }
    // Draws children (groups).
    virtual void drawChildren(const DrawContext& ctx) const {}
    // Extra work at removal (groups spread it to their children).
    virtual void onRemoved() {}
    // Adds the content-space box of this object and what it holds; toContent maps local -> content.
    virtual void collectBounds(const Affine& toContent, Bounds& out) const;
    // The top-left of the own box in local coordinates, from the anchor.
    Vec2 boxOrigin() const { return {-anchorX_ * width(), -anchorY_ * height()}; }
    // Helper for quad kinds: a w x h textured/coloured quad from boxOrigin, with corner offsets
    // and the fill effect applied.
    void drawQuad(const DrawContext& ctx, const Texture* tex, double u0, double v0, double u1, double v1) const;
    Color drawColor(const DrawContext& ctx) const;

    ListenerId addListener(std::string name, Listener fn) override {
        return removed_ ? 0 : EventDispatcher::addListener(std::move(name), std::move(fn));
    }

    bool removed_ = false;
    double width_ = 0, height_ = 0;

private:
    friend class Group;
    void markRemoved();

    std::string name_;
    double x_ = 0, y_ = 0, anchorX_ = 0.5, anchorY_ = 0.5, xScale_ = 1, yScale_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true, hitTestable_ = false;
    Color fill_{1, 1, 1, 1};
    BlendMode blend_ = BlendMode::Normal;
    TexturePtr mask_;
    double maskX_ = 0, maskY_ = 0, maskScaleX_ = 1, maskScaleY_ = 1, maskRotation_ = 0;
    FillEffect effect_;
    Vec2 corners_[4];
    Group* parent_ = nullptr;
    std::vector<RemoveHook> removeHooks_;
};

using ObjectPtr = std::shared_ptr<DisplayObject>;

// Owns its children, drawn first to last (the last on top).
class Group : public DisplayObject {
public:
    Group() = default;
    // Children still held elsewhere must not point at a freed parent.
    ~Group() override;
    const char* typeName() const override { return "group"; }

    // Appends child on top (moving it from any other parent) and returns it. Nothing happens when
    // this group or the child is removed, or when the child is this group or one of its parents.
    template <class T>
    std::shared_ptr<T> insert(std::shared_ptr<T> child) {
        insertAt(-1, child);
        return child;
    }
    // index 0 is the bottom; past the end appends.
    template <class T>
    std::shared_ptr<T> insert(int index, std::shared_ptr<T> child) {
        insertAt(index, child);
        return child;
    }
    // Live children, bottom to top (a copy: safe to change the group while walking it).
    std::vector<ObjectPtr> children() const;
    std::size_t numChildren() const;
    // nullptr when out of range.
    ObjectPtr child(std::size_t i) const;
    // Index among the live children, or -1.
    int indexOf(const DisplayObject* c) const;
    // Removes every child.
    void removeChildren();

    // The children's extent in the group's own coordinates.
    double width() const override { Bounds b; collectBounds(Affine{}, b); return b.width(); }
    double height() const override { Bounds b; collectBounds(Affine{}, b); return b.height(); }
    void setWidth(double) override {}
    void setHeight(double) override {}
    Bounds localBounds() const override { return {}; }
    bool hitLocal(Vec2) const override { return false; }

    // Lets go of removed children; the stage calls it at the safe point of each frame.
    void sweep();
    // Children in storage order including removed ones not yet swept (for the engine's walks).
    const std::vector<ObjectPtr>& rawChildren() const { return kids_; }

protected:
    void drawChildren(const DrawContext& ctx) const override;
    void onRemoved() override;
    void collectBounds(const Affine& toContent, Bounds& out) const override;

private:
    friend class DisplayObject;
    void insertAt(int index, ObjectPtr child);
    void detach(DisplayObject* c);
    std::vector<ObjectPtr> kids_;
};

using GroupPtr = std::shared_ptr<Group>;

} // namespace engine
