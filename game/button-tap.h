#pragma once
// The menus' buttons: act on the end of a touch that lies less than some units in x from where
// it began on the button; every phase of their touches is theirs.
#include <functional>

#include "engine/core/scope.h"
#include "engine/display/display_object.h"

namespace game {

// `act` runs on an "ended" less than maxDx in x from the "began" that this button saw; the
// remembered x goes with each end, so a touch that began elsewhere never acts.
void onButtonTap(engine::DisplayObject& button, engine::Scope& scope, double maxDx, std::function<void()> act);

} // namespace game
