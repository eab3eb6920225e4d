// The games' smiley burst: its timeline, the touches it keeps from what lies beneath, and the
// balloons of its full form.
#include <gtest/gtest.h>

#include "game/Classes/GamesFx.h"
#include "tests/game/Classes/Games/games_run.h"

using gamestest::GamesRun;
using gamestest::Underneath;

namespace {

TEST(GamesFx, TheBurstRestsAlmostInvisibleAndKeepsTouchesFromBelow) {
    GamesRun run;
    Underneath below(run, 1024, 768);
    auto g = run.display.newGroup(&run.scene());
    auto burst = game::GamesFx::show_smily_no_baloons(run.ctx, g);
    ASSERT_TRUE(burst);
    EXPECT_EQ(g->children().back(), burst) << "in front of what was there";
    run.until(760);
    EXPECT_EQ(run.sound.count("smile"), 1) << "when the smiley has grown";
    run.until(2850);
    EXPECT_NEAR(burst->inner->alpha(), 0.01, 1e-9);
    run.tap(512, 300);
    run.tap(40, 720);  // the corner blocker
    EXPECT_EQ(below.touches, 0);

    // What the caller puts into g later takes touches again.
    auto later = run.display.newRect(g.get(), 512, 300, 100, 100);
    int laterTouches = 0;
    later->addEventListener("touch", [&](const engine::Event&) { return ++laterTouches > 0; });
    run.tap(512, 300);
    EXPECT_EQ(laterTouches, 2);

    // A second burst stacks; clean takes away its blocker only.
    auto second = game::GamesFx::show_smily_no_baloons(run.ctx, g);
    EXPECT_NE(second, burst);
    EXPECT_EQ(g->children().back(), second);
    second->clean();
    run.frame();
    EXPECT_TRUE(second->blocker->isRemoved());
    EXPECT_FALSE(burst->blocker->isRemoved());
    EXPECT_FALSE(second->isRemoved());
}

TEST(GamesFx, TheFullFormReleasesBalloonsThenReportsTheEnd) {
    GamesRun run;
    auto g = run.display.newGroup(&run.scene());
    int ended = 0;
    double endedAt = 0;
    g->addEventListener("onFXEnded", [&](const engine::Event&) {
        ++ended;
        endedAt = run.clock.now();
    });
    auto burst = game::GamesFx::show_smily(run.ctx, g);
    ASSERT_TRUE(burst);
    run.until(2700);
    const std::size_t before = g->numChildren();
    run.until(3200);
    EXPECT_GT(g->numChildren(), before) << "balloons rise into g";
    run.until(9000);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(endedAt, 2800 + 5500, 40);
}

TEST(GamesFx, ABurstOnAGroupThatWentDoesNothing) {
    GamesRun run;
    auto g = run.display.newGroup(&run.scene());
    g->removeSelf();
    EXPECT_EQ(game::GamesFx::show_smily_no_baloons(run.ctx, g), nullptr);
}

} // namespace
