#pragma once
// Stand-ins for the scenes and overlays that other parts of the game bring (the mini-games, the
// parents' area): each says what it stands for and lets the child go back.
#include <string>

#include "engine/scene/scene_manager.h"

namespace game {

struct Context;

// A scene under `name`, unless one is registered already: it says that `what` is not built yet,
// empties the back-key stack and leaves to `backTo` by its back button or the back key.
void registerPlaceholderScene(Context& ctx, const std::string& name, const std::string& what, const std::string& backTo,
                              engine::SceneEffect backEffect);
// An overlay under `name`, unless one is registered already: it says that `what` is not built
// yet and goes with a tap.
void registerPlaceholderOverlay(Context& ctx, const std::string& name, const std::string& what);

} // namespace game
