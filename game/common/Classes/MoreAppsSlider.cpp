/*
 * Pages through contents laid side by side on a strip, by shifting the strip one slide width at a
 * time. Dots, arrows, released drags and outside callers all end in jumpToSlide, which moves the
 * strip, sets current_, updates dots and arrows, and then sends "onSlideJump". Slides count from 1
 * while the vectors behind them count from 0. The strip's listener hangs on scope_ and those of
 * the dots and arrows on controlsScope_, so clean can end the latter alone.
 */
#include "game/common/Classes/MoreAppsSlider.h"

#include <algorithm>
#include <cstdlib>

#include "engine/anim/scoped.h"
#include "engine/display/touch.h"
#include "game/common/comp_sound-control.h"
#include "game/screen.h"

namespace game::MoreAppsSlider {

namespace {
constexpr const char* kTag = "SliderTransition";
constexpr const char* kDir = "common/Images/V2/MoreApps/";
constexpr double kDotW = 26, kDotH = 30, kArrowW = 56.7, kArrowH = 64.125, kReposScale = 1.25;

// A transparent rectangle that counts for hit tests.
void backing(engine::Display& d, engine::Group* parent, double w, double h) {
    // Given by its centre, so it covers the area from the parent's origin to w, h.
    auto r = d.newRect(parent, w / 2, h / 2, w, h);
    r->setAlpha(0);
    r->setHitTestable(true);
}
} // namespace

// The limits themselves still settle. With a sensitivity of 40, a drag of -41 goes on to the next
// slide, 41 goes back, and 40 either way returns to the current one.
Release releaseOf(double d, double sensitivity) {
    if (d < -sensitivity) return Release::Next;
    if (d > sensitivity) return Release::Prev;
    return Release::Settle;
}

// Stops at both ends instead of wrapping round: from 3 of 3, +1 stays 3. The early return is
// needed because std::clamp is undefined when its upper bound is below its lower.
int stepped(int current, int count, int delta) {
    if (count < 1) return 1;
    return std::clamp(current + delta, 1, count);
}

// Half a slide time per slide of distance, capped at one whole. With 500 ms, a neighbour takes 250
// and anything further 500; the current slide's own dot gives 0, which jumpToSlide treats as an
// immediate move.
double dotJumpTime(int current, int dot, double slideTime) {
    return std::min(std::abs(current - dot) * slideTime * 0.5, slideTime);
}

Arrows arrowsFor(int index, int count) {
    Arrows a;
    if (index == 1)
        a.prev = false;
    else if (index == count)
        a.next = false;
    return a;
}

Slider::Slider(engine::Display& display, engine::Transitions& tweens, SoundControls& sound, Config config)
    : display_(display), tweens_(tweens), sound_(sound), config_(std::move(config)) {}

std::shared_ptr<Slider> Slider::construct(engine::Display& display, engine::Transitions& tweens, const Screen& screen,
                                          SoundControls& sound, Config config) {
    std::shared_ptr<Slider> s(new Slider(display, tweens, sound, std::move(config)));
    s->build(screen);
    return s;
}

Slider::~Slider() {
    scope_.end();
    controlsScope_.end();
    if (group_) group_->removeSelf();
}

void Slider::build(const Screen& screen) {
    sw_ = config_.w.value_or(screen.W);
    sh_ = config_.h.value_or(screen.H);
    group_ = display_.newGroup();
    group_->addRemoveHook(scope_.guard([this](engine::DisplayObject&) {
        controlsScope_.end();
        scope_.end();
    }));
    backing(display_, group_.get(), sw_, sh_);

    strip_ = display_.newGroup(group_.get());
    strip_->setY(config_.slideTopPadding);
    strip_->listen(scope_, "touch", [this](const engine::Event& e) {
        if (const auto* t = e.as<engine::TouchEvent>()) onStrip(*t);
        return false;  // the slides' buttons see the same touch
    });
    for (std::size_t i = 0; i < config_.images.size(); ++i) {
        auto slide = display_.newGroup(strip_.get());
        slide->setX(sw_ * static_cast<double>(i));
        // Fills the slide's whole area, so a drag can also begin beside the content.
        backing(display_, slide.get(), sw_, sh_);
        Rest r;
        if (const auto& content = config_.images[i]) {
            slide->insert(content);
            // Centred by its size from its own origin.
            r = {(sw_ - content->width() * content->xScale()) / 2, (sh_ - content->height() * content->yScale()) / 2,
                 content->xScale()};
            content->setPosition(r.x, r.y);
        }
        // Stored for an empty slide as well, to keep rest_, slides_ and config_.images on the same
        // indexes.
        rest_.push_back(r);
        slides_.push_back(slide);
    }
    contentTweens_.resize(slides_.size());

    controls_ = display_.newGroup(group_.get());
    for (int i = 1; i <= count(); ++i) {
        Dot d;
        d.group = display_.newGroup(controls_.get());
        // The picture held in current is the one shown for the open slide, and dotActive reads its
        // visibility; other is shown for the remaining slides.
        d.current = display_.newImageRect(d.group.get(), std::string(kDir) + "pg-inactive.png", kDotW, kDotH);
        d.other = display_.newImageRect(d.group.get(), std::string(kDir) + "pg-active.png", kDotW, kDotH);
        for (auto* p : {d.current.get(), d.other.get()}) p->setAnchor(0, 0);
        d.current->setVisible(false);
        d.group->setX((kDotW + config_.pagination_padding) * (i - 1));
        d.group->setName("slider-dot-" + std::to_string(i));
        // Captures the number and looks the dot up when touched, since dots_ is still growing and
        // d is about to be moved.
        d.group->listen(controlsScope_, "touch", [this, i](const engine::Event& e) {
            const auto* t = e.as<engine::TouchEvent>();
            if (!t) return true;
            Dot& dot = dots_[static_cast<std::size_t>(i - 1)];
            if (t->phase == engine::TouchPhase::Began) dot.marked = true;
            if (t->phase == engine::TouchPhase::Ended && dot.marked) {
                jumpToSlide(i, dotJumpTime(current_, i, config_.slideTime));
                sound_.play_effect("swipe");
            }
            return true;
        });
        dots_.push_back(std::move(d));
    }
    prev_ = arrow("btn-prev.png", prevMarked_, -1);
    next_ = arrow("btn-next.png", nextMarked_, +1);
    prev_->setName("slider-prev");
    next_->setName("slider-next");

    // Laid out while the slider stands detached at the origin, so content coordinates are its own.
    const double n = static_cast<double>(dots_.size());
    // Padding lies between dots, not after the last: three dots with a padding of 10 take 3 * 26 +
    // 2 * 10 = 98.
    const double dotRowW = n > 0 ? n * kDotW + (n - 1) * config_.pagination_padding : 0;
    controls_->setX((sw_ - dotRowW) / 2);
    // Measured from the first content alone; a taller slide further on does not push the controls
    // down.
    controls_->setY(getMaxHeight() + config_.pagination_top_padding);
    const double arrowY = (kArrowH - kDotH) / 2 - 17;
    prev_->setPosition(0, arrowY);
    next_->setVisible(false);  // measured with the dots and the prev arrow only
    const double controlsW = controls_->width();
    next_->setVisible(true);
    next_->setPosition(controlsW + kArrowW, arrowY);
    if (config_.nextAndPrevRepos) {
        // The arrows are children of controls_, so its position is taken off to place them in the
        // slider's coordinates. The next arrow also moves left by its enlarged width, 1.25 * 56.7
        // = 70.875, which puts its right edge at nextX.
        next_->setPosition(config_.nextX - kReposScale * kArrowW - controls_->x(), config_.nextY - controls_->y());
        prev_->setPosition(config_.prevX - controls_->x(), config_.prevY - controls_->y());
        next_->setScale(kReposScale, kReposScale);
        prev_->setScale(kReposScale, kReposScale);
    }
    if (screen.IsiPhone()) {
        // On an iPhone both arrows move 100 inwards from wherever the steps above put them.
        prev_->setX(prev_->x() + 100);
        next_->setX(next_->x() - 100);
    }
    if (count() == 0) {
        controls_->setVisible(false);  // nothing to page through
        return;
    }
    jumpToSlide(1);
}

// mark must outlive this call, as the listener keeps a reference to it; build passes the members
// prevMarked_ and nextMarked_.
std::shared_ptr<engine::Picture> Slider::arrow(const char* file, bool& mark, int delta) {
    auto a = display_.newImageRect(controls_.get(), std::string(kDir) + file, kArrowW, kArrowH);
    a->setAnchor(0, 0.5);
    a->listen(controlsScope_, "touch", [this, &mark, delta](const engine::Event& e) {
        const auto* t = e.as<engine::TouchEvent>();
        if (!t) return false;
        if (t->phase == engine::TouchPhase::Began) {
            mark = true;
            return false;  // the strip sees the beginning too
        }
        if (t->phase == engine::TouchPhase::Ended && mark) {
            mark = false;
            step(delta);
            return true;
        }
        return false;
    });
    return a;
}

bool Slider::dotActive(int i) const {
    if (i < 1 || i > static_cast<int>(dots_.size())) return false;
    return dots_[static_cast<std::size_t>(i - 1)].current->isVisible();
}

// An index out of range goes to the nearest slide, and a missing time means slideTime. With no
// slides it does nothing and sends no event.
void Slider::jumpToSlide(int index, std::optional<double> time) {
    if (count() == 0) return;
    index = std::clamp(index, 1, count());
    const double ms = time.value_or(config_.slideTime);
    // An earlier move is stopped first, so two tweens never pull at the strip's x together.
    stripTween_.reset();
    tweens_.cancelTarget(strip_.get());
    if (ms <= 0) {
        strip_->setX(stripX(index, sw_));  // at once, not a frame later
    } else {
        engine::TweenParams p;
        p.props = {{engine::Prop::X, stripX(index, sw_)}};
        p.time = ms;
        p.easing = "outExpo";
        p.tag = kTag;
        stripTween_ = engine::held(tweens_, tweens_.to(strip_->ref(), std::move(p)));
    }
    // Set at once rather than when the strip arrives, so a step taken during the movement counts
    // from the new slide.
    current_ = index;
    for (int i = 1; i <= count(); ++i) {
        Dot& d = dots_[static_cast<std::size_t>(i - 1)];
        d.current->setVisible(i == index);
        d.other->setVisible(i != index);
    }
    const Arrows a = arrowsFor(index, count());
    prev_->setVisible(a.prev);
    next_->setVisible(a.next);
    if (config_.showNext) {
        if (index < count()) {
            // index counts from 1, so used as a vector index it already means the following slide;
            // index - 2 below is the one before.
            const Rest& r = rest_[static_cast<std::size_t>(index)];
            const double h = config_.images[static_cast<std::size_t>(index)]->height();
            // Draws the following content 0.35 of a slide width towards the open one, lower and at
            // scale 0.8, so that it peeks in.
            tweenContent(index + 1, r.x - 0.35 * sw_, r.y + 0.35 * h, 0.8, ms / 2, "outCirc");
        }
        if (index > 1) {
            const Rest& r = rest_[static_cast<std::size_t>(index - 2)];
            const double h = config_.images[static_cast<std::size_t>(index - 2)]->height();
            tweenContent(index - 1, r.x + 0.6 * sw_, r.y + 0.35 * h, 0.8, ms / 2, "outCirc");
        }
        const Rest& r = rest_[static_cast<std::size_t>(index - 1)];
        // The open slide's content returns to its resting place and scale, undoing what it was
        // given as a neighbour.
        tweenContent(index, r.x, r.y, r.scale, ms, "outExpo");
    }
    // Sent last, when current_, dots and arrows already match the new slide. It is also sent when
    // the strip merely settles back on the same one.
    group_->dispatchEvent(engine::Event{"onSlideJump", SlideJump{index}});
}

// Takes a slide number from 1 and replaces a tween still running on that content; an empty slide
// is passed over.
void Slider::tweenContent(int i, double x, double y, double scale, double time, const char* easing) {
    const auto& c = config_.images[static_cast<std::size_t>(i - 1)];
    if (!c) return;
    auto& held = contentTweens_[static_cast<std::size_t>(i - 1)];
    held.reset();
    tweens_.cancelTarget(c.get());
    engine::TweenParams p;
    p.props = {{engine::Prop::X, x}, {engine::Prop::Y, y}, {engine::Prop::XScale, scale}, {engine::Prop::YScale, scale}};
    p.time = time;
    p.easing = easing;
    p.tag = kTag;
    held = engine::held(tweens_, tweens_.to(c->ref(), std::move(p)));
}

void Slider::step(int delta) {
    // At either end this jumps to the slide already open, which draws a dragged strip back into
    // place.
    jumpToSlide(stepped(current_, count(), delta), config_.slideTime);
    sound_.play_effect("swipe");
}

void Slider::onStrip(const engine::TouchEvent& t) {
    using P = engine::TouchPhase;
    if (t.phase == P::Began) {
        dragging_ = true;
        startX_ = lastX_ = t.x;
        // Stops a running move so that the strip stays under the finger.
        stripTween_.reset();
        tweens_.cancelTarget(strip_.get());
        return;
    }
    // Ignores a touch whose beginning the strip did not see.
    if (!dragging_) return;
    if (t.phase == P::Moved) {
        // Moves by the change since the last event; startX_ stays put, for release is judged by
        // the whole distance.
        strip_->setX(strip_->x() + (t.x - lastX_));
        lastX_ = t.x;
        return;
    }
    if (t.phase != P::Ended && t.phase != P::Cancelled) return;
    dragging_ = false;
    // With a sensitivity of 40, a touch from x 300 released at 250 gives -50 and so the next
    // slide.
    switch (releaseOf(t.x - startX_, config_.sensitivity)) {
    case Release::Next:
        step(+1);
        sound_.play_effect("swipe");
        break;
    case Release::Prev:
        step(-1);
        sound_.play_effect("swipe");
        break;
    case Release::Settle:
        jumpToSlide(current_);
        break;
    }
    if (t.phase == P::Cancelled) jumpToSlide(current_);
}

// jumpToSlide keeps switching the arrows' visibility, but neither the hidden group nor their alpha
// of 0 is touched by it.
void Slider::hideControls() {
    controls_->setVisible(false);
    prev_->setAlpha(0);
    next_->setAlpha(0);
}

// The first content's upper edge in content coordinates, or 0 without one.
double Slider::getMinHeight() const {
    if (config_.images.empty() || !config_.images[0]) return 0;
    return config_.images[0]->contentBounds().yMin;
}

double Slider::getMaxHeight() const {
    if (config_.images.empty() || !config_.images[0]) return 0;
    return config_.images[0]->contentBounds().yMax;
}

// Dots and arrows stop answering, while the strip can still be dragged.
void Slider::clean() { controlsScope_.end(); }

} // namespace game::MoreAppsSlider
