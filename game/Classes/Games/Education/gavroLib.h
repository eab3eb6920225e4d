#pragma once
// Pie charts for the quiz clock: polygon wedges clockwise from twelve o'clock, stroked with a
// brush picture and clipped to a round outline by a bitmap mask.
#include <vector>

#include "engine/display/display_object.h"
#include "engine/display/geometry.h"

namespace game {
struct Context;
}

namespace game::Games::Education::gavroLib {

struct Value {
    double percentage = 0;
    engine::Color color{1, 0, 0, 1};
};

inline constexpr const char* kMask = "Assets/Images/Games/Education/mask.jpg";
inline constexpr const char* kBrush = "Assets/Images/Games/Education/brush.png";
inline constexpr double kMaskScale = 0.45;

// Drops every value of 0 percent or less from `values` (the caller's list changes) and turns
// exactly 100 into 99.9; then gives each value's wedge, its first vertex the centre (0, 0) and
// its outer points on a circle of twice the radius (angles in degrees clockwise from +x, y down,
// the first wedge from -90).
std::vector<std::vector<engine::Vec2>> wedges(std::vector<Value>& values, double radius);

// The angles of a wedge's outer points for a start angle and a sweep.
std::vector<double> wedgeAngles(double start, double sweep);

struct PieParams {
    double radius = 50;
    std::vector<Value> values;
};
// A group of the wedges, filled with their values' colours, outlined 2 units wide with the brush
// picture and masked round; params.values loses its empty values.
engine::GroupPtr createPieChart(Context& ctx, PieParams& params);
// Puts the round mask picture on the group, at 0.45 of its size.
void applyMaskFromPolygon(Context& ctx, engine::Group& group);

} // namespace game::Games::Education::gavroLib
