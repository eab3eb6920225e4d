// The true/false question: how often the name said matches, which button answers, and the wrong
// button's shake that cannot start twice.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/Classes/Games/Education/TrueFalse.h"
#include "tests/game/Classes/Games/games_run.h"

namespace Edu = game::Games::Education;
using gamestest::centre;
using gamestest::GamesRun;

namespace {

std::vector<game::AnimalRecord> five() {
    return {{"Cow", "Farm"}, {"Pig", "Farm"}, {"Horse", "Farm"}, {"Sheep", "Farm"}, {"Goat", "Farm"}};
}

TEST(TrueFalse, TheStatementIsTrueSixInTenAndASharedDrawMore) {
    engine::Random random(5);
    const auto list = five();
    int same = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) same += Edu::saidNamePosition(list, 3, random) == 3;
    EXPECT_NEAR(static_cast<double>(same) / n, 0.6 + 0.4 / 5, 0.015);
    EXPECT_EQ(Edu::withoutV2("Cow_v2"), "Cow");
    EXPECT_EQ(Edu::withoutV2("a_v2b_v2"), "ab");
}

// A question whose statement is `wanted`, shown and in place.
std::unique_ptr<Edu::TrueFalse> question(GamesRun& run, bool wanted) {
    for (int i = 0; i < 50; ++i) {
        auto q = Edu::TrueFalse::construct(run.ctx, five(), 2);
        if (q->statement() != wanted) continue;
        run.scene().insert(q->group());
        q->group()->setPosition(512, 120);
        q->show();
        run.run(1300);
        return q;
    }
    return nullptr;
}

TEST(TrueFalse, TheRightButtonAnswersAndTheWrongOneShakesOnceAtATime) {
    PW_NEED_STAND_IN();
    for (bool truth : {true, false}) {
        SCOPED_TRACE(truth);
        GamesRun run;
        auto q = question(run, truth);
        ASSERT_TRUE(q);
        EXPECT_EQ(q->shown().name, "Pig");
        EXPECT_EQ(run.sound.count("object_sound"), 1) << "the name said when the picture is in";
        int correct = 0;
        q->group()->addEventListener("onAnswerCorrect", [&](const engine::Event&) { ++correct; });
        const auto& right = truth ? q->trueButton() : q->falseButton();
        const auto& wrong = truth ? q->falseButton() : q->trueButton();
        const double home = wrong->x();
        const engine::Vec2 w = centre(*wrong), r = centre(*right);
        run.tap(w.x, w.y);
        EXPECT_EQ(run.sound.count("wrong-answer"), 1);
        run.run(300);
        EXPECT_NE(wrong->x(), home);
        run.tap(w.x, w.y);  // during the shake: not even a sound
        EXPECT_EQ(run.sound.count("wrong-answer"), 1);
        run.run(800);
        EXPECT_DOUBLE_EQ(wrong->x(), home);
        run.tap(w.x, w.y);
        EXPECT_EQ(run.sound.count("wrong-answer"), 2);
        EXPECT_EQ(correct, 0);

        // A touch that ends on the right button answers wherever it began; one that leaves it
        // does not.
        run.stage.touch(engine::TouchPhase::Began, 100, 700);
        run.stage.touch(engine::TouchPhase::Ended, r.x, r.y);
        EXPECT_EQ(correct, 1);
        EXPECT_EQ(run.sound.count("correct-answer"), 1);
        run.stage.touch(engine::TouchPhase::Began, r.x, r.y);
        run.stage.touch(engine::TouchPhase::Ended, 100, 700);
        EXPECT_EQ(correct, 1);
    }
}

TEST(TrueFalse, TheLabelWritesTheSaidNameUnderThePicture) {
    PW_NEED_STAND_IN();
    GamesRun run;
    auto q = question(run, false);
    ASSERT_TRUE(q);
    std::string written;
    for (const auto& o : gamestest::descendants(*q->group()))
        if (auto* t = dynamic_cast<engine::Text*>(o.get())) written = t->text();
    EXPECT_EQ(written, q->saidName());
    EXPECT_NE(written, q->shown().name);
    // Picture, label and buttons from top to bottom, all on the screen.
    const engine::Bounds pic = q->animalGroup()->contentBounds();
    const engine::Bounds yes = q->trueButton()->contentBounds();
    EXPECT_LT(pic.yMax, yes.yMin);
    EXPECT_LE(yes.yMax, 768);
    EXPECT_LT(q->trueButton()->contentBounds().xMax, q->falseButton()->contentBounds().xMin);
}

} // namespace
