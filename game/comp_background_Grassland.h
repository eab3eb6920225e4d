#pragma once
// The Grassland theme's puzzle background in the variant its layout names.
#include <memory>
#include <string>

#include "game/comp_background_base.h"

namespace game {
struct Context;
}

namespace game::comp_background_Grassland {
std::shared_ptr<ThemeBackground> construct(Context& ctx, const std::string& bg);
} // namespace game::comp_background_Grassland
