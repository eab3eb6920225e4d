// The memory game on the stand-in tree: the grids and their pairs, what a touch opens, a pair
// staying open and a non-pair closing, the hidden pair, the finish count and the swaps.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/Classes/Games/Memory/Memory.h"
#include "game/Classes/Util/Overlay.h"
#include "tests/game/Classes/Games/games_run.h"

namespace {

using game::Games::Memory::Box;
using game::Games::Memory::Memory;

// One level's layout, handed on to Memory::construct. finishCount counts boxes, not pairs: 6 on a
// 4x2 grid ends the game after 3 pairs and leaves the other 2 boxes hidden. Left empty, the whole
// grid has to be found.
struct Grid {
    int columns, rows;
    bool swap;
    std::optional<int> finishCount;
};

// Keeps the game after run, so that it is destroyed first, while the context it was built with
// still exists. The fixed seed makes the shuffles repeat from run to run.
struct MemoryGame : ::testing::Test {
    gamestest::GamesRun run{11};
    std::unique_ptr<Memory> game;
    int finished = 0;

    // Replaces any earlier game but leaves its group on the scene and the finished count as it
    // was; a test that builds more than once removes the old group, and clears the count if it
    // reads it.
    void build(const Grid& g) {
        game = Memory::construct(run.ctx, g.columns, g.rows, g.swap, g.finishCount);
        run.scene().insert(game->group());
        game->group()->addEventListener("onGameFinished", [this](const engine::Event&) {
            ++finished;
            return false;
        });
    }
    // Goes through a tap at the box's centre instead of calling the box, so a blocker over the
    // grid stops it as it would stop a player.
    void touch(const Box& box) {
        const engine::Vec2 c = gamestest::centre(*box.group());
        run.tap(c.x, c.y);
    }
    // The boxes still to find, by animal.
    std::map<std::string, std::vector<Box*>> pairs() const {
        std::map<std::string, std::vector<Box*>> out;
        // A matched box stays in boxes() with its touches inactive, and a hidden one is there but
        // not visible. Both are skipped, so each animal left comes with its two boxes, which the
        // callers take as [0] and [1].
        for (const auto& b : game->boxes())
            if (b->group()->isVisible() && b->touches.active()) out[b->data].push_back(b.get());
        return out;
    }
    // Two boxes of different animals, among those still to find.
    std::pair<Box*, Box*> nonPair() const {
        // Needs at least two animals left, because the iterator steps on to a second entry. The
        // map is sorted by name, so the boxes come from the first two names.
        auto p = pairs();
        auto it = p.begin();
        Box* a = it->second[0];
        return {a, (++it)->second[0]};
    }
    // A failed ASSERT leaves only this helper, not the test that called it.
    void matchOnePair() {
        auto p = pairs();
        ASSERT_FALSE(p.empty());
        touch(*p.begin()->second[0]);
        touch(*p.begin()->second[1]);
        run.run(2600);  // the wait, and the swap when there is one
    }
};

TEST_F(MemoryGame, EachGridHoldsEveryAnimalTwiceRowByRowWithOnePairHiddenWhenTheFinishCountIsShort) {
    PW_NEED_STAND_IN();
    const struct {
        Grid grid;
        int hidden;
    } cases[] = {{{3, 2, false, {}}, 0}, {{4, 2, false, 6}, 2}, {{4, 2, false, {}}, 0},
                 {{4, 3, false, 10}, 2}, {{4, 3, true, {}}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.grid.columns) + "x" + std::to_string(c.grid.rows));
        build(c.grid);
        const int n = c.grid.columns * c.grid.rows;
        ASSERT_EQ(static_cast<int>(game->boxes().size()), n);
        std::map<std::string, int> seen;
        int hidden = 0;
        for (int i = 1; i <= n; ++i) {
            Box* box = game->slot(i);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->cIndex, i);
            ++seen[box->data];
            hidden += box->group()->isVisible() ? 0 : 1;
            // Slots count from 1, so one is taken off before dividing. On a grid 4 wide, slot 6
            // gives column 5 % 4 = 1 and row 5 / 4 = 1, which puts the box at 136, 139.
            const int col = (i - 1) % c.grid.columns, row = (i - 1) / c.grid.columns;
            EXPECT_DOUBLE_EQ(box->group()->x(), 136.0 * col);
            EXPECT_DOUBLE_EQ(box->group()->y(), 139.0 * row);
            EXPECT_FALSE(box->lid()->isRemoved());
        }
        EXPECT_EQ(static_cast<int>(seen.size()), n / 2);
        for (const auto& [name, count] : seen) EXPECT_EQ(count, 2) << name;
        EXPECT_EQ(hidden, c.hidden);
        // The grid's size counts the hidden pair too.
        const engine::Bounds b = game->group()->contentBounds();
        // The last box in a row or column has no gap of 10 after it: 3 columns span 3 * 136 - 10 =
        // 398 and 2 rows span 2 * 139 - 10 = 268.
        EXPECT_DOUBLE_EQ(b.xMax - b.xMin, 136.0 * c.grid.columns - 10);
        EXPECT_DOUBLE_EQ(b.yMax - b.yMin, 139.0 * c.grid.rows - 10);
        // Takes this grid off the scene before the next case builds its own in the same run.
        game->group()->removeSelf();
    }
}

TEST_F(MemoryGame, APairStaysOpenAndSpeaksItsName) {
    PW_NEED_STAND_IN();
    build({3, 2, false, {}});
    auto p = pairs();
    Box* a = p.begin()->second[0];
    Box* b = p.begin()->second[1];
    touch(*a);
    EXPECT_EQ(game->firstOpen(), a);
    EXPECT_EQ(run.sound.count("coverbox-open"), 1);
    run.run(800);
    // The lid lifted off up and to the right, skewed at its corners, and faded.
    EXPECT_NEAR(a->lid()->x(), 100, 1e-6);
    EXPECT_NEAR(a->lid()->y(), 15, 1e-6);
    EXPECT_NEAR(a->lid()->rotation(), -10, 1e-6);
    EXPECT_NEAR(a->lid()->alpha(), 0, 1e-6);
    EXPECT_NEAR(a->lid()->cornerOffset(1).y, 10, 1e-6);
    EXPECT_NEAR(a->lid()->cornerOffset(2).y, -10, 1e-6);
    touch(*b);
    EXPECT_EQ(run.sound.count("item_name"), 1);
    EXPECT_NE(run.sound.names["item_name"].find("Speech/Animals/English/"), std::string::npos);
    EXPECT_FALSE(a->touches.active());
    EXPECT_FALSE(b->touches.active());
    // Boxes are counted, not pairs, so one pair makes 2. The match is settled at the second touch,
    // before the wait has run out.
    EXPECT_EQ(game->matched(), 2);
    EXPECT_EQ(game->firstOpen(), nullptr);
    EXPECT_EQ(run.overlays.waits.size(), 1u) << "the match's blocking wait";
    run.run(1600);
    EXPECT_TRUE(run.overlays.waits.empty());
    EXPECT_NEAR(b->lid()->alpha(), 0, 1e-6) << "a pair stays open";
    // The blocking wait is over by now, so it is the box's own inactive touches that stop this
    // tap; the count stays at the 2 openings of the pair.
    touch(*a);
    EXPECT_EQ(run.sound.count("coverbox-open"), 2) << "a matched box takes no touch";
}

TEST_F(MemoryGame, ANonPairClosesAfterASecondDuringWhichNothingOpens) {
    PW_NEED_STAND_IN();
    build({3, 2, false, {}});
    auto [a, b] = nonPair();
    touch(*a);
    touch(*a);
    EXPECT_EQ(run.sound.count("coverbox-open"), 1) << "the first open box again does nothing";
    touch(*b);
    EXPECT_EQ(game->secondOpen(), b);
    // Any box outside the pair will do, since the touch on it must be refused whatever animal it
    // holds.
    Box* third = nullptr;
    for (const auto& box : game->boxes())
        if (box.get() != a && box.get() != b) third = box.get();
    run.run(500);
    touch(*third);
    EXPECT_EQ(run.sound.count("coverbox-open"), 2) << "blocked while the pair is shown";
    // Together with the 500 before it this passes the one second, after which both open boxes are
    // forgotten; the next 800 let the lids come back down.
    run.run(520);
    EXPECT_EQ(game->firstOpen(), nullptr);
    EXPECT_EQ(game->secondOpen(), nullptr);
    run.run(800);
    for (Box* box : {a, b}) {
        EXPECT_NEAR(box->lid()->alpha(), 1, 1e-6);
        EXPECT_NEAR(box->lid()->x(), 0, 1e-6);
        EXPECT_NEAR(box->lid()->xScale(), 1, 1e-6);
        EXPECT_NEAR(box->lid()->cornerOffset(0).x, 0, 1e-6);
        EXPECT_TRUE(box->touches.active());
    }
    // A touch that begins beside the grid and ends on a box opens it.
    const engine::Vec2 c = gamestest::centre(*third->group());
    run.stage.touch(engine::TouchPhase::Began, 1000, 700);
    run.stage.touch(engine::TouchPhase::Ended, c.x, c.y);
    EXPECT_EQ(game->firstOpen(), third);
}

TEST_F(MemoryGame, TheGameEndsOnceAtItsFinishCountWithTheHiddenPairNeverFound) {
    PW_NEED_STAND_IN();
    const struct {
        Grid grid;
        int pairs;
    } cases[] = {{{3, 2, false, {}}, 3}, {{4, 2, false, 6}, 3}, {{4, 3, false, 10}, 5}, {{4, 3, true, {}}, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.grid.columns * c.grid.rows) + " boxes");
        // The fixture lives through all the cases, so the count of the game before has to be
        // cleared.
        finished = 0;
        build(c.grid);
        for (const auto& b : game->boxes())
            if (!b->group()->isVisible()) {
                touch(*b);
                EXPECT_EQ(game->firstOpen(), nullptr) << "the hidden pair takes no touch";
            }
        // The count is checked before every pair, so a game that ended too early would fail here
        // and not only at the last check.
        for (int i = 0; i < c.pairs; ++i) {
            EXPECT_EQ(finished, 0) << "after " << i << " pairs";
            matchOnePair();
        }
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(game->finished());
        game->group()->removeSelf();
        // Gives what the finished game still has running time to play out before the next build
        // destroys it.
        run.run(1000);
    }
}

TEST_F(MemoryGame, AtTheSwapLevelFourOfTheBoxesLeftChangePlacesAfterEachMatchUntilTwoRemain) {
    PW_NEED_STAND_IN();
    build({4, 3, true, {}});
    std::map<Box*, engine::Vec2> where;
    for (int pair = 1; pair <= 6; ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair));
        auto p = pairs();
        Box* a = p.begin()->second[0];
        Box* b = p.begin()->second[1];
        touch(*a);
        touch(*b);
        // A found box keeps its cIndex, but its slot is emptied at the match, so the swap has only
        // the boxes left to choose from.
        EXPECT_EQ(game->slot(a->cIndex), nullptr);
        EXPECT_EQ(game->slot(b->cIndex), nullptr);
        // Taken after the match and before the swap, so that any difference later comes from the
        // swap alone.
        for (const auto& box : game->boxes()) where[box.get()] = {box->group()->x(), box->group()->y()};
        // Runs past the match's wait, in which the pair fades; the 1000 after it are for the swap
        // to finish.
        run.run(1650);
        EXPECT_NEAR(a->group()->alpha(), 0, 1e-6) << "a found pair fades away";
        run.run(1000);
        int moved = 0, left = 0;
        for (int i = 1; i <= 12; ++i) {
            Box* box = game->slot(i);
            if (!box) continue;
            ++left;
            EXPECT_EQ(box->cIndex, i);
            const engine::Vec2 at = game->slotPosition(i);
            EXPECT_NEAR(box->group()->x(), at.x, 1e-6);
            EXPECT_NEAR(box->group()->y(), at.y, 1e-6);
            // A box has moved when its place before the swap is not the place of the slot it holds
            // now.
            if (where[box].x != at.x || where[box].y != at.y) ++moved;
        }
        EXPECT_EQ(left, 12 - 2 * pair);
        // After pair 4 there are 12 - 8 = 4 boxes left and all of them move; after pair 5 only 2
        // are left and they stay where they are.
        EXPECT_EQ(moved, left >= 4 ? 4 : 0);
    }
    EXPECT_EQ(finished, 1);
}

TEST_F(MemoryGame, ThePendingWaitAndItsBlockerGoWhenTheEngineTweensAreCancelled) {
    PW_NEED_STAND_IN();
    build({3, 2, false, {}});
    auto [a, b] = nonPair();
    touch(*a);
    touch(*b);
    ASSERT_EQ(run.overlays.waits.size(), 1u);
    // The order matters: the pending close would reach into the game, so it is cancelled and the
    // blocker cleaned away before game.reset() destroys the game. The 1500 afterwards run past the
    // second at which the close was due.
    run.ctx.tweens.cancelAll();
    game::Overlay::clean(run.ctx);
    EXPECT_TRUE(run.overlays.waits.empty());
    EXPECT_EQ(run.stage.overlayLayer()->numChildren(), 0u);
    game.reset();
    run.run(1500);
    SUCCEED() << "the close after the wait never runs into the game that is gone";
}

} // namespace
