// The landing scene's roads into the parents' area on both platforms: the gate where a road asks
// for it, what a right answer opens, and that each road opens one thing at a time.
#include <gtest/gtest.h>

#include "game/common/Classes/InfoPage.h"
#include "game/common/Classes/MoreAppsPage.h"
#include "game/common/Classes/Parental.h"
#include "game/common/parents-roads.h"
#include "game/common/scene-more-apps.h"
#include "game/common/scene-parents.h"
#include "tests/game/common/parents_fixture.h"

namespace {

using game::parents_roads::Roads;

// Stands on the landing scene of a chosen platform with the roads built on that scene's view. The
// platform is set first, so scenes and roads alike are made under it.
struct RoadsRun : parentstest::Run {
    std::unique_ptr<Roads> roads;
    explicit RoadsRun(const char* platform) {
        screen.platform = platform;
        game::scene_parents::registerScene(ctx);
        game::scene_more_apps::registerScene(ctx);
        recordChanges();
        enter("scene-theme-menu");
        roads = std::make_unique<Roads>(ctx, *scenes.currentScene()->view());
        // Entering the landing scene was itself recorded; clearing it leaves only the changes that
        // a road starts.
        changes.clear();
    }
    void answer(bool right) {
        auto* g = roads->gate();
        ASSERT_NE(g, nullptr);
        // Taps a key of the gate now open. A wrong answer takes the key one above the sum, or key
        // 1 when the sum is 9, since 9 + 1 would be past the highest key used here.
        if (right) tapOn(*g->key(g->question().sum()));
        else tapOn(*g->key(g->question().sum() == 9 ? 1 : g->question().sum() + 1));
    }
    // Builds the line that recordChanges writes for a slide up lasting 400 ms, in the same order
    // of name, effect number and time.
    std::string up(const char* scene) const {
        return std::string(scene) + " " + std::to_string(static_cast<int>(engine::SceneEffect::SlideUp)) + " 400";
    }
};

TEST(ParentsRoads, IOSInformationAsksTheGateThenLaysThePanel) {
    RoadsRun r("iOS");
    r.roads->infoPanel();
    ASSERT_NE(r.roads->gate(), nullptr);
    r.run(1200);
    r.answer(false);
    r.run(1100);
    EXPECT_EQ(r.roads->panel(), nullptr) << "a wrong answer opens nothing";
    // The key's height is read while the gate still exists, because the right answer removes it
    // within the same tap. The later touch at this height stands for a second finger on the key.
    const double y = parentstest::Run::centre(*r.roads->gate()->key(r.roads->gate()->question().sum())).y;
    r.answer(true);
    EXPECT_EQ(r.roads->gate(), nullptr);
    ASSERT_NE(r.roads->panel(), nullptr);
    EXPECT_EQ(r.beneath, 0) << "the right key's end went with the gate, not to the landing scene";
    // A second right-key touch at once: the gate is gone, the panel's backdrop takes it.
    r.tap(r.screen.W / 2, y);
    EXPECT_EQ(r.beneath, 0);
    // With the panel open, both calls must be ignored: no gate and no page may appear over it.
    r.roads->infoPanel();
    r.roads->moreAppsPage();
    EXPECT_EQ(r.roads->gate(), nullptr) << "one thing at a time";
    EXPECT_EQ(r.roads->page(), nullptr);
    r.run(1200);
    r.tapOn(*r.roads->panel()->closeButton());
    EXPECT_EQ(r.roads->panel(), nullptr);
    EXPECT_TRUE(r.changes.empty()) << "the landing scene stays";
}

TEST(ParentsRoads, IOSMoreAppsLaysThePageWhichGoesAfterItsExit) {
    RoadsRun r("iOS");
    r.roads->moreAppsPage();
    ASSERT_NE(r.roads->page(), nullptr);
    EXPECT_EQ(r.roads->gate(), nullptr) << "the page asks the gate itself, later";
    r.run(2300);
    r.tapOn(*r.roads->page()->backButton());
    // The page outlasts its back button's tap by its exit: still held after 1400 ms, gone by 1600.
    r.run(1400);
    EXPECT_NE(r.roads->page(), nullptr) << "still leaving";
    r.run(200);
    EXPECT_EQ(r.roads->page(), nullptr);
    r.tap(5, 5);
    // Exactly one touch reached the catcher, the one just made. The page took the earlier ones and
    // leaves nothing behind to block the landing scene.
    EXPECT_EQ(r.beneath, 1);
}

// On this platform a right answer leads to a scene change instead of a panel or page laid over the
// landing scene. The two roads get runs of their own, since the first one ends in another scene.
TEST(ParentsRoads, AndroidRoadsBothAskTheGateThenChangeScene) {
    {
        RoadsRun r("Android");
        r.roads->parentsScene();
        ASSERT_NE(r.roads->gate(), nullptr) << "the information road asks too: it leads to the maker's apps";
        r.answer(true);
        r.settle();
        EXPECT_EQ(r.changes, std::vector<std::string>{r.up(game::scene_parents::kSceneName)});
        EXPECT_EQ(r.scenes.currentSceneName(), game::scene_parents::kSceneName);
    }
    {
        RoadsRun r("Android");
        r.roads->moreAppsScene();
        ASSERT_NE(r.roads->gate(), nullptr);
        // Closing the gate drops it at once and changes no scene. The road is free again
        // afterwards, so the same call opens a new gate, which the right answer then passes.
        r.tapOn(*r.roads->gate()->closeButton());
        EXPECT_EQ(r.roads->gate(), nullptr);
        r.settle();
        EXPECT_TRUE(r.changes.empty());
        r.roads->moreAppsScene();
        r.answer(true);
        r.settle();
        EXPECT_EQ(r.changes, std::vector<std::string>{r.up(game::scene_more_apps::kSceneName)});
        EXPECT_EQ(r.scenes.currentSceneName(), game::scene_more_apps::kSceneName);
    }
}

} // namespace
