#include "game/context.h"

namespace game {

bool Context::isIOS() const { return platform == "iOS"; }

bool Context::IsiPhone() const {
    if (aspectRatio < 2) return false;
    return isIOS();
}

std::string Context::orientation() const { return VW != W ? "landscape" : "portrait"; }

const DotColorSet& Context::dotColorSet(int index) const {
    static const DotColorSet none{};
    if (dot_colors.empty()) return none;
    if (index < 1 || index > static_cast<int>(dot_colors.size())) return dot_colors.front();
    return dot_colors[static_cast<std::size_t>(index - 1)];
}

} // namespace game
