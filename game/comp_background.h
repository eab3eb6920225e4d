#pragma once
// The puzzle background of a theme, in the variant its layout names.
#include <memory>
#include <string>

#include "game/comp_background_base.h"

namespace game {

struct Context;

// The background of a theme code ("Farm", "Grassland", "Jungle", "Watter"); another code gives
// nothing after a console message.
std::shared_ptr<ThemeBackground> constructThemeBackground(Context& ctx, const std::string& theme,
                                                          const std::string& bg);

} // namespace game
