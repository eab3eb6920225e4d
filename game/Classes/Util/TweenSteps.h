#pragma once
// Engine tweens of one object one after another: each step begins as the one before it ends and
// reads its start values then, so a chain needs no callbacks nested in callbacks. Cancelling the
// object's tweens cancels the steps still to come as well.
#include <utility>
#include <vector>

#include "engine/anim/scoped.h"

namespace game {

// A step: time, easing, the values to reach, and its own pause after the step before it.
inline engine::TweenParams step(double time, const char* easing, std::vector<std::pair<engine::Prop, double>> props,
                                double delay = 0) {
    engine::TweenParams t;
    t.time = time;
    t.easing = easing;
    t.props = std::move(props);
    t.delay = delay;
    return t;
}

// The steps with their delays counted from now, the first after `delay`.
inline std::vector<engine::TweenParams> chained(std::vector<engine::TweenParams> steps, double delay = 0) {
    for (engine::TweenParams& s : steps) {
        delay += s.delay;
        s.delay = delay;
        delay += s.time;
    }
    return steps;
}

// A component's chain, bound to its scope.
inline void tweenSteps(engine::Scope& scope, engine::Transitions& tweens, const engine::ObjectPtr& target,
                       std::vector<engine::TweenParams> steps, double delay = 0) {
    for (engine::TweenParams& s : chained(std::move(steps), delay)) engine::tween(scope, tweens, target->ref(), std::move(s));
}

// The chain of an effect that belongs to no component: it ends with the object.
inline void tweenSteps(engine::Transitions& tweens, const engine::ObjectPtr& target,
                       std::vector<engine::TweenParams> steps, double delay = 0) {
    for (engine::TweenParams& s : chained(std::move(steps), delay)) tweens.to(target->ref(), std::move(s));
}

} // namespace game
