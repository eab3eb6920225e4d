// The memory scene on the stand-in tree: the levels and how they fit the screen, the finish with
// its key lock, cheer, balloons and next-level button, and leaving it with nothing left behind.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/Classes/Games/Memory/Memory.h"
#include "game/Scenes/Games/scene-memory.h"
#include "game/transition-helper.h"
#include "tests/game/Classes/Games/games_run.h"

namespace {

namespace M = game::scene_memory;
using game::Games::Memory::Box;

TEST(MemoryLevels, TheLevelParameterIsBroughtIntoOneToFive) {
    // A missing or unreadable level gives 1, a fraction is cut (2.5 gives 2), and text that holds
    // a number counts. 1e300 and NAN have no int value, so they must be dealt with before any
    // conversion.
    const struct {
        engine::Params params;
        int level;
    } cases[] = {{{}, 1},           {{{"level", 1.0}}, 1},  {{{"level", 4.0}}, 4},   {{{"level", 7.0}}, 5},
                 {{{"level", 0.0}}, 1}, {{{"level", -3.0}}, 1}, {{{"level", 2.5}}, 2},  {{{"level", "3"}}, 3},
                 {{{"level", "x"}}, 1}, {{{"level", 1e300}}, 5}, {{{"level", NAN}}, 1}};
    for (const auto& c : cases) EXPECT_EQ(M::levelFrom(c.params), c.level);
    // Levels 2 and 4 have a finish count below their number of cells: 6 of 4 * 2 = 8, and 10 of 4
    // * 3 = 12.
    const struct {
        int level, columns, rows;
        bool swap;
        std::optional<int> finish;
    } rows[] = {{1, 3, 2, false, {}}, {2, 4, 2, false, 6}, {3, 4, 2, false, {}}, {4, 4, 3, false, 10}, {5, 4, 3, true, {}}};
    for (const auto& r : rows) {
        const M::Level& l = M::levelRow(r.level);
        EXPECT_EQ(l.columns, r.columns);
        EXPECT_EQ(l.rows, r.rows);
        EXPECT_EQ(l.swap, r.swap);
        EXPECT_EQ(l.finishCount, r.finish);
    }
}

TEST(MemoryLevels, AGridFillsSevenTenthsOfTheHeightUnlessThatIsTooWide) {
    game::Screen ipad, wide;
    wide.W = wide.VW = 1366;
    EXPECT_NEAR(M::fitScale(398, 268, ipad), 768 * 0.7 / 268, 1e-9);  // about 2.006
    // A grid that would be too wide falls back to scale 1, not to the largest scale that fits. The
    // limit of 921.6 is nine tenths of 1024; on the 1366 screen it is 1229.4, so there the same
    // grid keeps its 2.006.
    EXPECT_DOUBLE_EQ(M::fitScale(534, 268, ipad), 1);                  // 1071 would pass 921.6
    EXPECT_NEAR(M::fitScale(534, 407, ipad), 768 * 0.7 / 407, 1e-9);   // about 1.321
    EXPECT_NEAR(M::fitScale(534, 268, wide), 768 * 0.7 / 268, 1e-9);
}

// Leads nowhere; counts its entries.
struct MapStandIn : engine::Scene {
    int& entered;
    explicit MapStandIn(int& e) : entered(e) {}
    void enterScene(const engine::SceneEvent&) override { ++entered; }
};

struct MemoryScene : ::testing::Test {
    // The fixed seed makes every run deal the same boxes.
    gamestest::GamesRun run{21};
    int mapEntered = 0;

    MemoryScene() {
        game::transition_helper::registerScene(run.ctx);
        M::registerScene(run.ctx);
        run.scenes.registerScene("scene-main-menu", [this] { return std::make_unique<MapStandIn>(mapEntered); });
    }
    // Null whenever another scene is current, so callers check it before use.
    M::Scene* scene() const { return dynamic_cast<M::Scene*>(run.scenes.currentScene()); }
    M::Scene* enter(int level) {
        run.scenes.gotoScene(M::kSceneName, {engine::SceneEffect::None, 0, {{"level", double(level)}}});
        run.frames(2);
        return scene();
    }
    void touch(const engine::DisplayObject& o) {
        const engine::Vec2 c = gamestest::centre(o);
        run.tap(c.x, c.y);
    }
    // Finds every pair, one after the other, as a child who knows where they are.
    void playToTheEnd(M::Scene& s) {
        // The two boxes of a pair carry the same data. Hidden boxes are left out, so each entry
        // holds the two to touch.
        std::map<std::string, std::vector<Box*>> pairs;
        for (const auto& b : s.game()->boxes())
            if (b->group()->isVisible()) pairs[b->data].push_back(b.get());
        for (auto& [name, boxes] : pairs) {
            // A level with a finish count can end before all its pairs are found.
            if (s.game()->finished()) break;
            touch(*boxes[0]->group());
            touch(*boxes[1]->group());
            // Lets the match play out before the next touch. After the last match no time passes,
            // so the caller can take the current clock as the moment of the finish.
            if (!s.game()->finished()) run.run(2600);
        }
    }
    void pressBack() {
        run.backbutton.onKey("back", "down");
        run.backbutton.onKey("back", "up");
    }
    engine::Group& overlay() { return *run.stage.overlayLayer(); }
};

TEST_F(MemoryScene, EachLevelFitsItsGridInTheMiddleOfTheScreen) {
    PW_NEED_STAND_IN();
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The first level is entered directly. The others replace a memory scene that already
        // stands, by way of the transition scene, which passes the level on to next_scene.
        M::Scene* s = level == 1 ? enter(1) : nullptr;
        if (level > 1) {
            run.scenes.gotoScene(game::transition_helper::kSceneName,
                                 {engine::SceneEffect::None, 0, {{"level", double(level)}, {"next_scene", M::kSceneName}}});
            run.run(600);
            s = scene();
        }
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->level(), level);
        const M::Level& row = M::levelRow(level);
        EXPECT_EQ(s->game()->columns(), row.columns);
        const engine::Bounds b = s->game()->group()->contentBounds();
        EXPECT_NEAR((b.xMin + b.xMax) / 2, 512, 1e-6);
        EXPECT_NEAR((b.yMin + b.yMax) / 2, 384, 1e-6);
        const double scale = s->game()->group()->xScale();
        // Two rows of four are too wide at full height and stay at 1; the other grids are 537.6
        // high.
        if (level == 2 || level == 3) EXPECT_DOUBLE_EQ(scale, 1);
        else EXPECT_NEAR(b.yMax - b.yMin, 768 * 0.7, 1e-6);
        EXPECT_EQ(run.backbutton.size(), 1u) << "the stack holds the scene's one way back";
    }
}

TEST_F(MemoryScene, TheFinishLocksTheKeysCheersLetsBalloonsGoAndOffersTheNextLevel) {
    PW_NEED_STAND_IN();
    M::Scene* s = enter(1);
    ASSERT_NE(s, nullptr);
    playToTheEnd(*s);
    ASSERT_TRUE(s->game()->finished());
    // The finish has just begun, and all the times below count from here.
    const double t0 = run.clock.now();
    EXPECT_TRUE(run.backbutton.locked());
    EXPECT_TRUE(s->holdsLock());
    pressBack();
    EXPECT_EQ(run.scenes.currentSceneName(), M::kSceneName) << "a back press during the finish does nothing";
    EXPECT_EQ(run.backbutton.size(), 1u);
    EXPECT_TRUE(run.backbutton.onKey("volumeUp", "down")) << "the volume keys are held too";

    // Frames are 16.7 ms apart: each moment is looked at a frame before and a frame after.
    run.until(t0 + 1980);
    // The cheer is due at 2000 ms.
    EXPECT_EQ(run.sound.count("cheer"), 0);
    run.until(t0 + 2020);
    EXPECT_EQ(run.sound.count("cheer"), 1);
    run.until(t0 + 2980);
    // The balloons start at 3000 ms; by 3500 all twenty are out, each with its own physics body.
    EXPECT_EQ(s->balloons(), nullptr);
    run.until(t0 + 3500);
    ASSERT_NE(s->balloons(), nullptr);
    EXPECT_EQ(s->balloons()->parent(), &overlay()) << "above every scene";
    EXPECT_EQ(s->balloons()->numChildren(), 20u);
    EXPECT_EQ(run.physics.bodyCount(), 20u);
    // The balloons lie above the blockers: one can be popped.
    touch(*s->balloons()->children().front());
    EXPECT_EQ(run.sound.count("baloon_pop"), 1);

    // The keys are freed and the button appears in the same step, 9000 ms after the finish.
    run.until(t0 + 8975);
    EXPECT_TRUE(run.backbutton.locked());
    EXPECT_EQ(s->nextButton(), nullptr);
    run.until(t0 + 9020);
    EXPECT_FALSE(run.backbutton.locked());
    ASSERT_NE(s->nextButton(), nullptr);
    EXPECT_EQ(run.sound.count("bubble-pop"), 1);
    // Gives the button time to reach its place and full alpha, at 924, 369.
    run.run(1100);
    EXPECT_NEAR(s->nextButton()->x(), 1024 - 100, 1e-6);
    EXPECT_NEAR(s->nextButton()->y(), (768 - 30) / 2.0, 1e-6);
    EXPECT_NEAR(s->nextButton()->alpha(), 1, 1e-6);

    touch(*s->nextButton());
    touch(*s->nextButton());
    EXPECT_EQ(run.sound.count("Button"), 1) << "the second tap falls into the change";
    run.run(1000);
    M::Scene* next = scene();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, s);
    EXPECT_EQ(next->level(), 2);
    EXPECT_EQ(run.backbutton.size(), 1u);
    EXPECT_TRUE(run.overlays.waits.empty());
}

TEST_F(MemoryScene, TheLastLevelLeadsToItselfAgain) {
    PW_NEED_STAND_IN();
    M::Scene* s = enter(5);
    ASSERT_NE(s, nullptr);
    playToTheEnd(*s);
    // Just after the button appears. It may still be moving, so the touch asks for its centre at
    // that moment.
    run.run(9100);
    ASSERT_NE(s->nextButton(), nullptr);
    touch(*s->nextButton());
    run.run(1000);
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(scene()->level(), 5);
}

TEST_F(MemoryScene, LeavingAtAnyPointOfTheGameOrItsFinishLeavesNothingBehind) {
    PW_NEED_STAND_IN();
    // Each way of leaving after the game has run for the given time since its last match
    // (negative: during a non-pair's wait, before any match).
    const struct {
        const char* how;
        double afterFinish;
    } cases[] = {{"back key in a non-pair's wait", -1}, {"change during the finish's first wait", 500},
                 {"change with the balloons up", 3400}, {"back key after the finish", 9500}};
    // The times pick different steps of the finish: 500 lies before the cheer at 2000, 3400 after
    // the balloons at 3000, and 9500 after the keys are freed at 9000. While they are locked the
    // back key does nothing, so the two middle cases change the scene directly.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        M::Scene* s = enter(1);
        ASSERT_NE(s, nullptr);
        if (c.afterFinish < 0) {
            // Takes the first box and the first one with other data, which is sure to be no pair.
            Box* a = nullptr;
            Box* b = nullptr;
            for (const auto& box : s->game()->boxes()) {
                if (!a) a = box.get();
                else if (!b && box->data != a->data) b = box.get();
            }
            touch(*a->group());
            touch(*b->group());
            ASSERT_FALSE(run.overlays.waits.empty());
            pressBack();
        } else {
            playToTheEnd(*s);
            run.run(c.afterFinish);
            if (c.afterFinish > 9000) pressBack();
            else run.scenes.gotoScene("scene-main-menu", {engine::SceneEffect::SlideUp, 400, {}});
        }
        // Longer than the 400 ms slide, so the old scene is gone when the checks begin.
        run.run(600);
        EXPECT_EQ(run.scenes.currentSceneName(), "scene-main-menu");
        EXPECT_FALSE(run.backbutton.locked());
        EXPECT_TRUE(run.overlays.waits.empty());
        EXPECT_EQ(overlay().numChildren(), 0u) << "no blocker, no balloon";
        EXPECT_EQ(run.physics.bodyCount(), 0u);
        // The next scene takes touches.
        gamestest::Underneath under(run, 1024, 768);
        run.tap(512, 700);
        // Underneath counts every touch event, and a tap brings two: began and ended.
        EXPECT_EQ(under.touches, 2);
        // The listener points into under, which ends with this round of the loop, so the rectangle
        // has to leave the scene first.
        under.rect->removeSelf();
        // Longer than the whole 9000 ms finish, so a wait left running would fire within it.
        run.run(12000);
        EXPECT_FALSE(run.backbutton.locked()) << "no wait of the game acts later";
        EXPECT_EQ(run.scenes.currentSceneName(), "scene-main-menu");
    }
}

} // namespace
