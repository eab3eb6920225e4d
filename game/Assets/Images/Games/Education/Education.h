#pragma once
#include <optional>
#include <string_view>

#include "engine/sheet/frame_table.h"

// The frame table of the sheet picture "Assets/Images/Games/Education/Education.png" (and its "-hd" twin).
namespace Assets::Images::Games::Education::Education {

inline constexpr std::string_view kPicture = "Assets/Images/Games/Education/Education.png";

const engine::FrameTable& getSheet();
std::optional<int> getFrameIndex(std::string_view name);

} // namespace Assets::Images::Games::Education::Education
