#pragma once
// Overlap and centre distance of two display objects, on their content bounds.
#include <optional>

#include "engine/display/display_object.h"

namespace game::Collision {

// False when either is absent; otherwise whether the boxes overlap on both axes, touching edges
// included.
bool hasCollided(const engine::DisplayObject* a, const engine::DisplayObject* b);
inline bool hasCollided(const engine::ObjectPtr& a, const engine::ObjectPtr& b) { return hasCollided(a.get(), b.get()); }

// No value (the "false" answer) when either is absent; otherwise the distance between the centres
// of their boxes in content units.
std::optional<double> distanceToCenter(const engine::DisplayObject* a, const engine::DisplayObject* b);
inline std::optional<double> distanceToCenter(const engine::ObjectPtr& a, const engine::ObjectPtr& b) {
    return distanceToCenter(a.get(), b.get());
}

} // namespace game::Collision
