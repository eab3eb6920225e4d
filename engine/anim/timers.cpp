#include "engine/anim/timers.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times add up in steps of 1000/60; a timer due "now" must not slip a frame on rounding.
constexpr double kSlack = 1e-6;
} // namespace

TimerId Timers::performWithDelay(double delayMs, Fn fn, int iterations, Ref<DisplayObject> owner) {
    T t;
    t.id = next_++;
    t.delay = delayMs < 0 ? 0 : delayMs;
    t.due = clock_.now() + t.delay;
    t.iterations = iterations < 0 ? 0 : iterations;
    t.fn = std::move(fn);
    t.bound = owner.bound();
    t.owner = std::move(owner);
    list_.push_back(std::move(t));
    return list_.back().id;
}

bool Timers::cancel(TimerId id) {
    for (auto& t : list_)
        if (t.id == id && !t.dead) {
            t.dead = true;
            return true;
        }
    return false;
}

void Timers::cancelAll() {
    for (auto& t : list_) t.dead = true;
}

bool Timers::pause(TimerId id) {
    for (auto& t : list_)
        if (t.id == id && !t.dead && !t.paused) {
            t.paused = true;
            t.remaining = std::max(0.0, t.due - clock_.now());
            return true;
        }
    return false;
}

bool Timers::resume(TimerId id) {
    for (auto& t : list_)
        if (t.id == id && !t.dead && t.paused) {
            t.paused = false;
            t.due = clock_.now() + t.remaining;
            return true;
        }
    return false;
}

bool Timers::isActive(TimerId id) const {
    for (const auto& t : list_)
        if (t.id == id) return !t.dead;
    return false;
}

std::size_t Timers::size() const {
    return std::size_t(std::count_if(list_.begin(), list_.end(), [](const T& t) { return !t.dead; }));
}

void Timers::step() {
    double now = clock_.now();
    bool outer = !stepping_;
    stepping_ = true;
    // Timers started by a callback in this step wait for the next one.
    std::size_t n = list_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (list_[i].dead) continue;
        // Paused ones too: a paused timer of a removed object must not hold its callback forever.
        if (list_[i].bound && !list_[i].owner.alive()) {
            list_[i].dead = true;
            continue;
        }
        if (list_[i].paused || now + kSlack < list_[i].due) continue;
        T& t = list_[i];
        ++t.count;
        t.due += t.delay;
        if (t.due + kSlack < now) t.due = now + t.delay;
        if (t.iterations > 0 && t.count >= t.iterations) t.dead = true;
        TimerEvent ev{t.id, t.count, now};
        Fn fn = t.fn;  // the callback may start timers and move the list
        if (fn) fn(ev);
    }
    if (outer) {
        stepping_ = false;
        list_.erase(std::remove_if(list_.begin(), list_.end(), [](const T& t) { return t.dead; }), list_.end());
    }
}

} // namespace engine
