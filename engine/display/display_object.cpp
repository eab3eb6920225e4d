/*
 * Keeps the tree of display objects: their properties, transforms, bounds, drawing and removal.
 * Groups own children through shared pointers, while a child points back with a plain parent_.
 * Drawing goes down the tree, multiplying transforms and alpha; contentTransform climbs it to get
 * the same placement without drawing. Removal has two steps: markRemoved flags an object and runs
 * its hooks, and sweep later unlinks and releases it. In between it still sits in kids_, so code
 * that counts or indexes children skips flagged ones.
 */
#include "engine/display/display_object.h"

#include <algorithm>
#include <cmath>

#include "engine/display/containers.h"
#include "engine/display/draw_util.h"

namespace engine {

namespace {
struct PropName {
    Prop p;
    const char* name;
};
// Searched in both directions by propFromName and propName, so a property missing here has no name
// and cannot be found by one.
constexpr PropName kPropNames[] = {
    {Prop::X, "x"}, {Prop::Y, "y"}, {Prop::XScale, "xScale"}, {Prop::YScale, "yScale"}, {Prop::Alpha, "alpha"},
    {Prop::Rotation, "rotation"}, {Prop::Width, "width"}, {Prop::Height, "height"}, {Prop::MaskX, "maskX"},
    {Prop::MaskY, "maskY"}, {Prop::MaskScaleX, "maskScaleX"}, {Prop::MaskScaleY, "maskScaleY"},
    {Prop::MaskRotation, "maskRotation"}, {Prop::EffectProgress, "progress"},
    {Prop::EffectSmoothness, "smoothness"}, {Prop::EffectInnerRadius, "innerRadius"},
    {Prop::EffectOuterRadius, "outerRadius"}, {Prop::EffectCenterX, "centerX"}, {Prop::EffectCenterY, "centerY"},
    {Prop::Corner1X, "x1"}, {Prop::Corner1Y, "y1"}, {Prop::Corner2X, "x2"}, {Prop::Corner2Y, "y2"},
    {Prop::Corner3X, "x3"}, {Prop::Corner3Y, "y3"}, {Prop::Corner4X, "x4"}, {Prop::Corner4Y, "y4"},
};
} // namespace

// Leaves `out` untouched when the name is unknown.
bool propFromName(const std::string& name, Prop& out) {
    for (const auto& pn : kPropNames)
        if (name == pn.name) {
            out = pn.p;
            return true;
        }
    return false;
}

const char* propName(Prop p) {
    for (const auto& pn : kPropNames)
        if (pn.p == p) return pn.name;
    return "?";
}

// Takes a point in the object's own coordinates and samples the mask there, undoing the same mask
// transform that draw uses. With no mask, or one without valid pixels, all points pass.
bool DisplayObject::maskAllows(Vec2 local) const {
    if (!mask_ || !mask_->image().valid()) return true;
    const Image& img = mask_->image();
    Affine toMask = (Affine::translate(maskX_, maskY_) * Affine::rotate(maskRotation_) *
                     Affine::scale(maskScaleX_, maskScaleY_)).inverse();
    Vec2 m = toMask.apply(local);
    // The mask is centred on its origin, hence the half. At width 200, m.x of 50 gives u = 0.75,
    // which is column 300 of an image 400 pixels wide.
    double u = m.x / mask_->width() + 0.5, v = m.y / mask_->height() + 0.5;
    // Written as a negated test so that NaN, as from 0 divided by a zero width, is refused too.
    if (!(u >= 0 && u < 1 && v >= 0 && v < 1)) return false;
    const std::uint8_t* px = img.at(std::min(img.w - 1, int(u * img.w)), std::min(img.h - 1, int(v * img.h)));
    // A texel that is pure black or fully transparent blocks the point; anything else lets it
    // through.
    return (px[0] + px[1] + px[2]) > 0 && px[3] > 0;
}

bool DisplayObject::hasCornerOffsets() const {
    for (const auto& c : corners_)
        if (c.x != 0 || c.y != 0) return true;
    return false;
}

double DisplayObject::get(Prop p) const {
    switch (p) {
    case Prop::X: return x_;
    case Prop::Y: return y_;
    case Prop::XScale: return xScale_;
    case Prop::YScale: return yScale_;
    case Prop::Alpha: return alpha_;
    case Prop::Rotation: return rotation_;
    // Size is asked through the virtual method, since a type may supply its own.
    case Prop::Width: return width();
    case Prop::Height: return height();
    case Prop::MaskX: return maskX_;
    case Prop::MaskY: return maskY_;
    case Prop::MaskScaleX: return maskScaleX_;
    case Prop::MaskScaleY: return maskScaleY_;
    case Prop::MaskRotation: return maskRotation_;
    case Prop::EffectProgress: return effect_.progress;
    case Prop::EffectSmoothness: return effect_.smoothness;
    case Prop::EffectInnerRadius: return effect_.innerRadius;
    case Prop::EffectOuterRadius: return effect_.outerRadius;
    case Prop::EffectCenterX: return effect_.center.x;
    case Prop::EffectCenterY: return effect_.center.y;
    case Prop::Corner1X: case Prop::Corner2X: case Prop::Corner3X: case Prop::Corner4X:
        // Needs the enumerators to run Corner1X, Corner1Y, Corner2X and so on. Corner3Y is then 5
        // past Corner1X, and 5 / 2 picks corners_[2].
        return corners_[(int(p) - int(Prop::Corner1X)) / 2].x;
    case Prop::Corner1Y: case Prop::Corner2Y: case Prop::Corner3Y: case Prop::Corner4Y:
        return corners_[(int(p) - int(Prop::Corner1X)) / 2].y;
    case Prop::Count: break;
    }
    return 0;
}

void DisplayObject::set(Prop p, double v) {
    // Writes after removal are dropped, so a caller still animating a removed object changes
    // nothing.
    if (removed_) return;
    switch (p) {
    case Prop::X: x_ = v; break;
    case Prop::Y: y_ = v; break;
    case Prop::XScale: xScale_ = v; break;
    case Prop::YScale: yScale_ = v; break;
    // Alpha, width and height go through their setters instead of the fields, so an overriding
    // setter takes effect.
    case Prop::Alpha: setAlpha(v); break;
    case Prop::Rotation: rotation_ = v; break;
    case Prop::Width: setWidth(v); break;
    case Prop::Height: setHeight(v); break;
    case Prop::MaskX: maskX_ = v; break;
    case Prop::MaskY: maskY_ = v; break;
    case Prop::MaskScaleX: maskScaleX_ = v; break;
    case Prop::MaskScaleY: maskScaleY_ = v; break;
    case Prop::MaskRotation: maskRotation_ = v; break;
    case Prop::EffectProgress: effect_.progress = v; break;
    case Prop::EffectSmoothness: effect_.smoothness = v; break;
    case Prop::EffectInnerRadius: effect_.innerRadius = v; break;
    case Prop::EffectOuterRadius: effect_.outerRadius = v; break;
    case Prop::EffectCenterX: effect_.center.x = v; break;
    case Prop::EffectCenterY: effect_.center.y = v; break;
    case Prop::Corner1X: case Prop::Corner2X: case Prop::Corner3X: case Prop::Corner4X:
        corners_[(int(p) - int(Prop::Corner1X)) / 2].x = v;
        break;
    case Prop::Corner1Y: case Prop::Corner2Y: case Prop::Corner3Y: case Prop::Corner4Y:
        corners_[(int(p) - int(Prop::Corner1X)) / 2].y = v;
        break;
    case Prop::Count: break;
    }
}

// Turns the plain parent pointer into an owning one. The group must itself be held by a
// shared_ptr, or shared_from_this throws.
std::shared_ptr<Group> DisplayObject::parentShared() const {
    Group* p = parent();
    if (!p) return nullptr;
    return std::static_pointer_cast<Group>(p->shared_from_this());
}

// A hook added after removal is discarded, not run.
void DisplayObject::addRemoveHook(RemoveHook fn) {
    if (removed_ || !fn) return;
    removeHooks_.push_back(std::move(fn));
}

void DisplayObject::markRemoved() {
    if (removed_) return;
    // Set before any hook runs, so a hook that removes this object again returns at once and no
    // hook runs twice.
    removed_ = true;
    removeAllListeners();
    auto hooks = std::move(removeHooks_);
    removeHooks_.clear();
    // Called from a local list, with this object's hooks going before onRemoved passes the removal
    // to any children.
    for (auto& h : hooks) h(*this);
    onRemoved();
}

// Only flags the object; the parent's list keeps its length until sweep, so a loop over it is not
// disturbed.
void DisplayObject::removeSelf() {
    if (removed_) return;
    // Keep ourselves alive through the hooks even if something drops the last owner meanwhile.
    std::shared_ptr<DisplayObject> keep = weak_from_this().lock();
    markRemoved();
}

namespace {
// Moves obj to the top (or bottom) of its group's children.
void restack(DisplayObject& obj, std::vector<ObjectPtr>& kids, bool top) {
    // Holds an owner across the erase, which might otherwise drop the last one before the object
    // is put back.
    auto self = obj.shared_from_this();
    auto it = std::find(kids.begin(), kids.end(), self);
    if (it == kids.end()) return;
    kids.erase(it);
    if (top) kids.push_back(self);
    else kids.insert(kids.begin(), self);
}
} // namespace

// Children are drawn in list order, so the last one ends up on top.
void DisplayObject::toFront() {
    if (Group* p = parent()) restack(*this, p->kids_, true);
}

void DisplayObject::toBack() {
    if (Group* p = parent()) restack(*this, p->kids_, false);
}

// Read from right to left: scale, rotate, then move. With x 100, xScale 2 and no rotation, local
// 10 lands at 120; moving first would give 220.
Affine DisplayObject::localTransform() const {
    return Affine::translate(x_, y_) * Affine::rotate(rotation_) * Affine::scale(xScale_, yScale_);
}

Affine DisplayObject::contentTransform() const {
    Affine m = localTransform();
    // Each ancestor goes on the left, so the outermost transform is applied last. Nothing is
    // cached, so a change higher up shows at once.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
    return m;
}

Bounds DisplayObject::localBounds() const {
    Vec2 o = boxOrigin();
    Bounds b;
    b.add(o);
    b.add(Vec2{o.x + width(), o.y + height()});
    if (hasCornerOffsets()) {
        // Same corner order as drawQuad, so corners_[i] shifts the same corner in both. The
        // unshifted box was added before, so offsets can enlarge the bounds but not shrink them.
        Vec2 pts[4] = {o, {o.x, o.y + height()}, {o.x + width(), o.y + height()}, {o.x + width(), o.y}};
        for (int i = 0; i < 4; ++i) b.add(Vec2{pts[i].x + corners_[i].x, pts[i].y + corners_[i].y});
    }
    return b;
}

void DisplayObject::collectBounds(const Affine& toContent, Bounds& out) const {
    // All four corners are needed because a rotated box may reach furthest with any of them.
    Bounds lb = localBounds();
    if (lb.empty) return;
    out.add(toContent.apply({lb.xMin, lb.yMin}));
    out.add(toContent.apply({lb.xMax, lb.yMin}));
    out.add(toContent.apply({lb.xMax, lb.yMax}));
    out.add(toContent.apply({lb.xMin, lb.yMax}));
}

Bounds DisplayObject::contentBounds() const {
    Bounds b;
    collectBounds(contentTransform(), b);
    if (b.empty) {
        // An empty group still has a place: its origin.
        b.add(localToContent({0, 0}));
    }
    return b;
}

Color DisplayObject::drawColor(const DrawContext& ctx) const {
    Color c = fill_;
    // ctx.alpha already contains this object's own alpha and that of its ancestors.
    c.a = float(c.a * ctx.alpha);
    return c;
}

void DisplayObject::drawQuad(const DrawContext& ctx, const Texture* tex, double u0, double v0, double u1,
                             double v1) const {
    Vec2 o = boxOrigin();
    double w = width(), h = height();
    Vec2 local[4] = {o, {o.x, o.y + h}, {o.x + w, o.y + h}, {o.x + w, o.y}};
    Vec2 px[4];
    // Offsets are added before the transform, so they scale and rotate with the object.
    for (int i = 0; i < 4; ++i)
        px[i] = ctx.toPixels.apply({local[i].x + corners_[i].x, local[i].y + corners_[i].y});
    detail::drawEffectQuad(ctx.canvas, tex, px, u0, v0, u1, v1, drawColor(ctx), effect_, blend_);
}

void DisplayObject::draw(const DrawContext& parentCtx) const {
    if (removed_ || !visible_) return;
    float a = float(parentCtx.alpha * alpha_);
    // Returns before the children, so a fully transparent group costs nothing below it.
    if (a <= 0) return;
    DrawContext ctx{parentCtx.canvas, parentCtx.toPixels * localTransform(), a, parentCtx.pixelScale};
    // The determinant is the change in area, so its root is the mean scale: 2 by 8 gives 4. A
    // mirrored object has a negative determinant, hence abs.
    ctx.pixelScale = std::sqrt(std::abs(ctx.toPixels.det()));
    if (mask_ && mask_->valid()) {
        // A layer per masked object makes the renderer wait for it twice a frame.
        if (drawMaskedSelf(ctx)) {
            drawChildren(ctx);
            return;
        }
        MaskDesc m;
        m.texture = mask_.get();
        Affine mt = ctx.toPixels * Affine::translate(maskX_, maskY_) * Affine::rotate(maskRotation_) *
                    Affine::scale(maskScaleX_, maskScaleY_);
        // Corners run clockwise from the top left around the mask's centre, the order MaskDesc
        // expects.
        double hw = mask_->width() / 2, hh = mask_->height() / 2;
        m.corners[0] = mt.apply({-hw, -hh});
        m.corners[1] = mt.apply({hw, -hh});
        m.corners[2] = mt.apply({hw, hh});
        m.corners[3] = mt.apply({-hw, hh});
        ctx.canvas.beginLayer();
        drawSelf(ctx);
        drawChildren(ctx);
        // Put down at full alpha because the drawing inside already used ctx.alpha; applying 0.5
        // again would leave 0.25.
        ctx.canvas.endLayer(LayerComposite{1.0f, BlendMode::Normal, &m});
        return;
    }
    drawSelf(ctx);
    drawChildren(ctx);
}

// ---- Group ----

Group::~Group() {
    // A child may have other owners and outlive the group, so its back pointer must not be left
    // dangling.
    for (auto& k : kids_) k->parent_ = nullptr;
}

// A child that already has a parent is moved, not shared. A removed group, a removed child or null
// is ignored without a message.
void Group::insertAt(int index, ObjectPtr child) {
    if (removed_ || !child || child->removed_ || child.get() == this) return;
    // A group cannot go inside itself or its own descendants.
    for (const DisplayObject* p = this; p; p = p->parent_)
        if (p == child.get()) return;
    // Done before the index is counted: in A, B, C, inserting A at 2 first leaves B, C and then
    // gives B, C, A. The `child` parameter keeps the object alive meanwhile.
    if (child->parent_) child->parent_->detach(child.get());
    child->parent_ = this;
    if (index < 0) {
        kids_.push_back(std::move(child));
        return;
    }
    // index counts live children.
    std::size_t pos = 0;
    // With A, a removed R and B, index 1 passes over R and inserts just before B. An index past
    // the last live child appends.
    int live = 0;
    for (; pos < kids_.size(); ++pos) {
        if (kids_[pos]->removed_) continue;
        if (live == index) break;
        ++live;
    }
    kids_.insert(kids_.begin() + long(pos), std::move(child));
}

// Clears parent_ before the erase, which may destroy the object. Does nothing if `c` is not in the
// list.
void Group::detach(DisplayObject* c) {
    auto it = std::find_if(kids_.begin(), kids_.end(), [&](const ObjectPtr& k) { return k.get() == c; });
    if (it != kids_.end()) {
        (*it)->parent_ = nullptr;
        kids_.erase(it);
    }
}

// Returns a copy, so the caller may remove or reorder children while walking it, as removeChildren
// does.
std::vector<ObjectPtr> Group::children() const {
    std::vector<ObjectPtr> out;
    out.reserve(kids_.size());
    for (const auto& k : kids_)
        if (!k->removed_) out.push_back(k);
    return out;
}

std::size_t Group::numChildren() const {
    std::size_t n = 0;
    for (const auto& k : kids_)
        if (!k->removed_) ++n;
    return n;
}

ObjectPtr Group::child(std::size_t i) const {
    // The index drops only at live children, since the test for removed ones comes first; it
    // therefore agrees with indexOf and insertAt.
    for (const auto& k : kids_)
        if (!k->removed_ && i-- == 0) return k;
    return nullptr;
}

int Group::indexOf(const DisplayObject* c) const {
    int i = 0;
    for (const auto& k : kids_) {
        if (k->removed_) continue;
        if (k.get() == c) return i;
        ++i;
    }
    return -1;
}

void Group::removeChildren() {
    for (auto& k : children()) k->removeSelf();
}

void Group::sweep() {
    std::vector<ObjectPtr> gone;
    for (auto it = kids_.begin(); it != kids_.end();) {
        if ((*it)->removed_) {
            (*it)->parent_ = nullptr;
            gone.push_back(std::move(*it));
            it = kids_.erase(it);
        } else {
            // Goes down into live groups. A snapshot's inner group is not in any kids_ list, so it
            // needs its own step.
            if (auto* g = dynamic_cast<Group*>(it->get())) g->sweep();
            else if (auto* snap = dynamic_cast<Snapshot*>(it->get())) snap->group()->sweep();
            ++it;
        }
    }
    // `gone` frees the removed objects here, outside the walk.
}

void Group::onRemoved() {
    // A child's remove hook may restack or move its siblings: walk the children as they were.
    std::vector<ObjectPtr> kids = kids_;
    // The copied list also owns the children until all of them are marked.
    for (auto& k : kids) k->markRemoved();
}

void Group::drawChildren(const DrawContext& ctx) const {
    // No check for removed children is needed, as draw returns at once for them.
    for (const auto& k : kids_) k->draw(ctx);
}

// Adds the group's own box, then its live children, each with its transform applied before the
// group's. Hidden children count too, as only removal is tested.
void Group::collectBounds(const Affine& toContent, Bounds& out) const {
    DisplayObject::collectBounds(toContent, out);
    for (const auto& k : kids_)
        if (!k->removed_) k->collectBounds(toContent * k->localTransform(), out);
}

} // namespace engine
