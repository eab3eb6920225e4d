#pragma once
// A farm backdrop standing on the bottom edge of the screen, as tall as the screen on squarer
// screens and as wide as it on long ones.
#include "engine/display/display.h"

namespace game {

struct Screen;

namespace Games::Cleaning::Background {

// The backdrop group, standing at (W / 2, H).
engine::GroupPtr construct(engine::Display& display, const Screen& screen);

} // namespace Games::Cleaning::Background
} // namespace game
