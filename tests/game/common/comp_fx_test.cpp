// The celebration after a finished puzzle, and the dark backdrop of the panels.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/display/shapes.h"
#include "engine/physics/physics.h"
#include "game/common/comp_fx.h"
#include "tests/game/test_run.h"

namespace {

using World = gametest::MotionRun;
using gametest::pictures;

// The puzzle scene's layout: its view holds the stage's holder, which holds the stage g.
struct Celebration : ::testing::Test {
    // Has to stay first, because the members below are built from it in order, each group needing
    // the one above it as parent.
    World run;
    engine::Physics& physics = run.physics;
    engine::GroupPtr view = run.display.newGroup(run.stage.sceneLayer().get());
    engine::GroupPtr holder = run.display.newGroup(view.get());
    engine::GroupPtr g = run.display.newGroup(holder.get());
    std::shared_ptr<engine::Rect> puzzle;
    std::shared_ptr<game::comp_fx::Fx> fx = game::comp_fx::Fx::create(run.ctx);
    std::vector<double> endedAt;
    int puzzleTouches = 0;

    Celebration() {
        puzzle = run.display.newRect(g.get(), 512, 384, 1024, 768);
        puzzle->addEventListener("touch", [this](const engine::Event& ev) {
            // Only the start of a touch counts, so one tap adds 1 and not one for each phase.
            if (ev.as<engine::TouchEvent>()->phase == engine::TouchPhase::Began) ++puzzleTouches;
            return true;
        });
        g->addEventListener("onFXEnded", [this](const engine::Event&) { endedAt.push_back(run.clock.now()); });
    }
    // The smiley and the rays lie deeper, inside the celebration's own groups, and are not part of
    // this count. That is why it can be 0 while they are on screen.
    std::size_t balloonCount() const { return pictures(*g).size(); }
};

// Each moment is bracketed by a check shortly before and shortly after it. The end at 7300 ms is
// frame 438 at 60 frames a second.
TEST_F(Celebration, BalloonsAt2800AndTheEndAt7300) {
    fx->show_smily(g);
    run.until(2790);
    EXPECT_EQ(balloonCount(), 0u);
    EXPECT_EQ(run.sound.count("smile"), 1);  // when the smiley had grown
    run.until(2900);
    EXPECT_GT(balloonCount(), 0u);
    run.until(3400);
    EXPECT_EQ(balloonCount(), 30u);
    run.until(7250);
    EXPECT_TRUE(endedAt.empty());
    run.until(7400);
    ASSERT_EQ(endedAt.size(), 1u);
    // 7300 ms is a whole number of frames, and every chained step starts on one.
    EXPECT_NEAR(endedAt[0], 7300, 1e-6);
}

TEST_F(Celebration, PoppingBalloonsDoesNotMoveTheEnd) {
    fx->show_smily(g);
    run.until(4000);
    int popped = 0;
    for (auto& b : pictures(*g)) {
        // The list was taken before the first tap, so it can hold balloons that have been popped
        // since.
        if (b->isRemoved()) continue;
        auto box = b->contentBounds();
        run.tap((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
        // Counts pop sounds rather than taps, so a tap that pops nothing does not count. The loop
        // ends at five pops.
        popped = run.sound.count("baloon_pop");
        if (popped >= 5) break;
    }
    EXPECT_GE(popped, 5);
    run.until(7400);
    ASSERT_EQ(endedAt.size(), 1u);
    EXPECT_NEAR(endedAt[0], 7300, 1e-6);
}

TEST_F(Celebration, SwallowsTouchesUntilCleaned) {
    fx->show_smily(g);
    run.frames(5);
    run.tap(200, 200);         // under rays A
    run.tap(30, 768 - 50);     // the corner blocker
    EXPECT_EQ(puzzleTouches, 0);
    ASSERT_NE(fx->blocker(), nullptr);
    // The blocker hangs in the view, outside g, so it has to be taken away by clean() and does not
    // depend on what happens to g's children.
    EXPECT_EQ(fx->blocker()->parentShared(), view);
    run.until(12500);  // every balloon has gone by now
    ASSERT_EQ(endedAt.size(), 1u);
    run.tap(200, 200);
    // The end event at 7300 ms does not release the screen by itself. Touches reach the puzzle
    // again only after clean(), and then at both places tapped.
    EXPECT_EQ(puzzleTouches, 0);  // ended, not yet cleaned: still swallowed
    fx->clean();
    run.frame();
    run.tap(200, 200);
    run.tap(30, 768 - 50);
    EXPECT_EQ(puzzleTouches, 2);
}

TEST_F(Celebration, TheLayoutOfTheEffect) {
    run.screen.VW = 1024;
    run.screen.VH = 768;
    // Moves the stage off the screen's origin. The inner group must make up for it with x = -100,
    // so that the pictures at (512, 384) stay in the middle of a 1024 by 768 screen.
    g->setX(100);
    fx->show_smily(g);
    auto cel = fx->celebration();
    ASSERT_NE(cel, nullptr);
    // The last child is drawn on top, so the effect covers the puzzle.
    EXPECT_EQ(g->children().back(), cel);
    auto inner = std::dynamic_pointer_cast<engine::Group>(cel->child(0));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->x(), -100);
    auto parts = pictures(*inner);
    ASSERT_EQ(parts.size(), 4u);
    const char* names[] = {"common/Images/fx/rays.png", "common/Images/fx/rays.png", "common/Images/fx/smiley.png",
                           "common/Images/fx/smiley.png"};
    const engine::BlendMode blends[] = {engine::BlendMode::Add, engine::BlendMode::Add, engine::BlendMode::Normal,
                                        engine::BlendMode::Add};
    // The order of the pictures is their drawing order: two rays behind, then the smiley, then its
    // additive copy.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(parts[i]->name(), names[i]) << i;
        EXPECT_EQ(parts[i]->blendMode(), blends[i]) << i;
        EXPECT_EQ(parts[i]->x(), 512) << i;
        EXPECT_EQ(parts[i]->y(), 384) << i;
        EXPECT_EQ(parts[i]->alpha(), 0) << i;
    }
    EXPECT_EQ(parts[0]->xScale(), 2);
    EXPECT_EQ(parts[2]->xScale(), 0.1);
    EXPECT_EQ(parts[2]->width(), 338);
    EXPECT_EQ(parts[2]->height(), 336);
    EXPECT_EQ(parts[0]->width(), 768);
    run.until(2000);  // after the first ray tweens, into the second
    // The two rays turn in opposite directions, the first below zero and the second above it.
    EXPECT_LT(parts[0]->rotation(), -7.5);
    EXPECT_GT(parts[1]->rotation(), 15);
    run.until(3000);
    EXPECT_FLOAT_EQ(parts[0]->alpha(), 0.01);
    EXPECT_EQ(parts[1]->alpha(), 0);
    EXPECT_EQ(parts[1]->rotation(), 30);
    EXPECT_EQ(parts[3]->xScale(), 1.5);
    EXPECT_FLOAT_EQ(inner->alpha(), 0.01);
}

struct LeaveCase {
    const char* what;
    double leaveAt;
};

TEST_F(Celebration, LeavingMidWayLeavesNothingBehind) {
    // The balloons start at 2800 ms and are all there by 3400, so these three moments fall before,
    // during and after their release.
    const LeaveCase cases[] = {{"before the balloons", 1000}, {"while they are emitted", 2850}, {"while they rise", 4000}};
    for (const auto& c : cases) {
        // A new world for each case, so that the counts below start from zero and show only what
        // this celebration left.
        World r;
        engine::Physics& world = r.physics;
        auto v = r.display.newGroup(r.stage.sceneLayer().get());
        auto h = r.display.newGroup(v.get());
        auto stageGroup = r.display.newGroup(h.get());
        bool ended = false;
        stageGroup->addEventListener("onFXEnded", [&](const engine::Event&) { ended = true; });
        auto effect = game::comp_fx::Fx::create(r.ctx);
        effect->show_smily(stageGroup);
        r.until(c.leaveAt);
        // clean() is not called here: removing the view has to be enough to stop timers, tweens
        // and bodies. The test still holds the effect and the stage group, so their being
        // destroyed cannot be what cleans up.
        v->removeSelf();  // the scene's view goes with the scene
        r.frames(3);
        EXPECT_EQ(world.bodyCount(), 0u) << c.what;
        EXPECT_EQ(r.stage.timers().size(), 0u) << c.what;
        // Runs past 7300 ms, when the end event would have come if any step of the chain had
        // survived.
        r.until(9000);
        EXPECT_FALSE(ended) << c.what;
        EXPECT_EQ(world.bodyCount(), 0u) << c.what;
        EXPECT_EQ(r.easingx.size(), 0u) << c.what;
        EXPECT_EQ(r.stage.transitions().size(), 0u) << c.what;
        EXPECT_EQ(stageGroup->numChildren(), 0u) << c.what;
    }
}

TEST(BlurredImage, APlainHalfDarkScreenInNoGroup) {
    World run;
    run.screen.W = 1366;
    run.screen.H = 768;
    auto r = game::comp_fx::get_blurred_image(run.screen);
    // The caller gets a picture without a parent and has to put it into a group itself.
    EXPECT_EQ(r->parent(), nullptr);
    EXPECT_EQ(r->width(), 1366);
    EXPECT_EQ(r->height(), 768);
    auto box = r->contentBounds();
    // Bounds starting at 0 with the full width and height mean the picture covers the screen
    // exactly, whatever its anchor point is.
    EXPECT_EQ(box.xMin, 0);
    EXPECT_EQ(box.yMin, 0);
    EXPECT_EQ(r->fillColor().r, 0);
    EXPECT_FLOAT_EQ(r->fillColor().a, 0.5f);
}

} // namespace
