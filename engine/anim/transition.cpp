/*
 * Moves object properties from one set of values to another over clock time. Both to and from end
 * in add, which fixes the easing and the start time; step then waits out the delay, reads the
 * starting values, and writes eased values until the time is up. Cancel, pause and resume share
 * two helpers that differ only in how they pick tweens.
 */
#include "engine/anim/transition.h"

#include <algorithm>

namespace engine {

TweenId Transitions::add(Ref<DisplayObject> target, TweenParams p) {
    Tw t;
    t.to = p.props;
    t.start = clock_.now();
    t.delay = std::max(0.0, p.delay);
    t.time = std::max(0.0, p.time);
    t.ease = p.ease ? p.ease : easing::resolve(p.easing, console_);
    t.tag = p.tag;
    t.cb = std::move(p);
    // The targets already live in t.to; cb is kept for its callbacks.
    t.cb.props.clear();
    return list_.add(std::move(t), std::move(target));
}

TweenId Transitions::to(Ref<DisplayObject> target, TweenParams params) { return add(std::move(target), std::move(params)); }

TweenId Transitions::from(Ref<DisplayObject> target, TweenParams params) {
    // Jump to the given values now and come back to where the object was.
    if (auto obj = target.lock()) {
        // Swaps each given value with the current one, so the jump shows at once even when the
        // tween has a delay.
        for (auto& [prop, value] : params.props) {
            double current = obj->get(prop);
            obj->set(prop, value);
            value = current;
        }
    }
    return add(std::move(target), std::move(params));
}

template <class Pred>
int Transitions::cancelIf(Pred pred) {
    // Returned as a copy, since the callback may add tweens and move the list.
    return list_.endIf(pred, [](const Tw& t) { return t.cb.onCancel; });
}

template <class Pred>
int Transitions::pauseIf(Pred pred, bool pause) {
    double now = clock_.now();
    return list_.pauseIf(pred, pause, [&](Tw& t) {
        if (pause) t.pausedAt = now;
        else t.start += now - t.pausedAt;
        return pause ? t.cb.onPause : t.cb.onResume;
    });
}

int Transitions::cancel(TweenId id) { return cancelIf([id](const Tw& t) { return t.id == id; }); }
int Transitions::cancelTag(const std::string& tag) { return cancelIf([&](const Tw& t) { return t.tag == tag; }); }
int Transitions::cancelTarget(const DisplayObject* target) {
    // Waits have no object to lock, so they never match, even for a null target.
    return cancelIf([&](const Tw& t) { auto o = t.owner.lock(); return o && o.get() == target; });
}
int Transitions::cancelAll() { return cancelIf([](const Tw&) { return true; }); }
int Transitions::pause(TweenId id) { return pauseIf([id](const Tw& t) { return t.id == id; }, true); }
int Transitions::pauseTag(const std::string& tag) { return pauseIf([&](const Tw& t) { return t.tag == tag; }, true); }
int Transitions::pauseAll() { return pauseIf([](const Tw&) { return true; }, true); }
int Transitions::resume(TweenId id) { return pauseIf([id](const Tw& t) { return t.id == id; }, false); }
int Transitions::resumeTag(const std::string& tag) { return pauseIf([&](const Tw& t) { return t.tag == tag; }, false); }
int Transitions::resumeAll() { return pauseIf([](const Tw&) { return true; }, false); }

bool Transitions::isActive(TweenId id) const { return list_.isActive(id); }

std::size_t Transitions::size() const { return list_.size(); }

void Transitions::step() {
    double now = clock_.now();
    list_.step([&](std::size_t i) {
        double elapsed = now - list_.at(i).start - list_.at(i).delay;
        if (elapsed < -1e-6) return;
        if (!list_.at(i).started) {
            Tw& t = list_.at(i);
            t.started = true;
            if (auto obj = t.owner.lock())
                for (const auto& pv : t.to) t.from.push_back(obj->get(pv.first));
            auto cb = t.cb.onStart;
            if (cb) cb();
            // onStart may have cancelled it or removed its object
            if (!list_.at(i).live()) return;
        }
        Tw& t = list_.at(i);
        // A zero time jumps straight to the end instead of dividing by zero.
        double p = t.time <= 0 ? 1.0 : std::clamp(elapsed / t.time, 0.0, 1.0);
        double e = t.ease(p);
        if (auto obj = t.owner.lock())
            for (std::size_t k = 0; k < t.to.size() && k < t.from.size(); ++k)
                obj->set(t.to[k].first, t.from[k] + (t.to[k].second - t.from[k]) * e);
        // Tests p rather than e, because an easing may pass 1 early or end at 0. Marking it dead
        // first means that a cancel from onComplete does not run onCancel.
        if (p >= 1.0) {
            t.dead = true;
            auto cb = t.cb.onComplete;
            if (cb) cb();
        }
    });
}

} // namespace engine
