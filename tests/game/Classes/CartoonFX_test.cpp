// The cartoon bursts: particles hidden until their own start, their end alpha, the travel of
// stars and confetti, and the fixed points and colours of the named bursts.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/display/shapes.h"
#include "game/Classes/CartoonFX.h"
#include "game/globals.h"
#include "tests/game/Classes/Games/games_run.h"

namespace FX = game::CartoonFX;
using gamestest::GamesRun;

namespace {

// Returns a copy of the list as it stands at the call. Particles leave the group when they land,
// so ask again after time has been run.
std::vector<engine::ObjectPtr> particles(const engine::GroupPtr& burst) { return burst->children(); }

int visible(const engine::GroupPtr& burst) {
    int n = 0;
    for (const auto& p : particles(burst)) n += p->isVisible();
    return n;
}

std::set<std::string> paletteHex() {
    return {"ffb2b9", "ffe0b8", "ffffb7", "b8ffc8", "b9e1ff", "d3dffa", "dec2e1", "f4d9e2", "f8e8de"};
}

// Compares channel by channel with a tolerance. On a scale of 0 to 1 one step of an 8-bit channel
// is about 0.0039, so 0.001 absorbs rounding and still tells neighbouring colours apart.
bool tinted(const engine::DisplayObject& o, const std::string& hex) {
    const engine::Color c = game::hex2rgbOr(hex), f = o.fillColor();
    return std::abs(c.r - f.r) < 1e-3 && std::abs(c.g - f.g) < 1e-3 && std::abs(c.b - f.b) < 1e-3;
}

bool inPalette(const engine::DisplayObject& o) {
    for (const auto& hex : paletteHex())
        if (tinted(o, hex)) return true;
    return false;
}

TEST(CartoonFX, ParticlesShowOneStaggerApartAndAreGoneAfterTheirFlight) {
    GamesRun run;
    auto burst = FX::emitCardsStars(run.ctx, 300, 200);
    run.scene().insert(burst);
    EXPECT_EQ(run.sound.count("fireworks-pop"), 1) << "played at the call";
    ASSERT_EQ(particles(burst).size(), 20u);
    EXPECT_EQ(visible(burst), 0);
    run.until(12);  // past the first stagger of 10 ms
    EXPECT_EQ(visible(burst), 1);
    run.until(60);  // 66.7 ms: six staggers
    // The starts at 10, 20 and so on up to 60 ms have passed by now, while the seventh, at 70 ms,
    // has not.
    EXPECT_EQ(visible(burst), 6);
    for (const auto& p : particles(burst)) EXPECT_EQ(p->blendMode(), engine::BlendMode::Add);
    // The last starts at 20 x 10 ms and flies 1200 ms.
    run.until(20 * 10 + 1200 + 20);
    // The last particle lands at 200 + 1200 = 1400 ms, and the extra 20 ms leave room for one more
    // frame in which it is removed.
    EXPECT_TRUE(particles(burst).empty());
    EXPECT_FALSE(burst->isRemoved()) << "the emptied group stays with the caller";
}

TEST(CartoonFX, EndAlphaZeroFadesFiftyStaysOpaqueNoneStaysOpaque) {
    struct Case {
        const char* name;
        engine::GroupPtr (*emit)(game::Context&, double, double);
        // Both in milliseconds; together they place the check inside the first particle's flight.
        double flight, stagger;
        bool fades;
    };
    for (const Case& c : {Case{"micro stars", FX::emitMicroStarsFromPoint, 1200, 10, true},
                          Case{"circles", FX::emitSmallCirclesFromPoint, 1200, 30, false},
                          Case{"small stars", FX::emitSmallStarsFromPoint, 800, 20, false}}) {
        SCOPED_TRACE(c.name);
        GamesRun run;
        auto burst = c.emit(run.ctx, 400, 300);
        run.scene().insert(burst);
        // Late in the first particle's flight.
        run.until(c.stagger + c.flight * 0.9);
        // For the micro stars this is 10 + 1200 x 0.9 = 1090 ms, short of the landing at 1210 ms,
        // so the first particle is still in the group.
        auto first = particles(burst).front();
        ASSERT_TRUE(first->isVisible());
        if (c.fades) EXPECT_LT(first->alpha(), 0.2);
        else EXPECT_DOUBLE_EQ(first->alpha(), 1);
    }
}

TEST(CartoonFX, StarTravelTakesTheBoundsAbsoluteAndWritesThemBack) {
    GamesRun run;
    // No spread at the spawn point, one fixed size and no delay between particles leave the travel
    // as the thing that can differ between two stars.
    FX::BurstParams p{.count = 30, .time = 400, .xSpawn = 500, .ySpawn = 300, .xSpawnVar = 0, .ySpawnVar = 0,
                      .xMax = -30, .yMax = -5, .rotation = 0, .sizeMin = 10, .sizeMax = 10, .pDelay = 0,
                      .pImage = "particle-star-small"};
    // Confetti from the same record before the stars keeps the signed travel.
    FX::BurstParams confettiParams = p;
    confettiParams.pImage = "rect";
    auto confetti = FX::emitConfetti(run.ctx, confettiParams);
    // The record is passed by reference and changed by the call: xMax goes from -30 to 30 and yMax
    // from -5 to 5. The confetti has its own copy, made before this line, and so keeps -30.
    auto stars = FX::emitSmallStars(run.ctx, p);
    EXPECT_DOUBLE_EQ(p.xMax, 30);
    EXPECT_DOUBLE_EQ(p.yMax, 5);
    EXPECT_DOUBLE_EQ(confettiParams.xMax, -30);
    run.scene().insert(confetti);
    run.scene().insert(stars);
    // The time must stay under the flight of 400 ms, or the particles would have landed and left
    // their groups before the loops look at them.
    run.until(380);  // 383 ms: every particle nearly landed
    bool left = false, right = false;
    for (const auto& s : particles(stars)) {
        EXPECT_LE(std::abs(s->x() - 500), 30.001);
        EXPECT_LE(std::abs(s->y() - 300), 5.001);
        // A star counts for a side only when it is more than 5 away from the spawn point at 500.
        left = left || s->x() < 495;
        right = right || s->x() > 505;
    }
    ASSERT_EQ(particles(stars).size(), 30u);
    EXPECT_TRUE(left && right) << "travel both ways";
    for (const auto& c : particles(confetti)) {
        // The full signed travel ends at 500 - 30 = 470 and 300 - 5 = 295. At an even pace x would
        // still be near 471.25 after 383 of 400 ms, outside the 0.1 allowed, so the flight has to
        // slow down towards its end.
        EXPECT_NEAR(c->x(), 470, 0.1);
        EXPECT_NEAR(c->y(), 295, 0.1);
    }
}

TEST(CartoonFX, ConfettiIsPaletteRectanglesOfFivesThatKeepTheirAlpha) {
    GamesRun run;
    // The record asks for black and an end alpha of zero, but the checks expect palette colours
    // and full alpha, which shows that confetti follows neither.
    FX::BurstParams p{.count = 40, .time = 1000, .xSpawn = 0, .ySpawn = 0, .xSpawnVar = 50, .ySpawnVar = 50,
                      .xMax = 0, .yMax = -150, .rotation = 180, .sizeMin = 10, .sizeMax = 10, .pDelay = 5,
                      .pImage = "rect", .color = "000000", .endAlpha = 0};
    auto burst = FX::emitConfetti(run.ctx, p);
    run.scene().insert(burst);
    run.until(700);
    for (const auto& c : particles(burst)) {
        EXPECT_STREQ(c->typeName(), "rect");
        EXPECT_TRUE(inPalette(*c)) << "the record's colour is not read";
        // Although sizeMin and sizeMax are both 10, a side may be 10, 15, 20, 25 or 30.
        for (double side : {c->width(), c->height()}) {
            EXPECT_EQ(std::fmod(side, 5), 0);
            EXPECT_GE(side, 10);
            EXPECT_LE(side, 30);
        }
        EXPECT_DOUBLE_EQ(c->alpha(), 1);
    }
}

TEST(CartoonFX, HeartsRiseFromTheirFixedPointAndColoursGoByName) {
    GamesRun run;
    auto hearts = FX::emitHearts(run.ctx);
    ASSERT_EQ(particles(hearts).size(), 10u);
    // The burst is not in the scene and no time has run, so these are the spawn positions: x
    // within 10 of 20, and y fixed.
    for (const auto& h : particles(hearts)) {
        EXPECT_GE(h->x(), 10);
        EXPECT_LE(h->x(), 30);
        EXPECT_DOUBLE_EQ(h->y(), 20);
        EXPECT_TRUE(tinted(*h, "ee6b86"));
    }
    auto green = FX::emitSmallStarsFromPointWithColor(run.ctx, 0, 0, "green");
    for (const auto& s : particles(green)) EXPECT_TRUE(tinted(*s, "83d996"));
    // A name without a colour of its own does not fail; the stars fall back to the palette.
    for (const char* other : {"purple", ""}) {
        auto mixed = FX::emitSmallStarsFromPointWithColor(run.ctx, 0, 0, other);
        std::set<std::string> seen;
        for (const auto& s : particles(mixed)) {
            EXPECT_TRUE(inPalette(*s)) << other;
            for (const auto& hex : paletteHex())
                if (tinted(*s, hex)) seen.insert(hex);
        }
        // One colour drawn for the whole burst would leave a single entry here, so more than three
        // entries show that each star draws its own.
        EXPECT_GT(seen.size(), 3u) << "a colour per particle";
    }
}

TEST(CartoonFX, ConfettiAroundARectangleShootsOutOfEachEdge) {
    GamesRun run;
    // The arguments run left, right, top, bottom, as the lines checked below show: x at 100 and
    // 500, y at 200 and 400.
    auto all = FX::emitConfettiAround(run.ctx, 100, 500, 200, 400);
    const auto bursts = all->children();
    ASSERT_EQ(bursts.size(), 8u);
    // Top, bottom, right, left: each a confetti burst, then circles from the same line.
    auto g = [&](int i) { return std::static_pointer_cast<engine::Group>(bursts[static_cast<std::size_t>(i)]); };
    // Even places hold the confetti and odd ones the circles. The positions are read before the
    // group enters the scene, while the particles still stand on their edge.
    for (const auto& c : g(0)->children()) EXPECT_DOUBLE_EQ(c->y(), 200);
    for (const auto& c : g(2)->children()) EXPECT_DOUBLE_EQ(c->y(), 400);
    for (const auto& c : g(4)->children()) EXPECT_DOUBLE_EQ(c->x(), 500);
    for (const auto& c : g(6)->children()) {
        EXPECT_DOUBLE_EQ(c->x(), 100);
        EXPECT_GE(c->y(), 200);
        EXPECT_LE(c->y(), 400);
    }
    EXPECT_STREQ(g(0)->children().front()->typeName(), "rect");
    EXPECT_STREQ(g(1)->children().front()->typeName(), "image");
    run.scene().insert(all);
    // Twenty staggers of 45 ms make 900 ms, and 990 ms of flight follow. Particles still flying
    // are then close to the end of their travel: 200 - 150 = 50 above the top edge and 100 - 90 =
    // 10 beyond the left one.
    run.until(20 * 45 + 990);
    for (const auto& c : g(0)->children()) EXPECT_NEAR(c->y(), 50, 2) << "150 up out of the top";
    for (const auto& c : g(6)->children()) EXPECT_LT(c->x(), 12) << "90 out of the left";
}

TEST(CartoonFX, BoundsThatAreNotWholeAreCutTowardsZero) {
    engine::Random random(11);
    std::set<long long> seen;
    for (int i = 0; i < 400; ++i) seen.insert(FX::r(random, -2.7, 3.9));
    // -2.7 becomes -2 and 3.9 becomes 3, with both ends included. Rounding down would let -3 in,
    // and rounding to the nearest would add -3 and 4. With six values, 400 draws are ample to meet
    // each of them.
    EXPECT_EQ(seen, (std::set<long long>{-2, -1, 0, 1, 2, 3}));
}

} // namespace
