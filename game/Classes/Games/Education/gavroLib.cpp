/*
 * Turns a list of percentages into coloured wedge polygons and clips them to a disc.
 * createPieChart passes the values to wedges, which filters them and takes each wedge's rim angles
 * from wedgeAngles; the mask then cuts off everything outside the round outline. The rim points
 * lie at twice the radius, so the straight edges between them stay hidden beyond that outline.
 */
#include "game/Classes/Games/Education/gavroLib.h"

#include <algorithm>
#include <cmath>

#include "engine/display/display.h"
#include "game/context.h"

namespace game::Games::Education::gavroLib {

std::vector<double> wedgeAngles(double b, double s) {
    const double e = b + s;
    if (s <= 180) return {b, b + (e - b) * 0.5, e};
    // Four points between the ends keep the chords of a wide wedge outside the mask's disc.
    const double m1 = b + (e - 180 - b) * 0.5;
    const double m2 = m1 + (e - 90 - m1) * 0.5;
    const double m3 = m2 + (e - 90 - m2) * 0.5;
    const double m4 = m3 + (e - m3) * 0.5;
    return {b, m1, m2, m3, m4, e};
}

std::vector<std::vector<engine::Vec2>> wedges(std::vector<Value>& values, double radius) {
    values.erase(std::remove_if(values.begin(), values.end(), [](const Value& v) { return v.percentage <= 0; }),
                 values.end());
    std::vector<std::vector<engine::Vec2>> out;
    double start = -90;
    for (Value& v : values) {
        // The sweep becomes 359.64 degrees, so the last rim point stops short of the first instead
        // of landing on it.
        if (v.percentage == 100) v.percentage = 99.9;
        const double sweep = v.percentage * 3.6;
        std::vector<engine::Vec2> poly{{0, 0}};
        for (double a : wedgeAngles(start, sweep)) {
            const double r = a * M_PI / 180;
            poly.push_back({2 * radius * std::cos(r), 2 * radius * std::sin(r)});
        }
        out.push_back(std::move(poly));
        start += sweep;
    }
    return out;
}

engine::GroupPtr createPieChart(Context& ctx, PieParams& params) {
    auto group = ctx.display.newGroup(nullptr);
    auto brush = ctx.display.textures().get(kBrush);
    const auto polys = wedges(params.values, params.radius);
    for (std::size_t i = 0; i < polys.size(); ++i) {
        engine::Bounds box;
        for (const auto& v : polys[i]) box.add(v);
        auto p = ctx.display.newPolygon(group.get(), 0, 0, polys[i]);
        // A polygon stands at the centre of its vertices' box: this puts its (0, 0) on ours.
        p->setPosition((box.xMin + box.xMax) * 0.5, (box.yMin + box.yMax) * 0.5);
        // The index fits both lists only because wedges has already erased the empty values from
        // params.values.
        const engine::Color& c = params.values[i].color;
        p->setFillColor(c);
        p->setStroke(c, 2);
        p->setStrokeTexture(brush);
    }
    applyMaskFromPolygon(ctx, *group);
    return group;
}

void applyMaskFromPolygon(Context& ctx, engine::Group& group) {
    group.setMask(ctx.display.mask(kMask));
    group.setMaskScaleX(kMaskScale);
    group.setMaskScaleY(kMaskScale);
}

} // namespace game::Games::Education::gavroLib
