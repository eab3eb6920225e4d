/*
 * Picks the builder for a puzzle's theme by an exact, case-sensitive match on its code and hands
 * the variant name through unchecked, so each theme module decides what an unknown variant
 * becomes.
 */
#include "game/comp_background.h"

#include "engine/core/log.h"
#include "game/comp_background_Farm.h"
#include "game/comp_background_Grassland.h"
#include "game/comp_background_Jungle.h"
#include "game/comp_background_Watter.h"
#include "game/context.h"

namespace game {

std::shared_ptr<ThemeBackground> constructThemeBackground(Context& ctx, const std::string& theme,
                                                          const std::string& bg) {
    if (theme == "Farm") return comp_background_Farm::construct(ctx, bg);
    if (theme == "Grassland") return comp_background_Grassland::construct(ctx, bg);
    if (theme == "Jungle") return comp_background_Jungle::construct(ctx, bg);
    if (theme == "Watter") return comp_background_Watter::construct(ctx, bg);
    // Reached only when no code matched; callers must be ready for a null pointer.
    ctx.console.print("No background for the theme \"" + theme + "\"");
    return nullptr;
}

} // namespace game
