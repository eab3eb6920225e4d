/*
 * Checks the pass-through scene that rebuilds a game for a replay, and the shared background and
 * styled text. The scene tests register counting scenes beside the helper, go to the helper with
 * the target's name in next_scene, step the clock and then look at the current scene, the counts
 * and the back stack. The drawing tests build a group and read its children, whose order is also
 * their drawing order. World is here another name for gametest::MotionRun.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/Classes/Background.h"
#include "game/Classes/Text.h"
#include "game/common/comp_backbutton.h"
#include "game/transition-helper.h"
#include "tests/game/test_run.h"

namespace {

using World = gametest::MotionRun;

// A mini-game scene as the replays see it: built in createScene, empties the back stack on entry.
struct GameScene : engine::Scene {
    // Kept outside the scene, because a replay destroys the scene and builds another, and the
    // counts must run on across both.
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
        // Clears what the scene before it left on the stack, such as the helper's function, which
        // is why the tests expect a size of 0 once the target has entered.
        ctx.backbutton.reset();
    }
};

// quits and back are references into run, so run has to be declared before them.
struct PassThrough : ::testing::Test {
    World run;
    int& quits = run.quits;
    game::BackButton& back = run.backbutton;
    GameScene::Seen washing, menu;

    PassThrough() {
        game::transition_helper::registerScene(run.ctx);
        // The factory makes a new GameScene at each call but passes the same record, so a rebuilt
        // scene shows as created going from 1 to 2.
        run.scenes.registerScene("Scenes.Games.scene-washing",
                                 [this] { return std::make_unique<GameScene>(run.ctx, washing); });
        run.scenes.registerScene("scene-main-menu", [this] { return std::make_unique<GameScene>(run.ctx, menu); });
    }
    // Sends both halves of a key press, so the tests need not know on which of them the button
    // acts.
    void pressBack() {
        back.onKey("back", "down");
        back.onKey("back", "up");
    }
};

TEST_F(PassThrough, AReplayRebuildsTheTargetWithTheSameParameters) {
    // The first visit goes straight to the game, without the helper, and sets the count that the
    // replay is measured against.
    run.scenes.gotoScene("Scenes.Games.scene-washing", {engine::SceneEffect::None, 0, {{"animal", "Cow"}}});
    run.frame();
    ASSERT_EQ(washing.created, 1);
    // next_scene is for the helper itself; the animal must come through to the target, which the
    // second "Cow" in the list proves.
    run.scenes.gotoScene(game::transition_helper::kSceneName,
                         {engine::SceneEffect::CrossFade, 400,
                          {{"next_scene", "Scenes.Games.scene-washing"}, {"animal", "Cow"}}});
    run.until(1000);
    EXPECT_EQ(run.scenes.currentSceneName(), "Scenes.Games.scene-washing");
    EXPECT_EQ(washing.created, 2);  // built from scratch, not the scene that was left
    EXPECT_EQ(washing.animals, (std::vector<std::string>{"Cow", "Cow"}));
    EXPECT_EQ(run.scenes.find(game::transition_helper::kSceneName), nullptr);  // purged in its turn
    EXPECT_EQ(back.size(), 0u);
}

TEST_F(PassThrough, BackDuringTheCrossFadeDoesNothing) {
    run.scenes.gotoScene(game::transition_helper::kSceneName,
                         {engine::SceneEffect::CrossFade, 400,
                          {{"next_scene", "Scenes.Games.scene-washing"}, {"animal", "Pig"}}});
    run.until(450);  // the helper has entered; the cross-fade to the target runs
    ASSERT_EQ(run.scenes.currentSceneName(), game::transition_helper::kSceneName);
    // The one entry is the helper's own function. It must be there before the press, or the check
    // after it would prove nothing.
    ASSERT_EQ(back.size(), 1u);
    pressBack();
    EXPECT_EQ(back.size(), 1u);  // its function put itself back
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(washing.entered, 0);
    run.until(1200);
    EXPECT_EQ(run.scenes.currentSceneName(), "Scenes.Games.scene-washing");
    // A single "Pig" shows that the press neither stopped the change under way nor started a
    // second one.
    EXPECT_EQ(washing.animals, std::vector<std::string>{"Pig"});
    EXPECT_EQ(back.size(), 0u);
}

TEST_F(PassThrough, NoValidNextSceneGoesBackToTheMap) {
    // The empty string stands for a next_scene that isn't set at all, the other for a name that no
    // scene is registered under. Both must end at the map.
    const char* targets[] = {"", "Scenes.Games.scene-nowhere"};
    for (const char* target : targets) {
        // A new run for each target, so that the message and the entry count of the first can't
        // satisfy the checks of the second.
        World fresh;
        GameScene::Seen map;
        game::transition_helper::registerScene(fresh.ctx);
        fresh.scenes.registerScene("scene-main-menu", [&] { return std::make_unique<GameScene>(fresh.ctx, map); });
        engine::Params params;
        if (*target) params.set("next_scene", std::string(target));
        fresh.scenes.gotoScene(game::transition_helper::kSceneName, {engine::SceneEffect::CrossFade, 400, params});
        fresh.until(1200);
        EXPECT_EQ(fresh.scenes.currentSceneName(), "scene-main-menu") << target;
        EXPECT_EQ(map.entered, 1) << target;
        EXPECT_TRUE(fresh.console.contains("transition-helper: no scene")) << target;
    }
}

TEST_F(PassThrough, ShowsTheCommonBackground) {
    run.scenes.gotoScene(game::transition_helper::kSceneName,
                         {engine::SceneEffect::None, 0, {{"next_scene", "Scenes.Games.scene-washing"}}});
    // One frame is enough to enter the helper, and no more may pass: it is purged once the target
    // has taken over.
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

TEST(Background, StretchesOverTheWholeScreenFromTheTopLeft) {
    World run;
    // Set before construct, which takes the size to fill from the screen.
    run.screen.W = 1366;
    run.screen.H = 768;
    auto g = game::Background::construct(run.display, run.screen);
    ASSERT_EQ(g->numChildren(), 1u);
    auto box = g->contentBounds();
    EXPECT_DOUBLE_EQ(box.xMin, 0);
    EXPECT_DOUBLE_EQ(box.yMin, 0);
    EXPECT_DOUBLE_EQ(box.xMax, 1366);
    EXPECT_DOUBLE_EQ(box.yMax, 768);
}

TEST(StyledText, ShadowBehindTextWithItsOffsetAndAnchor) {
    World run;
    // The vertical anchor counts only beside a horizontal one: ay = 1 alone gives 0, 0, while ax =
    // 0.5 alone keeps its value and leaves ay at 0.
    struct Case {
        const char* what;
        std::optional<double> ax, ay;
        double expectAx, expectAy;
    };
    const Case cases[] = {
        {"no anchor", std::nullopt, std::nullopt, 0, 0},
        {"a lone ay is dropped", std::nullopt, 1.0, 0, 0},
        {"both given", 0.5, 1.0, 0.5, 1.0},
        {"ax alone", 0.5, std::nullopt, 0.5, 0},
    };
    for (const auto& c : cases) {
        game::Text::StyleOptions o;
        o.color = "ff0000";
        o.ax = c.ax;
        o.ay = c.ay;
        // Only the horizontal offset is set, so the shadow's y of 1 checked below is the default.
        o.shadowX = 3;
        auto g = game::Text::renderWithStyle(run.display, run.random, run.console, "Cow", 30, o);
        auto kids = g->children();
        ASSERT_EQ(kids.size(), 2u) << c.what;
        // Children are drawn in order, so the shadow has to come first to lie behind the text.
        EXPECT_EQ(kids[0], g->shadow()) << c.what;
        EXPECT_EQ(kids[1], g->text()) << c.what;
        EXPECT_EQ(g->text()->anchorX(), c.expectAx) << c.what;
        EXPECT_EQ(g->text()->anchorY(), c.expectAy) << c.what;
        EXPECT_EQ(g->shadow()->anchorX(), c.expectAx) << c.what;
        EXPECT_EQ(g->shadow()->x(), 3) << c.what;
        EXPECT_EQ(g->shadow()->y(), 1) << c.what;
        EXPECT_FLOAT_EQ(g->shadow()->alpha(), 0.2) << c.what;
        // Channels run from 0 to 1. The text takes the red of ff0000, while the shadow stays black
        // whatever the colour.
        EXPECT_EQ(g->shadow()->fillColor().r, 0) << c.what;
        EXPECT_EQ(g->text()->fillColor().r, 1) << c.what;
        EXPECT_EQ(g->text()->style().font, "Roboto-Bold.ttf") << c.what;
        EXPECT_EQ(g->text()->style().size, 30) << c.what;
    }
}

TEST(StyledText, SetTextAndColourReachTheRightParts) {
    World run;
    game::Text::StyleOptions o;
    o.color = "00ff00";
    auto g = game::Text::renderWithStyle(run.display, run.random, run.console, "7", 20, o);
    g->setText("12");
    EXPECT_EQ(g->text()->text(), "12");
    EXPECT_EQ(g->shadow()->text(), "12");
    // The last two of eight digits are the alpha: hex 80 is 128, and 128 / 255 is about 0.5.
    g->setTextColor("0000ff80");
    EXPECT_EQ(g->text()->fillColor().b, 1);
    EXPECT_FLOAT_EQ(g->text()->fillColor().a, 128 / 255.0f);
    EXPECT_EQ(g->shadow()->fillColor().b, 0);  // the shadow stays black

    game::Text::StyleOptions plain;
    plain.color = "000000";
    // Without a shadow the group holds the text alone and shadow() is null, so setText has to do
    // without it.
    plain.shadow = false;
    auto lone = game::Text::renderWithStyle(run.display, run.random, run.console, "x", 20, plain);
    EXPECT_EQ(lone->numChildren(), 1u);
    EXPECT_EQ(lone->shadow(), nullptr);
    lone->setText("y");  // without a shadow: no crash
    EXPECT_EQ(lone->text()->text(), "y");
}

TEST(StyledText, SheenOnTopAndTextStandingOnItsBottomCentre) {
    World run;
    game::Text::StyleOptions o;
    o.color = "ffffff";
    o.gradient = true;
    auto g = game::Text::renderWithStyle(run.display, run.random, run.console, "Hello", 20, o);
    auto kids = g->children();
    // The sheen is the third child, after shadow and text, and its additive blending brightens
    // what is drawn beneath it.
    ASSERT_EQ(kids.size(), 3u);
    EXPECT_EQ(kids[2], g->sheen());
    EXPECT_EQ(g->sheen()->blendMode(), engine::BlendMode::Add);
    EXPECT_FLOAT_EQ(g->sheen()->alpha(), 0.5);
    double w = g->text()->width(), h = g->text()->height();
    // The text is moved left by half its width and up by its full height, which puts the group's
    // origin at its bottom centre: a text of 50 by 24 would sit at -25, -24.
    EXPECT_EQ(g->text()->x(), -w / 2);
    EXPECT_EQ(g->text()->y(), -h);
    g->setText("Bye");
    EXPECT_EQ(g->shadow()->text(), "Bye");
}

// A bad colour string does not stop the drawing: the text still appears, in black, and the message
// quotes the string so that its source can be found.
TEST(StyledText, MalformedColourSaysSoAndDrawsBlack) {
    World run;
    game::Text::StyleOptions o;
    o.color = "zz";
    auto g = game::Text::renderWithStyle(run.display, run.random, run.console, "x", 20, o);
    EXPECT_EQ(g->text()->fillColor().r, 0);
    EXPECT_TRUE(run.console.contains("zz"));
}

} // namespace
