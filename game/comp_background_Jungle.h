#pragma once
// The Jungle theme's puzzle background in the variant its layout names.
#include "game/comp_background_Farm.h"

namespace game::comp_background_Jungle {
std::shared_ptr<Background> construct(Context& ctx, engine::Display& display, const std::string& bg);
} // namespace game::comp_background_Jungle
