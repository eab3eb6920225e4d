/*
 * Places the shower near the bottom of the screen and checks its hose's reach and its pick-up by a
 * touch above it.
 */
#include "game/Classes/Games/Cleaning/Rain.h"

#include <gtest/gtest.h>

#include "tests/game/Classes/Games/Cleaning/washing_run.h"

namespace {

namespace C = game::Games::Cleaning;
using washtest::Counter;
using washtest::WashingRun;

TEST(WashingShower, TakenAboveItsHeadAndReachingBelowTheScreen) {
    WashingRun run;
    auto rain = C::Rain::construct(run.ctx);
    run.scene().insert(rain->group());
    // With a height of 68 the origin lands at y 600, so the touch below falls at 500.
    rain->group()->setPosition(800, 768 - rain->getHeight() - 100);
    EXPECT_DOUBLE_EQ(rain->getHeight(), 68);
    EXPECT_GT(rain->hose()->contentBounds().yMax, 768);
    Counter picked(*rain->group(), "picked");
    run.run(750);
    run.down({800, rain->group()->y() - 100});
    EXPECT_EQ(picked.n, 1);
}

} // namespace
