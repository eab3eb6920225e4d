#pragma once
#include <optional>
#include <string_view>

#include "engine/sheet/frame_table.h"

// The frame table of the accessories' own sheet "Assets/Images/Games/Cleaning/Accessories.png"
// (and its "-hd" twin): the washing sheet holds no accessories.
namespace Assets::Images::Games::Cleaning::Accessories {

inline constexpr std::string_view kPicture = "Assets/Images/Games/Cleaning/Accessories.png";

const engine::FrameTable& getSheet();
std::optional<int> getFrameIndex(std::string_view name);

} // namespace Assets::Images::Games::Cleaning::Accessories
