// The board of answer cards: where the cards lie, how they fly in and out, and that every move of
// a dragged card is reported.
#include <gtest/gtest.h>

#include "game/Classes/Games/Education/Board.h"
#include "tests/game/Classes/Games/games_run.h"

namespace Edu = game::Games::Education;
using gamestest::GamesRun;

namespace {

// The order matters: the tests expect cards in list order, so index 0 is Cow, index 2 is Horse and
// the tenth is Donkey.
std::vector<game::AnimalRecord> ten() {
    std::vector<game::AnimalRecord> a;
    for (const char* n : {"Cow", "Pig", "Horse", "Sheep", "Goat", "Duck", "Dog", "Cat", "Chicken", "Donkey"})
        a.push_back({n, "Farm"});
    return a;
}

TEST(Board, CardsLieRowByRowFiveUnitsApart) {
    PW_NEED_STAND_IN();
    GamesRun run;
    auto small = Edu::Board::construct(run.ctx, 1, 3, ten());
    ASSERT_EQ(small->cards().size(), 3u);
    // Each column before it adds a card's width and a gap, so the third card starts at 426.
    EXPECT_DOUBLE_EQ(small->cards()[2]->group()->x(), 2 * (208 + 5));
    EXPECT_EQ(small->cards()[2]->name().name, "Horse");
    auto big = Edu::Board::construct(run.ctx, 2, 5, ten());
    ASSERT_EQ(big->cards().size(), 10u);
    // Five cards and four gaps make 1060 units, against the 1024 of a 4:3 screen.
    EXPECT_NEAR(big->group()->width(), 5 * 208 + 4 * 5, 1e-6) << "wider than a 4:3 screen";
    EXPECT_NEAR(big->group()->height(), 2 * 199 + 5, 1e-6);
    const auto& last = big->cards().back();
    // The last card of a 2 x 5 board is in column five of row two: x is 4 * 213 = 852, and y is
    // one card height and a gap, 199 + 5.
    EXPECT_DOUBLE_EQ(last->ox, 4 * 213);
    EXPECT_DOUBLE_EQ(last->oy, 204);
    EXPECT_EQ(last->name().name, "Donkey");
    // Too short a list gives fewer cards and says so.
    auto short_ = Edu::Board::construct(run.ctx, 2, 5, {{"Cow", "Farm"}});
    EXPECT_EQ(short_->cards().size(), 1u);
    EXPECT_TRUE(run.console.contains("10 cards asked for, 1 animals given"));
}

TEST(Board, CardsFlyInOneAfterAnotherAndOutAgain) {
    PW_NEED_STAND_IN();
    GamesRun run;
    auto board = Edu::Board::construct(run.ctx, 1, 4, ten());
    run.scene().insert(board->group());
    board->show(500);
    EXPECT_EQ(run.sound.count("puzzle-come"), 1);
    const auto& first = board->cards().front()->group();
    const auto& last = board->cards().back()->group();
    // The call itself sets the starting state, transparent and 40 units low, before the clock has
    // moved; otherwise the cards would show in place during the delay.
    EXPECT_DOUBLE_EQ(first->alpha(), 0);
    EXPECT_DOUBLE_EQ(first->y(), 40);
    // The first card starts at 500 ms and has begun to fade in, while the fourth waits until 700
    // ms.
    run.until(560);
    EXPECT_GT(first->alpha(), 0);
    EXPECT_DOUBLE_EQ(last->alpha(), 0) << "the fourth starts 200 + 500 ms after the call";
    run.until(1300);
    for (const auto& c : board->cards()) {
        EXPECT_DOUBLE_EQ(c->group()->alpha(), 1);
        EXPECT_NEAR(c->group()->y(), 0, 1e-9);
    }
    board->hide();
    EXPECT_EQ(run.sound.count("puzzle-go"), 1);
    // This is a time on the run's clock, not a span, so the cards get 800 ms from the call to
    // hide. They end as they began, transparent and 40 units low.
    run.until(2100);
    for (const auto& c : board->cards()) {
        EXPECT_DOUBLE_EQ(c->group()->alpha(), 0);
        EXPECT_NEAR(c->group()->y(), 40, 1e-9);
    }
}

TEST(Board, ADraggedCardFollowsTheFingerAndFliesHomeWhenLetGo) {
    PW_NEED_STAND_IN();
    GamesRun run;
    auto board = Edu::Board::construct(run.ctx, 1, 3, ten());
    run.scene().insert(board->group());
    board->group()->setPosition(100, 500);
    std::vector<std::string> moved;
    board->group()->addEventListener("onElementMoved", [&](const engine::Event& e) {
        if (const auto* m = e.as<Edu::ElementMoved>()) moved.push_back(m->element->name().name);
    });
    auto& pig = *board->cards()[1];
    // Pressing the exact centre leaves no grab offset, so after a move the card's centre must
    // equal the finger's position.
    const engine::Vec2 from = gamestest::centre(*pig.group());
    run.stage.touch(engine::TouchPhase::Began, from.x, from.y);
    EXPECT_EQ(board->group()->children().back(), pig.group()) << "brought to the front";
    run.stage.touch(engine::TouchPhase::Moved, 600, 200);
    run.stage.touch(engine::TouchPhase::Moved, 620, 210);
    const engine::Vec2 at = gamestest::centre(*pig.group());
    EXPECT_NEAR(at.x, 620, 1e-6);
    EXPECT_NEAR(at.y, 210, 1e-6);
    EXPECT_EQ(moved, (std::vector<std::string>{"Pig", "Pig"}));
    run.stage.touch(engine::TouchPhase::Ended, 620, 210);
    // The flight home is sampled twice: at 150 ms the card must still be off its place, and by 350
    // ms it must rest on it exactly.
    run.run(150);
    EXPECT_NE(pig.group()->x(), pig.ox) << "on its way home, with an overshoot";
    run.run(200);
    EXPECT_DOUBLE_EQ(pig.group()->x(), pig.ox);
    EXPECT_DOUBLE_EQ(pig.group()->y(), pig.oy);

    // Touched once, it answers a later touch that began elsewhere and slides onto it.
    const engine::Vec2 home = gamestest::centre(*pig.group());
    // This touch begins at y 100, well above the board at 500, so the card gets no beginning. The
    // third report comes from the move that slides onto it.
    run.stage.touch(engine::TouchPhase::Began, home.x, 100);
    run.stage.touch(engine::TouchPhase::Moved, home.x, home.y);
    EXPECT_EQ(moved.size(), 3u);
    run.stage.touch(engine::TouchPhase::Ended, home.x, home.y);
}

TEST(Board, ACardCaughtWhileItFadesInShowsWhole) {
    PW_NEED_STAND_IN();
    GamesRun run;
    auto board = Edu::Board::construct(run.ctx, 1, 3, ten());
    run.scene().insert(board->group());
    board->show(0);
    run.until(130);  // the first card is a third of the way in
    auto& cow = *board->cards()[0];
    ASSERT_GT(cow.group()->alpha(), 0);
    ASSERT_LT(cow.group()->alpha(), 1);
    const engine::Vec2 c = gamestest::centre(*cow.group());
    run.stage.touch(engine::TouchPhase::Began, c.x, c.y);
    EXPECT_DOUBLE_EQ(cow.group()->alpha(), 1);
    run.stage.touch(engine::TouchPhase::Ended, c.x, c.y);
    // Long enough for the rest of the fade-in and the flight home: the fade caught midway must not
    // go on to change the card's alpha, and the card must still reach its place.
    run.run(400);
    EXPECT_DOUBLE_EQ(cow.group()->alpha(), 1);
    EXPECT_DOUBLE_EQ(cow.group()->y(), cow.oy);
}

} // namespace
