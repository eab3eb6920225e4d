/*
 * Runs delayed and repeating callbacks against the shared clock. performWithDelay turns a delay
 * into an absolute due time, step fires what has come due and moves that time on, and pause and
 * resume trade it for the time remaining and back. Schedule holds the entries and drops the ended
 * ones.
 */
#include "engine/anim/timers.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times add up in steps of 1000/60; a timer due "now" must not slip a frame on rounding.
constexpr double kSlack = 1e-6;
} // namespace

TimerId Timers::performWithDelay(double delayMs, Fn fn, int iterations, Ref<DisplayObject> owner) {
    T t;
    t.delay = delayMs < 0 ? 0 : delayMs;
    t.due = clock_.now() + t.delay;
    t.iterations = iterations < 0 ? 0 : iterations;
    t.fn = std::move(fn);
    return list_.add(std::move(t), std::move(owner));
}

bool Timers::cancel(TimerId id) {
    return list_.endIf([id](const T& t) { return t.id == id; }, [](const T&) { return std::function<void()>(); }) > 0;
}

void Timers::cancelAll() {
    list_.endIf([](const T&) { return true; }, [](const T&) { return std::function<void()>(); });
}

bool Timers::pause(TimerId id) {
    double now = clock_.now();
    return list_.pauseIf([id](const T& t) { return t.id == id; }, true, [now](T& t) {
        t.remaining = std::max(0.0, t.due - now);
        return std::function<void()>();
    }) > 0;
}

bool Timers::resume(TimerId id) {
    double now = clock_.now();
    return list_.pauseIf([id](const T& t) { return t.id == id; }, false, [now](T& t) {
        t.due = now + t.remaining;
        return std::function<void()>();
    }) > 0;
}

bool Timers::isActive(TimerId id) const { return list_.isActive(id); }

std::size_t Timers::size() const { return list_.size(); }

void Timers::step() {
    double now = clock_.now();
    list_.step([&](std::size_t i) {
        T& t = list_.at(i);
        if (now + kSlack < t.due) return;
        ++t.count;
        t.due += t.delay;
        // Firings missed in a long frame are dropped: with delay 100 and due 100, a step at 350
        // fires once and sets due to 450.
        if (t.due + kSlack < now) t.due = now + t.delay;
        // Marked before the callback runs, so a timer cancelling itself on its last firing gets
        // false.
        if (t.iterations > 0 && t.count >= t.iterations) t.dead = true;
        TimerEvent ev{t.id, t.count, now};
        Fn fn = t.fn;  // the callback may start timers and move the list
        if (fn) fn(ev);
    });
}

} // namespace engine
