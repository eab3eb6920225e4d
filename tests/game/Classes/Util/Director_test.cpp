// The scene shortcuts: each its effect and time, the scene it came from remembered (but by a
// jump), and the system bars back to immersive mode on Android.
#include <gtest/gtest.h>

#include "game/Classes/Util/Director.h"
#include "tests/game/test_run.h"

namespace {

namespace D = game::Director;
using E = engine::SceneEffect;

// Calls the scene shortcuts against a real scene manager whose scenes are empty. The run registers
// three scenes and writes down each change it hears of; a test calls a shortcut, lets the change
// settle, then compares that record with the names the Director remembers and the native calls
// made.
struct Named : engine::Scene {};

struct DirectorRun : gametest::TestRun {
    // One line for each change, as name, effect number, time and level: a fade to b ends in "400
    // 3".
    std::vector<std::string> changes;
    DirectorRun() {
        for (const char* n : {"a", "b", "over"}) scenes.registerScene(n, [] { return std::make_unique<Named>(); });
        scenes.setChangeListener([this](const std::string& name, const engine::GotoOptions& o) {
            changes.push_back(name + " " + std::to_string(static_cast<int>(o.effect)) + " " +
                              std::to_string(static_cast<int>(o.time)) + " " + o.params.str("level"));
        });
    }
    // The cap of 120 frames, about two seconds, lets a change that never ends fail the test
    // instead of hanging it.
    void settle() {
        for (int i = 0; i < 120 && scenes.changing(); ++i) frame();
        frame();
    }
};

TEST(Director, EachShortcutMakesItsChangeAndRemembersWhereItCameFrom) {
    struct Case {
        const char* what;
        // A pointer to the member function lets one loop body run all the shortcuts.
        void (D::Director::*go)(const std::string&, engine::Params);
        E effect;
        int time;
        bool remembers;
    };
    const Case cases[] = {
        {"left", &D::Director::animateLeftTo, E::SlideLeft, 400, true},
        {"right", &D::Director::animateRightTo, E::SlideRight, 400, true},
        {"bottom", &D::Director::animateBottomTo, E::SlideDown, 400, true},
        {"top", &D::Director::animateTopTo, E::SlideUp, 400, true},
        {"fade", &D::Director::animateFadeTo, E::CrossFade, 400, true},
        {"jump", &D::Director::jumpToScene, E::None, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DirectorRun r;
        D::Director d(r.scenes, r.native, true);
        EXPECT_EQ(d.previousScene, "Scenes.scene-landing");
        EXPECT_EQ(d.home, "Scenes.scene-landing");
        // Goes through the scene manager and not the Director, so the "a" expected later must be
        // read from the manager when the shortcut is called.
        r.scenes.gotoScene("a");
        r.settle();
        // Drops what the arrival at a recorded, so that exactly one change and one native call can
        // be expected.
        r.changes.clear();
        r.native.clear();
        (d.*c.go)("b", engine::Params{{"level", std::string("3")}});
        r.settle();
        EXPECT_EQ(r.scenes.currentSceneName(), "b");
        EXPECT_EQ(r.changes, (std::vector<std::string>{"b " + std::to_string(static_cast<int>(c.effect)) + " " +
                                                       std::to_string(c.time) + " 3"}));
        EXPECT_EQ(d.currentScene, "b");
        EXPECT_EQ(d.previousScene, c.remembers ? "a" : "Scenes.scene-landing");
        ASSERT_EQ(r.native.calls().size(), 1u);
        EXPECT_EQ(r.native.calls()[0].name, "setImmersiveMode");
        EXPECT_EQ(r.native.calls()[0].args[0], "immersiveSticky");
    }
}

TEST(Director, AnOverlayStandsOverTheSceneAndIOSKeepsItsBars) {
    DirectorRun r;
    D::Director d(r.scenes, r.native, false);
    d.jumpToScene("a");
    r.settle();
    d.showOverlay("over");
    EXPECT_EQ(r.scenes.overlayName(), "over");
    EXPECT_EQ(r.scenes.currentSceneName(), "a");
    // The overlay counts as a step for the Director, while the manager's current scene stays a.
    EXPECT_EQ(d.previousScene, "a");
    EXPECT_EQ(d.currentScene, "over");
    EXPECT_TRUE(r.native.calls().empty());
}

} // namespace
