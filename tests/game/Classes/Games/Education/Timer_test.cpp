// The quiz clock: the hand and the wedge at the ends of the time.
#include <gtest/gtest.h>

#include "engine/display/shapes.h"
#include "game/Classes/Games/Education/Timer.h"
#include "tests/game/Classes/Games/games_run.h"

namespace Edu = game::Games::Education;

namespace {

// Counts the polygons among the pie's children; the dynamic_cast passes over other kinds of
// display object, and each match adds true as 1.
int wedges(const Edu::Timer& t) {
    int n = 0;
    for (const auto& c : t.pie()->children()) n += dynamic_cast<engine::Polygon*>(c.get()) != nullptr;
    return n;
}

TEST(Timer, AFullWedgeAtTheStartNoneAtTheEndAndTheHandOnTheTrailingEdge) {
    PW_NEED_STAND_IN();
    gamestest::GamesRun run;
    auto t = Edu::Timer::construct(run.ctx);
    run.scene().insert(t->group());
    EXPECT_EQ(wedges(*t), 1);
    EXPECT_DOUBLE_EQ(t->hand()->rotation(), 360);
    EXPECT_TRUE(t->pie()->mask()) << "clipped to the round outline";
    EXPECT_DOUBLE_EQ(t->pie()->maskScaleX(), 0.45);
    // Keeps the first pie in hand, since setTimeProgress puts a new one in its place and t->pie()
    // would no longer give this one.
    auto first = t->pie();
    t->setTimeProgress(0.5);
    EXPECT_TRUE(first->isRemoved()) << "made anew";
    // The hand's angle is the progress times 360, so 0.5 gives 180.
    EXPECT_DOUBLE_EQ(t->hand()->rotation(), 180);
    EXPECT_EQ(t->group()->children().back(), t->hand()) << "the hand over the wedge";
    t->setTimeProgress(0);
    EXPECT_EQ(wedges(*t), 0);
    EXPECT_DOUBLE_EQ(t->hand()->rotation(), 0);
}

} // namespace
