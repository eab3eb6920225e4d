/*
 * Checks how bodies and display objects move together, what happens when one of them goes away,
 * and how frame time becomes fixed steps. World ties a clock, console, stage and physics together;
 * a test gives objects bodies and calls frames, which advances the clock and steps the stage, and
 * the stage's runtime carries the frame on to the physics. Expected positions follow from 60
 * frames to a second, within small tolerances.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/display/shapes.h"
#include "engine/input/stage.h"
#include "engine/physics/physics.h"

using namespace engine;

namespace {

struct World {
    Clock clock;
    Console console;
    Stage stage{clock, Viewport(1024, 768, 1024, 768), &console};
    // Declared after the clock and console it is built from, since members are constructed in this
    // order.
    Physics physics{clock, &console};

    World() {
        console.setEcho(false);
        // Ties the physics to the stage's frames; the tests step the stage and do not step the
        // physics themselves.
        physics.attach(stage.runtime());
        physics.start();
    }
    // A null parent puts the box on the stage's root. The position is the centre: a floor at y 600
    // that is 20 high has its top at 590.
    std::shared_ptr<Rect> box(Group* parent, double x, double y, double w, double h) {
        auto r = std::make_shared<Rect>(w, h);
        r->setPosition(x, y);
        (parent ? parent : stage.root().get())->insert(r);
        return r;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(Clock::kFrameMs);
            clock.countFrame();
            stage.step();
        }
    }
};

BodyOptions balloon() {
    BodyOptions o;
    o.density = 0.1;
    o.friction = 0.5;
    o.bounce = 0.3;
    return o;
}

} // namespace

TEST(Physics, PushedBalloonRisesAndItsPictureFollows) {
    World w;
    w.physics.setGravity(0, 0);
    auto g = std::make_shared<Group>();
    w.stage.root()->insert(g);
    auto b = w.box(g.get(), 500, 900, 170, 186);
    b->setScale(1.3, 1.3);
    ASSERT_TRUE(w.physics.addBody(b, balloon()));
    // 270 * 1.3 = 351 units a second, and y grows downwards, so after 60 frames the box stands at
    // 900 - 351 = 549, turned by 75 degrees.
    w.physics.setLinearVelocity(*b, 0, -270 * 1.3);
    w.physics.setAngularVelocity(*b, 75);
    w.frames(60);  // one second
    EXPECT_NEAR(b->x(), 500, 0.5);
    EXPECT_NEAR(b->y(), 900 - 351, 3);
    EXPECT_NEAR(b->rotation(), 75, 1);
    EXPECT_NEAR(w.physics.linearVelocity(*b).y, -351, 0.5);
}

TEST(Physics, MovingTheObjectMovesItsBody) {
    World w;
    w.physics.setGravity(0, 0);
    auto b = w.box(nullptr, 500, 500, 50, 50);
    ASSERT_TRUE(w.physics.addBody(b, balloon()));
    w.physics.setLinearVelocity(*b, 60, 0);
    w.frames(30);
    // 60 units a second over 30 frames, half a second, makes 30.
    EXPECT_NEAR(b->x(), 530, 1);
    b->setPosition(100, 200);  // a tween or the game puts it elsewhere
    b->setRotation(45);
    w.frames(30);
    EXPECT_NEAR(b->x(), 130, 1);  // from there, still moving
    EXPECT_NEAR(b->y(), 200, 0.5);
    EXPECT_NEAR(b->rotation(), 45, 0.5);
}

TEST(Physics, RemovingThePictureRemovesTheBody) {
    World w;
    auto g = std::make_shared<Group>();
    w.stage.root()->insert(g);
    auto a = w.box(g.get(), 100, 100, 20, 20);
    auto b = w.box(g.get(), 200, 100, 20, 20);
    auto c = w.box(nullptr, 300, 100, 20, 20);
    for (auto& o : {a, b, c}) ASSERT_TRUE(w.physics.addBody(o));
    EXPECT_EQ(w.physics.bodyCount(), 3u);
    // The test's own pointer keeps the object alive, so it is the removal from the stage that
    // drops the body here.
    a->removeSelf();
    EXPECT_EQ(w.physics.bodyCount(), 2u);
    EXPECT_FALSE(w.physics.hasBody(*a));
    w.physics.setLinearVelocity(*a, 10, 10);  // a handle to a removed object does nothing
    g->removeSelf();  // the group's children go with it
    EXPECT_EQ(w.physics.bodyCount(), 1u);
    w.frames(10);
    EXPECT_TRUE(w.physics.hasBody(*c));
    // The object still exists but has been removed, so it is turned down with a message and gets
    // no new body.
    EXPECT_FALSE(w.physics.addBody(a));
    EXPECT_TRUE(w.console.contains("removed object"));
}

TEST(Physics, RemovalInsideContactCallbackIsSafe) {
    struct Case {
        const char* label;
        bool removeFalling, removeFloor;
    };
    const Case cases[] = {{"the falling box", true, false}, {"the floor", false, true}, {"both", true, true}};
    for (const Case& c : cases) {
        World w;
        w.physics.setGravity(0, 9.8);
        auto floor = w.box(nullptr, 500, 600, 800, 20);
        BodyOptions fixed;
        fixed.type = BodyType::Static;
        ASSERT_TRUE(w.physics.addBody(floor, fixed));
        auto falling = w.box(nullptr, 500, 500, 40, 40);
        auto other = w.box(nullptr, 560, 500, 40, 40);  // lands too, in the same step
        ASSERT_TRUE(w.physics.addBody(falling));
        ASSERT_TRUE(w.physics.addBody(other));
        int began = 0;
        // The boxes are 40 wide and centred at 500 and 560, which leaves 20 units between them, so
        // the floor is what this one hits. The removals below run while the contact is still being
        // reported.
        falling->addEventListener("collision", [&](const Event& e) {
            if (e.as<CollisionEvent>()->phase != "began") return;
            ++began;
            if (c.removeFalling) falling->removeSelf();
            if (c.removeFloor) floor->removeSelf();
        });
        w.frames(120);
        EXPECT_EQ(began, 1) << c.label;
        EXPECT_EQ(w.physics.hasBody(*falling), !c.removeFalling) << c.label;
        EXPECT_EQ(w.physics.hasBody(*floor), !c.removeFloor) << c.label;
        // The other box rests on the floor, or falls on once the floor is gone.
        if (c.removeFloor) EXPECT_GT(other->y(), 600) << c.label;
        else EXPECT_NEAR(other->y(), 570, 2) << c.label;
    }
}

TEST(Physics, FixedStepsWithCappedCatchUpAndPause) {
    World w;
    w.physics.setGravity(0, 0);
    auto b = w.box(nullptr, 0, 0, 10, 10);
    ASSERT_TRUE(w.physics.addBody(b));
    w.physics.setLinearVelocity(*b, 600, 0);  // 10 units a step
    w.frames(6);
    EXPECT_NEAR(b->x(), 60, 0.1);
    // A stalled frame of one second moves the world only a few steps on.
    w.clock.advance(1000);
    // One second would be 60 steps, or 600 units, if it were made up for in full.
    w.stage.step();
    EXPECT_NEAR(b->x(), 60 + 10 * Physics::kMaxCatchUpSteps, 0.1);
    w.physics.pause();
    w.frames(30);
    // The plain 100 holds for a cap of 4 steps, 60 + 4 * 10, and has to change together with
    // kMaxCatchUpSteps.
    EXPECT_NEAR(b->x(), 100, 0.1);
    w.physics.start();
    w.frames(3);
    // The 30 paused frames are not caught up on: 3 steps on from 100 give 130.
    EXPECT_NEAR(b->x(), 130, 0.1);
}

TEST(Physics, ObjectFreedWithoutRemovalLosesItsBody) {
    World w;
    {
        // It is not put on the stage, so no removal announces its end. The physics must neither
        // keep it alive nor keep a body for it.
        auto loose = std::make_shared<Rect>(10, 10);
        ASSERT_TRUE(w.physics.addBody(loose));
    }
    w.frames(2);
    EXPECT_EQ(w.physics.bodyCount(), 0u);
}

TEST(Physics, BoxesAndCirclesRestOnTheirShapes) {
    struct Case {
        const char* label;
        BodyShape shape;
        double w, h, radius;
        double restY;  // floor top 590 minus the shape's half height
    };
    // Zeros take the size from the 40 by 40 object. The half heights are 20, 30, 20 and 10, which
    // gives the rest positions above the floor's top at 590.
    const Case cases[] = {
        {"box from the object", BodyShape::Box, 0, 0, 0, 570},
        {"box of its own size", BodyShape::Box, 40, 60, 0, 560},
        {"circle from the object", BodyShape::Circle, 0, 0, 0, 570},
        {"circle of its own radius", BodyShape::Circle, 0, 0, 10, 580},
    };
    for (const Case& c : cases) {
        World w;
        auto floor = w.box(nullptr, 500, 600, 800, 20);
        BodyOptions fixed;
        fixed.type = BodyType::Static;
        ASSERT_TRUE(w.physics.addBody(floor, fixed));
        auto ball = w.box(nullptr, 500, 400, 40, 40);
        BodyOptions o;
        o.shape = c.shape;
        o.width = c.w;
        o.height = c.h;
        o.radius = c.radius;
        // Without bounce the shape comes to rest within the four seconds that follow.
        o.bounce = 0;
        ASSERT_TRUE(w.physics.addBody(ball, o));
        w.frames(240);
        EXPECT_NEAR(ball->y(), c.restY, 1.5) << c.label;
        EXPECT_NEAR(ball->x(), 500, 1) << c.label;
    }
}
