#pragma once
// A log stub for development: `log` prints its message to the console; the rest does nothing.
#include <string>

namespace engine { class Console; }

namespace game::comp_console {

void construct();
void up();
void log(engine::Console& console, const std::string& message);

} // namespace game::comp_console
