/*
 * Implements the display objects that limit what shows to a box: a clipping group, an off-screen
 * picture and a scrolling window. They share pixelBox, which turns a local box into the clip
 * rectangle for the canvas. Scrolling is nothing more than moving the inner content group up and
 * down inside the clipped window.
 */
#include "engine/display/containers.h"

#include <algorithm>
#include <cmath>

namespace engine {

Bounds Container::localBounds() const {
    Vec2 o = boxOrigin();
    Bounds b;
    b.add(o);
    b.add(Vec2{o.x + width(), o.y + height()});
    return b;
}

namespace {
// All four corners are transformed because rotation can make any of them the outermost; the result
// is the upright box around them. Edges round to the nearest pixel, so 10.4 to 20.6 becomes 10 to
// 21, and boxes sharing an edge round it alike.
PixelRect pixelBox(const Affine& toPixels, const Bounds& b) {
    Bounds p;
    p.add(toPixels.apply({b.xMin, b.yMin}));
    p.add(toPixels.apply({b.xMax, b.yMin}));
    p.add(toPixels.apply({b.xMax, b.yMax}));
    p.add(toPixels.apply({b.xMin, b.yMax}));
    int x0 = int(std::floor(p.xMin + 0.5)), y0 = int(std::floor(p.yMin + 0.5));
    int x1 = int(std::floor(p.xMax + 0.5)), y1 = int(std::floor(p.yMax + 0.5));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
} // namespace

void Container::drawChildren(const DrawContext& ctx) const {
    ctx.canvas.pushClip(pixelBox(ctx.toPixels, localBounds()));
    // The qualified name calls the base version; a plain call would recurse.
    Group::drawChildren(ctx);
    ctx.canvas.popClip();
}

// ---- Snapshot ----

Snapshot::Snapshot(double w, double h) : group_(std::make_shared<Group>()) {
    width_ = w;
    height_ = h;
}

void Snapshot::drawSelf(const DrawContext& ctx) const {
    ctx.canvas.beginLayer();
    ctx.canvas.pushClip(pixelBox(ctx.toPixels, localBounds()));
    // Contents are drawn at full alpha and the real alpha is applied once in endLayer, so
    // overlapping parts do not show through each other.
    DrawContext inner{ctx.canvas, ctx.toPixels, 1.0f, ctx.pixelScale};
    group_->draw(inner);
    ctx.canvas.popClip();
    ctx.canvas.endLayer(LayerComposite{ctx.alpha, blendMode(), nullptr});
}

// The inner group is not a child of any group, so removal has to be passed on here.
void Snapshot::onRemoved() { group_->removeSelf(); }

// ---- ScrollView ----

ScrollView::ScrollView(double w, double h) : Container(w, h), content_(std::make_shared<Group>()) {
    setAnchor(0, 0);
    insert(content_);
    // The listener lives in this object, so it cannot outlive `this`.
    addEventListener("touch", [this](const Event& e) {
        const auto* t = e.as<TouchEvent>();
        return t ? onTouch(*t) : false;
    });
}

double ScrollView::scrollY() const { return -content_->y(); }

double ScrollView::maxScroll() const {
    double h = scrollHeight_;
    // Negative means no height was set, so it is measured from the live children. Converting to
    // the content group's own coordinates cancels the current scroll position.
    if (h < 0) {
        Bounds b;
        for (const auto& k : content_->children()) {
            Bounds kb = k->contentBounds();
            Vec2 top = content_->contentToLocal({kb.xMin, kb.yMin}), bottom = content_->contentToLocal({kb.xMax, kb.yMax});
            b.add(top);
            b.add(bottom);
        }
        h = b.empty ? 0 : b.yMax;
    }
    // Content 900 high in a window of 400 can scroll by 500; shorter content cannot scroll.
    return std::max(0.0, h - height());
}

void ScrollView::scrollTo(double y) {
    if (removed_) return;
    content_->setY(-std::clamp(y, 0.0, maxScroll()));
}

bool ScrollView::onTouch(const TouchEvent& e) {
    switch (e.phase) {
    case TouchPhase::Began:
        grabY_ = e.y;
        grabContentY_ = scrollY();
        if (e.router) e.router->setFocus(shared_from_this(), e.id);
        return true;
    case TouchPhase::Moved:
        // Measured from where the touch began, so clamped moves add no drift. Grabbed at y 300
        // with scroll 100, a finger at 250 gives 150.
        scrollTo(grabContentY_ - (e.y - grabY_));
        return true;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
        if (e.router) e.router->setFocus(nullptr, e.id);
        return true;
    }
    return false;
}

// The grab starts afresh at the finger's present place; with older values the next move would make
// the content jump.
void ScrollView::takeFocus(const TouchEvent& e) {
    if (removed_ || !e.router) return;
    grabY_ = e.y;
    grabContentY_ = scrollY();
    e.router->takeOver(shared_from_this(), e);
}

} // namespace engine
