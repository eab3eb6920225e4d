// The game's scenes together, as boot registers them, on the stand-in tree: the back-key stack
// after every road in and out of each scene, window and board, and the presses it takes to quit.
#include "game/boot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/Classes/AnimalAnimation.h"
#include "game/Classes/Games/Cleaning/Cleaning.h"
#include "game/Classes/Games/CompletedDialog.h"
#include "game/Classes/Games/Education/Education.h"
#include "game/Scenes/Games/scene-education.h"
#include "game/Scenes/Games/scene-washing.h"
#include "game/comp-dots-stage.h"
#include "game/comp_ingame_menu.h"
#include "game/scene-main-gameplay.h"
#include "game/scene-main-menu.h"
#include "game/transition-helper.h"
#include "tests/game/menus_fixture.h"

namespace {

namespace gameplay = game::scene_main_gameplay;

// The whole game from its first screen. A settled scene's stack holds its own go-back function
// alone (the landing's holds none), whatever road led there.
struct GameRun : menustest::MenuRun {
    GameRun() {
        settings.game_conf.theme = "Farm";
        game::registerScenes(ctx);
        scenes.gotoScene("scene-theme-menu");
        run(100);
    }
    std::string showing() const { return scenes.currentSceneName(); }
    std::size_t depth() const { return backbutton.size(); }
    // A back press as the key gives it, then time for whatever it started.
    void press(double settle = 1000) {
        backbutton.onKey("back", "down");
        backbutton.onKey("back", "up");
        run(settle);
    }
    // Presses, each after the last one's change, until the game quits; -1 when it never does.
    int pressesToQuit(int most = 12) {
        for (int n = 1; n <= most; ++n) {
            press();
            if (quits > 0) return n;
        }
        return -1;
    }
    void toMap() {
        ASSERT_TRUE(tapOn("panel Farm"));
        run(700);
        ASSERT_EQ(showing(), game::scene_main_menu::kSceneName);
    }
    void toPuzzle() {
        auto* map = dynamic_cast<game::scene_main_menu::Scene*>(scenes.currentScene());
        ASSERT_TRUE(map);
        for (const auto& a : map->animals()) {
            const engine::Vec2 c = menustest::centre(a->image);
            if (c.x < 100 || c.x > screen.W - 100) continue;
            tap(c.x, c.y);
            run(700);
            break;
        }
        ASSERT_EQ(showing(), gameplay::kSceneName);
    }
    gameplay::Scene* puzzle() { return dynamic_cast<gameplay::Scene*>(scenes.currentScene()); }
    // The puzzle solved as far as its side menu.
    void solve() {
        auto* p = puzzle();
        ASSERT_TRUE(p);
        const long menus = count("gameplay", "menu");
        p->stage()->group()->dispatchEvent(engine::Event{"onFinished", {}});
        p->stage()->group()->dispatchEvent(engine::Event{"onFXEnded", {}});
        // The mascot's rise and celebration, then the menu slides in.
        for (int i = 0; i < 1200 && count("gameplay", "menu") == menus; ++i) frame();
        run(1600);
        ASSERT_TRUE(p->menu());
    }
    void openBoard() {
        puzzle()->menu()->group()->dispatchEvent(
            engine::Event{"onMenuItemSelected", game::comp_ingame_menu::Selected{"image"}});
        run(100);
        ASSERT_TRUE(named("Assets/Images/gameplay/infoboard.png"));
    }
    void next() {
        solve();
        auto* p = puzzle();
        p->menu()->group()->dispatchEvent(
            engine::Event{"onNextLevelSelected", game::comp_ingame_menu::Selected{p->menu()->next()}});
        run(700);
        ASSERT_EQ(showing(), "scene-scene-loader");
        EXPECT_EQ(depth(), 1u) << "the interstitial";
        run(4000);
        ASSERT_EQ(showing(), gameplay::kSceneName);
    }
    void toGame(const char* name) {
        scenes.gotoScene(name, {engine::SceneEffect::SlideUp, 400, {{"animal", "Cow"}}});
        run(700);
        ASSERT_EQ(showing(), name);
    }
    void endGame() {
        if (auto* quiz = dynamic_cast<game::scene_education::Scene*>(scenes.currentScene()))
            quiz->game()->group()->dispatchEvent(engine::Event{"onGameEnd", game::Games::Education::GameEnd{2}});
        else if (auto* wash = dynamic_cast<game::scene_washing::Scene*>(scenes.currentScene()))
            wash->game()->group()->dispatchEvent(engine::Event{"onGameEnd", game::Games::Cleaning::GameEnd{3}});
        run(100);
    }
    game::Games::CompletedDialog* dialog() {
        if (auto* quiz = dynamic_cast<game::scene_education::Scene*>(scenes.currentScene())) return quiz->dialog();
        if (auto* wash = dynamic_cast<game::scene_washing::Scene*>(scenes.currentScene())) return wash->dialog();
        return nullptr;
    }
    void choose(const char* section) {
        ASSERT_TRUE(dialog());
        dialog()->group()->dispatchEvent(engine::Event{"onButtonSelected", game::Games::ButtonSelected{section}});
    }
    // A mini-game played to its dialog, then Home with a back press during the slide to the map,
    // or Replay (through the pass-through scene) and a back press in the game played again.
    void endAndChoose(const char* game, const char* section) {
        toGame(game);
        endGame();
        run(3000);  // the dialog's buttons have risen
        choose(section);
        if (std::string(section) == "Home") {
            run(100);
            press();
            return;
        }
        run(1200);
        ASSERT_EQ(showing(), game);
        EXPECT_EQ(depth(), 1u) << "after the pass-through scene";
        press();
    }
};

TEST(BackKeyStack, NextNextBackBackThenOnePressQuits) {
    MENUS_NEED_STAND_IN();
    GameRun r;
    EXPECT_EQ(r.depth(), 0u);
    r.toMap();
    EXPECT_EQ(r.depth(), 1u) << "the map";
    r.toPuzzle();
    EXPECT_EQ(r.depth(), 1u) << "the puzzle";
    r.next();
    EXPECT_EQ(r.depth(), 1u) << "the second puzzle";
    r.next();
    EXPECT_EQ(r.depth(), 1u) << "the third puzzle";
    r.press();
    EXPECT_EQ(r.showing(), game::scene_main_menu::kSceneName);
    EXPECT_EQ(r.depth(), 1u) << "the map again";
    r.press();
    EXPECT_EQ(r.showing(), "scene-theme-menu");
    EXPECT_EQ(r.depth(), 0u);
    EXPECT_EQ(r.quits, 0);
    EXPECT_EQ(r.pressesToQuit(), 1);
}

// Each road out of a scene, window or board on the map's side: afterwards the scene it leads to
// holds its own function alone, and from the map two presses quit.
TEST(BackKeyStack, EveryRoadOutLeavesTheStackAsItFoundIt) {
    MENUS_NEED_STAND_IN();
    struct Road {
        const char* name;
        std::function<void(GameRun&)> walk;  // from the map, ends settled on the map
    };
    const Road roads[] = {
        {"puzzle, back key", [](GameRun& r) { r.toPuzzle(); r.press(); }},
        {"puzzle, back button", [](GameRun& r) { r.toPuzzle(); r.tap(50, 50); r.run(700); }},
        {"puzzle, back button then the key during the slide",
         [](GameRun& r) { r.toPuzzle(); r.tap(50, 50); r.run(100); r.press(); }},
        {"interstitial, back key",
         [](GameRun& r) {
             r.toPuzzle();
             r.solve();
             auto* p = r.puzzle();
             p->menu()->group()->dispatchEvent(
                 engine::Event{"onNextLevelSelected", game::comp_ingame_menu::Selected{p->menu()->next()}});
             r.run(1500);
             ASSERT_EQ(r.showing(), "scene-scene-loader");
             r.press(5000);
         }},
        {"photo board, close button then back key",
         [](GameRun& r) {
             r.toPuzzle();
             r.solve();
             r.openBoard();
             EXPECT_EQ(r.depth(), 2u);
             r.run(3100);
             ASSERT_TRUE(r.tapOn("Assets/Images/interface/close.png"));
             r.run(1200);
             EXPECT_EQ(r.depth(), 1u);
             r.press();
         }},
        {"photo board, back key twice",
         [](GameRun& r) {
             r.toPuzzle();
             r.solve();
             r.openBoard();
             r.run(500);
             r.press(600);  // the board falls
             r.press();     // the puzzle
         }},
        {"settings window, back key",
         [](GameRun& r) {
             ASSERT_TRUE(r.tapOn("settings-button"));
             r.run(1100);
             EXPECT_EQ(r.depth(), 2u);
             r.press();
             EXPECT_EQ(r.depth(), 1u);
         }},
        {"settings window, close button",
         [](GameRun& r) {
             ASSERT_TRUE(r.tapOn("settings-button"));
             r.run(1100);
             ASSERT_TRUE(r.tapOn("settings-close"));
             r.run(800);
         }},
        {"quiz, back key", [](GameRun& r) { r.toGame(game::scene_main_menu::kQuizScene); r.press(); }},
        {"quiz, Home then the key during the slide",
         [](GameRun& r) { r.endAndChoose(game::scene_main_menu::kQuizScene, "Home"); }},
        {"quiz, Replay then back key",
         [](GameRun& r) { r.endAndChoose(game::scene_main_menu::kQuizScene, "Replay"); }},
        {"washing, Replay then back key",
         [](GameRun& r) { r.endAndChoose(game::scene_main_menu::kWashingScene, "Replay"); }},
        {"washing, Home then the key during the slide",
         [](GameRun& r) { r.endAndChoose(game::scene_main_menu::kWashingScene, "Home"); }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        GameRun r;
        r.toMap();
        road.walk(r);
        r.run(1000);
        EXPECT_EQ(r.showing(), game::scene_main_menu::kSceneName);
        EXPECT_EQ(r.depth(), 1u);
        EXPECT_EQ(r.quits, 0);
        EXPECT_EQ(r.pressesToQuit(), 2);
    }
}

TEST(BackKeyStack, TheLandingsSettingsWindowLeavesItEmpty) {
    MENUS_NEED_STAND_IN();
    for (bool key : {true, false}) {
        GameRun r;
        ASSERT_TRUE(r.tapOn("settings-button"));
        r.run(1100);
        EXPECT_EQ(r.depth(), 1u);
        if (key) r.press();
        else ASSERT_TRUE(r.tapOn("settings-close"));
        r.run(800);
        EXPECT_EQ(r.depth(), 0u) << (key ? "back key" : "close button");
        EXPECT_EQ(r.quits, 0);
        EXPECT_EQ(r.pressesToQuit(), 1);
    }
}

} // namespace
