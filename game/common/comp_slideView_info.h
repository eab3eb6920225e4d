#pragma once
// A horizontal pager of equal-width slides: the current one centred, its neighbours parked one
// screen plus 20 away; moved by drag, swipe and two arrows, with a row of page dots.
// Reports "onSlide" {index} after every change of slide.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scope.h"
#include "engine/display/display.h"

namespace engine { class Transitions; }

namespace game {

struct Screen;
class SoundControls;

namespace comp_slideView_info {

struct Places {
    double centred = 0, parkedLeft = 0, parkedRight = 0;
};
Places placesFor(double W, double w);

enum class Release { Next, Prev, Settle };
Release releaseOf(double d, int index, int count);

inline double dotX(int i) { return 40 + 24.0 * i; }
inline double nextArrowX(int count) { return dotX(count) + 20 + 40; }

// Payload of "onSlide".
struct SlideChange {
    int index = 1;
};

struct Options {
    bool shownav = false;   // the arrows
    bool showpage = false;  // the page dots
};

class SlideView {
public:
    // The view, not yet inserted anywhere. slides: each with its top-left corner as its origin,
    // all of one width. background: a picture for the drag area, or none for an almost invisible
    // one of W x (H - top - bottom). Each view keeps its own state.
    static std::shared_ptr<SlideView> construct(engine::Display& display, engine::Transitions& tweens,
                                                const Screen& screen, SoundControls& sound,
                                                std::vector<engine::ObjectPtr> slides, Options options,
                                                std::optional<std::string> background = {}, double top = 0,
                                                double bottom = 0);
    ~SlideView();
    SlideView(const SlideView&) = delete;
    SlideView& operator=(const SlideView&) = delete;

    const engine::GroupPtr& view() const { return view_; }
    int current() const { return current_; }
    void next();
    void prev();
    void settle();

    // Parts, for tests.
    const engine::ObjectPtr& dragArea() const { return dragArea_; }
    const engine::GroupPtr& bar() const { return bar_; }
    const std::shared_ptr<engine::Picture>& prevArrow() const { return prev_; }
    const std::shared_ptr<engine::Picture>& nextArrow() const { return next_; }
    // Whether dot i (from 1) shows active.
    bool dotActive(int i) const;
    const Places& places() const { return places_; }

private:
    SlideView(engine::Transitions& tweens, SoundControls& sound, std::vector<engine::ObjectPtr> slides, Options options)
        : tweens_(tweens), sound_(sound), options_(options), slides_(std::move(slides)) {}
    void build(engine::Display& d, const Screen& screen, const std::optional<std::string>& background, double top,
               double bottom);
    void setSlideNumber();
    void slideTo(int i, double x);
    void park(int i, double x);
    void arrow(const std::shared_ptr<engine::Picture>& a, bool forward);
    bool onDrag(const engine::TouchEvent& t);
    int count() const { return static_cast<int>(slides_.size()); }
    const engine::ObjectPtr& slide(int i) const { return slides_[static_cast<std::size_t>(i - 1)]; }

    engine::Transitions& tweens_;
    SoundControls& sound_;
    Options options_;
    std::vector<engine::ObjectPtr> slides_;
    engine::GroupPtr view_, bar_;
    engine::ObjectPtr dragArea_;
    std::shared_ptr<engine::Picture> prev_, next_;
    struct Dot {
        std::shared_ptr<engine::Picture> inactive, active;
    };
    std::vector<Dot> dots_;
    Places places_;
    int current_ = 1;
    engine::Subscription lastTween_;  // the slide tween started last, which a drag cancels
    bool dragging_ = false;
    double startX_ = 0, lastX_ = 0;
    engine::Scope scope_;
};

} // namespace comp_slideView_info
} // namespace game
