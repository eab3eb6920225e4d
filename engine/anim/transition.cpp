#include "engine/anim/transition.h"

#include <algorithm>

namespace engine {

TweenId Transitions::add(Ref<DisplayObject> target, TweenParams p) {
    Tw t;
    t.id = next_++;
    t.bound = target.bound();
    t.target = std::move(target);
    t.to = p.props;
    t.start = clock_.now();
    t.delay = std::max(0.0, p.delay);
    t.time = std::max(0.0, p.time);
    t.ease = p.ease ? p.ease : easing::resolve(p.easing, console_);
    t.tag = p.tag;
    t.cb = std::move(p);
    t.cb.props.clear();
    list_.push_back(std::move(t));
    return list_.back().id;
}

TweenId Transitions::to(Ref<DisplayObject> target, TweenParams params) { return add(std::move(target), std::move(params)); }

TweenId Transitions::from(Ref<DisplayObject> target, TweenParams params) {
    // Jump to the given values now and come back to where the object was.
    if (auto obj = target.lock()) {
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
    // The newest first, as a cancelled tween's onCancel may look at the others.
    int n = 0;
    for (std::size_t i = list_.size(); i-- > 0;) {
        if (list_[i].dead || !pred(list_[i])) continue;
        list_[i].dead = true;
        ++n;
        auto cb = list_[i].cb.onCancel;
        if (cb) cb();
    }
    return n;
}

template <class Pred>
int Transitions::pauseIf(Pred pred, bool pause) {
    int n = 0;
    double now = clock_.now();
    for (std::size_t i = 0; i < list_.size(); ++i) {
        Tw& t = list_[i];
        if (t.dead) continue;
        if (t.bound && !t.target.alive()) {
            t.dead = true;  // its object went: no pause or resume to tell
            continue;
        }
        if (t.paused == pause || !pred(t)) continue;
        if (pause) {
            t.paused = true;
            t.pausedAt = now;
        } else {
            t.paused = false;
            t.start += now - t.pausedAt;
        }
        ++n;
        auto cb = pause ? t.cb.onPause : t.cb.onResume;
        if (cb) cb();
    }
    return n;
}

int Transitions::cancel(TweenId id) { return cancelIf([id](const Tw& t) { return t.id == id; }); }
int Transitions::cancelTag(const std::string& tag) { return cancelIf([&](const Tw& t) { return t.tag == tag; }); }
int Transitions::cancelTarget(const DisplayObject* target) {
    return cancelIf([&](const Tw& t) { auto o = t.target.lock(); return o && o.get() == target; });
}
int Transitions::cancelAll() { return cancelIf([](const Tw&) { return true; }); }
int Transitions::pause(TweenId id) { return pauseIf([id](const Tw& t) { return t.id == id; }, true); }
int Transitions::pauseTag(const std::string& tag) { return pauseIf([&](const Tw& t) { return t.tag == tag; }, true); }
int Transitions::pauseAll() { return pauseIf([](const Tw&) { return true; }, true); }
int Transitions::resume(TweenId id) { return pauseIf([id](const Tw& t) { return t.id == id; }, false); }
int Transitions::resumeTag(const std::string& tag) { return pauseIf([&](const Tw& t) { return t.tag == tag; }, false); }
int Transitions::resumeAll() { return pauseIf([](const Tw&) { return true; }, false); }

bool Transitions::isActive(TweenId id) const {
    for (const auto& t : list_)
        if (t.id == id) return !t.dead;
    return false;
}

std::size_t Transitions::size() const {
    return std::size_t(std::count_if(list_.begin(), list_.end(), [](const Tw& t) { return !t.dead; }));
}

void Transitions::step() {
    double now = clock_.now();
    // Tweens made by a callback in this step begin with the next one.
    std::size_t n = list_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (list_[i].dead) continue;
        // Paused ones too, so a later resume finds nothing of an object that went.
        if (list_[i].bound && !list_[i].target.alive()) {
            list_[i].dead = true;  // its object went: end without a word
            continue;
        }
        if (list_[i].paused) continue;
        double elapsed = now - list_[i].start - list_[i].delay;
        if (elapsed < -1e-6) continue;
        if (!list_[i].started) {
            Tw& t = list_[i];
            t.started = true;
            if (auto obj = t.target.lock())
                for (const auto& pv : t.to) t.from.push_back(obj->get(pv.first));
            auto cb = t.cb.onStart;
            if (cb) cb();
            if (list_[i].dead) continue;
            if (list_[i].bound && !list_[i].target.alive()) {
                list_[i].dead = true;
                continue;
            }
        }
        Tw& t = list_[i];
        double p = t.time <= 0 ? 1.0 : std::clamp(elapsed / t.time, 0.0, 1.0);
        double e = t.ease(p);
        if (auto obj = t.target.lock())
            for (std::size_t k = 0; k < t.to.size() && k < t.from.size(); ++k)
                obj->set(t.to[k].first, t.from[k] + (t.to[k].second - t.from[k]) * e);
        if (p >= 1.0) {
            t.dead = true;
            auto cb = t.cb.onComplete;
            if (cb) cb();
        }
    }
    list_.erase(std::remove_if(list_.begin(), list_.end(), [](const Tw& t) { return t.dead; }), list_.end());
}

} // namespace engine
