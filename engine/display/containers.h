#pragma once
#include <memory>

#include "engine/display/display_object.h"
#include "engine/display/touch.h"

namespace engine {

// A group that clips drawing and touches to its box (width x height around its anchor; children
// sit in its local coordinates, so anchor 0,0 puts them from the top-left corner). The size is
// tweenable.
class Container : public Group {
public:
    Container(double w, double h) { width_ = w; height_ = h; }
    const char* typeName() const override { return "container"; }
    double width() const override { return width_; }
    double height() const override { return height_; }
    void setWidth(double w) override { DisplayObject::setWidth(w); }
    void setHeight(double h) override { DisplayObject::setHeight(h); }
    Bounds localBounds() const override;
    bool clips() const { return true; }

protected:
    void drawChildren(const DrawContext& ctx) const override;
    // Only the box shows, so only the box counts.
    void collectBounds(const Affine& toContent, Bounds& out) const override { DisplayObject::collectBounds(toContent, out); }
};

// A group drawn off-screen and put on screen as one picture (alpha, blend and mask apply to the
// whole). Its contents are in group(), around the snapshot's origin, clipped to width x height.
class Snapshot : public DisplayObject {
public:
    Snapshot(double w, double h);
    const char* typeName() const override { return "snapshot"; }
    const GroupPtr& group() const { return group_; }
    // Contents are drawn live each frame; kept for callers that ask for a refresh.
    void invalidate() {}

protected:
    void drawSelf(const DrawContext& ctx) const override;
    void onRemoved() override;

private:
    GroupPtr group_;
};

// A fixed-size window on a taller content group that scrolls vertically with the finger. A child
// that got a touch can hand it over with takeFocus(event) once it sees the finger is scrolling.
class ScrollView : public Container {
public:
    ScrollView(double w, double h);
    const char* typeName() const override { return "scrollView"; }
    // Insert scrolled children here.
    const GroupPtr& content() const { return content_; }
    // Content height; default the content's extent.
    void setScrollHeight(double h) { if (!removed_) scrollHeight_ = h; }
    double scrollY() const;  // 0 at the top, positive when scrolled down
    void scrollTo(double y);
    void takeFocus(const TouchEvent& e);
    bool hitLocal(Vec2 p) const override { return localBounds().contains(p); }

private:
    double maxScroll() const;
    bool onTouch(const TouchEvent& e);
    GroupPtr content_;
    double scrollHeight_ = -1;
    double grabContentY_ = 0, grabY_ = 0;
};

} // namespace engine
