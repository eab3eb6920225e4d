/*
 * Turns a button's touches into one act by sharing a remembered start x between the events of its
 * listener. Began stores it; an end close enough to it runs act. With maxDx 10, a touch from 100
 * acts at 109 but not at 110.
 */
#include "game/button-tap.h"

#include <cmath>
#include <memory>
#include <optional>

#include "engine/display/touch.h"

namespace game {

void onButtonTap(engine::DisplayObject& button, engine::Scope& scope, double maxDx, std::function<void()> act) {
    auto began = std::make_shared<std::optional<double>>();
    button.listen(scope, "touch", [began, maxDx, act = std::move(act)](const engine::Event& e) {
        const auto* t = e.as<engine::TouchEvent>();
        if (!t) return true;
        if (t->phase == engine::TouchPhase::Began) {
            *began = t->x;
        } else if (t->phase == engine::TouchPhase::Ended || t->phase == engine::TouchPhase::Cancelled) {
            const bool acts = t->phase == engine::TouchPhase::Ended && began->has_value() &&
                              std::abs(t->x - **began) < maxDx;
            // Cleared before act runs, so act never meets a stale start.
            began->reset();
            if (acts) act();
        }
        return true;
    });
}

} // namespace game
