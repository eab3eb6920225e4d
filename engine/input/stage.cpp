/*
 * Runs the frame of a display tree and turns the input of one finger into events on its objects. A
 * step updates the tree, then timers, tweens, frame listeners and safe-point work, and sweeps out
 * removed objects last. A touch passes from pixels to content units, then through a hit test to
 * deliver(), which offers it to the focused object or to the hit objects front to back, and to the
 * screen-wide listeners when nobody consumed it. The focus and the list of objects hit at the
 * start live from began to ended or cancelled, and the tap check at the end relies on that list.
 */
#include "engine/input/stage.h"

#include <algorithm>
#include <cmath>

#include "engine/display/containers.h"

namespace engine {

Stage::Stage(Clock& clock, Viewport viewport, Console* console)
    : clock_(clock), viewport_(viewport), console_(console), root_(std::make_shared<Group>()),
      sceneLayer_(std::make_shared<Group>()), overlayLayer_(std::make_shared<Group>()), timers_(clock),
      transitions_(clock, console) {
    root_->setName("stage");
    sceneLayer_->setName("scenes");
    overlayLayer_->setName("overlay");
    root_->insert(sceneLayer_);
    // Inserted after the scene layer: hit testing walks children from last to first, so the
    // overlay gets a touch before any scene.
    root_->insert(overlayLayer_);
}

Stage::~Stage() = default;

// An empty function is not stored and gets id 0, which no entry can have since ids start at 1.
std::uint64_t Stage::addSafePoint(std::function<void()> fn) {
    if (!fn) return 0;
    safePoints_.emplace_back(nextSafePoint_, std::move(fn));
    return nextSafePoint_++;
}

void Stage::removeSafePoint(std::uint64_t id) {
    std::erase_if(safePoints_, [id](const auto& p) { return p.first == id; });
}

void Stage::updateTree(DisplayObject& o, double now) {
    // Checked again here because a sibling updated earlier in the same frame may have removed this
    // object after it was collected.
    if (o.isRemoved()) return;
    o.update(now);
    if (auto* g = dynamic_cast<Group*>(&o)) {
        // This level's range starts where the parent's ends. With two children under the root the
        // range is 0 to 2; the first child's own children go in from 2 on and are cut off again
        // before the second child is updated.
        const std::size_t from = walk_.size();
        for (const auto& k : g->rawChildren())
            if (!k->isRemoved()) walk_.push_back(k.get());
        const std::size_t to = walk_.size();
        // Walked by index, since the nested calls append to the same vector and may reallocate it,
        // which would break iterators.
        for (std::size_t i = from; i < to; ++i) updateTree(*walk_[i], now);
        walk_.resize(from);
    } else if (auto* s = dynamic_cast<Snapshot*>(&o)) {
        updateTree(*s->group(), now);
    }
}

void Stage::step() {
    // Read once, so the update hooks and the enterFrame listeners see the same time within a
    // frame.
    double now = clock_.now();
    updateTree(*root_, now);
    timers_.step();
    transitions_.step();
    runtime_.dispatchToAll(Event{"enterFrame", FrameEvent{now, clock_.frame()}});
    // A copy, because the work may add or remove safe points while the loop runs. One added now
    // first runs in the next step.
    auto points = safePoints_;
    for (auto& [id, fn] : points)
        // One taken off by an earlier one in this step is skipped.
        if (std::any_of(safePoints_.begin(), safePoints_.end(), [id = id](const auto& p) { return p.first == id; })) fn();
    root_->sweep();
}

void Stage::draw(Canvas& canvas) const {
    DrawContext ctx{canvas, viewport_.contentToPixels(), 1.0f, viewport_.scale()};
    root_->draw(ctx);
}

namespace {
// Front-to-back walk: children top first, then the group that holds them.
bool collectHits(const ObjectPtr& o, const Affine& parentToContent, Vec2 p, std::vector<ObjectPtr>& out) {
    if (o->isRemoved() || !o->isVisible()) return false;
    Affine m = parentToContent * o->localTransform();
    // The point is brought into the object's own coordinates, where its mask, bounds and shape are
    // tested.
    Vec2 local = m.inverse().apply(p);
    if (!o->maskAllows(local)) return false;
    bool hit = false;
    if (auto* g = dynamic_cast<Group*>(o.get())) {
        // Nothing outside a clipping container can be touched.
        if (auto* c = dynamic_cast<Container*>(g); c && !c->localBounds().contains(local)) return false;
        // Hit-testing runs no callbacks, so the children are walked where they are.
        const auto& kids = g->rawChildren();
        // No early stop: every child under the point is collected, so a touch that the top one
        // does not consume can go on to those behind it.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) hit |= collectHits(*it, m, p, out);
        // A group is listed after its children, and a hit child is enough to list it even if the
        // group itself is transparent or missed.
        bool self = (o->alpha() > 0 || o->isHitTestable()) && o->hitLocal(local);
        if (hit || self) out.push_back(o);
        return hit || self;
    }
    // An object with alpha 0 is hit only when it is marked hit-testable.
    if ((o->alpha() > 0 || o->isHitTestable()) && o->hitLocal(local)) {
        out.push_back(o);
        return true;
    }
    return false;
}
} // namespace

std::vector<ObjectPtr> Stage::hitTest(Vec2 content) const {
    std::vector<ObjectPtr> out;
    // What lies beyond the content area is not drawn (the letterbox bars), so it cannot be touched.
    if (!viewport_.inContent(content)) return out;
    collectHits(root_, Affine{}, content, out);
    // The stage and its layers are not targets of their own.
    std::erase_if(out, [&](const ObjectPtr& o) { return o == root_ || o == sceneLayer_ || o == overlayLayer_; });
    return out;
}

void Stage::setInputBlocked(bool blocked) { blocked_ = blocked; }

void Stage::setFocus(const ObjectPtr& obj, int touchId) {
    if (!obj || obj->isRemoved()) {
        // A null or already removed object releases the focus, so later phases are hit-tested
        // again.
        focus_.reset();
        hasFocus_ = false;
        return;
    }
    // Held weakly, so focus does not keep the object alive. The separate flag lets deliver() tell
    // an object that has gone from no focus at all.
    focus_ = Ref<DisplayObject>(obj);
    hasFocus_ = true;
}

void Stage::takeOver(const ObjectPtr& obj, const TouchEvent& current) {
    auto previous = focus_.lock();
    // The new owner is set before the old one hears "cancelled", so that listener already runs
    // with the focus moved. If the same object takes over again, no "cancelled" is sent.
    setFocus(obj, current.id);
    beganOn_.clear();  // a handed-over touch is no tap
    if (previous && previous != obj) {
        TouchEvent ev = current;
        ev.phase = TouchPhase::Cancelled;
        ev.target = Ref<DisplayObject>(previous);
        ev.router = this;
        previous->dispatchEvent(Event{"touch", ev});
    }
}

void Stage::touchPixels(TouchPhase phase, double px, double py, int finger) {
    Vec2 c = viewport_.toContent({px, py});
    touch(phase, c.x, c.y, finger);
}

void Stage::touch(TouchPhase phase, double x, double y, int finger) {
    if (phase == TouchPhase::Began) {
        if (down_) return;  // one finger at a time
        down_ = true;
        finger_ = finger;
        xStart_ = x;
        yStart_ = y;
        focus_.reset();
        hasFocus_ = false;
        beganOn_.clear();
    } else if (!down_ || finger != finger_) {
        return;
    }
    bool last = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    // Blocking skips only the delivery; the finger is still followed, so its lift frees the slot
    // for the next one. A touch that began while blocked recorded no hit objects, so no object
    // gets a tap from it.
    if (!blocked_) deliver(phase, x, y);
    // Cleared after delivery, because deliver() still needs the focus and the began list for the
    // final phase.
    if (last) {
        down_ = false;
        finger_ = -1;
        focus_.reset();
        hasFocus_ = false;
        beganOn_.clear();
    }
}

void Stage::deliver(TouchPhase phase, double x, double y) {
    double now = clock_.now();
    TouchEvent ev{phase, x, y, xStart_, yStart_, finger_, now, {}, this};
    std::vector<ObjectPtr> hits;
    // A focused touch needs no hit test while it moves or is cancelled. Ended needs one even then,
    // as the tap check compares what lies under the finger now with what did at the start.
    bool needHits = phase == TouchPhase::Began || phase == TouchPhase::Ended || !hasFocus_;
    if (needHits) hits = hitTest({x, y});
    if (phase == TouchPhase::Began)
        for (const auto& h : hits) beganOn_.push_back(Ref<DisplayObject>(h));

    bool consumed = false;
    ObjectPtr focused = hasFocus_ ? focus_.lock() : nullptr;
    if (hasFocus_ && !focused) {
        hasFocus_ = false;  // the focused object went: the touch is everyone's again
        if (hits.empty()) hits = hitTest({x, y});
    }
    if (focused) {
        ev.target = Ref<DisplayObject>(focused);
        focused->dispatchEvent(Event{"touch", ev});
        consumed = true;
    } else {
        for (const auto& h : hits) {
            // An earlier listener in this loop may have removed the object; the hit list still
            // owns it, so asking is valid.
            if (h->isRemoved() || !h->hasListener("touch")) continue;
            ev.target = Ref<DisplayObject>(h);
            if (h->dispatchEvent(Event{"touch", ev})) {
                consumed = true;
                break;
            }
            // A listener that took the focus owns the touch from now on.
            if (hasFocus_) {
                consumed = true;
                break;
            }
        }
    }
    if (!consumed) {
        ev.target.reset();
        runtime_.dispatchEvent(Event{"touch", ev});
    }

    // Asked again because a listener of this very touch may have blocked input, for example by
    // starting a scene change.
    if (phase != TouchPhase::Ended || blocked_) return;
    // Straight distance from start to end, whatever the path between. A move by 6 and 8 gives
    // exactly 10 and still counts as a tap.
    if (std::hypot(x - xStart_, y - yStart_) > kTapDistance) return;
    int taps = 1;
    // Measured from the previous tap, not the first of the series: taps at 0, 250 and 500 ms on
    // one spot count 1, 2 and 3. The positions may differ by up to 20 units.
    if (now - lastTapTime_ <= kMultiTapMs && std::hypot(x - lastTapPos_.x, y - lastTapPos_.y) <= 2 * kTapDistance)
        taps = lastTapCount_ + 1;
    lastTapTime_ = now;
    lastTapPos_ = {x, y};
    lastTapCount_ = taps;
    TapEvent tap{x, y, taps, {}};
    bool tapped = false;
    for (const auto& h : hits) {
        if (h->isRemoved() || !h->hasListener("tap")) continue;
        bool wasHit = false;
        // The object must have been under the finger at both ends of the touch; sliding onto it
        // before lifting is no tap.
        for (const auto& b : beganOn_)
            if (b.lock() == h) wasHit = true;
        if (!wasHit) continue;
        tap.target = Ref<DisplayObject>(h);
        if (h->dispatchEvent(Event{"tap", tap})) {
            tapped = true;
            break;
        }
    }
    if (!tapped) {
        tap.target.reset();
        runtime_.dispatchEvent(Event{"tap", tap});
    }
}

bool Stage::key(const std::string& keyName, const std::string& phase) {
    return runtime_.dispatchToAll(Event{"key", KeyEvent{keyName, phase}});
}

} // namespace engine
