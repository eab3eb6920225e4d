#include "game/boot.h"

#include "engine/app/app.h"
#include "game/Scenes/Games/scene-education.h"
#include "game/Scenes/Games/scene-memory.h"
#include "game/Scenes/Games/scene-sorting.h"
#include "game/Scenes/Games/scene-washing.h"
#include "game/common/scene-info.h"
#include "game/common/scene-languages.h"
#include "game/common/scene-more-apps.h"
#include "game/common/scene-parents.h"
#include "game/common/scene-privacy.h"
#include "game/main.h"
#include "game/scene-main-gameplay.h"
#include "game/scene-main-menu.h"
#include "game/scene-scene-loader.h"
#include "game/scene-theme-menu.h"
#include "game/transition-helper.h"

namespace game {

void registerScenes(Context& ctx) {
    // The game's scenes register here, by their module names; the real ones before the menus,
    // which stand a placeholder in for any scene not built yet.
    transition_helper::registerScene(ctx);
    scene_main_gameplay::registerScene(ctx);
    scene_scene_loader::registerScene(ctx);
    scene_education::registerScene(ctx);
    scene_washing::registerScene(ctx);
    scene_memory::registerScene(ctx);
    scene_sorting::registerScene(ctx);
    scene_parents::registerScene(ctx);
    scene_more_apps::registerScene(ctx);
    // Opened by no road of the game; reached by name.
    scene_info::registerScene(ctx);
    scene_languages::registerScene(ctx);
    scene_privacy::registerScene(ctx);
    scene_theme_menu::registerScene(ctx);
    scene_main_menu::registerScene(ctx);
}

void boot(engine::App& app) { start(app, registerScenes); }

} // namespace game
