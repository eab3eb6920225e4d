// A windmill whose propeller turns for ever.
#include <gtest/gtest.h>

#include "game/comp_windmill.h"
#include "tests/game/test_run.h"

using Env = gametest::PuzzleRun;

// With a period of 3 seconds the propeller turns 120 degrees a second: 1500 ms gives 180, and 3000
// ms more is one whole turn back to 180. After clearTimer() the angle must stay put.
TEST(Windmill, ThePropellerTurnsOncePerPeriodForEver) {
    Env env;
    auto w = game::comp_windmill::Windmill::generate(env.display, env.stage.transitions(), 3);
    env.scene().insert(w->group());
    EXPECT_EQ(w->propeller()->x(), 2);
    EXPECT_EQ(w->propeller()->y(), -50);
    env.run(1500);
    EXPECT_NEAR(w->propeller()->rotation(), 180, 7);
    env.run(3000);
    EXPECT_NEAR(w->propeller()->rotation(), 180, 14);
    w->clearTimer();
    double r = w->propeller()->rotation();
    env.run(1000);
    EXPECT_EQ(w->propeller()->rotation(), r);
}
