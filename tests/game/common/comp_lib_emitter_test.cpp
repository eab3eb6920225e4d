// The star bursts and what every emitter shares.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/display/shapes.h"
#include "game/common/comp_lib_emitter.h"
#include "tests/game/test_run.h"

namespace {

using World = gametest::MotionRun;
using gametest::pictures;

constexpr const char* kStar = "Assets/Images/star.png";

TEST(EmitterBase, VectorsAndColours) {
    struct Case { double angle; std::optional<double> len; double x, y; };
    // Angle 0 points along +y, and the result is (-sin, cos) times the length: 90 degrees with
    // length 10 gives (-10, 0). Without a length 1 is used, so 270 degrees gives (1, 0). The
    // comparison allows a tiny error because sine and cosine of such angles are not exact in
    // floating point.
    const Case cases[] = {{0, 10, 0, 10}, {90, 10, -10, 0}, {180, 2, 0, -2}, {270, std::nullopt, 1, 0}, {-90, 3, 3, 0}};
    for (const auto& c : cases) {
        auto v = game::EmitterBase::VecFromAngleFixed(c.angle, c.len);
        EXPECT_NEAR(v.x, c.x, 1e-12) << c.angle;
        EXPECT_NEAR(v.y, c.y, 1e-12) << c.angle;
    }
    World run;
    game::EmitterBase e(run.ctx);
    e.setColor(0.5);
    EXPECT_EQ(e.colorR, 0.5);
    // A colour part that was not given reads -1, which is outside the range of real colour values.
    EXPECT_EQ(e.colorG, -1);
    EXPECT_EQ(e.colorB, -1);
    e.Destroy();
    EXPECT_FALSE(e.isactive);
    e.Activate();
    EXPECT_TRUE(e.isactive);
}

TEST(StarEmitter, EmitsOnlyWhenActiveAndGivenAnX) {
    World run;
    auto g = run.display.newGroup(run.stage.sceneLayer().get());
    auto e = game::comp_lib_emitter::createEmitter(run.ctx, 120, 0, 500, 1, 0, kStar, 16, 16);
    // A missing x means nothing is emitted, even though the emitter is active and y is given.
    e.emit(*g, std::nullopt, 10.0);
    EXPECT_EQ(g->numChildren(), 0u);
    e.Deactivate();
    e.emit(*g, 10.0, 10.0);
    EXPECT_EQ(g->numChildren(), 0u);
    e.Activate();
    e.emit(*g, 10.0, 10.0);
    EXPECT_EQ(g->numChildren(), 1u);
}

TEST(StarEmitter, StarsFlyOutInRangeNeverBelowPointEightAndVanish) {
    World run;
    auto g = run.display.newGroup(run.stage.sceneLayer().get());
    auto e = game::comp_lib_emitter::createEmitter(run.ctx, 120, 0, 500, 1, 0, kStar, 16, 16);
    for (int i = 0; i < 60; ++i) e.emit(*g, 400.0, 300.0);
    auto stars = pictures(*g);
    // The vector keeps the stars alive after they leave the group, so they can be read throughout
    // the test.
    ASSERT_EQ(stars.size(), 60u);
    for (auto& s : stars) {
        EXPECT_EQ(s->blendMode(), engine::BlendMode::Add);
        EXPECT_EQ(s->width(), 16);
        EXPECT_GE(s->xScale(), 0.5);
        EXPECT_LE(s->xScale(), 1.5);
        EXPECT_EQ(s->x(), 400);
        auto c = s->fillColor();
        // An emitter without a colour of its own gives each star channels that are fully on or
        // fully off.
        for (float v : {c.r, c.g, c.b}) EXPECT_TRUE(v == 0 || v == 1);
    }
    // Just before the 500 ms are over the stars are nearly at their goal. With a radius of 120
    // that lies between 0.7 * 120 = 84 and 1.3 * 120 = 156; the factor 0.99 allows for the last
    // bit of the way.
    run.until(490);
    for (auto& s : stars) {
        double d = std::hypot(s->x() - 400, s->y() - 300);
        EXPECT_GE(d, 84 * 0.99);
        EXPECT_LE(d, 156.0 + 1e-9);
        EXPECT_GE(s->alpha(), 0.8);
    }
    run.until(520);
    EXPECT_EQ(g->numChildren(), 0u);
}

TEST(StarEmitter, AGivenColourTintsEveryStar) {
    World run;
    auto g = run.display.newGroup(run.stage.sceneLayer().get());
    // The optional last argument replaces the on-or-off colours with one fixed tint. The colour is
    // given in doubles but read back as floats, hence the float comparison.
    auto e = game::comp_lib_emitter::createEmitter(run.ctx, 60, 0, 500, 1, 0, kStar, 16, 16,
                                                   game::Color{0.2, 0.4, 0.6});
    for (int i = 0; i < 5; ++i) e.emit(*g, 0.0, 0.0);
    for (auto& s : pictures(*g)) {
        EXPECT_FLOAT_EQ(s->fillColor().r, 0.2f);
        EXPECT_FLOAT_EQ(s->fillColor().b, 0.6f);
    }
}

} // namespace
