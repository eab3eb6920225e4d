// Drifting clouds.
#include <gtest/gtest.h>

#include "game/comp_cloud_layer.h"
#include "tests/game/test_run.h"

using Env = gametest::PuzzleRun;

TEST(Clouds, PicturesPlacesAndDriftTimes) {
    EXPECT_EQ(game::comp_cloud_layer::cloudPicture(1), "Assets/Images/Farm/main-menu/animated/cloud2.png");
    EXPECT_EQ(game::comp_cloud_layer::cloudPicture(5), "Assets/Images/Farm/main-menu/animated/cloud1.png");
    Env env;
    auto clouds = game::comp_cloud_layer::CloudLayer::construct(env.display, env.stage.transitions(), env.random, 4, 1000, 200);
    env.scene().insert(clouds->group());
    ASSERT_EQ(clouds->clouds().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        auto& c = clouds->clouds()[i];
        // The width is cut into equal slots, 1000 / 4 = 250, and each cloud starts at most 100
        // into its own. The second one, for example, lies between 250 and 350.
        EXPECT_GE(c->x(), 250.0 * i);
        EXPECT_LE(c->x(), 250.0 * i + 100);
        EXPECT_GE(c->y(), 0);
        EXPECT_LE(c->y(), 200);
    }
    // The first cloud starts at most 100 in: it drifts off within 2000 + 40 x0 ms.
    auto first = clouds->clouds()[0];
    double x0 = first->x();
    double w = first->width();
    // With x0 = 50 this runs 3450 ms, when the cloud must still be on its way left. The 600 ms run
    // below brings the total to 4050, just past the bound of 4000, so it must have jumped to the
    // right by then.
    env.run(2000 + 30 * x0 - 50);
    EXPECT_GT(first->x(), -2 * w);
    EXPECT_LT(first->x(), x0);
    env.run(10 * x0 + 100);
    EXPECT_GT(first->x(), 1000) << "it came back on the right";
    clouds->pause();
    double x = first->x();
    env.run(500);
    // A paused cloud keeps its place, and resume() goes on from there instead of starting the
    // drift anew.
    EXPECT_EQ(first->x(), x);
    clouds->resume();
    env.run(500);
    EXPECT_LT(first->x(), x);
    clouds->clearTimers();
    EXPECT_EQ(env.stage.transitions().size(), 0u);
}
