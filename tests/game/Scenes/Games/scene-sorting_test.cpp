// The sorting scene on the stand-in tree: the deals, sets following one another with only the
// first celebrated, and leaving with nothing left behind.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/Classes/GamesFx.h"
#include "game/Scenes/Games/scene-sorting.h"
#include "game/globals.h"
#include "tests/game/Classes/Games/games_run.h"

namespace {

namespace S = game::scene_sorting;

// The generator has a fixed seed, so the 2000 deals are the same on each run and the share checked
// at the end can't flicker.
TEST(SortingDeals, SixOfEachThemeNoneTwiceAndTheSeaOnTheLeftFourTimesInTen) {
    engine::Random random(17);
    int seaLeft = 0;
    std::set<std::string> firsts;
    constexpr int kDeals = 2000;
    for (int i = 0; i < kDeals; ++i) {
        const S::Deal d = S::deal(random);
        ASSERT_EQ(d.items.size(), 12u);
        // Sets drop repeated names, so with twelve items in the deal a size of 6 in both proves an
        // even split and no duplicate: a farm animal dealt twice would leave 5 in its set.
        std::set<std::string> farm, sea;
        for (const auto& item : d.items) {
            if (item.theme == "Farm") {
                EXPECT_TRUE(game::in_table(item.name, game::farm_animals)) << item.name;
                farm.insert(item.name);
            } else {
                EXPECT_EQ(item.theme, "Watter");
                EXPECT_TRUE(game::in_table(item.name, game::watter_animals)) << item.name;
                sea.insert(item.name);
            }
        }
        EXPECT_EQ(farm.size(), 6u);
        EXPECT_EQ(sea.size(), 6u);
        EXPECT_NE(d.left, d.right);
        seaLeft += d.left == "Watter" ? 1 : 0;
        firsts.insert(d.items.front().name);
    }
    // With 2000 deals the count may lie between 720 and 880, about three and a half standard
    // deviations either side of 800.
    EXPECT_NEAR(double(seaLeft) / kDeals, 0.4, 0.04);
    // Dealing the same twelve items each time, even shuffled, could give at most 12 different
    // first names.
    EXPECT_GT(firsts.size(), 20u) << "each set a new draw, in a new order";
}

// An empty scene under the map's name, so that leaving has somewhere to arrive and the test can
// check the name.
struct MapStandIn : engine::Scene {};

struct SortingScene : ::testing::Test {
    gamestest::GamesRun run{9};

    SortingScene() {
        S::registerScene(run.ctx);
        run.scenes.registerScene("scene-main-menu", [] { return std::make_unique<MapStandIn>(); });
        run.scenes.gotoScene(S::kSceneName, {engine::SceneEffect::None, 0, {}});
        run.frames(2);
    }
    // Null once another scene is current, so tests that leave may not follow it afterwards.
    S::Scene* scene() const { return dynamic_cast<S::Scene*>(run.scenes.currentScene()); }
    // Drops every card of the set on screen on its panel, and waits for the next set's first card.
    void sortTheSet() {
        // Taken once, as the scene moves on to another set after the twelfth card.
        auto* set = scene()->set();
        run.run(2400);  // the panels come, the first card grows
        for (int i = 0; i < 12; ++i) {
            auto* card = set->card();
            ASSERT_NE(card, nullptr);
            // Only the left panel is compared; a card that doesn't match it belongs on the right.
            auto& panel = set->left().name() == card->name() ? set->left() : set->right();
            run.drag(gamestest::centre(*card->group()), gamestest::centre(*panel.group()));
            run.run(2000 + 700);
        }
        run.run(1500 + 300 + 800);  // the panels leave
    }
    // Counts direct children of the view. The first set's burst stays there, so a second
    // celebration would show as 2.
    int bursts() const {
        int n = 0;
        for (const auto& o : scene()->view()->children()) n += o->name() == "GamesFx" ? 1 : 0;
        return n;
    }
};

TEST_F(SortingScene, OnlyTheFirstSetEndsWithTheSmileyAndTheCheerAndSetsFollowWithoutEnd) {
    PW_NEED_STAND_IN();
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(scene()->sets(), 1);
    EXPECT_EQ(run.backbutton.size(), 1u);
    // Kept only to compare addresses after the set has been replaced.
    auto* first = scene()->set();
    sortTheSet();
    EXPECT_EQ(scene()->sets(), 2);
    EXPECT_NE(scene()->set(), first);
    EXPECT_EQ(bursts(), 1);
    EXPECT_EQ(run.sound.count("smile"), 1);
    EXPECT_EQ(run.sound.count("cheer"), 1);
    // The new set and the back button lie above the burst and take touches again.
    auto* card = scene()->set();
    run.run(2400);
    ASSERT_NE(card->card(), nullptr);
    EXPECT_EQ(card->itemNumber(), 1u);
    run.drag(gamestest::centre(*card->card()->group()),
             gamestest::centre(*(card->left().name() == card->card()->name() ? card->left() : card->right()).group()));
    // The number moves on with the drop itself, before the wait for the next card.
    EXPECT_EQ(card->itemNumber(), 2u);
    run.run(2700);
    // Starts at 1 because the first of the twelve cards was dropped above.
    for (int i = 1; i < 12; ++i) {
        auto* c = card->card();
        auto& panel = card->left().name() == c->name() ? card->left() : card->right();
        run.drag(gamestest::centre(*c->group()), gamestest::centre(*panel.group()));
        run.run(2700);
    }
    run.run(2700);
    EXPECT_EQ(scene()->sets(), 3);
    EXPECT_EQ(bursts(), 1) << "the second set ends without a burst";
    EXPECT_EQ(run.sound.count("cheer"), 1);
}

TEST_F(SortingScene, LeavingInTheWaitAfterARightDropLeavesNoBlocker) {
    PW_NEED_STAND_IN();
    auto* set = scene()->set();
    run.run(2400);
    auto* card = set->card();
    auto& panel = set->left().name() == card->name() ? set->left() : set->right();
    run.drag(gamestest::centre(*card->group()), gamestest::centre(*panel.group()));
    // The drop has opened a wait, and the back key is pressed before it can run out.
    ASSERT_EQ(run.overlays.waits.size(), 1u);
    run.backbutton.onKey("back", "down");
    run.backbutton.onKey("back", "up");
    run.run(600);
    EXPECT_EQ(run.scenes.currentSceneName(), "scene-main-menu");
    EXPECT_TRUE(run.overlays.waits.empty());
    EXPECT_EQ(run.stage.overlayLayer()->numChildren(), 0u);
    gamestest::Underneath under(run, 1024, 768);
    // A blocker left on top would keep this tap from what lies underneath.
    run.tap(512, 400);
    EXPECT_EQ(under.touches, 2);
    // Longer than the 2700 ms allowed between cards elsewhere, so a next card still pending would
    // have sounded by now.
    run.run(3000);
    EXPECT_EQ(run.sound.count("item_name"), 1) << "no next card after leaving";
}

TEST_F(SortingScene, TheBackButtonLeadsToTheMapOnce) {
    PW_NEED_STAND_IN();
    run.tap(15 + 33, 15 + 32);
    // Comes before the 600 ms of the scene change are run; the single "Button" sound shows it was
    // ignored.
    run.tap(15 + 33, 15 + 32);
    EXPECT_EQ(run.sound.count("Button"), 1);
    EXPECT_EQ(run.backbutton.size(), 0u);
    run.run(600);
    EXPECT_EQ(run.scenes.currentSceneName(), "scene-main-menu");
}

} // namespace
