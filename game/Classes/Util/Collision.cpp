/*
 * Compares objects by their upright content boxes, so a turned or irregular shape counts with its
 * empty corners.
 */
#include "game/Classes/Util/Collision.h"

#include <cmath>

namespace game::Collision {

bool hasCollided(const engine::DisplayObject* a, const engine::DisplayObject* b) {
    if (!a || !b) return false;
    engine::Bounds p = a->contentBounds(), q = b->contentBounds();
    auto between = [](double v, double lo, double hi) { return v >= lo && v <= hi; };
    // Ranges overlap when either one's start lies in the other. Both tests are needed: for 5 to 8
    // and 0 to 10, only the first start lies inside.
    bool xs = between(q.xMin, p.xMin, p.xMax) || between(p.xMin, q.xMin, q.xMax);
    bool ys = between(q.yMin, p.yMin, p.yMax) || between(p.yMin, q.yMin, q.yMax);
    return xs && ys;
}

std::optional<double> distanceToCenter(const engine::DisplayObject* a, const engine::DisplayObject* b) {
    if (!a || !b) return std::nullopt;
    engine::Bounds p = a->contentBounds(), q = b->contentBounds();
    double dx = (q.xMin + q.xMax) / 2 - (p.xMin + p.xMax) / 2;
    double dy = (q.yMin + q.yMax) / 2 - (p.yMin + p.yMax) / 2;
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace game::Collision
