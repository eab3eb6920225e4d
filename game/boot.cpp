#include "game/boot.h"

#include "engine/app/app.h"
#include "game/main.h"

namespace game {

void boot(engine::App& app) {
    start(app, [&app](Context& ctx) {
        // The game's scenes register here, by their module names.
        (void)app;
        (void)ctx;
    });
}

} // namespace game
