#include "game/Scenes/Games/scene-washing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/Classes/Games/Cleaning/Cleaning.h"
#include "game/Classes/Games/Cleaning/Tool.h"
#include "game/Classes/Games/CompletedDialog.h"
#include "game/transition-helper.h"
#include "tests/game/Classes/Games/Cleaning/washing_run.h"

namespace {

namespace W = game::scene_washing;
using washtest::WashingRun;

// The theme map as a plain scene, so leaving to it can be seen.
struct MapStandIn : engine::Scene {};

struct WashingScene : ::testing::Test {
    WashingRun run;
    WashingScene() {
        W::registerScene(run.ctx);
        game::transition_helper::registerScene(run.ctx);
        run.scenes.registerScene("scene-main-menu", [] { return std::make_unique<MapStandIn>(); });
    }
    W::Scene* washing() const { return dynamic_cast<W::Scene*>(run.scenes.find(W::kSceneName)); }
    void enter(engine::Params params) {
        run.scenes.gotoScene(W::kSceneName, {engine::SceneEffect::SlideUp, 400, std::move(params)});
        run.run(500);
        ASSERT_EQ(run.scenes.currentSceneName(), W::kSceneName);
    }
};

TEST_F(WashingScene, TheAnimalGivenOrOneOfTheTwenty) {
    enter({{"animal", "Giraffe"}});
    EXPECT_EQ(washing()->animal(), "Giraffe");
    run.scenes.gotoScene("scene-main-menu", {});
    run.run(100);
    enter({});
    const auto& all = W::kWashable;
    EXPECT_NE(std::find(all.begin(), all.end(), washing()->animal()), all.end()) << washing()->animal();
    EXPECT_EQ(all.size(), 20u);
}

// The back key and the back button both lead to the theme map; the stack holds exactly the
// scene's own go-back function while it runs, and is left empty whichever way it is left.
TEST_F(WashingScene, BackKeyAndBackButtonLeadToTheMap) {
    run.backbutton.push([] {});
    enter({{"animal", "Cow"}});
    EXPECT_EQ(run.backbutton.size(), 1u);
    run.backbutton.onKey("back", "down");
    run.backbutton.onKey("back", "up");
    run.run(500);
    EXPECT_EQ(run.scenes.currentSceneName(), "scene-main-menu");
    EXPECT_EQ(run.backbutton.size(), 0u);

    enter({{"animal", "Cow"}});
    engine::Bounds b = washing()->backButton()->contentBounds();
    run.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    EXPECT_EQ(run.sound.count("Button"), 1);
    run.run(500);
    EXPECT_EQ(run.scenes.currentSceneName(), "scene-main-menu");
    EXPECT_EQ(run.backbutton.size(), 0u);
}

// The back key while the child holds the sponge or the blower: nothing sounds afterwards.
TEST_F(WashingScene, LeavingWithAToolHeldLeavesNoSoundBehind) {
    enter({{"animal", "Cow"}});
    run.run(800);
    game::Games::Cleaning::Tool* tool = washing()->game()->tool();
    ASSERT_NE(tool, nullptr);
    engine::Vec2 at = WashingRun::origin(*tool);
    run.down(at);
    run.move({at.x - 200, at.y - 150});
    run.run(3500);
    ASSERT_TRUE(tool->loopPlaying());
    auto loop = std::find_if(run.sound.plays.rbegin(), run.sound.plays.rend(),
                             [](const auto& p) { return p.loops == -1; })->id;
    run.backbutton.onKey("back", "down");
    run.backbutton.onKey("back", "up");
    run.frames(2);
    EXPECT_TRUE(run.stopped(loop));
    std::size_t plays = run.sound.plays.size();
    run.up({at.x - 200, at.y - 150});
    run.run(30000);
    EXPECT_EQ(run.scenes.currentSceneName(), "scene-main-menu");
    EXPECT_EQ(run.sound.plays.size(), plays);
}

// Replay passes through the pass-through scene back to a fresh game of the same animal; a second
// button pressed while the scene changes does nothing.
TEST_F(WashingScene, ReplayGivesTheSameAnimalAndASecondPressIsIgnored) {
    enter({{"animal", "Giraffe"}});
    auto* game = washing()->game();
    game->group()->dispatchEvent(engine::Event{"onGameEnd", game::Games::Cleaning::GameEnd{3}});
    auto* dialog = washing()->dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->stars(), 3);
    dialog->group()->dispatchEvent(engine::Event{"onButtonSelected", game::Games::ButtonSelected{"Replay"}});
    dialog->group()->dispatchEvent(engine::Event{"onButtonSelected", game::Games::ButtonSelected{"Home"}});
    run.run(1500);
    ASSERT_EQ(run.scenes.currentSceneName(), W::kSceneName);
    EXPECT_EQ(washing()->animal(), "Giraffe");
    EXPECT_NE(washing()->game(), nullptr);
    EXPECT_EQ(washing()->dialog(), nullptr) << "a fresh game";
}

TEST_F(WashingScene, HomeLeadsToTheMap) {
    enter({{"animal", "Cow"}});
    washing()->game()->group()->dispatchEvent(engine::Event{"onGameEnd", game::Games::Cleaning::GameEnd{3}});
    washing()->dialog()->group()->dispatchEvent(
        engine::Event{"onButtonSelected", game::Games::ButtonSelected{"Home"}});
    run.run(500);
    EXPECT_EQ(run.scenes.currentSceneName(), "scene-main-menu");
    EXPECT_EQ(run.backbutton.size(), 0u);
}

} // namespace
