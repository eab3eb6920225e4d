#pragma once
// The common background picture laid over the whole screen.
#include "engine/display/display.h"

namespace game {

struct Screen;

namespace Background {

// A group holding "Assets/Images/bg.png" stretched to the whole screen, its top-left corner at
// the group's origin.
engine::GroupPtr construct(engine::Display& display, const Screen& screen);

} // namespace Background
} // namespace game
