#include "game/boot.h"

#include "engine/app/app.h"
#include "game/main.h"

namespace game {

void boot(engine::App& app) { start(app); }

} // namespace game
