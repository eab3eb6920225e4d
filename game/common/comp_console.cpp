/*
 * Forwards log messages unchanged to the given console; construct and up are empty.
 */
#include "game/common/comp_console.h"

#include "engine/core/log.h"

namespace game::comp_console {

void construct() {}

void up() {}

void log(engine::Console& console, const std::string& message) { console.print(message); }

} // namespace game::comp_console
