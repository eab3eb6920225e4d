#pragma once
// The small "more apps" badge: the badge picture with one of the maker's app icons, drawn at
// random, in a circle behind it. No screen shows it today; it is kept for a corner of a menu.
#include "engine/display/display.h"

namespace game {

struct Context;

namespace MoreApps {

// Builds the badge into parent, its top-left corner at the group's origin.
engine::GroupPtr construct(Context& ctx, engine::Group& parent);

} // namespace MoreApps
} // namespace game
