#include "game/boot.h"

#include "engine/app/app.h"
#include "game/common/scene-more-apps.h"
#include "game/common/scene-parents.h"
#include "game/main.h"
#include "game/scene-main-gameplay.h"
#include "game/scene-scene-loader.h"
#include "game/transition-helper.h"

namespace game {

void boot(engine::App& app) {
    start(app, [](Context& ctx) {
        // The game's scenes register here, by their module names.
        transition_helper::registerScene(ctx);
        scene_main_gameplay::registerScene(ctx);
        scene_scene_loader::registerScene(ctx);
        scene_parents::registerScene(ctx);
        scene_more_apps::registerScene(ctx);
    });
}

} // namespace game
