#include "game/boot.h"

#include "engine/app/app.h"
#include "game/Scenes/Games/scene-education.h"
#include "game/Scenes/Games/scene-memory.h"
#include "game/Scenes/Games/scene-sorting.h"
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
        scene_education::registerScene(ctx);
        scene_memory::registerScene(ctx);
        scene_sorting::registerScene(ctx);
    });
}

} // namespace game
