#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/anim/schedule.h"
#include "engine/core/clock.h"
#include "engine/display/display_object.h"

namespace engine {

class Console;

using TweenId = std::uint64_t;

struct TweenParams {
    std::vector<std::pair<Prop, double>> props;  // none: a wait
    double time = 500;
    double delay = 0;
    std::string easing = "linear";  // resolved once, when the tween is made
    EaseFn ease = nullptr;          // wins over `easing` when set
    std::string tag;
    std::function<void()> onStart;     // after the delay
    std::function<void()> onComplete;
    std::function<void()> onCancel;
    std::function<void()> onPause;
    std::function<void()> onResume;
};

// Engine tweens (`transition`). Tweens due in a frame step in the order they were started; a
// tween whose target is removed ends silently. The game's own tween engine is separate: cancelling
// here never touches it, nor scene changes.
class Transitions {
public:
    Transitions(const Clock& clock, Console* console = nullptr) : clock_(clock), console_(console) {}

    // Tweens target's props from their values at the first step after the delay to the given ones.
    TweenId to(Ref<DisplayObject> target, TweenParams params);
    // Sets the props now and tweens back to the values they had.
    TweenId from(Ref<DisplayObject> target, TweenParams params);
    // A wait that belongs to no object.
    TweenId wait(TweenParams params) { return to({}, std::move(params)); }

    // Each returns how many tweens it touched; onCancel runs for each cancelled one.
    int cancel(TweenId id);
    int cancelTag(const std::string& tag);
    int cancelTarget(const DisplayObject* target);
    int cancelAll();
    int pause(TweenId id);
    int pauseTag(const std::string& tag);
    int pauseAll();
    int resume(TweenId id);
    int resumeTag(const std::string& tag);
    int resumeAll();
    bool isActive(TweenId id) const;
    std::size_t size() const;

    // Advances every tween to the clock's time.
    void step();

private:
    struct Tw : ScheduledEntry {  // the owner is the tween's target
        std::vector<std::pair<Prop, double>> to;
        std::vector<double> from;
        double start = 0;  // clock ms when made
        double delay = 0, time = 0;
        EaseFn ease = nullptr;
        std::string tag;
        TweenParams cb;
        bool started = false;
        double pausedAt = 0;
    };
    TweenId add(Ref<DisplayObject> target, TweenParams p);
    template <class Pred>
    int cancelIf(Pred pred);
    template <class Pred>
    int pauseIf(Pred pred, bool pause);

    const Clock& clock_;
    Console* console_;
    Schedule<Tw> list_;
};

} // namespace engine
