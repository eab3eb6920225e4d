/*
 * Tests the width of the bar's fill, the icon that rides on the fill's edge and the celebration
 * when the bar is full. A move takes time, so widths are read after the test clock has run on.
 */
#include "game/Classes/Games/Cleaning/ProgressIndicator.h"

#include <gtest/gtest.h>

#include "tests/game/Classes/Games/Cleaning/washing_run.h"

namespace {

using game::Games::Cleaning::ProgressIndicator;
using washtest::WashingRun;

struct WashingBar : ::testing::Test {
    WashingRun run;
    std::unique_ptr<ProgressIndicator> bar = ProgressIndicator::construct(run.ctx);
    WashingBar() { run.scene().insert(bar->group()); }
};

TEST_F(WashingBar, BuiltWithAHundredUnitsOfFillAndItsIconOnTheFillsEdge) {
    EXPECT_DOUBLE_EQ(bar->fillBox()->width(), 100);
    EXPECT_DOUBLE_EQ(bar->baseWidth(), 296);
    bar->setIcon("bar-blow");
    // A newly set icon stands 11 units short of the fill's edge, at 89; after a move its x equals
    // the fill width.
    EXPECT_DOUBLE_EQ(bar->icon()->x(), 100 - 22.0 / 2);
    bar->setPC(0);
    run.run(120);
    EXPECT_DOUBLE_EQ(bar->fillBox()->width(), 0);
    EXPECT_DOUBLE_EQ(bar->icon()->x(), 0);
    bar->setPC(0.5);
    run.run(120);
    // Half of the 296 unit base.
    EXPECT_DOUBLE_EQ(bar->fillBox()->width(), 148);
    EXPECT_DOUBLE_EQ(bar->icon()->x(), 148);
}

TEST_F(WashingBar, AMoveDuringAMoveStartsFromWhereTheFillIs) {
    bar->setIcon("bar-rain");
    bar->setPC(0);
    run.run(120);
    bar->setPC(1);
    run.run(50);
    double mid = bar->fillBox()->width();
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 296);
    bar->setPC(0.25);
    run.frame();
    EXPECT_LE(bar->fillBox()->width(), mid) << "no jump back to the start";
    run.run(120);
    EXPECT_DOUBLE_EQ(bar->fillBox()->width(), 74);
}

TEST_F(WashingBar, FullCelebratesOncePerIcon) {
    bar->setIcon("bar-sponge");
    bar->setPC(1);
    // The repeated call must add no second sound; setting another icon arms the celebration again,
    // as the count of 2 below shows.
    bar->setPC(1);
    run.run(1200);
    EXPECT_EQ(run.sound.count("Star"), 1);
    EXPECT_DOUBLE_EQ(bar->icon()->xScale(), 1) << "the pulse comes back";
    bar->setIcon("bar-sun");
    bar->setPC(1);
    EXPECT_EQ(run.sound.count("Star"), 2);
}

} // namespace
