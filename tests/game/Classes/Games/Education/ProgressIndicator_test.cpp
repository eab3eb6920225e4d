// The quiz's progress bar: the fill follows the share and stops at the whole, and the icon
// pulses the first time the bar is full only.
#include <gtest/gtest.h>

#include "game/Classes/Games/Education/ProgressIndicator.h"
#include "tests/game/Classes/Games/games_run.h"

namespace Edu = game::Games::Education;

namespace {

TEST(ProgressIndicator, TheFillFollowsTheShareAndTheIconPulsesOnceWhenFull) {
    PW_NEED_STAND_IN();
    gamestest::GamesRun run;
    auto bar = Edu::ProgressIndicator::construct(run.ctx);
    run.scene().insert(bar->group());
    EXPECT_DOUBLE_EQ(bar->fill()->width(), 100) << "as built";
    bar->setIcon("bar-position");
    bar->setPC(0);
    run.run(110);
    EXPECT_DOUBLE_EQ(bar->fill()->width(), 0);
    EXPECT_DOUBLE_EQ(bar->icon()->x(), 0);
    const double track = bar->trackWidth();
    EXPECT_DOUBLE_EQ(track, 592) << "the track's untrimmed size";
    bar->setPC(0.5);
    run.run(110);
    EXPECT_DOUBLE_EQ(bar->fill()->width(), track / 2);
    bar->setPC(1.5);
    run.run(110);
    EXPECT_DOUBLE_EQ(bar->fill()->width(), track);
    EXPECT_DOUBLE_EQ(bar->icon()->x(), track);
    run.run(450);
    EXPECT_GT(bar->icon()->xScale(), 1.5) << "the pulse";
    run.run(600);
    EXPECT_NEAR(bar->icon()->xScale(), 1, 1e-6);
    bar->setPC(1);
    run.run(700);
    EXPECT_NEAR(bar->icon()->xScale(), 1, 1e-6) << "no second pulse";
}

} // namespace
