/*
 * Lays slides side by side and moves them by tweens or directly under the finger. A drag shifts
 * the current slide and its neighbours, and its release is turned into next(), prev() or settle();
 * the arrows call the first two directly. All of them work from current_, which counts from 1, and
 * from the three x positions computed once in build(). A change of slide updates current_ first,
 * then the dots and arrows, and reports last.
 */
#include "game/common/comp_slideView_info.h"

#include <cmath>

#include "engine/anim/scoped.h"
#include "engine/display/touch.h"
#include "game/common/comp_sound-control.h"
#include "game/screen.h"

namespace game::comp_slideView_info {

namespace {
constexpr double kPad = 20;
constexpr double kSwipe = 40;
constexpr double kArrowTap = 15;
constexpr double kSlideMs = 400;
constexpr const char* kDir = "common/Images/parents/";
} // namespace

// These are left edges, as a slide's origin is its top-left corner. For W = 1000 and w = 800 they
// are 100, -920 and 1120: both parked places lie 1020 from the centred one, so a parked slide is
// wholly off screen.
Places placesFor(double W, double w) {
    return {W / 2 - w / 2, -(W / 2 + kPad + w / 2), 1.5 * W + kPad - w / 2};
}

// d is the finger's whole travel, negative to the left. On slide 1 of 3, -41 gives Next but -40
// settles, the limit itself not counting; +60 settles too, as nothing comes before slide 1.
Release releaseOf(double d, int index, int count) {
    if (d < -kSwipe && index < count) return Release::Next;
    if (d > kSwipe && index > 1) return Release::Prev;
    return Release::Settle;
}

std::shared_ptr<SlideView> SlideView::construct(engine::Display& display, engine::Transitions& tweens,
                                               const Screen& screen, SoundControls& sound,
                                               std::vector<engine::ObjectPtr> slides, Options options,
                                               std::optional<std::string> background, double top, double bottom) {
    std::shared_ptr<SlideView> v(new SlideView(tweens, sound, std::move(slides), options));
    v->build(display, screen, background, top, bottom);
    return v;
}

SlideView::~SlideView() {
    scope_.end();
    if (view_) view_->removeSelf();
}

void SlideView::build(engine::Display& d, const Screen& screen, const std::optional<std::string>& background,
                      double top, double bottom) {
    const double W = screen.W, H = screen.H;
    view_ = d.newGroup();
    // Someone else may remove the view while this object lives on; the hook then ends the
    // listeners. The guard ties the hook to the scope, since it captures a bare this.
    view_->addRemoveHook(scope_.guard([this](engine::DisplayObject&) { scope_.end(); }));
    if (background) {
        auto p = d.newImage(view_.get(), *background);
        p->setAnchor(0, 0);
        dragArea_ = p;
    } else {
        auto r = d.newRect(view_.get(), 0, 0, W, H - top - bottom);
        r->setAnchor(0, 0);
        r->setFillColor(0, 0, 0, 0.01f);
        dragArea_ = r;
    }
    dragArea_->listen(scope_, "touch", [this](const engine::Event& e) {
        if (const auto* t = e.as<engine::TouchEvent>()) onDrag(*t);
        return true;
    });

    // The first slide's width stands for all. With no slides, or an empty first entry, the
    // screen's width is used, which puts the centred place at 0.
    const double w = slides_.empty() || !slides_[0] ? W : slides_[0]->width();
    places_ = placesFor(W, w);
    for (std::size_t i = 0; i < slides_.size(); ++i) {
        // An empty entry becomes an empty group, so later code can use every slide without a null
        // check and the numbering keeps its gaps.
        if (!slides_[i]) slides_[i] = d.newGroup();
        view_->insert(slides_[i]);
        slides_[i]->setPosition(i == 0 ? places_.centred : places_.parkedRight, 0);
    }

    // The arrows stand by the dots' places whether the dots show or not.
    bar_ = d.newGroup();
    if (options_.shownav) {
        prev_ = d.newImageRect(bar_.get(), std::string(kDir) + "prev.png", 57.75, 57.75);
        prev_->setVisible(false);
        prev_->setName("slideview-prev");
        arrow(prev_, false);
    }
    if (options_.showpage) {
        for (int i = 1; i <= count(); ++i) {
            Dot dot;
            dot.inactive = d.newImageRect(bar_.get(), std::string(kDir) + "pg-inactive.png", 20, 20);
            // Both pictures of a dot share one place, the first at x = 64 and the rest 24 apart;
            // switching a dot only swaps their alphas.
            dot.inactive->setPosition(dotX(i), 0);
            dot.active = d.newImageRect(bar_.get(), std::string(kDir) + "pg-active.png", 20, 20);
            dot.active->setPosition(dotX(i), 0);
            dot.active->setAlpha(0);
            dots_.push_back(dot);
        }
    }
    if (options_.shownav) {
        next_ = d.newImageRect(bar_.get(), std::string(kDir) + "next.png", 57.75, 57.75);
        next_->setPosition(nextArrowX(count()), 0);
        next_->setName("slideview-next");
        arrow(next_, true);
    }
    if (options_.shownav || options_.showpage) {
        // Inserted after the drag area and the slides, so the arrows lie above them and get their
        // touches first.
        view_->insert(bar_);
        const double dragW = dragArea_->width(), dragH = dragArea_->height();
        // The bar's width is known only now that its parts are in.
        bar_->setPosition((dragW - bar_->width()) / 2, dragH / 2 + 330);
        if (!dots_.empty()) {
            dots_[0].active->setAlpha(1);
            dots_[0].inactive->setAlpha(0);
        }
    }
    view_->setPosition(0, top + screen.OY);
}

bool SlideView::dotActive(int i) const {
    if (i < 1 || i > static_cast<int>(dots_.size())) return false;
    return dots_[static_cast<std::size_t>(i - 1)].active->alpha() > 0;
}

// Only the tween of the latest call stays in lastTween_, so the order of calls decides what a drag
// can stop: after next() or prev() it is the incoming slide's.
void SlideView::slideTo(int i, double x) {
    engine::TweenParams p;
    p.props = {{engine::Prop::X, x}};
    p.time = kSlideMs;
    p.easing = "outExpo";
    // A new hold lets the one before run on: a drag stops only the slide tween started last.
    lastTween_.release();
    lastTween_ = engine::held(tweens_, tweens_.to(slide(i)->ref(), std::move(p)));
}

// Numbers outside 1 to count() are ignored, so next() and prev() can park both neighbours without
// testing for the ends.
void SlideView::park(int i, double x) {
    if (i >= 1 && i <= count()) slide(i)->setX(x);
}

// Going from slide 2 to 3 of 4, slide 2 leaves to the left, 3 comes to the centre, and 4 is put at
// the right, ready for the next step. On the last slide nothing happens and nothing is reported.
void SlideView::next() {
    if (current_ >= count()) return;
    slideTo(current_, places_.parkedLeft);
    slideTo(current_ + 1, places_.centred);
    ++current_;
    park(current_ + 1, places_.parkedRight);
    park(current_ - 1, places_.parkedLeft);
    setSlideNumber();
}

void SlideView::prev() {
    if (current_ <= 1) return;
    slideTo(current_, places_.parkedRight);
    slideTo(current_ - 1, places_.centred);
    --current_;
    park(current_ + 1, places_.parkedRight);
    park(current_ - 1, places_.parkedLeft);
    setSlideNumber();
}

// A drag moves up to three slides, so all of them are sent back. current_ stays as it is, hence no
// "onSlide".
void SlideView::settle() {
    if (count() == 0) return;
    slideTo(current_, places_.centred);
    if (current_ > 1) slideTo(current_ - 1, places_.parkedLeft);
    if (current_ < count()) slideTo(current_ + 1, places_.parkedRight);
}

void SlideView::setSlideNumber() {
    for (int i = 1; i <= static_cast<int>(dots_.size()); ++i) {
        const bool on = i == current_;
        dots_[static_cast<std::size_t>(i - 1)].active->setAlpha(on ? 1 : 0);
        dots_[static_cast<std::size_t>(i - 1)].inactive->setAlpha(on ? 0 : 1);
    }
    if (next_) next_->setVisible(current_ < count());
    if (prev_) prev_->setVisible(current_ > 1);
    // Sent last, so a listener finds current_, the dots and the arrows already up to date.
    view_->dispatchEvent(engine::Event{"onSlide", SlideChange{current_}});
}

bool SlideView::onDrag(const engine::TouchEvent& t) {
    using P = engine::TouchPhase;
    if (t.phase == P::Began) {
        dragging_ = true;
        startX_ = lastX_ = t.x;
        return true;
    }
    // Ignores moves and releases of a touch that did not begin on the drag area.
    if (!dragging_) return true;
    if (t.phase == P::Moved) {
        lastTween_.reset();
        // Steps are measured from the last event, the release from the start. A touch from 500 by
        // way of 480 to 450 shifts the slides by -20 and -30, and its release at 450 counts as
        // -50, a swipe to the next slide.
        const double dx = t.x - lastX_;
        lastX_ = t.x;
        for (int i = current_ - 1; i <= current_ + 1; ++i)
            if (i >= 1 && i <= count()) slide(i)->setX(slide(i)->x() + dx);
        return true;
    }
    if (t.phase != P::Ended && t.phase != P::Cancelled) return true;
    switch (releaseOf(t.x - startX_, current_, count())) {
    case Release::Next:
        next();
        sound_.play_effect("swipe");
        break;
    case Release::Prev:
        prev();
        sound_.play_effect("swipe");
        break;
    case Release::Settle:
        settle();
        break;
    }
    if (t.phase == P::Cancelled) settle();
    dragging_ = false;
    return true;
}

// Makes a picture a button that acts on release, if the finger ends less than 15 from where it
// began: from 100, 114 is a tap and 115 is not. The start is kept in shared storage because it
// must last from one event to the next. Every touch is taken, so the drag area below does not see
// it.
void SlideView::arrow(const std::shared_ptr<engine::Picture>& a, bool forward) {
    // The x where this arrow saw the touch begin; none for a touch that began elsewhere.
    auto began = std::make_shared<std::optional<double>>();
    a->listen(scope_, "touch", [this, a = a.get(), began, forward](const engine::Event& e) {
        const auto* t = e.as<engine::TouchEvent>();
        if (!t) return true;
        using P = engine::TouchPhase;
        if (t->phase == P::Began) {
            *began = t->x;
            a->setFillColor(0.5f, 1, 1);
        } else if (t->phase == P::Moved) {
            a->setFillColor(1, 1, 1);
        } else {
            a->setFillColor(1, 1, 1);
            const bool tap = *began && std::abs(t->x - **began) < kArrowTap;
            began->reset();
            if (tap) {
                sound_.play_effect("swipe");
                forward ? next() : prev();
            }
        }
        return true;
    });
}

} // namespace game::comp_slideView_info
