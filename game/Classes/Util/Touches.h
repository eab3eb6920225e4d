#pragma once
// Small reads of touch events the mini-games' buttons share.
#include "engine/display/events.h"
#include "engine/display/touch.h"

namespace game {

// Whether the event is a touch's end (its "ended" phase).
inline bool touchEnded(const engine::Event& e) {
    const auto* t = e.as<engine::TouchEvent>();
    return t && t->phase == engine::TouchPhase::Ended;
}

} // namespace game
