#pragma once
// A horizontal pager of slides moved by drag, by prev and next arrows, by a row of dots and by
// jumpToSlide; every jump reports "onSlideJump" (SlideJump) with the slide's index, from 1.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/scope.h"
#include "engine/display/display.h"

namespace engine { class Transitions; }

namespace game {

struct Screen;
class SoundControls;

namespace MoreAppsSlider {

// Payload of "onSlideJump".
struct SlideJump {
    int index = 1;
};

struct Config {
    std::vector<engine::GroupPtr> images;  // one per slide, in order
    std::optional<double> w, h;            // the slide size; the screen's without
    double slideTime = 500;                // ms
    double sensitivity = 40;               // the swipe threshold
    double slideTopPadding = 0;            // the strip of slides stands this far down
    double pagination_padding = 10;        // between two dots
    double pagination_top_padding = 20;    // between the first slide's content and the dots
    // With it the arrows are moved, scaled 1.25: the next arrow's right edge and middle onto
    // (nextX, nextY), the prev arrow's left edge and middle onto (prevX, prevY).
    bool nextAndPrevRepos = false;
    double nextX = 0, nextY = 0, prevX = 0, prevY = 0;
    bool showNext = false;  // the neighbours' contents shown smaller beside the current one
};

class Slider {
public:
    // Builds the slider, not yet inserted anywhere, at slide 1: "onSlideJump" 1 is dispatched
    // before anyone can listen. An empty list of slides gives a slider without slides or controls.
    static std::shared_ptr<Slider> construct(engine::Display& display, engine::Transitions& tweens,
                                             const Screen& screen, SoundControls& sound, Config config);
    ~Slider();
    Slider(const Slider&) = delete;
    Slider& operator=(const Slider&) = delete;

    const engine::GroupPtr& group() const { return group_; }
    // Moves to slide index over time ms (the slide time without), sets dots and arrows, reports.
    void jumpToSlide(int index, std::optional<double> time = {});
    // Neither dots nor arrows show or take touches from now on.
    void hideControls();
    // The first slide's content's top and bottom edges, in content coordinates.
    double getMinHeight() const;
    double getMaxHeight() const;
    // Removes the dots' and arrows' touch listeners.
    void clean();

    int current() const { return current_; }
    int count() const { return static_cast<int>(slides_.size()); }
    // Parts, for owners and tests.
    const engine::GroupPtr& strip() const { return strip_; }
    const engine::GroupPtr& controls() const { return controls_; }
    const engine::GroupPtr& dot(int i) const { return dots_.at(static_cast<std::size_t>(i - 1)).group; }
    // Whether dot i shows the current-slide picture.
    bool dotActive(int i) const;
    const std::shared_ptr<engine::Picture>& prevArrow() const { return prev_; }
    const std::shared_ptr<engine::Picture>& nextArrow() const { return next_; }

private:
    Slider(engine::Display& display, engine::Transitions& tweens, SoundControls& sound, Config config);
    void build(const Screen& screen);
    std::shared_ptr<engine::Picture> arrow(const char* file, bool& mark, int delta);
    void step(int delta);
    void onStrip(const engine::TouchEvent& t);
    void tweenContent(int i, double x, double y, double scale, double time, const char* easing);

    engine::Display& display_;
    engine::Transitions& tweens_;
    SoundControls& sound_;
    Config config_;
    double sw_ = 0, sh_ = 0;
    engine::GroupPtr group_, strip_, controls_;
    std::vector<engine::GroupPtr> slides_;
    struct Dot {
        engine::GroupPtr group;
        std::shared_ptr<engine::Picture> current, other;
        bool marked = false;  // a touch began on it; never cleared
    };
    std::vector<Dot> dots_;
    struct Rest {
        double x = 0, y = 0, scale = 1;
    };
    std::vector<Rest> rest_;  // each content's place and scale
    std::shared_ptr<engine::Picture> prev_, next_;
    int current_ = 1;
    bool dragging_ = false, prevMarked_ = false, nextMarked_ = false;
    double startX_ = 0, lastX_ = 0;
    engine::Subscription stripTween_;
    std::vector<engine::Subscription> contentTweens_;
    engine::Scope controlsScope_;  // the dots' and arrows' listeners
    engine::Scope scope_;
};

// What a drag's release does, from its sideways travel d = x - start x.
enum class Release { Next, Prev, Settle };
Release releaseOf(double d, double sensitivity);

// current + delta kept within 1..count.
int stepped(int current, int count, int delta);

// A dot tap's jump time: half a slide time per slide away, at most one slide time.
double dotJumpTime(int current, int dot, double slideTime);

// Which arrows show on slide `index` of `count`: prev hides on the first slide, else next on the
// last, so a single slide keeps its next arrow.
struct Arrows {
    bool prev = true, next = true;
};
Arrows arrowsFor(int index, int count);

// The strip's x that shows slide `index`.
inline double stripX(int index, double slideWidth) { return -slideWidth * (index - 1); }

} // namespace MoreAppsSlider
} // namespace game
