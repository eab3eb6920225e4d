// The pass-through scene: a replay rebuilds its target, the back key waits, a bad target leads
// to the map.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/common/comp_backbutton.h"
#include "game/transition-helper.h"
#include "tests/game/test_run.h"

namespace {

using World = gametest::MotionRun;

// A mini-game scene as the replays see it: built in createScene, empties the back stack on entry.
struct GameScene : engine::Scene {
    // Kept outside the scene, since a replay builds a new scene object: the old and the new one
    // add to the same counts.
    struct Seen {
        int created = 0, entered = 0;
        std::vector<std::string> animals;
    };
    game::Context& ctx;
    Seen& seen;
    GameScene(game::Context& c, Seen& s) : ctx(c), seen(s) {}
    void createScene(const engine::SceneEvent& e) override { ++seen.created; }
    void enterScene(const engine::SceneEvent& e) override {
        ++seen.entered;
        seen.animals.push_back(e.params.str("animal"));
        ctx.backbutton.reset();
    }
};

struct PassThrough : ::testing::Test {
    // Must stay ahead of quits and back, which bind to parts of it: members are initialised in the
    // order of declaration.
    World run;
    int& quits = run.quits;
    game::BackButton& back = run.backbutton;
    // Destroyed before run, so a scene that run still holds must not touch its counts while it is
    // being destroyed.
    GameScene::Seen washing, menu;

    PassThrough() {
        game::transition_helper::registerScene(run.ctx);
        run.scenes.registerScene("Scenes.Games.scene-washing",
                                 [this] { return std::make_unique<GameScene>(run.ctx, washing); });
        run.scenes.registerScene("scene-main-menu", [this] { return std::make_unique<GameScene>(run.ctx, menu); });
    }
    void pressBack() {
        back.onKey("back", "down");
        back.onKey("back", "up");
    }
};

TEST_F(PassThrough, AReplayRebuildsTheTargetWithTheSameParameters) {
    run.scenes.gotoScene("Scenes.Games.scene-washing", {engine::SceneEffect::None, 0, {{"animal", "Cow"}}});
    run.frame();
    ASSERT_EQ(washing.created, 1);
    run.scenes.gotoScene(game::transition_helper::kSceneName,
                         {engine::SceneEffect::CrossFade, 400,
                          {{"next_scene", "Scenes.Games.scene-washing"}, {"animal", "Cow"}}});
    // Two changes have to fit in this time: the 400 ms fade into the helper, then the helper's own
    // change to its target.
    run.until(1000);
    EXPECT_EQ(run.scenes.currentSceneName(), "Scenes.Games.scene-washing");
    EXPECT_EQ(washing.created, 2);  // built from scratch, not the scene that was left
    // One entry comes from the direct visit and one from the replay, so the helper must have
    // handed animal on.
    EXPECT_EQ(washing.animals, (std::vector<std::string>{"Cow", "Cow"}));
    EXPECT_EQ(run.scenes.find(game::transition_helper::kSceneName), nullptr);  // purged in its turn
    EXPECT_EQ(back.size(), 0u);
}

TEST_F(PassThrough, BackDuringTheCrossFadeDoesNothing) {
    run.scenes.gotoScene(game::transition_helper::kSceneName,
                         {engine::SceneEffect::CrossFade, 400,
                          {{"next_scene", "Scenes.Games.scene-washing"}, {"animal", "Pig"}}});
    run.until(450);  // the helper has entered; the cross-fade to the target runs
    // At 450 the 400 ms fade into the helper is over by 50 ms. This is an ASSERT because a press
    // made outside the second fade would prove nothing.
    ASSERT_EQ(run.scenes.currentSceneName(), game::transition_helper::kSceneName);
    pressBack();  // swallowed while the change runs
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(washing.entered, 0);
    // The change already running must finish in spite of the press, and enter the target once.
    run.until(1200);
    EXPECT_EQ(run.scenes.currentSceneName(), "Scenes.Games.scene-washing");
    EXPECT_EQ(washing.animals, std::vector<std::string>{"Pig"});
    EXPECT_EQ(back.size(), 0u);
}

TEST_F(PassThrough, NoValidNextSceneGoesBackToTheMap) {
    struct Case {
        const char* target;
        const char* says;
    };
    const Case cases[] = {
        {"", "transition-helper: no scene"},
        {"Scenes.Games.scene-nowhere", "transition-helper: no scene"},
        // Through itself it would pass for ever (or stand still, the change being refused).
        {game::transition_helper::kSceneName, "transition-helper: it cannot be its own next scene"},
    };
    for (const auto& [target, says] : cases) {
        // A new world for each case: two cases expect the same console line, so a line left by the
        // first would let the second pass unearned, and map.entered must start from 0.
        World fresh;
        GameScene::Seen map;
        game::transition_helper::registerScene(fresh.ctx);
        fresh.scenes.registerScene("scene-main-menu", [&] { return std::make_unique<GameScene>(fresh.ctx, map); });
        engine::Params params;
        // An empty target leaves next_scene out altogether instead of setting it to an empty
        // string.
        if (*target) params.set("next_scene", std::string(target));
        fresh.scenes.gotoScene(game::transition_helper::kSceneName, {engine::SceneEffect::CrossFade, 400, params});
        fresh.until(1200);
        // EXPECT lets the loop go on to the remaining cases, so the target is printed to tell
        // which one failed.
        EXPECT_EQ(fresh.scenes.currentSceneName(), "scene-main-menu") << target;
        EXPECT_EQ(map.entered, 1) << target;
        EXPECT_TRUE(fresh.console.contains(says)) << target;
    }
}

TEST_F(PassThrough, ShowsTheCommonBackground) {
    run.scenes.gotoScene(game::transition_helper::kSceneName,
                         {engine::SceneEffect::None, 0, {{"next_scene", "Scenes.Games.scene-washing"}}});
    // The view is examined after one frame, while the helper still exists; once the pass-through
    // is over it is purged and find returns nullptr, as the replay test checks.
    run.frame();
    auto* helper = run.scenes.find(game::transition_helper::kSceneName);
    ASSERT_NE(helper, nullptr);
    auto pics = helper->view()->children();
    ASSERT_EQ(pics.size(), 1u);
    auto bg = std::dynamic_pointer_cast<engine::Group>(pics[0]);
    ASSERT_NE(bg, nullptr);
    ASSERT_EQ(bg->numChildren(), 1u);
    EXPECT_EQ(bg->child(0)->name(), "Assets/Images/bg.png");
}

} // namespace
