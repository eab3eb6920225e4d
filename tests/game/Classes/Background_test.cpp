// The common background picture over the whole screen.
#include <gtest/gtest.h>

#include "game/Classes/Background.h"
#include "tests/game/test_run.h"

namespace {

using World = gametest::MotionRun;

TEST(Background, StretchesOverTheWholeScreenFromTheTopLeft) {
    World run;
    // The size is set before construct reads the screen, and the bounds must then end at exactly
    // these two numbers, so both the width and the height follow the screen.
    run.screen.W = 1366;
    run.screen.H = 768;
    auto g = game::Background::construct(run.display, run.screen);
    ASSERT_EQ(g->numChildren(), 1u);
    auto box = g->contentBounds();
    EXPECT_DOUBLE_EQ(box.xMin, 0);
    EXPECT_DOUBLE_EQ(box.yMin, 0);
    EXPECT_DOUBLE_EQ(box.xMax, 1366);
    EXPECT_DOUBLE_EQ(box.yMax, 768);
}

} // namespace
