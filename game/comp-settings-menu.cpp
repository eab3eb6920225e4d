#include "game/comp-settings-menu.h"

#include <algorithm>
#include <cmath>

namespace game::comp_settings_menu {

std::string languageRowText(const std::string& name, const std::string& value) {
    return name == value ? name : name + " (" + value + ")";
}

bool hidesLowerCase(const std::string& language) {
    for (const char* l : {"Arabic", "Japanese", "Thai", "Hindi", "Bengali"})
        if (language == l) return true;
    return false;
}

std::optional<double> indicatorTop(double viewTop, double offset, double listHeight) {
    if (!(listHeight > 0)) return std::nullopt;
    return std::max(0.0, viewTop + std::abs(offset) * 335 / listHeight);
}

} // namespace game::comp_settings_menu
