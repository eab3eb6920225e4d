#pragma once
// Engine timers and tweens held by subscriptions, so a scope ends them with everything else it
// started. The stage that owns the timers and tweens outlives every scope of the game.
#include "engine/anim/timers.h"
#include "engine/anim/transition.h"
#include "engine/core/scope.h"

namespace engine {

// Cancels the timer when it ends (nothing when the timer already ran out).
inline Subscription held(Timers& timers, TimerId id) {
    if (id == 0) return {};
    return Subscription([&timers, id] { timers.cancel(id); });
}

// Cancels the tween when it ends; its onCancel runs as for any cancel.
inline Subscription held(Transitions& tweens, TweenId id) {
    if (id == 0) return {};
    return Subscription([&tweens, id] { tweens.cancel(id); });
}

// A timer bound to a scope.
inline TimerId after(Scope& scope, Timers& timers, double delayMs, Timers::Fn fn, int iterations = 1,
                     Ref<DisplayObject> owner = {}) {
    TimerId id = timers.performWithDelay(delayMs, std::move(fn), iterations, std::move(owner));
    scope.add(held(timers, id));
    return id;
}

// An engine tween bound to a scope.
inline TweenId tween(Scope& scope, Transitions& tweens, Ref<DisplayObject> target, TweenParams params) {
    TweenId id = tweens.to(std::move(target), std::move(params));
    scope.add(held(tweens, id));
    return id;
}

} // namespace engine
