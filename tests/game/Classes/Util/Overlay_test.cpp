// Timed waits that block every touch meanwhile.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/display/shapes.h"
#include "game/Classes/Util/Overlay.h"
#include "tests/game/test_run.h"

namespace {

namespace Overlay = game::Overlay;
using World = gametest::MotionRun;

// A scene whose handlers only count, for scene-change tests.
struct CountingScene : engine::Scene {
    // Points at a counter owned by the test, which must still exist when the scene is created.
    int* created;
    explicit CountingScene(int* c) : created(c) {}
    void createScene(const engine::SceneEvent&) override { ++*created; }
};

// Something under the blocker that counts the touches reaching it.
struct Target {
    std::shared_ptr<engine::Rect> rect;
    int touches = 0, taps = 0;
    // Both listeners hold this, so a Target must stay where it was built and outlive the touches
    // sent to it.
    explicit Target(engine::Group& parent) {
        rect = parent.insert(std::make_shared<engine::Rect>(200, 200));
        rect->setPosition(300, 300);
        rect->addEventListener("touch", [this](const engine::Event& e) {
            // A tap sends several touch phases; counting Began alone makes one tap add exactly
            // one.
            if (e.as<engine::TouchEvent>()->phase == engine::TouchPhase::Began) ++touches;
            return true;
        });
        rect->addEventListener("tap", [this](const engine::Event&) {
            ++taps;
            return true;
        });
    }
};

TEST(Overlay, AVisibleWaitSwallowsTouchesUntilItCallsBackOnce) {
    World run;
    Target target(*run.stage.sceneLayer());
    int called = 0;
    auto wait = Overlay::overlayAndWait(run.ctx, 5, [&] { ++called; });
    // gr is there only for a wait that blocks; the hidden form below leaves it null.
    ASSERT_NE(wait->gr, nullptr);
    run.tap(300, 300);
    EXPECT_EQ(target.touches, 0);
    EXPECT_EQ(target.taps, 0);
    EXPECT_EQ(run.overlays.waits.size(), 1u);
    run.frame();  // the first frame after 5 ms
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(wait->cleaned());
    EXPECT_TRUE(run.overlays.waits.empty());
    // About half a second more, to show that the callback does not come a second time.
    run.frames(30);
    EXPECT_EQ(called, 1);
    run.tap(300, 300);
    EXPECT_EQ(target.touches, 1);
    EXPECT_EQ(target.taps, 1);
}

TEST(Overlay, AHiddenWaitBlocksNothingAndStillCallsBack) {
    World run;
    Target target(*run.stage.sceneLayer());
    int called = 0;
    // The last argument hides the wait: no blocker is made, but the time still runs.
    auto wait = Overlay::overlayAndWait(run.ctx, 100, [&] { ++called; }, true);
    EXPECT_EQ(wait->gr, nullptr);
    EXPECT_FALSE(wait->group->isVisible());
    run.tap(300, 300);
    EXPECT_EQ(target.touches, 1);
    run.until(120);
    EXPECT_EQ(called, 1);
}

TEST(Overlay, AWaitWithoutAFunctionOnlyBlocksForItsTime) {
    World run;
    Target target(*run.stage.sceneLayer());
    Overlay::overlayAndWait(run.ctx, 200);
    // At 150 of 200 ms the blocker still stands; 220 leaves one frame to spare after its end.
    run.until(150);
    run.tap(300, 300);
    EXPECT_EQ(target.touches, 0);
    run.until(220);
    run.tap(300, 300);
    EXPECT_EQ(target.touches, 1);
}

TEST(Overlay, WaitsOfOneSecondGetTheirOwnIdsAndTimers) {
    World run;
    // The id starts with the clock's whole seconds, so 3400 ms gives 3. Both waits start in that
    // second and differ by the number after the dot.
    run.clock.advance(3400);
    int firstCalled = 0, secondCalled = 0;
    auto a = Overlay::overlayAndWait(run.ctx, 100, [&] { ++firstCalled; }, true);
    auto b = Overlay::overlayAndWait(run.ctx, 100, [&] { ++secondCalled; }, true);
    EXPECT_EQ(a->id, "3.1");
    EXPECT_EQ(b->id, "3.2");
    a->clean();
    // Ten frames are about 167 ms, past the 100 ms of both waits, so the cleaned one had its
    // chance to fire.
    run.frames(10);
    EXPECT_EQ(firstCalled, 0);
    EXPECT_EQ(secondCalled, 1);
}

TEST(Overlay, CancellingAllEngineTweensLeavesNoBlocker) {
    World run;
    Target target(*run.stage.sceneLayer());
    int called = 0;
    auto wait = Overlay::overlayAndWait(run.ctx, 1000, [&] { ++called; });
    run.frames(3);
    // The wait must clean itself up when its tween is cancelled; otherwise its blocker would stay
    // with nothing left to end it.
    run.stage.transitions().cancelAll();
    run.frame();
    run.tap(300, 300);
    EXPECT_EQ(target.touches, 1);
    EXPECT_TRUE(wait->cleaned());
    EXPECT_TRUE(run.overlays.waits.empty());
    run.until(1500);
    EXPECT_EQ(called, 0);  // a cancelled wait never calls back
}

TEST(Overlay, CancellingTheGamesTweensLeavesWaitsRunning) {
    World run;
    int called = 0;
    Overlay::overlayAndWait(run.ctx, 100, [&] { ++called; });
    // The game's tweens are a separate set from the stage's transitions, and a wait does not
    // depend on them.
    run.easingx.cancelAll();
    run.until(150);
    EXPECT_EQ(called, 1);
}

TEST(Overlay, LeavingTheSceneTakesItsWaitsAlong) {
    World run;
    int createdA = 0, createdB = 0;
    run.scenes.registerScene("a", [&] { return std::make_unique<CountingScene>(&createdA); });
    run.scenes.registerScene("b", [&] { return std::make_unique<CountingScene>(&createdB); });
    run.scenes.gotoScene("a");
    run.frame();
    ASSERT_EQ(run.scenes.currentSceneName(), "a");
    int called = 0, hiddenCalled = 0;
    auto wait = Overlay::overlayAndWait(run.ctx, 2000, [&] { ++called; });
    auto timer = Overlay::overlayAndWait(run.ctx, 2000, [&] { ++hiddenCalled; }, true);
    run.scenes.gotoScene("b", {engine::SceneEffect::CrossFade, 400, {}});
    // This is past the 400 ms fade but well before the 2000 ms of the waits, so a wait cleaned by
    // now was ended by the scene change.
    run.until(600);
    ASSERT_EQ(run.scenes.currentSceneName(), "b");
    EXPECT_TRUE(wait->cleaned());
    EXPECT_FALSE(timer->cleaned());  // a hidden wait blocks nothing: it is a plain timer
    Target target(*run.scenes.currentScene()->view());
    run.tap(300, 300);
    EXPECT_EQ(target.touches, 1);
    // Past the full time of both: the hidden wait fires although its scene has gone, the visible
    // one stays silent.
    run.until(2500);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(hiddenCalled, 1);
    EXPECT_TRUE(run.overlays.waits.empty());
}

TEST(Overlay, AWaitMadeWhileTheNextSceneIsBuiltBelongsToIt) {
    World run;
    int created = 0;
    struct Waiting : engine::Scene {
        game::Context* ctx;
        Overlay::WaitPtr* out;
        Waiting(game::Context* c, Overlay::WaitPtr* o) : ctx(c), out(o) {}
        // Starts the wait during the change, while the old scene is not yet purged, and hands it
        // to the test through out.
        void createScene(const engine::SceneEvent&) override { *out = Overlay::overlayAndWait(*ctx, 1000); }
    };
    Overlay::WaitPtr wait;
    run.scenes.registerScene("a", [&] { return std::make_unique<CountingScene>(&created); });
    run.scenes.registerScene("w", [&] { return std::make_unique<Waiting>(&run.ctx, &wait); });
    run.scenes.gotoScene("a");
    run.frame();
    run.scenes.gotoScene("w", {engine::SceneEffect::CrossFade, 400, {}});
    // The fade is over at 400 ms and the wait would last 1000, so only a wrong purge could have
    // cleaned it by now.
    run.until(500);
    ASSERT_NE(wait, nullptr);
    EXPECT_FALSE(wait->cleaned());  // the old scene's purge does not take it
}

TEST(Overlay, ModuleCleanEmptiesTheRegistry) {
    World run;
    Target target(*run.stage.sceneLayer());
    int called = 0;
    Overlay::overlayAndWait(run.ctx, 500, [&] { ++called; });
    Overlay::overlayAndWait(run.ctx, 500, [&] { ++called; }, true);
    EXPECT_EQ(run.overlays.waits.size(), 2u);
    // Unlike a scene change, this ends hidden waits too, and neither callback may come afterwards.
    Overlay::clean(run.ctx);
    EXPECT_TRUE(run.overlays.waits.empty());
    run.tap(300, 300);
    EXPECT_EQ(target.touches, 1);
    run.until(800);
    EXPECT_EQ(called, 0);
}

TEST(Overlay, TheBlockerCoversTheWholeScreen) {
    World run;
    run.screen.W = 1366;
    run.screen.H = 768;
    // Content 1024 wide in the middle of a 1366 screen starts at (1024 - 1366) / 2 = -171, and the
    // blocker must reach that far left.
    run.screen.OX = -171;
    auto b = Overlay::getOverlay(run.screen);
    EXPECT_EQ(b->rect->width(), 1366);
    EXPECT_EQ(b->rect->height(), 768);
    engine::Bounds box = b->rect->contentBounds();
    EXPECT_EQ(box.xMin, -171);
    EXPECT_EQ(box.yMin, 0);
    // It is invisible but must stay hit-testable, or it would let the touches through.
    EXPECT_EQ(b->rect->alpha(), 0);
    EXPECT_TRUE(b->rect->isHitTestable());
    b->clean();
    EXPECT_FALSE(b->rect->hasListener("touch"));
    EXPECT_FALSE(b->rect->hasListener("tap"));
}

} // namespace
