/*
 * Turns usage events into act-log lines, dropping those that come before ainit, and looks up the
 * asset root through the display's textures.
 */
#include "game/context.h"

#include "engine/core/log.h"
#include "engine/display/display.h"

namespace game {

void Analytics::logEvent(const std::string& name, const Fields& fields) const {
    if (!log_) return;
    std::string line = name;
    for (const auto& [k, v] : fields) line += " " + k + "=" + v;
    log_->act("analytics", line);
}

const std::string& Context::assetsDir() const { return display.textures().assetRoot(); }

} // namespace game
