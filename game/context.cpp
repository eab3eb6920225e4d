#include "game/context.h"

#include "engine/display/display.h"

namespace game {

const std::string& Context::assetsDir() const { return display.textures().assetRoot(); }

} // namespace game
