#pragma once
#include <cstdint>
#include <functional>

#include "engine/anim/schedule.h"
#include "engine/core/clock.h"
#include "engine/display/display_object.h"

namespace engine {

struct TimerEvent {
    std::uint64_t id = 0;
    int count = 0;     // 1 on the first firing
    double time = 0;   // clock ms
};

using TimerId = std::uint64_t;

// Engine timers on the clock (`timer`). Due timers run in the order they were started, each at most
// once per step. A timer bound to an object ends silently once the object is removed.
class Timers {
public:
    using Fn = std::function<void(const TimerEvent&)>;
    explicit Timers(const Clock& clock) : clock_(clock) {}
    // iterations: 1 once, n times, 0 (or less) forever.
    TimerId performWithDelay(double delayMs, Fn fn, int iterations = 1, Ref<DisplayObject> owner = {});
    // Unknown, finished or already cancelled ids do nothing; returns whether one was cancelled.
    bool cancel(TimerId id);
    void cancelAll();
    bool pause(TimerId id);
    bool resume(TimerId id);
    bool isActive(TimerId id) const;
    // Runs what is due at the clock's time. Safe to start or cancel timers from inside a callback;
    // ones started there are first due on a later step.
    void step();
    std::size_t size() const;

private:
    struct T : ScheduledEntry {
        double delay = 0;
        double due = 0;
        int iterations = 1;
        int count = 0;
        Fn fn;
        double remaining = 0;  // while paused
    };
    const Clock& clock_;
    Schedule<T> list_;
};

} // namespace engine
