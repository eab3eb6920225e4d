// Text with a soft shadow and an optional sheen.
#include <gtest/gtest.h>

#include <string>

#include "game/Classes/Text.h"
#include "tests/game/test_run.h"

namespace {

using World = gametest::MotionRun;

// Builds styled text with renderWithStyle and reads the resulting group back: the shadow at the
// bottom, the text over it, and the sheen last when it is asked for. Each test makes its own World
// and its own options, and some then change the group through setText or setTextColor. No frame is
// run in between, so every expected value must hold as soon as the call returns.
TEST(StyledText, ShadowBehindTextWithItsOffsetAndAnchor) {
    World run;
    struct Case {
        const char* what;
        std::optional<double> ax, ay;
        double expectAx, expectAy;
    };
    // The anchor hangs on ax. With ax 0.5 and no ay the result is 0.5, 0; with ay 1.0 and no ax
    // both stay 0.
    const Case cases[] = {
        {"no anchor", std::nullopt, std::nullopt, 0, 0},
        {"a lone ay is dropped", std::nullopt, 1.0, 0, 0},
        {"both given", 0.5, 1.0, 0.5, 1.0},
        {"ax alone", 0.5, std::nullopt, 0.5, 0},
    };
    for (const auto& c : cases) {
        game::Text::StyleOptions o;
        o.color = "ff0000";
        o.ax = c.ax;
        o.ay = c.ay;
        // Only the sideways offset is set here, so the shadow's y of 1 checked below is the
        // default.
        o.shadowX = 3;
        auto g = game::Text::renderWithStyle(run.display, run.random, run.console, "Cow", 30, o);
        auto kids = g->children();
        // Stops the test on a wrong count, since kids[0] and kids[1] are read next.
        ASSERT_EQ(kids.size(), 2u) << c.what;
        EXPECT_EQ(kids[0], g->shadow()) << c.what;
        EXPECT_EQ(kids[1], g->text()) << c.what;
        EXPECT_EQ(g->text()->anchorX(), c.expectAx) << c.what;
        EXPECT_EQ(g->text()->anchorY(), c.expectAy) << c.what;
        EXPECT_EQ(g->shadow()->anchorX(), c.expectAx) << c.what;
        EXPECT_EQ(g->shadow()->x(), 3) << c.what;
        EXPECT_EQ(g->shadow()->y(), 1) << c.what;
        EXPECT_FLOAT_EQ(g->shadow()->alpha(), 0.2) << c.what;
        EXPECT_EQ(g->shadow()->fillColor().r, 0) << c.what;
        EXPECT_EQ(g->text()->fillColor().r, 1) << c.what;
        EXPECT_EQ(g->text()->style().font, "Roboto-Bold.ttf") << c.what;
        EXPECT_EQ(g->text()->style().size, 30) << c.what;
    }
}

TEST(StyledText, SetTextAndColourReachTheRightParts) {
    World run;
    game::Text::StyleOptions o;
    o.color = "00ff00";
    auto g = game::Text::renderWithStyle(run.display, run.random, run.console, "7", 20, o);
    g->setText("12");
    EXPECT_EQ(g->text()->text(), "12");
    EXPECT_EQ(g->shadow()->text(), "12");
    // Eight digits carry the alpha in the last two: hex 80 is 128, and 128 / 255 is about 0.5.
    g->setTextColor("0000ff80");
    EXPECT_EQ(g->text()->fillColor().b, 1);
    EXPECT_FLOAT_EQ(g->text()->fillColor().a, 128 / 255.0f);
    EXPECT_EQ(g->shadow()->fillColor().b, 0);  // the shadow stays black

    game::Text::StyleOptions plain;
    plain.color = "000000";
    plain.shadow = false;
    auto lone = game::Text::renderWithStyle(run.display, run.random, run.console, "x", 20, plain);
    EXPECT_EQ(lone->numChildren(), 1u);
    EXPECT_EQ(lone->shadow(), nullptr);
    lone->setText("y");  // without a shadow: no crash
    EXPECT_EQ(lone->text()->text(), "y");
}

TEST(StyledText, SheenOnTopAndTextStandingOnItsBottomCentre) {
    World run;
    game::Text::StyleOptions o;
    o.color = "ffffff";
    o.gradient = true;
    auto g = game::Text::renderWithStyle(run.display, run.random, run.console, "Hello", 20, o);
    auto kids = g->children();
    ASSERT_EQ(kids.size(), 3u);
    EXPECT_EQ(kids[2], g->sheen());
    EXPECT_EQ(g->sheen()->blendMode(), engine::BlendMode::Add);
    EXPECT_FLOAT_EQ(g->sheen()->alpha(), 0.5);
    double w = g->text()->width(), h = g->text()->height();
    // With its anchor at 0, 0, text 50 wide and 24 high would go to -25, -24, which puts its
    // bottom centre on the group's origin.
    EXPECT_EQ(g->text()->x(), -w / 2);
    EXPECT_EQ(g->text()->y(), -h);
    g->setText("Bye");
    EXPECT_EQ(g->shadow()->text(), "Bye");
}

TEST(StyledText, MalformedColourSaysSoAndDrawsBlack) {
    World run;
    game::Text::StyleOptions o;
    o.color = "zz";
    auto g = game::Text::renderWithStyle(run.display, run.random, run.console, "x", 20, o);
    EXPECT_EQ(g->text()->fillColor().r, 0);
    // The bad string itself must be in the message, and a usable group still comes back.
    EXPECT_TRUE(run.console.contains("zz"));
}

} // namespace
