// The quiz scene, played headless on the stand-in tree with the seeded source: a whole game in
// each mode, the stars against the thresholds, the dialog, Replay, Home, the next-mode picture
// and the mode stored after each game; and every way out, taken once only.
#include <gtest/gtest.h>

#include "engine/anim/transition.h"
#include "game/Classes/Games/Education/ProgressIndicator.h"
#include "game/Classes/Games/Education/Timer.h"
#include "game/common/comp_backbutton.h"
#include "tests/game/Classes/Games/Education/quiz_run.h"

using namespace quiztest;

namespace {

struct Mode {
    const char* name;
    std::optional<nlohmann::json> stored;
    Edu::Mode mode;
    int right;      // answers given
    int stars;      // what they earn against the target
    int nextIndex;  // stored at the end
    const char* nextPicture;
};

TEST(QuizScene, AWholeGameInEachModeEndsWithItsStarsAndTheNextModeStored) {
    PW_NEED_STAND_IN();
    for (const Mode& m : {Mode{"silhouette", std::nullopt, Edu::Mode::image, 14, 2, 2, "next-sound.png"},
                          Mode{"sound", 2, Edu::Mode::sound, 5, 1, 3, "next-tf.png"},
                          Mode{"true/false", 3, Edu::Mode::tf, 27, 3, 1, "next-shadow.png"}}) {
        SCOPED_TRACE(m.name);
        QuizRun run(21);
        run.enter(m.stored);
        auto* game = run.game();
        ASSERT_TRUE(game);
        EXPECT_EQ(game->mode(), m.mode);
        EXPECT_GE(game->animals().size(), 10u);

        if (m.mode != Edu::Mode::tf) {
            // A wrong card onto the slot is not placed: it flies home and counts nothing.
            ASSERT_TRUE(run.waitReady());
            auto* wrong = run.card(false);
            const double ox = wrong->ox, oy = wrong->oy;
            run.drag(centre(*wrong->group()), centre(*game->question()->getTarget()), 6);
            EXPECT_TRUE(game->question()->getTarget()->isVisible());
            run.run(400);
            EXPECT_DOUBLE_EQ(wrong->group()->x(), ox);
            EXPECT_DOUBLE_EQ(wrong->group()->y(), oy);
            EXPECT_EQ(game->rightAnswers(), 0);
            EXPECT_EQ(run.sound.count("wrong-answer"), 0);
        } else {
            ASSERT_TRUE(run.waitReady());
            auto* tf = game->trueFalse();
            const engine::Vec2 w = centre(*(tf->statement() ? tf->falseButton() : tf->trueButton()));
            run.tap(w.x, w.y);
            EXPECT_EQ(run.sound.count("wrong-answer"), 1);
            EXPECT_EQ(game->rightAnswers(), 0);
        }

        // The right answers, each counted once, the bar following.
        ASSERT_EQ(run.play(m.right), m.right);
        run.frame();
        EXPECT_EQ(game->rightAnswers(), m.right);
        run.run(200);
        EXPECT_NEAR(game->bar()->fill()->width(),
                    game->bar()->trackWidth() * std::min(1.0, static_cast<double>(m.right) / game->target()), 1e-6);
        EXPECT_EQ(run.storedMode(), m.stored ? *m.stored : nlohmann::json()) << "nothing stored during the game";

        // The clock runs down over 90 s from the start of the game, a step a second.
        ASSERT_LT(run.clock.now(), 85000);
        run.run(1000);
        EXPECT_NEAR(game->clock()->hand()->rotation(), 360 * (1 - run.clock.now() / 90000), 2 * 360.0 / 90);
        run.until(90500);
        EXPECT_NEAR(game->clock()->hand()->rotation(), 0, 1e-9);
        EXPECT_FALSE(game->timeUp());
        run.until(91600);
        EXPECT_TRUE(game->timeUp());
        EXPECT_EQ(run.sound.count("fireworks-pop") >= 1, true);

        ASSERT_TRUE(run.untilDialog());
        EXPECT_NEAR(run.clock.now(), 91000 + 4500, 1100);
        EXPECT_EQ(run.quiz()->dialog()->stars(), m.stars);
        EXPECT_EQ(run.storedMode(), m.nextIndex);
        ASSERT_TRUE(run.quiz()->nextModePicture());
        EXPECT_NE(run.quiz()->nextModePicture()->name().find(m.nextPicture), std::string::npos);
        run.run(3000);
        EXPECT_EQ(run.sound.count("star"), m.stars);
    }
}

TEST(QuizScene, ReplayPlaysTheSameModeAgainHomeLeavesTheNextOneStored) {
    PW_NEED_STAND_IN();
    QuizRun run(3);
    run.enter(2);
    ASSERT_TRUE(run.untilDialog());
    EXPECT_EQ(run.quiz()->dialog()->stars(), 0);
    EXPECT_EQ(run.storedMode(), 3);
    run.run(2700);
    auto* first = run.quiz();
    // Replay twice before the scene has gone: one step back only.
    run.tapButton(first->dialog()->replay());
    run.tapButton(first->dialog()->replay());
    EXPECT_EQ(run.storedMode(), 2);
    run.run(1500);
    ASSERT_TRUE(run.quiz());
    EXPECT_NE(run.quiz(), first);
    EXPECT_EQ(run.game()->mode(), Edu::Mode::sound) << "the mode just played";
    EXPECT_EQ(run.game()->rightAnswers(), 0);

    ASSERT_TRUE(run.untilDialog());
    EXPECT_EQ(run.storedMode(), 3);
    run.run(2700);
    run.tapButton(run.quiz()->dialog()->home());
    run.run(600);
    EXPECT_EQ(run.mapVisits, 1);
    EXPECT_EQ(run.storedMode(), 3) << "Home keeps the next mode for the next visit";
    EXPECT_EQ(run.backbutton.size(), 0u) << "the quiz's back handler went with it";
}

TEST(QuizScene, TheNextModePictureLeadsOnOnlyOnceItAppears) {
    PW_NEED_STAND_IN();
    QuizRun run(4);
    run.enter(3);
    ASSERT_TRUE(run.untilDialog());
    EXPECT_EQ(run.storedMode(), 1);
    auto* first = run.quiz();
    const auto& picture = first->nextModePicture();
    // Its place on the right, clear of the panel.
    const engine::Bounds b = picture->contentBounds();
    const engine::Vec2 at{std::min(b.xMax, 1020.0) - 30, (b.yMin + b.yMax) / 2 - 50};
    run.run(2000);
    run.tap(at.x, at.y);
    run.run(600);
    EXPECT_EQ(run.quiz(), first) << "no touch before it appears";
    run.run(1000);
    run.stage.touch(engine::TouchPhase::Began, at.x, at.y);  // it acts as soon as a touch begins
    run.stage.touch(engine::TouchPhase::Ended, at.x, at.y);
    EXPECT_EQ(run.storedMode(), 1) << "the announced mode is played, nothing is stepped back";
    run.run(1500);
    ASSERT_NE(run.quiz(), first);
    EXPECT_EQ(run.game()->mode(), Edu::Mode::image);
}

TEST(QuizScene, LeavingDuringAWaitLeavesNoBlockerAndStoresNothing) {
    PW_NEED_STAND_IN();
    QuizRun run(5);
    run.enter(1);
    ASSERT_EQ(run.play(1), 1);
    ASSERT_FALSE(run.overlays.waits.empty()) << "the wait after a right answer";
    // The back key, just after the right answer.
    run.backbutton.onKey("back", "down");
    run.backbutton.onKey("back", "up");
    run.run(600);
    EXPECT_EQ(run.mapVisits, 1);
    EXPECT_TRUE(run.overlays.waits.empty());
    EXPECT_EQ(run.stage.overlayLayer()->numChildren(), 0u);
    EXPECT_EQ(run.storedMode(), 1) << "a game left early stores nothing";
    EXPECT_TRUE(run.console.contains("Education.clean"));
    run.run(100000);
    EXPECT_EQ(run.storedMode(), 1);
}

TEST(QuizScene, TheBackButtonLeavesOnceAndPopsItsHandler) {
    PW_NEED_STAND_IN();
    QuizRun run(6);
    run.enter();
    EXPECT_EQ(run.backbutton.size(), 1u);
    run.tap(15 + 33, 15 + 32);
    run.tap(15 + 33, 15 + 32);
    EXPECT_EQ(run.sound.count("Button"), 1) << "the second tap falls on a scene being left";
    run.run(600);
    EXPECT_EQ(run.mapVisits, 1);
    EXPECT_EQ(run.backbutton.size(), 0u);
}

} // namespace
