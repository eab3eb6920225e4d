#include "game/Assets/Images/Games/Cleaning/Accessories.h"

namespace Assets::Images::Games::Cleaning::Accessories {

// A blanket for the back, a hat and a bow tie.
const engine::FrameTable& getSheet() {
    static const engine::FrameTable table = engine::FrameTable::make(294, 76, {
        {"uacc1", 2, 2, 110, 60},
        {"uacc2", 114, 2, 96, 72},
        {"uacc3", 212, 2, 80, 44},
    });
    return table;
}

std::optional<int> getFrameIndex(std::string_view name) { return getSheet().getFrameIndex(name); }

} // namespace Assets::Images::Games::Cleaning::Accessories
