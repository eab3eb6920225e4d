/*
 * Drives scene changes frame by frame and checks the order in which scenes are created, entered,
 * exited and destroyed. Scenes of one test class write their handler calls into a log owned by the
 * fixture, and tests compare that log with the expected list. A request made with gotoScene() is
 * carried out by later calls of stage.step(), so tests advance the clock and step the stage before
 * they look. Other tests check touch blocking, effect positions, overlays, refused requests,
 * parameter conversion and a stage that outlives its manager.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/display/shapes.h"
#include "engine/input/stage.h"
#include "engine/scene/scene_manager.h"

using namespace engine;

namespace {
// A scene that writes each handler call into a shared log and may run a hook from enterScene.
class LoggingScene : public Scene {
public:
    // The log is held by reference and has to outlive the handler calls. The hook is stored in the
    // scene, so changing the fixture's map later does not affect a scene already made.
    LoggingScene(std::string n, std::vector<std::string>& log, std::function<void()> onEnter)
        : n_(std::move(n)), log_(log), onEnter_(std::move(onEnter)) {}
    // Puts a rectangle the size of the viewport into the view, with its anchor at the top left so
    // that it starts at the view's origin.
    void createScene(const SceneEvent& e) override {
        log_.push_back(n_ + ".create" + suffix(e));
        auto r = std::make_shared<Rect>(1024, 768);
        r->setAnchor(0, 0);
        view()->insert(r);
    }
    // Logs before running the hook, so whatever the hook sets off appears after this scene's own
    // entry.
    void enterScene(const SceneEvent& e) override {
        log_.push_back(n_ + ".enter" + suffix(e));
        if (onEnter_) onEnter_();
    }
    void exitScene(const SceneEvent&) override { log_.push_back(n_ + ".exit"); }
    void destroyScene(const SceneEvent&) override { log_.push_back(n_ + ".destroy"); }

private:
    // Shows that parameters arrived: a level of 3.0 turns "B.create" into "B.create(3)", and
    // without a level nothing is added.
    static std::string suffix(const SceneEvent& e) {
        return e.params.has("level") ? "(" + std::to_string(int(e.params.num("level"))) + ")" : "";
    }
    std::string n_;
    std::vector<std::string>& log_;
    std::function<void()> onEnter_;
};

// Declaration order matters: the stage is built from the clock and console, and the manager from
// the stage.
struct SceneFixture : ::testing::Test {
    Clock clock;
    Console console;
    Stage stage{clock, Viewport(1024, 768, 1024, 768), &console};
    SceneManager scenes{stage, &console};
    std::vector<std::string> log;
    std::map<std::string, std::function<void()>> onEnter;

    void SetUp() override {
        console.setEcho(false);
        // onEnter[n] is looked up when the scene is made, not here, so a test can set its hook
        // after SetUp as long as it does so before the change runs. A name without a hook gets an
        // empty function, which enterScene skips.
        for (const char* n : {"A", "B", "C"})
            scenes.registerScene(n, [this, n] { return std::make_unique<LoggingScene>(n, log, onEnter[n]); });
    }
    // Time moves before the step, so each step sees the new frame's time.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(Clock::kFrameMs);
            clock.countFrame();
            stage.step();
        }
    }
    void mark(const std::string& m) { log.push_back(m); }
};
} // namespace

TEST_F(SceneFixture, OneChangeRunsItsHandlersInOrder) {
    scenes.gotoScene("A");
    frames(1);
    EXPECT_EQ(scenes.currentSceneName(), "A");
    log.clear();
    // The first frame exits A and creates B, then the effect runs. B is entered and A destroyed
    // only once it ends, so the 30 frames have to outlast the 300 ms.
    scenes.gotoScene("B", {SceneEffect::CrossFade, 300, {{"level", 3.0}}});
    frames(1);
    mark("effect running");
    frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"A.exit", "B.create(3)", "effect running", "B.enter(3)", "A.destroy"}));
    EXPECT_EQ(scenes.currentSceneName(), "B");
    EXPECT_EQ(scenes.find("A"), nullptr);
    EXPECT_EQ(stage.sceneLayer()->numChildren(), 1u);
    log.clear();
    scenes.gotoScene("A");  // purged: made again
    // With no effect, all four handlers run within a single step.
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"B.exit", "A.create", "A.enter", "B.destroy"}));
}

TEST_F(SceneFixture, TouchesSwallowedAndSecondRequestIgnoredUntilEnterScene) {
    scenes.gotoScene("A");
    frames(1);
    int taps = 0;
    // Listens on the runtime rather than on a scene, so the count does not depend on which scene
    // is showing.
    stage.runtime().addEventListener("tap", [&](const Event&) { ++taps; });
    ASSERT_TRUE(scenes.gotoScene("B", {SceneEffect::SlideLeft, 500, {}}));
    // No frame has run since the request, so this tap is swallowed only if input is blocked from
    // the request itself.
    stage.touch(TouchPhase::Began, 10, 10);  // before the change even starts
    stage.touch(TouchPhase::Ended, 10, 10);
    frames(10);
    EXPECT_FALSE(scenes.gotoScene("C"));
    EXPECT_TRUE(console.contains("\"C\""));
    stage.touch(TouchPhase::Began, 10, 10);
    stage.touch(TouchPhase::Ended, 10, 10);
    EXPECT_EQ(taps, 0);
    frames(30);
    EXPECT_EQ(scenes.currentSceneName(), "B");
    EXPECT_EQ(scenes.find("C"), nullptr);
    stage.touch(TouchPhase::Began, 10, 10);
    stage.touch(TouchPhase::Ended, 10, 10);
    // Exactly one: the swallowed taps must not be stored and delivered once the change is over.
    EXPECT_EQ(taps, 1);
}

TEST_F(SceneFixture, ChangeRequestedFromEnterSceneGoesAhead) {
    // Runs while the change to B is still finishing, yet must be accepted, unlike a request made
    // during an effect. The log shows A destroyed before B is told to exit.
    onEnter["B"] = [this] { EXPECT_TRUE(scenes.gotoScene("C", {SceneEffect::Fade, 100, {{"level", 7.0}}})); };
    scenes.gotoScene("A");
    frames(1);
    scenes.gotoScene("B");
    frames(1);
    EXPECT_EQ(scenes.currentSceneName(), "B");
    frames(10);
    EXPECT_EQ(scenes.currentSceneName(), "C");
    EXPECT_EQ(log, (std::vector<std::string>{"A.create", "A.enter", "A.exit", "B.create", "B.enter", "A.destroy",
                                             "B.exit", "C.create(7)", "C.enter(7)", "B.destroy"}));
}

TEST_F(SceneFixture, ChangeToTheSceneShowingIsRefusedAndItRunsOn) {
    // Asked from outside and from its own enterScene (a pass-through scene naming itself next).
    int asked = 0;
    onEnter["B"] = [&] {
        // Only the first entry makes the request. The count checked at the end then shows that B
        // was not entered a second time.
        if (++asked == 1) {
            EXPECT_FALSE(scenes.gotoScene("B", {SceneEffect::CrossFade, 100, {}}));
        }
    };
    scenes.gotoScene("A");
    frames(1);
    log.clear();
    EXPECT_FALSE(scenes.gotoScene("A", {SceneEffect::SlideLeft, 400, {{"level", 2.0}}}));
    EXPECT_TRUE(console.contains("Scene change to \"A\" ignored: it is the scene showing"));
    // An accepted request blocks touches at once, so a refused one must leave no block behind; no
    // change would follow to lift it.
    EXPECT_FALSE(scenes.changing());
    EXPECT_FALSE(stage.inputBlocked());
    frames(10);
    EXPECT_EQ(log, std::vector<std::string>{});
    ASSERT_TRUE(scenes.gotoScene("B"));
    frames(30);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(scenes.currentSceneName(), "B");
    EXPECT_EQ(log, (std::vector<std::string>{"A.exit", "B.create", "B.enter", "A.destroy"}));
}

TEST_F(SceneFixture, CancellingAllTweensNeverStopsTheChange) {
    scenes.gotoScene("A");
    frames(1);
    scenes.gotoScene("B", {SceneEffect::SlideUp, 400, {}});
    // Five frames put the change in the middle of its 400 ms slide, so the cancel and the pause
    // strike while it is moving.
    frames(5);
    stage.transitions().cancelAll();
    stage.transitions().pauseAll();
    frames(30);
    EXPECT_EQ(scenes.currentSceneName(), "B");
}

TEST_F(SceneFixture, EffectsPlaceTheViewsMidway) {
    struct Case {
        SceneEffect effect;
        double oldX, oldY, oldAlpha, newX, newY, newAlpha;
    };
    // At 250 of 1000 ms; slides ease out (outQuad: 0.4375 of the way).
    const Case cases[] = {
        {SceneEffect::Fade, 0, 0, 0.5, 0, 0, 0},
        {SceneEffect::CrossFade, 0, 0, 0.75, 0, 0, 0.25},
        {SceneEffect::SlideLeft, -448, 0, 1, 576, 0, 1},
        {SceneEffect::SlideRight, 448, 0, 1, -576, 0, 1},
        {SceneEffect::SlideUp, 0, -336, 1, 0, 432, 1},
        {SceneEffect::SlideDown, 0, 336, 1, 0, -432, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.effect));
        // Each case has its own clock, stage and manager, so no time or scene carries over from
        // the case before.
        Clock clk;
        Stage st(clk, Viewport(1024, 768, 1024, 768));
        SceneManager sm(st);
        std::vector<std::string> l;
        for (const char* n : {"A", "B"}) sm.registerScene(n, [&l, n] { return std::make_unique<LoggingScene>(n, l, nullptr); });
        sm.gotoScene("A");
        st.step();
        sm.gotoScene("B", {c.effect, 1000, {}});
        // Starts the change before the clock moves, so the 250 ms that follow count from the
        // effect's beginning.
        st.step();
        clk.advance(250);
        st.step();
        auto ov = sm.find("A")->view(), nv = sm.find("B")->view();
        EXPECT_NEAR(ov->x(), c.oldX, 1e-6);
        EXPECT_NEAR(ov->y(), c.oldY, 1e-6);
        EXPECT_NEAR(ov->alpha(), c.oldAlpha, 1e-6);
        EXPECT_NEAR(nv->x(), c.newX, 1e-6);
        EXPECT_NEAR(nv->y(), c.newY, 1e-6);
        EXPECT_NEAR(nv->alpha(), c.newAlpha, 1e-6);
        // 250 + 750 reaches the 1000 ms exactly, and the change has to be complete on that very
        // step.
        clk.advance(750);
        st.step();
        EXPECT_EQ(sm.currentSceneName(), "B");
        EXPECT_DOUBLE_EQ(nv->x(), 0);
        EXPECT_DOUBLE_EQ(nv->alpha(), 1);
    }
}

TEST_F(SceneFixture, UnknownSceneAndEffectNamesAreReported) {
    EXPECT_FALSE(scenes.gotoScene("Nowhere"));
    EXPECT_TRUE(console.contains("Nowhere"));
    EXPECT_EQ(sceneEffectFromName("slideUp"), SceneEffect::SlideUp);
    // An unknown effect name is no error to the caller: it falls back to None and leaves a line in
    // the console.
    EXPECT_EQ(sceneEffectFromName("zoomOutIn", &console), SceneEffect::None);
    EXPECT_TRUE(console.contains("zoomOutIn"));
    // Nothing blocked by the refused request.
    EXPECT_TRUE(scenes.gotoScene("A"));
}

TEST_F(SceneFixture, SceneThatCannotBeMadeLeavesTheCurrentOneRunning) {
    scenes.registerScene("Broken", [] { return std::unique_ptr<Scene>(); });
    scenes.gotoScene("A");
    frames(1);
    log.clear();
    // The name is registered, so the request is accepted; the failure shows only when a step calls
    // the factory and gets null. The new scene therefore has to be made before the current one is
    // told to exit.
    ASSERT_TRUE(scenes.gotoScene("Broken"));
    frames(2);
    EXPECT_TRUE(console.contains("\"Broken\" could not be made"));
    // A was never told to exit, so it still has its listeners and timers and takes touches.
    EXPECT_EQ(log, std::vector<std::string>{});
    EXPECT_EQ(scenes.currentSceneName(), "A");
    EXPECT_FALSE(scenes.changing());
    EXPECT_FALSE(stage.inputBlocked());
    EXPECT_TRUE(scenes.gotoScene("B"));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A.exit", "B.create", "B.enter", "A.destroy"}));
}

TEST_F(SceneFixture, RemoveSceneAndOverlay) {
    scenes.gotoScene("A");
    frames(1);
    scenes.removeScene("A");  // the current one stays
    EXPECT_NE(scenes.currentScene(), nullptr);
    log.clear();
    // The log below holds no line from A, so the scene underneath is neither exited nor entered
    // again when an overlay comes and goes.
    EXPECT_TRUE(scenes.showOverlay("C", {SceneEffect::None, 0, {{"level", 1.0}}}));
    EXPECT_EQ(scenes.overlayName(), "C");
    scenes.hideOverlay();
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"C.create(1)", "C.enter(1)", "C.exit", "C.destroy"}));
    EXPECT_EQ(scenes.currentSceneName(), "A");
    EXPECT_EQ(stage.sceneLayer()->numChildren(), 1u);
    log.clear();
    scenes.showOverlay("C");
    scenes.gotoScene("B");  // the overlay goes with the scene it covered
    frames(1);
    // The overlay is exited and destroyed before the scene it covered gets its own exit.
    EXPECT_EQ(log, (std::vector<std::string>{"C.create", "C.enter", "C.exit", "C.destroy", "A.exit", "B.create",
                                             "B.enter", "A.destroy"}));
    EXPECT_EQ(scenes.overlayName(), "");
}

TEST(Params, TextAndNumbers) {
    // Text converts to a number only as a whole: "12" gives 12, but "12x" gives the fallback, not
    // 12. In the other direction, str() does not turn a number into text and returns its fallback.
    Params p{{"name", std::string("dog")}, {"level", 2.0}, {"count", std::string("12")}, {"bad", std::string("12x")}};
    EXPECT_EQ(p.str("name"), "dog");
    EXPECT_EQ(p.str("level", "none"), "none");
    EXPECT_DOUBLE_EQ(p.num("level"), 2);
    EXPECT_DOUBLE_EQ(p.num("count"), 12);
    EXPECT_DOUBLE_EQ(p.num("bad", -1), -1);
    EXPECT_DOUBLE_EQ(p.num("missing", 5), 5);
}

TEST(SceneManagerLifetime, StageOutlivingTheManagerStepsSafely) {
    Clock clock;
    Stage stage(clock, Viewport(1024, 768, 1024, 768));
    {
        SceneManager sm(stage);
        sm.registerScene("A", [] { return std::make_unique<Scene>(); });
        sm.gotoScene("A");
        stage.step();
        // The manager dies at the end of this block while its scene is still on the stage. The
        // step after it would reach any callback the manager left behind, and the layer must be
        // empty by then.
        EXPECT_EQ(stage.sceneLayer()->numChildren(), 1u);
    }
    clock.advance(Clock::kFrameMs);
    stage.step();
    EXPECT_EQ(stage.sceneLayer()->numChildren(), 0u);
}
