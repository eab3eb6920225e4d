// The quiz's rules without a screen: stars by right answers, the stored mode, the board sizes,
// the clock's seconds and the animals each mode asks about.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "game/Classes/Games/Education/Education.h"
#include "game/globals.h"

namespace Edu = game::Games::Education;
using Edu::Mode;

namespace {

TEST(QuizRules, StarsByRightAnswersAgainstTheThresholds) {
    struct Case {
        Mode mode;
        int target;
        // The first count that earns 1, 2 and 3 stars.
        int one, two, three;
    };
    // In these rows one star takes more than a third of the target, two stars at least two thirds
    // and three the whole. With a target of 21, 7 right earn none, 8 earn one, 14 earn two and 21
    // earn three.
    for (const Case c : {Case{Mode::image, 21, 8, 14, 21}, Case{Mode::sound, 13, 5, 9, 13}, Case{Mode::tf, 27, 10, 18, 27}}) {
        SCOPED_TRACE(c.target);
        ASSERT_EQ(Edu::targetOf(c.mode), c.target);
        // Going five past the target checks that further right answers stay at three stars.
        for (int right = 0; right <= c.target + 5; ++right) {
            const int want = right >= c.three ? 3 : right >= c.two ? 2 : right >= c.one ? 1 : 0;
            EXPECT_EQ(Edu::starsFor(right, c.target), want) << right << " right";
        }
    }
}

TEST(QuizRules, StoredModeIndexAndItsTurns) {
    using nlohmann::json;
    struct Case {
        json stored;
        int index;
    };
    // A whole number from 1 to 3 is kept, and 3.0 counts as one. The null, fractional, text,
    // object, boolean and out-of-range values here fall back to 1, so a damaged setting still
    // gives a playable mode.
    for (const Case& c : {Case{json(), 1}, Case{json(1), 1}, Case{json(2), 2}, Case{json(3.0), 3}, Case{json(0), 1},
                          Case{json(4), 1}, Case{json(-2), 1}, Case{json(2.5), 1}, Case{json("2"), 1},
                          Case{json::object({{"a", 2}}), 1}, Case{json(true), 1}}) {
        EXPECT_EQ(Edu::modeIndexFrom(c.stored), c.index) << c.stored.dump();
    }
    EXPECT_EQ(Edu::modeOf(1), Mode::image);
    EXPECT_EQ(Edu::modeOf(2), Mode::sound);
    EXPECT_EQ(Edu::modeOf(3), Mode::tf);
    EXPECT_EQ(Edu::nextModeIndex(1), 2);
    EXPECT_EQ(Edu::nextModeIndex(2), 3);
    EXPECT_EQ(Edu::nextModeIndex(3), 1);
    // A replay steps back once, so it plays the mode just played.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(Edu::previousModeIndex(Edu::nextModeIndex(i)), i);
}

TEST(QuizRules, BoardsGrowEveryThirdQuestion) {
    // The board of each question, counting questions from 1.
    std::vector<std::pair<int, int>> seen;
    // The loop keeps the two values a running quiz needs: the number of the coming question and
    // the index of its board size.
    int counter = 1, sizeIndex = 1;
    for (int q = 1; q <= 30; ++q) {
        auto s = Edu::boardSize(sizeIndex);
        seen.emplace_back(s.rows, s.columns);
        // The counter goes up before the size is worked out, so it reaches 3 after the second
        // question and the third is the first on a bigger board. Swapping the two steps would
        // delay each growth by one question.
        ++counter;
        sizeIndex = Edu::sizeIndexAfterQuestion(counter, sizeIndex);
    }
    auto at = [&](int q) { return seen[static_cast<std::size_t>(q - 1)]; };
    using P = std::pair<int, int>;
    EXPECT_EQ(at(1), P(1, 3));
    EXPECT_EQ(at(2), P(1, 3));
    EXPECT_EQ(at(3), P(1, 4));
    EXPECT_EQ(at(5), P(1, 4));
    EXPECT_EQ(at(6), P(1, 5));
    EXPECT_EQ(at(9), P(2, 3));
    EXPECT_EQ(at(12), P(2, 4));
    EXPECT_EQ(at(14), P(2, 4));
    EXPECT_EQ(at(15), P(2, 5));
    // The largest board stays: the index must not run past the last size, however many questions
    // follow.
    EXPECT_EQ(at(30), P(2, 5));
}

TEST(QuizRules, ClockSecondsRoundToTheNearestAndTimeIsUpPast90) {
    EXPECT_EQ(Edu::elapsedSeconds(1000, 0), 1);
    EXPECT_EQ(Edu::elapsedSeconds(1499, 0), 1);
    // A half second rounds up, so 1499 ms reads 1 and 1500 ms reads 2.
    EXPECT_EQ(Edu::elapsedSeconds(1500, 0), 2);
    EXPECT_EQ(Edu::elapsedSeconds(90400, 0), 90);
    // The second argument is the start time: 91016 - 16 is 91000 ms, the first whole second past
    // 90. At 90400 ms the clock still reads 90, so time is not yet up.
    EXPECT_EQ(Edu::elapsedSeconds(91016, 16), 91);
    EXPECT_DOUBLE_EQ(Edu::clockShareLeft(0), 1);
    // The share is what remains of 90 seconds, so 45 seconds gone leaves half.
    EXPECT_DOUBLE_EQ(Edu::clockShareLeft(45), 0.5);
    EXPECT_DOUBLE_EQ(Edu::clockShareLeft(90), 0);
}

TEST(QuizRules, SoundModeAsksOnlyAboutAnimalsThatCry) {
    std::vector<game::AnimalRecord> all;
    for (const auto& n : game::ganimals) all.push_back({n, game::getAnimalTheme(n)});
    // The fixed seed makes the shuffle below come out the same in each run.
    engine::Random random(3);
    auto pool = Edu::questionPool(all, Mode::sound, random);
    ASSERT_GE(pool.size(), 10u);  // a 2 x 5 board needs ten
    std::set<std::string> names;
    for (const auto& a : pool) {
        names.insert(a.name);
        auto it = game::sounds.find(a.name);
        ASSERT_NE(it, game::sounds.end()) << a.name;
        EXPECT_GE(it->second, 1);
    }
    for (const char* silent : {"Goldfish", "Urchin", "Reindeer"}) EXPECT_EQ(names.count(silent), 0u) << silent;
    // Order kept, nothing else dropped.
    std::size_t kept = 0;
    // Walks the full list and the pool side by side: each animal expected to cry must be the
    // pool's next entry, so a dropped, added or reordered one fails here or at the final count.
    for (const auto& a : all) {
        auto it = game::sounds.find(a.name);
        // The three silent animals are ruled out by name, whatever count the sounds table holds
        // for them.
        bool cries = it != game::sounds.end() && it->second >= 1 && a.name != "Goldfish" && a.name != "Urchin" &&
                     a.name != "Reindeer";
        if (cries) {
            ASSERT_LT(kept, pool.size());
            EXPECT_EQ(pool[kept++].name, a.name);
        }
    }
    EXPECT_EQ(kept, pool.size());

    // The silhouette mode keeps the list as it is; the true/false mode shuffles it once.
    auto image = Edu::questionPool(all, Mode::image, random);
    ASSERT_EQ(image.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(image[i].name, all[i].name);
    auto tf = Edu::questionPool(all, Mode::tf, random);
    ASSERT_EQ(tf.size(), all.size());
    // One animal out of its old place is enough to show that the list was shuffled.
    bool moved = false;
    for (std::size_t i = 0; i < all.size(); ++i) moved = moved || tf[i].name != all[i].name;
    EXPECT_TRUE(moved);
}

} // namespace

// The controller on the stand-in tree.
#include "game/Classes/Games/Education/Board.h"
#include "tests/game/Classes/Games/Education/quiz_run.h"

namespace {

using quiztest::QuizRun;

// The card is picked up in time but reaches the slot too late. The drag must then place nothing
// and count nothing, and letting go must still send the card home.
TEST(Quiz, ACardStillHeldWhenTheTimeIsUpIsNotPlaced) {
    PW_NEED_STAND_IN();
    QuizRun run(8);
    run.enter(1);
    auto* game = run.game();
    ASSERT_TRUE(run.waitReady());
    auto* right = run.card(true);
    const engine::Vec2 from = quiztest::centre(*right->group());
    const engine::Vec2 slot = quiztest::centre(*game->question()->getTarget());
    run.stage.touch(engine::TouchPhase::Began, from.x, from.y);
    // A small move keeps the card in hand but near its place, so it is not put in the slot before
    // the time is up.
    run.stage.touch(engine::TouchPhase::Moved, from.x + 5, from.y - 5);
    // Runs past the 90 seconds with the touch still down; the flag is checked next, so the late
    // move is known to come after the end.
    run.until(91600);
    ASSERT_TRUE(game->timeUp());
    run.stage.touch(engine::TouchPhase::Moved, slot.x, slot.y);
    // The slot still showing and the count still at 0 mean that the late move did not place the
    // card.
    EXPECT_TRUE(game->question()->getTarget()->isVisible());
    EXPECT_EQ(game->rightAnswers(), 0);
    run.stage.touch(engine::TouchPhase::Ended, slot.x, slot.y);
    run.run(400);
    EXPECT_DOUBLE_EQ(right->group()->x(), right->ox) << "home again";
    ASSERT_TRUE(run.untilDialog());
    EXPECT_EQ(run.quiz()->dialog()->stars(), 0);
}

// Each stored value gets a fresh run and must fall back to the first mode, whose target is 21, so
// text and bad numbers don't stop the quiz from starting.
TEST(Quiz, AStoredModeOutOfRangeOrNotANumberPlaysTheSilhouettes) {
    PW_NEED_STAND_IN();
    for (const nlohmann::json& stored : {nlohmann::json("tf"), nlohmann::json(7), nlohmann::json(0)}) {
        QuizRun run;
        run.enter(stored);
        EXPECT_EQ(run.game()->mode(), game::Games::Education::Mode::image) << stored.dump();
        EXPECT_EQ(run.game()->target(), 21);
    }
}

TEST(Quiz, CardQuestionsGrowTheirBoardsAndAskAboutACardOnIt) {
    PW_NEED_STAND_IN();
    QuizRun run(9);
    run.enter(1);
    std::vector<std::size_t> sizes;
    for (int q = 0; q < 4; ++q) {
        // Waiting comes first in each round, since the board and question of the next round must
        // be ready before they are measured or answered.
        ASSERT_TRUE(run.waitReady());
        auto* game = run.game();
        sizes.push_back(game->board()->cards().size());
        EXPECT_TRUE(run.card(true)) << "the asked animal is on the board";
        // The board lies at the bottom, centred; the question above it.
        const engine::Bounds b = game->board()->group()->contentBounds();
        EXPECT_NEAR((b.xMin + b.xMax) / 2, 512, 1);
        // The board's lower edge keeps 20 units from the bottom of the 768 unit screen.
        EXPECT_NEAR(b.yMax, 768 - 20, 1);
        // y grows downwards, so the question's lower edge must have a smaller y than the board's
        // top.
        EXPECT_LT(game->question()->group()->contentBounds().yMax, b.yMin);
        run.answerRight();
        run.frame();
    }
    // Questions one and two use the 1 x 3 board, three and four the 1 x 4 one: the same growth as
    // in the rules test, now seen through the running game.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{3, 3, 4, 4}));
    EXPECT_EQ(run.sound.count("fireworks-pop"), 4) << "a card-stars burst per placed card";
}

} // namespace
