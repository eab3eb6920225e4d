#pragma once
#include <string_view>

#include "tools/assetgen/lib/image.h"

namespace assetgen {

// Bump when a figure's drawing changes, so the stamps redo those animals.
inline constexpr const char* kFigureVersion = "figure2";

// Animals the emoji sets lack, drawn in their manner: flat shapes in the animal's own colours on a
// 36 x 36 design square, rendered at `size` pixels a side on transparency. An invalid picture for
// a kind with no figure.
Image drawFigure(std::string_view kind, double size);
bool hasFigure(std::string_view kind);

} // namespace assetgen
