#pragma once
// Engine tweens of one object one after another, bound to a scope: each step begins as the one
// before it ends and reads its start values then, so a chain needs no callbacks nested in
// callbacks. Cancelling the object's tweens cancels the steps still to come as well.
#include <vector>

#include "engine/anim/scoped.h"

namespace game {

// A step: time, easing, the values to reach, and optionally its own delay after the step before
// it, onStart and onComplete.
inline void tweenSteps(engine::Scope& scope, engine::Transitions& tweens, const engine::ObjectPtr& target,
                       std::vector<engine::TweenParams> steps, double delay = 0) {
    for (engine::TweenParams& s : steps) {
        delay += s.delay;
        const double time = s.time;
        s.delay = delay;
        engine::tween(scope, tweens, target->ref(), std::move(s));
        delay += time;
    }
}

// A step of tweenSteps.
inline engine::TweenParams step(double time, const char* easing, std::vector<std::pair<engine::Prop, double>> props,
                                double delay = 0) {
    engine::TweenParams t;
    t.time = time;
    t.easing = easing;
    t.props = std::move(props);
    t.delay = delay;
    return t;
}

} // namespace game
