// The balloons: rising bodies that burst when touched.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/display/shapes.h"
#include "engine/physics/physics.h"
#include "game/common/comp_baloon_emitter.h"
#include "game/common/comp_lib_emitter.h"
#include "tests/game/test_run.h"

namespace {

using World = gametest::MotionRun;
using gametest::pictures;

constexpr const char* kStar = "Assets/Images/star.png";

// Members are built in the order they are declared, and that order matters: physics refers into
// run, g needs its stage, and e takes both run.ctx and physics. The emitter is given 5000 ms as
// the time a balloon lasts.
struct Balloons : ::testing::Test {
    World run;
    engine::Physics& physics = run.physics;
    engine::GroupPtr g = run.display.newGroup(run.stage.sceneLayer().get());
    game::comp_baloon_emitter::Emitter e =
        game::comp_baloon_emitter::createEmitter(run.ctx, 100, 0, 5000, 1, 0, "", 170, 226, physics);
    Balloons() {
        physics.start();
        // Without gravity the balloons keep the speed the emitter gives them, so the velocities
        // can be compared with fixed numbers.
        physics.setGravity(0, 0);
    }
};

TEST_F(Balloons, StartBelowTheBottomAtARandomXWithAnUpwardBody) {
    run.screen.CW = 1024;
    run.screen.CH = 768;
    // The place passed in does not decide where a balloon starts: x must fall between 150 and 874
    // and y between 788 and 868, below the screen. Forty balloons give the random ranges a fair
    // trial.
    for (int i = 0; i < 40; ++i) e.emit(*g, 512.0, 100.0);
    auto all = pictures(*g);
    ASSERT_EQ(all.size(), 40u);
    for (auto& b : all) {
        EXPECT_EQ(b->width(), 170);
        EXPECT_EQ(b->height(), 186);
        EXPECT_GE(b->x(), 150);
        EXPECT_LE(b->x(), 1024 - 150);
        EXPECT_GE(b->y(), 768 + 20);
        EXPECT_LE(b->y(), 768 + 100);
        EXPECT_GE(b->xScale(), 1.3);
        EXPECT_LE(b->xScale(), 1.6);
        EXPECT_EQ(b->xScale(), b->yScale());
        EXPECT_TRUE(physics.hasBody(*b));
        // Up is negative y, and larger balloons rise faster: at scale 1.5 the speed is -405.
        EXPECT_NEAR(physics.linearVelocity(*b).y, -270 * b->xScale(), 1e-3);  // Box2D keeps floats
        EXPECT_NEAR(physics.linearVelocity(*b).x, 0, 1e-3);
        EXPECT_NEAR(physics.angularVelocity(*b), 75, 1e-3);
        EXPECT_EQ(b->name().rfind("common/Images/fx/", 0), 0u);
    }
    // Neither call may add a picture: the first meets a switched-off emitter, the second has no
    // position although the emitter is on again. The count stays at the 40 from above.
    e.Deactivate();
    e.emit(*g, 1.0, 1.0);
    e.Activate();
    e.emit(*g, std::nullopt);
    EXPECT_EQ(g->numChildren(), 40u);
}

TEST_F(Balloons, ATouchPopsABalloonWithItsSound) {
    e.emit(*g, 0.0, 0.0);
    run.frames(30);  // half a second of rising
    auto b = pictures(*g).at(0);
    EXPECT_LT(b->y(), run.screen.CH);  // it rose
    // The balloon has moved since it was emitted, so the touch is aimed at the middle of its
    // present bounds.
    auto box = b->contentBounds();
    run.stage.touch(engine::TouchPhase::Began, (box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
    EXPECT_TRUE(b->isRemoved());
    EXPECT_EQ(run.sound.count("baloon_pop"), 1);
    // The picture counts as removed straight after the touch, but the body count is read only
    // after another frame has run.
    run.frame();
    EXPECT_EQ(physics.bodyCount(), 0u);
    EXPECT_EQ(g->numChildren(), 0u);
    EXPECT_EQ(run.stage.transitions().size(), 0u);
}

TEST_F(Balloons, AnUntouchedBalloonGoesWhenItsTurnEnds) {
    e.emit(*g, 0.0, 0.0);
    // These two times straddle the 5000 ms life. A balloon that runs out of time leaves without
    // the pop sound.
    run.until(4900);
    EXPECT_EQ(g->numChildren(), 1u);
    run.until(5050);
    EXPECT_EQ(g->numChildren(), 0u);
    EXPECT_EQ(physics.bodyCount(), 0u);
    EXPECT_EQ(run.sound.count("baloon_pop"), 0);
}

TEST_F(Balloons, RemovingTheGroupInFlightEndsEverything) {
    // The stars share the group with the balloons, so removing it must clean up after both
    // emitters, bodies and transitions alike.
    auto stars = game::comp_lib_emitter::createEmitter(run.ctx, 120, 0, 500, 1, 0, kStar, 16, 16);
    for (int i = 0; i < 5; ++i) {
        e.emit(*g, 0.0, 0.0);
        stars.emit(*g, 10.0, 10.0);
    }
    run.frames(10);
    g->removeSelf();
    run.frames(2);
    EXPECT_EQ(physics.bodyCount(), 0u);
    // Running past the 5000 ms life gives any leftover end-of-life step the chance to act on the
    // removed pictures.
    run.until(6000);
    EXPECT_EQ(run.stage.transitions().size(), 0u);
    e.emit(*g, 0.0, 0.0);  // into a removed group: nothing
    EXPECT_EQ(physics.bodyCount(), 0u);
}

} // namespace
