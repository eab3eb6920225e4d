// The puzzle scene and the interstitial on a scene manager: the next animal, the solved table,
// what the scene's exit ends, the back button's distance rule, and the interstitial's timeline.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/display/shapes.h"
#include "game/Classes/AnimalAnimation.h"
#include "game/comp_ingame_menu.h"
#include "engine/scene/scene_manager.h"
#include "game/comp-dots-stage.h"
#include "game/globals.h"
#include "game/scene-main-gameplay.h"
#include "game/scene-scene-loader.h"
#include "tests/game/menus_fixture.h"
#include "tests/game/test_run.h"

namespace {

using game::scene_main_gameplay::markSolved;
using game::scene_main_gameplay::nextAnimal;

// An animal that is not in the list is treated as if it were the first one, so "Lion" leads to the
// second entry, "Horse". With a single entry that wraps back to the entry itself, and an empty
// list gives an empty name.
TEST(NextAnimal, FollowsTheListAndWraps) {
    struct Case {
        std::vector<std::string> list;
        std::string animal, want;
    };
    const std::vector<Case> cases = {
        {{"Cow", "Horse", "Goat"}, "Horse", "Goat"},
        {{"Cow", "Horse", "Goat"}, "Goat", "Cow"},
        {{"Cow", "Horse", "Goat"}, "Lion", "Horse"},
        {{"Cow"}, "Lion", "Cow"},
        {{"Cow"}, "Cow", "Cow"},
        {{}, "Cow", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(nextAnimal(c.list, c.animal), c.want) << c.animal;
}

// The mark is merged into what is stored: other themes and the theme's other animals stay. A value
// that is not a table is replaced at its own level, so a broken Farm entry does not cost Jungle
// its marks, while a broken whole starts afresh.
TEST(SolvedPuzzles, TheWholeTableIsStoredAndNoThemeIsLost) {
    struct Case {
        const char* name;
        nlohmann::json stored;
        nlohmann::json want;
    };
    // A nullptr becomes a JSON null, which the loop takes as "store nothing" so that the first
    // case runs with the preference unset. Brace lists of pairs that begin with a string become
    // JSON objects.
    const std::vector<Case> cases = {
        {"nothing stored", nullptr, {{"Farm", {{"Cow", 1}}}}},
        {"other themes kept", {{"Jungle", {{"Lion", 1}}}, {"Watter", {{"Crab", 1}}}},
         {{"Farm", {{"Cow", 1}}}, {"Jungle", {{"Lion", 1}}}, {"Watter", {{"Crab", 1}}}}},
        {"theme table not a table", {{"Farm", "broken"}, {"Jungle", {{"Lion", 1}}}},
         {{"Farm", {{"Cow", 1}}}, {"Jungle", {{"Lion", 1}}}}},
        {"stored value not a table", "garbage", {{"Farm", {{"Cow", 1}}}}},
        {"the theme's own marks kept", {{"Farm", {{"Goat", 1}}}}, {{"Farm", {{"Cow", 1}, {"Goat", 1}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gametest::GameplayRun env;
        if (!c.stored.is_null()) env.preference.set("solved_puzzles", c.stored);
        markSolved(env.ctx, "Farm", "Cow");
        markSolved(env.ctx, "Farm", "Cow");  // again: the mark stays 1
        EXPECT_EQ(env.preference.get("solved_puzzles"), c.want);
        // The marks in the running settings have to follow the stored ones, so both are checked.
        EXPECT_EQ(env.settings.solved_puzzles["Farm"]["Cow"], 1);
    }
}

// The puzzle scene on the puzzle fixtures (the Farm goat) with a scene manager of its own.
struct SceneRun : gametest::GameplayRun {
    std::vector<std::string> gameplayParams;
    // The theme and the list are set before any scene is entered, because the gameplay scene reads
    // them. With this list the animal after Goat is Horse, which the end menu's test relies on.
    SceneRun() : gametest::GameplayRun(gametest::fixture("puzzle")) {
        settings.game_conf.theme = "Farm";
        settings.animal_list = {"Cow", "Goat", "Horse"};
        game::scene_main_gameplay::registerScene(ctx);
        game::scene_scene_loader::registerScene(ctx);
        // The theme map has no pictures here; a bare scene under its name is where back leads.
        scenes.registerScene("scene-main-menu", [] { return std::make_unique<engine::Scene>(); });
    }
    // The cast gives null for a scene of another type. Most callers use the result unchecked, so
    // enterGoat comes first in the tests.
    game::scene_main_gameplay::Scene* gameplay() {
        return dynamic_cast<game::scene_main_gameplay::Scene*>(scenes.find("scene-main-gameplay"));
    }
    // The 100 ms let the change of scene take effect. An ASSERT can stand only in a function that
    // returns void, and it leaves just this helper, not the test that called it.
    void enterGoat() {
        scenes.gotoScene("scene-main-gameplay", {engine::SceneEffect::None, 0, {{"selected_object", "Goat"}}});
        run(100);
        ASSERT_EQ(scenes.currentSceneName(), "scene-main-gameplay");
    }
    // Sends the event on the stage's own group, where the scene listens, so a test can finish a
    // puzzle without drawing it dot by dot.
    void stageEvent(const char* name) { gameplay()->stage()->group()->dispatchEvent(engine::Event{name, {}}); }
};

// Each event opens the next link: "onFinished" stores the mark and starts the celebration,
// "onFXEnded" starts the audio, and the mascot comes after a wait. The count of 0 before the run
// shows that the mascot does not come at once with the audio.
TEST(PuzzleScene, TheCompletionChainRunsInOrder) {
    SceneRun r;
    r.enterGoat();
    r.stageEvent("onFinished");
    EXPECT_EQ(r.preference.get("solved_puzzles")["Farm"]["Goat"], 1);
    EXPECT_EQ(r.count("gameplay", "celebration"), 1);
    r.stageEvent("onFXEnded");
    EXPECT_TRUE(r.gameplay()->isAudioPlaying());
    EXPECT_EQ(r.count("gameplay", "mascot"), 0);
    r.run(1530);
    EXPECT_EQ(r.count("gameplay", "mascot"), 1);
}

TEST(PuzzleScene, NothingTheSceneStartedActsAfterItsExit) {
    SceneRun r;
    r.enterGoat();
    r.run(3000);  // the dots have popped in
    r.stageEvent("onFinished");
    r.stageEvent("onFXEnded");  // the name and cry listen for their end
    EXPECT_TRUE(r.sound_controls.hasListener("onSoundComplete"));
    // Fetched before the change of scene, so that the late events below can be sent without asking
    // the manager for a scene that has been left.
    auto stageGroup = r.gameplay()->stage()->group();
    r.scenes.gotoScene("scene-main-menu", {engine::SceneEffect::SlideUp, 400, {}});
    // One frame is far less than the 400 ms slide, so the check after it shows that the sound
    // listener is dropped as the exit begins and not when the slide is over.
    r.frame();
    EXPECT_FALSE(r.sound_controls.hasListener("onSoundComplete"));
    const auto played = r.sound.played.size();
    // late completion events start nothing over the theme map
    stageGroup->dispatchEvent(engine::Event{"onFXEnded", {}});
    stageGroup->dispatchEvent(engine::Event{"onFinished", {}});
    // This is well past the 1530 ms within which the mascot comes in the completion chain, so a
    // wait left running would show up here.
    r.run(3000);
    EXPECT_EQ(r.sound.played.size(), played) << r.sound.played.back();
    // The single entry is the event sent before the exit. The late one must not even be logged.
    EXPECT_EQ(r.count("gameplay", "onFXEnded"), 1);
    EXPECT_EQ(r.count("gameplay", "mascot"), 0);
    EXPECT_EQ(r.scenes.currentSceneName(), "scene-main-menu");
}

TEST(PuzzleScene, TheEndMenuSlidesInAndItsNextActsOnce) {
    SceneRun r;
    r.enterGoat();
    r.stageEvent("onFinished");
    r.stageEvent("onFXEnded");
    // The end of the mascot's animation is what brings the menu, so it is sent by hand here. The
    // menu exists at once, but its slide takes until the end of the run below.
    r.gameplay()->mascot()->group()->dispatchEvent(engine::Event{"onAnimationSeqFinished", {}});
    auto menu = r.gameplay()->menu();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(r.gameplay()->isAudioPlaying());
    EXPECT_EQ(menu->next(), "Horse");
    r.run(1600);
    // The menu comes to rest 10 short of the right edge, while the puzzle shrinks to 0.9.
    EXPECT_NEAR(menu->group()->x(), r.screen.W - menu->group()->width() - 10, 0.5);
    EXPECT_NEAR(r.gameplay()->stage()->group()->xScale(), 0.9, 1e-9);
    ASSERT_TRUE(r.gameplay()->nameBoard());
    // Three selections in a row imitate an impatient player. The first one must claim the change
    // of scene and the others must be ignored, so "next Horse" is logged once.
    for (int i = 0; i < 3; ++i)
        menu->group()->dispatchEvent(engine::Event{"onNextLevelSelected", game::comp_ingame_menu::Selected{"Horse"}});
    EXPECT_EQ(r.count("gameplay", "next Horse"), 1);
    r.run(600);
    EXPECT_EQ(r.scenes.currentSceneName(), "scene-scene-loader");
    // the puzzle's go-back function went with it; the interstitial holds its own
    EXPECT_EQ(r.backbutton.size(), 1u);
}

// Whether `o` lies in `g`'s tree.
bool within(const engine::DisplayObject* o, const engine::Group* g) {
    // The search starts at the parent, so a group does not count as lying within itself, and a
    // null object gives false.
    for (const engine::Group* p = o ? o->parent() : nullptr; p; p = p->parent())
        if (p == g) return true;
    return false;
}

// The photo board lies over the puzzle and goes with it: it slides out with the scene, never
// stands over the next one, and nothing of it is left when the scene or the run ends with it
// open (the leak check at the test's exit sees to the last).
TEST(PuzzleScene, ThePhotoBoardGoesWithItsScene) {
    for (bool leave : {true, false}) {
        SCOPED_TRACE(leave ? "the scene is left" : "the run ends");
        SceneRun r;
        r.enterGoat();
        r.stageEvent("onFinished");
        r.stageEvent("onFXEnded");
        r.gameplay()->mascot()->group()->dispatchEvent(engine::Event{"onAnimationSeqFinished", {}});
        r.run(1600);
        auto* puzzle = r.gameplay();
        ASSERT_TRUE(puzzle->menu());
        puzzle->menu()->group()->dispatchEvent(
            engine::Event{"onMenuItemSelected", game::comp_ingame_menu::Selected{"image"}});
        r.run(500);
        // The search begins at the root of the stage and not in the scene's view, so a board hung
        // elsewhere or left behind would still be found.
        auto find = [&r] { return menustest::find(r.stage.root(), "Assets/Images/gameplay/infoboard.png"); };
        const auto board = find();
        ASSERT_TRUE(board);
        EXPECT_TRUE(within(board.get(), puzzle->view().get())) << "over the puzzle, in its view";
        // The puzzle and the board hold one back function each, and both must be gone after the
        // change of scene.
        EXPECT_EQ(r.backbutton.size(), 2u);
        // Leaving the body here destroys the run while the board is still open, which is the
        // second way for it to end.
        if (!leave) continue;
        r.scenes.gotoScene("scene-main-menu", {engine::SceneEffect::SlideUp, 400, {}});
        // This is half way through the 400 ms slide. The board may already be gone by now, but if
        // it is there it must still be inside the puzzle's view. The 400 ms after that carry the
        // run past the end of the slide.
        r.run(200);
        const auto sliding = find();
        EXPECT_TRUE(!sliding || within(sliding.get(), puzzle->view().get())) << "it slides out with the scene";
        r.run(400);
        EXPECT_EQ(r.scenes.currentSceneName(), "scene-main-menu");
        EXPECT_FALSE(find()) << "nothing of the board over the next scene";
        EXPECT_EQ(r.backbutton.size(), 0u);
    }
}

// The limit is exclusive: a finger lifted 14 from where it came down counts as a press, one lifted
// 15 away does not. A refused touch plays no button sound and leaves the back function in place.
TEST(PuzzleScene, TheBackButtonActsOnlyOnAShortTouch) {
    for (double dx : {14.0, 15.0}) {
        SCOPED_TRACE(dx);
        SceneRun r;
        r.enterGoat();
        ASSERT_EQ(r.backbutton.size(), 1u);
        r.stage.touch(engine::TouchPhase::Began, 50, 50);
        r.stage.touch(engine::TouchPhase::Ended, 50 + dx, 50);
        r.run(600);
        const bool left = dx < 15;
        EXPECT_EQ(r.scenes.currentSceneName(), left ? "scene-main-menu" : "scene-main-gameplay");
        EXPECT_EQ(r.backbutton.size(), left ? 0u : 1u);
        EXPECT_EQ(r.count("effect", "Assets/Sound/effects/Button.mp3"), left ? 1 : 0);
    }
}

TEST(PuzzleScene, TheBackKeyLeadsToTheThemeMapFromTheInterstitial) {
    SceneRun r;
    r.enterGoat();
    r.scenes.gotoScene("scene-scene-loader", {engine::SceneEffect::SlideLeft, 400, {{"selected_object", "Horse"}}});
    // After 2000 ms the interstitial is current but has not reached the 3500 ms at which it opens
    // the puzzle. The back key must therefore cancel that pending step, and the 5000 ms that
    // follow would reveal it if it still ran.
    r.run(2000);
    ASSERT_EQ(r.scenes.currentSceneName(), "scene-scene-loader");
    r.backbutton.simulate_back();
    r.run(5000);
    EXPECT_EQ(r.scenes.currentSceneName(), "scene-main-menu");
    EXPECT_EQ(r.count("loader", "to scene-main-gameplay Horse"), 0);
}

TEST(Interstitial, NamesTheAnimalAt1500AndOpensItsPuzzleAt3500) {
    for (const char* param : {"Horse", ""}) {
        SCOPED_TRACE(param);
        SceneRun r;
        engine::Params p;
        // For the empty case the parameter is left out altogether, not passed as an empty string,
        // and the interstitial then falls back on "Bee".
        if (*param) p.set("selected_object", std::string(param));
        const std::string animal = *param ? param : "Bee";
        r.scenes.gotoScene("scene-scene-loader", {engine::SceneEffect::None, 0, p});
        r.frame();
        // Times are counted from here, one frame after the change was asked for.
        const double start = r.clock.now();
        const std::string name = "Assets/Sound/Speech/Animals/English/" + std::string(animal == "Bee" ? "bee" : "horse") + ".mp3";
        // Checks 40 ms before the mark and 20 ms after it, at about 1460 and 1520, so the moment
        // is pinned down with room for whole frames.
        r.run(1500 - 40);
        EXPECT_EQ(r.count("effect", name), 0);
        r.run(60);
        EXPECT_EQ(r.count("effect", name), 1);
        // The wait is worked out from the clock and not from the runs so far, so their overrun
        // does not add up: it ends near 3460, and the next run near 3520.
        r.run(3500 - (r.clock.now() - start) - 40);
        EXPECT_EQ(r.count("loader", "to scene-main-gameplay " + animal), 0);
        r.run(60);
        EXPECT_EQ(r.count("loader", "to scene-main-gameplay " + animal), 1);
    }
}

} // namespace

namespace {

TEST(PuzzleScene, EnteredWithoutTheMapItWalksOnInTheThemesMapOrder) {
    const std::string tree = std::string(PW_BINARY_DIR) + "/assets";
    // The asset tree is made by the build and may be absent, in which case the test is skipped
    // instead of failing.
    if (!std::filesystem::exists(tree + "/Assets/Data/Farm.xml")) GTEST_SKIP() << "no stand-in tree in " << tree;
    gametest::GameplayRun r(tree);
    r.settings.game_conf.theme = "Farm";
    r.settings.animal_list.clear();  // as after a script's goto
    game::scene_main_gameplay::registerScene(r.ctx);
    r.scenes.gotoScene("scene-main-gameplay", {engine::SceneEffect::None, 0, {{"selected_object", "Cow"}}});
    r.run(100);
    // The expected order is read from the same map data by getAnimals, so the test holds whatever
    // animals the theme's file lists.
    std::vector<std::string> order;
    for (const auto& a : game::getAnimals({"Farm"}, tree, r.console)) order.push_back(a.name);
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(r.settings.animal_list, order);
    // Walking on from the last animal must come back to the first, as the list the scene filled in
    // is used just like one from the map.
    EXPECT_EQ(game::scene_main_gameplay::nextAnimal(r.settings.animal_list, order.back()), order.front());
    EXPECT_FALSE(game::scene_main_gameplay::nextAnimal(r.settings.animal_list, "Cow").empty());
}

} // namespace
