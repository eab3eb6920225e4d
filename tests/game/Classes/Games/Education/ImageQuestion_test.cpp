// The question card: its three parts falling into place, the pop that says the name or plays a
// cry, and the pop's refusal to start twice.
#include <gtest/gtest.h>

#include "game/Classes/Games/Education/ImageQuestion.h"
#include "tests/game/Classes/Games/games_run.h"

namespace Edu = game::Games::Education;
using gamestest::GamesRun;

namespace {

TEST(ImageQuestion, TheSilhouetteSaysTheNameOnceItsSlotHasLanded) {
    PW_NEED_STAND_IN();
    GamesRun run;
    auto q = Edu::ImageQuestion::construct(run.ctx, {"Cow", "Farm"}, false);
    run.scene().insert(q->group());
    q->show(0);
    run.until(990);
    EXPECT_EQ(run.sound.count("button-appearing"), 3);
    EXPECT_EQ(run.sound.count("object_sound"), 0);
    run.until(1020);
    ASSERT_EQ(run.sound.count("object_sound"), 1);
    EXPECT_EQ(run.sound.plays.back().sound, "Assets/Sound/Speech/Animals/English/cow.mp3");
    EXPECT_TRUE(q->popping());
    // A tap while it pops does nothing; after it, the name again.
    const engine::Vec2 c = gamestest::centre(*q->pictureGroup());
    run.tap(c.x, c.y);
    EXPECT_EQ(run.sound.count("object_sound"), 1);
    run.run(1700);
    EXPECT_FALSE(q->popping());
    EXPECT_NEAR(q->pictureGroup()->xScale(), 1, 1e-9);
    run.tap(c.x, c.y);
    EXPECT_EQ(run.sound.count("object_sound"), 2);
    // The slot sits right of the equals sign, at the card's top.
    EXPECT_GT(q->getTarget()->contentBounds().xMin, q->pictureGroup()->contentBounds().xMax);
}

TEST(ImageQuestion, TheSoundFormPlaysOneOfTheAnimalsCries) {
    PW_NEED_STAND_IN();
    GamesRun run;
    // The horse has three cries.
    auto q = Edu::ImageQuestion::construct(run.ctx, {"Horse", "Farm"}, true);
    run.scene().insert(q->group());
    std::set<std::string> heard;
    for (int i = 0; i < 12; ++i) {
        q->pop();
        heard.insert(run.sound.plays.back().sound);
        run.run(1700);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"Assets/Sound/Sounds/Horse1.mp3", "Assets/Sound/Sounds/Horse2.mp3",
                                            "Assets/Sound/Sounds/Horse3.mp3"}));
}

TEST(ImageQuestion, HideSendsThePartsUpAndOut) {
    PW_NEED_STAND_IN();
    GamesRun run;
    auto q = Edu::ImageQuestion::construct(run.ctx, {"Cow", "Farm"}, false);
    run.scene().insert(q->group());
    q->show(0);
    run.run(1100);
    q->hide();
    run.run(1100);
    EXPECT_DOUBLE_EQ(q->pictureGroup()->alpha(), 0);
    EXPECT_DOUBLE_EQ(q->getTarget()->alpha(), 0);
    EXPECT_NEAR(q->getTarget()->y(), 5 - 40, 1e-9);
}

} // namespace
