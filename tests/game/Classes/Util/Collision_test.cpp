// Overlap and centre distance of two display objects.
#include <gtest/gtest.h>

#include <memory>

#include "engine/display/shapes.h"
#include "game/Classes/Util/Collision.h"

namespace {

// Compares plain rectangles by their content bounds and by their centres, with no stage or clock
// needed. The helper anchors each one at its top left corner, so the numbers in the tests read
// directly as edges: square(10, 0, 10) spans 10..20 across and 0..10 down.
std::shared_ptr<engine::Rect> square(double left, double top, double side) {
    auto r = std::make_shared<engine::Rect>(side, side);
    r->setAnchor(0, 0);
    r->setPosition(left, top);
    return r;
}

TEST(Collision, HasCollidedOnContentBounds) {
    struct Case {
        const char* what;
        double ax, ay, as, bx, by, bs;
        bool hit;
    };
    // Edges count as inside: a ends at 10, so b starting at 10 hits and b starting at 11 does not.
    // Both axes must meet.
    const Case cases[] = {
        {"shared right edge", 0, 0, 10, 10, 0, 10, true},
        {"shared bottom edge", 0, 0, 10, 0, 10, 10, true},
        {"shared corner", 0, 0, 10, 10, 10, 10, true},
        {"one unit apart sideways", 0, 0, 10, 11, 0, 10, false},
        {"one unit apart downwards", 0, 0, 10, 0, 11, 10, false},
        {"overlap on x only", 0, 0, 10, 5, 20, 10, false},
        {"b inside a", 0, 0, 100, 40, 40, 10, true},
        {"a inside b", 40, 40, 10, 0, 0, 100, true},
        {"b left of a, overlapping", 10, 10, 10, 5, 12, 10, true},
    };
    for (const auto& c : cases) {
        auto a = square(c.ax, c.ay, c.as), b = square(c.bx, c.by, c.bs);
        EXPECT_EQ(game::Collision::hasCollided(a, b), c.hit) << c.what;
        EXPECT_EQ(game::Collision::hasCollided(b, a), c.hit) << c.what << " (swapped)";
    }
    // A missing object on either side is a plain "no", not an error.
    EXPECT_FALSE(game::Collision::hasCollided(square(0, 0, 10), nullptr));
    EXPECT_FALSE(game::Collision::hasCollided(nullptr, square(0, 0, 10)));
}

TEST(Collision, BoundsFollowParentsAndScale) {
    auto parent = std::make_shared<engine::Group>();
    parent->setPosition(100, 0);
    auto inner = parent->insert(square(0, 0, 10));
    auto outside = square(50, 0, 10);
    EXPECT_FALSE(game::Collision::hasCollided(inner, outside));  // inner sits at 100..110
    // Set on the parent after the insert, this must still show in the child's bounds: 10 * 0.1
    // makes it 1 wide.
    parent->setScale(0.1, 1);
    parent->setX(0);
    auto near = square(1, 0, 5);
    EXPECT_TRUE(game::Collision::hasCollided(inner, near));  // 0..1 touches 1..6
}

TEST(Collision, DistanceToCenter) {
    auto a = square(0, 0, 10), b = square(30, 40, 10);
    ASSERT_TRUE(game::Collision::distanceToCenter(a, b).has_value());
    // The centres are 5, 5 and 35, 45, so the sides are 30 and 40 and the distance is 50.
    EXPECT_DOUBLE_EQ(*game::Collision::distanceToCenter(a, b), 50);
    EXPECT_DOUBLE_EQ(*game::Collision::distanceToCenter(a, a), 0);
    auto wide = square(-5, -5, 20);  // same centre as a
    EXPECT_DOUBLE_EQ(*game::Collision::distanceToCenter(a, wide), 0);
    // The answer is empty rather than 0, because 0 already means a shared centre.
    EXPECT_FALSE(game::Collision::distanceToCenter(a, nullptr).has_value());
    EXPECT_FALSE(game::Collision::distanceToCenter(nullptr, b).has_value());
}

} // namespace
