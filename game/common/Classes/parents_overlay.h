#pragma once
// What the parents' modal overlays share (the addition gate, the information panel): a dimmed
// backdrop that takes every touch, and a panel that rises 100 into place while fading in.
#include <memory>
#include <string>

#include "engine/core/scope.h"
#include "engine/display/display.h"

namespace game {

struct Context;

namespace parents_overlay {

// A picture at a given size by its top-left corner.
std::shared_ptr<engine::Picture> topLeft(engine::Display& d, engine::Group* parent, const std::string& path, double w,
                                         double h, double x = 0, double y = 0);

// A full-screen rectangle black at 0.6 into group that takes every phase of every touch, and
// every tap, from its first frame on while it fades in from alpha 0.
std::shared_ptr<engine::Rect> backdrop(Context& ctx, engine::Group& group, engine::Scope& scope);

// Scales the panel group, centres it on the screen by its unscaled bounds times the scale (the
// rest place, returned), and starts the entrance: the backdrop to alpha 0.6 over 500 ms, then the
// panel up from 100 below while it fades in, over 700 ms.
engine::Vec2 enter(Context& ctx, engine::Scope& scope, engine::Rect& backdrop, engine::Group& panel, double scale);

} // namespace parents_overlay
} // namespace game
