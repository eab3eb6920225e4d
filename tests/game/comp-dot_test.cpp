// One dot: its pictures and label per shape, the hint pulse, the wiggle and greying.
#include <gtest/gtest.h>

#include "game/comp-dot.h"
#include "tests/game/test_run.h"

using game::comp_dot::Dot;
using Env = gametest::PuzzleRun;

namespace {
// A dot in the run's style, moving and sounding on the run's services.
std::shared_ptr<Dot> makeDot(Env& env, const std::string& label, double r) {
    // The style is read from the settings at this moment, so a test sets the shape or colour index
    // before calling.
    return Dot::construct({env.easingx, env.sound_controls, env.random}, env.display,
                          game::comp_dot::dotStyle(env.settings.game_conf), label, r);
}
} // namespace

TEST(Dot, ShapesSizesAndLabel) {
    struct Row { int shape; double r; const char* file; double fontSize; };
    // The label's size follows the radius except for the star, whose radius 28 gets size 26. Shape
    // 9 has no picture of its own and falls back to the circle.
    const Row rows[] = {{1, 22, "circle", 22}, {2, 25, "hex", 25}, {3, 28, "star", 26}, {4, 22, "heart", 22},
                        {9, 25, "circle", 25}};
    for (const Row& row : rows) {
        Env env;
        env.settings.game_conf.shape = row.shape;
        auto d = makeDot(env, "7", row.r);
        const std::string base = std::string("Assets/Images/gameplay/dots/") + row.file;
        EXPECT_EQ(d->base()->texture()->path(), base + ".png");
        EXPECT_EQ(d->border()->texture()->path(), base + "-outline.png");
        EXPECT_EQ(d->base()->width(), 2 * row.r);
        EXPECT_EQ(d->border()->height(), 2 * row.r);
        // The shadow is the first child of the shape group, so it is drawn beneath the rest. It is
        // 2 units larger than the dot and 2 to the right: radius 22 gives a width of 46.
        auto shadow = std::static_pointer_cast<engine::Picture>(d->shapeGroup()->child(0));
        EXPECT_EQ(shadow->width(), 2 * row.r + 2);
        EXPECT_EQ(shadow->x(), 2);
        EXPECT_EQ(shadow->blendMode(), engine::BlendMode::Multiply);
        EXPECT_EQ(d->label()->style().size, row.fontSize) << row.file;
        EXPECT_EQ(d->label()->style().boxWidth, 2 * row.r + 3);
        EXPECT_EQ(d->label()->style().font, "RobotoCondensed-Bold");
        EXPECT_FALSE(env.console.contains(".png")) << "every fixture picture is there";
    }
}

TEST(Dot, AgeingGreysAndStopsThePulseAndTheWiggle) {
    Env env;
    env.settings.game_conf.color_index = 3;
    auto d = makeDot(env, "A", 25);
    env.scene().insert(d->group());
    d->wooble();
    d->shake();
    // At 180 ms both movements are under way, so the checks after ageing prove a real return to
    // rest and not a dot that never moved.
    env.run(180);
    EXPECT_NE(d->shapeGroup()->xScale(), 1);
    EXPECT_NE(d->shapeGroup()->x(), 0);
    d->age();
    EXPECT_FALSE(d->isActive);
    EXPECT_FALSE(d->isWoobleing);
    EXPECT_EQ(d->shapeGroup()->xScale(), 1);
    EXPECT_EQ(d->shapeGroup()->x(), 0);
    // Ageing gives label, base and border three different greys, and one channel is read from
    // each.
    EXPECT_NEAR(d->label()->fillColor().r, 82.0 / 255, 1e-6);
    EXPECT_NEAR(d->base()->fillColor().g, 150.0 / 255, 1e-6);
    EXPECT_NEAR(d->border()->fillColor().b, 50.0 / 255, 1e-6);
    // An aged dot ignores both calls. The empty tween list at the end shows that nothing was even
    // started.
    d->wooble();
    d->shake();
    env.run(1200);
    EXPECT_EQ(d->shapeGroup()->xScale(), 1);
    EXPECT_EQ(d->shapeGroup()->x(), 0);
    EXPECT_EQ(env.easingx.size(), 0u);
}

TEST(Dot, RepeatedShakesNeverDriftAndEachEndsWithASound) {
    Env env;
    // A shake plays one or the other of these two sounds, so both are registered and their counts
    // are added together.
    env.sound_controls.prepare_effect({{"no", "Assets/Sound/no.mp3"}, {"UhOh", "Assets/Sound/effects/UhOh.mp3"}});
    auto d = makeDot(env, "1", 22);
    env.scene().insert(d->group());
    for (int i = 0; i < 7; ++i) {
        // The gaps grow from 30 to 330 ms, so the next shake cuts in at different points of the
        // last one. A shake that took its resting place from the current x would creep sideways,
        // and x would not end at 0.
        d->shake();
        env.run(30 + 50 * i);
        if (i == 3) d->shakeoff();
    }
    env.run(1000);
    EXPECT_EQ(d->shapeGroup()->x(), 0);
    // The sound comes once the first step has run.
    long sounds = env.count("effect", "Assets/Sound/no.mp3") + env.count("effect", "Assets/Sound/effects/UhOh.mp3");
    // Only a lower bound, because a shake cut short early may not have reached its sound.
    EXPECT_GE(sounds, 1);
    // With the log cleared, one undisturbed shake can be timed: silent at 100 ms, exactly one
    // sound by 700 ms.
    env.actlog.clear();
    d->shake();
    env.run(100);
    EXPECT_TRUE(env.acts("effect").empty());
    env.run(600);
    EXPECT_EQ(env.acts("effect").size(), 1u);
}

TEST(Dot, APulseIsNeverDoubled) {
    Env env;
    auto d = makeDot(env, "1", 22);
    env.scene().insert(d->group());
    d->wooble();
    d->wooble();
    // A running pulse holds one tween, so a second one would show here as a size of 2.
    EXPECT_EQ(env.easingx.size(), 1u);
    env.run(510);
    // Asked again later in the pulse, when the first tween has had 510 ms, the count must still be
    // one.
    d->wooble();
    EXPECT_EQ(env.easingx.size(), 1u);
    env.run(510);
    EXPECT_TRUE(d->isWoobleing) << "the pulse goes on by itself";
    d->woobleoff();
    EXPECT_EQ(env.easingx.size(), 0u);
    EXPECT_EQ(d->shapeGroup()->xScale(), 1);
}

TEST(Dot, TheYellowSetKeepsItsBlackLabelUntilGreyed) {
    Env env;
    env.settings.game_conf.color_index = 4;
    auto d = makeDot(env, "B", 22);
    EXPECT_EQ(d->label()->fillColor().r, 0);
    EXPECT_EQ(d->base()->fillColor().b, 0) << "yellow";
    d->wooble();
    // The pulse must not repaint the label, so black is checked again while it is running.
    env.run(700);
    EXPECT_EQ(d->label()->fillColor().r, 0);
    d->age();
    EXPECT_NEAR(d->label()->fillColor().r, 82.0 / 255, 1e-6);
    auto shadow = std::static_pointer_cast<engine::Picture>(d->shapeGroup()->child(0));
    EXPECT_EQ(shadow->fillColor().g, 1) << "the shadow keeps the set's colour";
}
