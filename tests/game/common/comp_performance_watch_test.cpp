// The development read-out: where it stands, its rate of the last frame capped and rounded as
// its options say, and its texts refreshed every 20th frame.
#include <gtest/gtest.h>

#include "game/common/comp_performance_watch.h"
#include "tests/game/test_run.h"

namespace {

namespace W = game::comp_performance_watch;

TEST(PerformanceWatch, TheRateIsCappedAndRoundedAsTheOptionsSay) {
    struct Case {
        double frameMs;
        bool multipleOf30, ignoreUnder30, cap;
        const char* mode;
        double rate;
    };
    const Case cases[] = {
        {1000.0 / 60, false, true, true, "nearest", 60},
        {10, false, true, true, "nearest", 60},     // capped
        {10, false, true, false, "nearest", 100},   // not
        {25, false, true, true, "nearest", 40},
        {25, true, true, true, "nearest", 30},      // 40 to the nearest 30
        {25, true, true, true, "up", 60},
        {25, true, true, true, "down", 30},
        {25, true, true, true, "none", 40},         // another mode leaves it
        {50, true, true, true, "up", 20},           // under 30, left as it is
        {50, true, false, true, "up", 30},
    };
    for (const auto& c : cases) {
        W::FpsOptions o;
        o.multipleOf30 = c.multipleOf30;
        o.ignoreMultipleUnder30 = c.ignoreUnder30;
        o.capAt60 = c.cap;
        o.roundMode = c.mode;
        EXPECT_DOUBLE_EQ(W::shownRate(c.frameMs, o), c.rate) << c.frameMs << " " << c.mode;
    }
    EXPECT_EQ(W::rounded("nearest", 2.5), 3);
    EXPECT_EQ(W::formatted("%.02f", 59.999), "60.00");
}

TEST(PerformanceWatch, ItStandsInTheTopLeftCornerAndRefreshesEveryTwentiethFrame) {
    gametest::TestRun r;
    r.screen.OX = -40;
    r.screen.OY = -10;
    double kb = 51200, bytes = 3'260'000;
    W::Sources s{[&] { return kb; }, [&] { return bytes; }, 60};
    auto w = W::Watch::create(r.ctx, s);
    EXPECT_EQ(w->group()->parent(), r.stage.overlayLayer().get());
    EXPECT_EQ(w->bkg()->contentBounds().xMin, -40);
    EXPECT_EQ(w->bkg()->contentBounds().yMin, -10);
    EXPECT_DOUBLE_EQ(w->bkg()->width(), r.screen.CW * 0.2);
    EXPECT_DOUBLE_EQ(w->fpsText()->style().size, r.screen.CW * 0.2 * 0.075);
    EXPECT_EQ(w->fpsText()->style().font, "Courier New Bold");
    EXPECT_EQ(w->fpsText()->x(), -40 + r.screen.CW * 0.2 * 0.1);
    EXPECT_DOUBLE_EQ(w->memoryText()->y(), w->fpsText()->y() + w->fpsText()->height() * 0.75);
    EXPECT_EQ(w->fpsText()->text(), "FPS: 60.00");
    EXPECT_EQ(w->memoryText()->text(), "MEM: 0.00");
    EXPECT_EQ(w->textText()->text(), "TEX: 0.00");

    r.frames(19);
    EXPECT_EQ(w->memoryText()->text(), "MEM: 0.00");
    r.frame(25);  // the 20th frame, a slow one: its rate alone is shown
    EXPECT_EQ(w->fpsText()->text(), "FPS: 40.00");
    EXPECT_EQ(w->memoryText()->text(), "MEM: 51.20 Mb");
    EXPECT_EQ(w->textText()->text(), "TEX: 3.3 MB");
    kb = 1000;
    w->options.memory.useMB = false;
    r.frames(20);
    EXPECT_EQ(w->fpsText()->text(), "FPS: 60.00");
    EXPECT_EQ(w->memoryText()->text(), "MEM: 1000.00 Kb");

    // It keeps to the front of whatever comes into the top level after it.
    auto later = r.display.newRect(r.stage.overlayLayer().get(), 0, 0, 10, 10);
    r.frame();
    EXPECT_EQ(r.stage.overlayLayer()->children().back(), w->group());
    w.reset();
    EXPECT_TRUE(later->parent());
}

} // namespace
