// The map scroller: layers at their speeds, its ends, the repeated layers.
#include <gtest/gtest.h>

#include <cmath>

#include "game/comp_parallax.h"
#include "tests/game/test_run.h"

using Env = gametest::PuzzleRun;

// move() adds to the present position and then clamps it. The second step would lead to -2000 but
// stops at 1024 + 90 - 3000 = -1886, and the step of 5000 from there stops at 0.
TEST(Parallax, TheWatterMapStopsAtBothEnds) {
    Env env;
    auto animals = env.display.newGroup();
    auto land = game::comp_parallax::buildLandscape(env.ctx, "Watter", animals);
    auto& s = *land.scroller;
    s.move(-1000, 0);
    EXPECT_EQ(s.getX(), -1000);
    s.move(-1000, 0);
    EXPECT_EQ(s.getX(), 1024 + 90 - 3000);
    s.move(5000, 0);
    EXPECT_EQ(s.getX(), 0);
    EXPECT_EQ(s.layers().front().group->y(), 0);
    // The scroller is shifted by the difference in height, so a map 768 high stands on the lower
    // edge of the screen.
    EXPECT_EQ(s.group()->y(), env.screen.H - 768);
    land.clean();
}

TEST(Parallax, LayersFollowAtTheirSpeedsAndTheFirstAddedIsInFront) {
    Env env;
    auto animals = env.display.newGroup();
    auto farm = game::comp_parallax::buildLandscape(env.ctx, "Farm", animals);
    auto& s = *farm.scroller;
    // Each layer moves by the step times its own speed: -100 gives -50 at 0.5 and -20 at 0.2, and
    // a speed of 0 holds the sky still.
    s.move(-100, 0);
    const auto& L = s.layers();
    ASSERT_EQ(L.size(), 7u);
    EXPECT_EQ(L[1].group->x(), -100);  // animals
    EXPECT_EQ(L[3].group->x(), -50);   // hills at half speed
    EXPECT_EQ(L[5].group->x(), -20);   // clouds at a fifth
    EXPECT_EQ(L[6].group->x(), 0);     // the sky never moves
    auto g = s.group();
    // layers() keeps the order of adding while the group's children run from back to front, so the
    // two orders are opposite: layer 0 has the highest index and the last layer has index 0.
    EXPECT_EQ(g->indexOf(L[0].group.get()), static_cast<int>(g->numChildren()) - 1) << "base in front";
    EXPECT_EQ(g->indexOf(L[1].group.get()), static_cast<int>(g->numChildren()) - 2);
    EXPECT_EQ(g->indexOf(L[6].group.get()), 0);
    EXPECT_EQ(farm.windmills.size(), 5u);
    farm.clean();

    Env env2;
    auto jungle = game::comp_parallax::buildLandscape(env2.ctx, "Jungle", env2.display.newGroup());
    jungle.scroller->move(-100, 0);
    // A speed above 1 is allowed: at 1.3 this layer runs ahead of the map and moves -130.
    EXPECT_NEAR(jungle.scroller->layers()[2].group->x(), -130, 1e-9);
    jungle.clean();
}

TEST(Parallax, RepeatedLayersMakeTheirCopiesOnce) {
    Env env;
    auto watter = game::comp_parallax::buildLandscape(env.ctx, "Watter", env.display.newGroup());
    const auto& sea = watter.scroller->layers()[4];
    ASSERT_EQ(sea.copies.size(), 4u);
    // The original counts as the first tile, so `i` starts at 2 and the copy at index 0 stands at
    // 1024, the next at 2048, up to 4096.
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(sea.copies[i - 2]->x(), 1024.0 * (i - 1));
    EXPECT_EQ(watter.scroller->layers()[5].copies.size(), 1u);
    watter.clean();

    auto jungle = game::comp_parallax::buildLandscape(env.ctx, "Jungle", env.display.newGroup());
    const auto& grass = jungle.scroller->layers()[4];
    ASSERT_EQ(grass.copies.size(), 6u);
    // The copies stand 491.2 apart, and the tolerance takes up the rounding of these fractions.
    EXPECT_NEAR(grass.copies[0]->x(), 291.2, 1e-9);
    EXPECT_NEAR(grass.copies[1]->x(), 782.4, 1e-9);
    EXPECT_EQ(grass.group->indexOf(grass.copies.back().get()), 0) << "copies lie behind";
    jungle.clean();

    game::comp_parallax::SceneOptions so;
    so.width = 2000;
    so.height = 768;
    so.bottom = 768;
    auto p = game::comp_parallax::Parallax::newScene(env.display, env.screen, so);
    game::comp_parallax::LayerOptions lo;
    lo.image = "x.png";
    lo.width = 100;
    lo.height = 10;
    lo.speed = 1;
    // Vertical repetition makes no copies: the layer is still created and returned, with an empty
    // list.
    lo.repeated = "vertical";
    EXPECT_TRUE(p->newLayer(lo).copies.empty());
}
