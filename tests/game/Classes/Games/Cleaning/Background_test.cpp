// The farm backdrop stands on the screen's bottom edge, as tall as the screen on squarer
// screens and as wide as it on long ones.
#include <gtest/gtest.h>

#include "game/Classes/Games/Cleaning/Background.h"
#include "tests/game/test_run.h"

namespace {

TEST(FarmBackdrop, FillsTheHeightOrTheWidthStandingOnTheBottomEdge) {
    struct Case {
        double aspectRatio, W, H;
        bool fillsHeight;
    };
    const Case cases[] = {{4.0 / 3, 1024, 768, true}, {1.6, 1229, 768, true}, {16.0 / 9, 1366, 768, false},
                          {2.0, 1536, 768, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aspectRatio);
        gametest::TestRun r;
        r.screen.aspectRatio = c.aspectRatio;
        r.screen.W = c.W;
        r.screen.H = c.H;
        auto g = game::Games::Cleaning::Background::construct(r.display, r.screen);
        const auto b = g->contentBounds();
        EXPECT_DOUBLE_EQ(g->xScale(), g->yScale());
        if (c.fillsHeight) EXPECT_NEAR(b.height(), c.H, 1e-9);
        else EXPECT_NEAR(b.width(), c.W, 1e-9);
        EXPECT_NEAR(b.yMax, c.H, 1e-9);
        EXPECT_NEAR((b.xMin + b.xMax) / 2, c.W / 2, 1e-9);
    }
}

} // namespace
