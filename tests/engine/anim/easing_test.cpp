/*
 * Checks the easing curves by looking each one up by its string name and calling the returned
 * function with a progress between 0 and 1. One table pins single points on the curves, one loop
 * pins both ends, and the last test covers a name that is not known. For such a name byName
 * answers null, while resolve hands back linear and reports the miss to the console.
 */
#include <gtest/gtest.h>

#include "engine/anim/easing.h"
#include "engine/core/log.h"

using namespace engine;

// Values worked out by hand from the textbook curves.
TEST(Easing, KnownValues) {
    struct Case {
        const char* name;
        double p, value;
    };
    // The joined curves run two halves at double speed: outInQuad at 0.25 is half of outQuad at
    // 0.5, so 0.75 / 2 = 0.375. continuousLoop is at 1 in the middle and back at 0 at the end, so
    // it cannot join the start-and-end test below.
    const Case cases[] = {
        {"linear", 0.3, 0.3},
        {"inQuad", 0.5, 0.25},         {"outQuad", 0.5, 0.75},       {"inOutQuad", 0.25, 0.125},
        {"inOutQuad", 0.75, 0.875},    {"outInQuad", 0.25, 0.375},
        {"inCubic", 0.5, 0.125},       {"outCubic", 0.5, 0.875},     {"inOutCubic", 0.25, 0.0625},
        {"inQuart", 0.5, 0.0625},      {"outQuart", 0.5, 0.9375},
        {"inQuint", 0.5, 0.03125},     {"outQuint", 0.5, 0.96875},
        {"inSine", 0.5, 0.29289321881}, {"outSine", 0.5, 0.70710678118}, {"inOutSine", 0.25, 0.14644660940},
        {"inExpo", 0, 0},              {"inExpo", 0.5, 0.03125},     {"outExpo", 0.5, 0.96875},
        {"outExpo", 1, 1},             {"inOutExpo", 0.25, 0.015625}, {"inOutExpo", 0.75, 0.984375},
        {"inCirc", 0.6, 0.2},          {"outCirc", 0.4, 0.8},
        {"inBack", 0.5, -0.0876975},   {"outBack", 0.5, 1.0876975},
        {"inElastic", 0.5, -0.015625}, {"outElastic", 0.5, 1.015625}, {"outElastic", 0.15, 1.35355339059},
        {"outBounce", 0.5, 0.765625},  {"inBounce", 0.5, 0.234375},  {"outBounce", 0.2, 0.3025},
        {"inOutBounce", 0.25, 0.1171875},
        {"continuousLoop", 0.25, 0.5}, {"continuousLoop", 0.5, 1},   {"continuousLoop", 1, 0},
    };
    for (const auto& c : cases) {
        EaseFn f = easing::byName(c.name);
        // A name that is not found stops the test here, before a null function is called.
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_NEAR(f(c.p), c.value, 1e-6) << c.name << " at " << c.p;
    }
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const char* name : {"linear", "inQuad", "outQuad", "inOutQuad", "outInQuad", "inCubic", "outCubic",
                             "inOutCubic", "outInCubic", "inQuart", "outQuart", "inOutQuart", "outInQuart", "inQuint",
                             "outQuint", "inOutQuint", "outInQuint", "inSine", "outSine", "inOutSine", "outInSine",
                             "inExpo", "outExpo", "inOutExpo", "outInExpo", "inCirc", "outCirc", "inOutCirc",
                             "outInCirc", "inBack", "outBack", "inOutBack", "outInBack", "inElastic", "outElastic",
                             "inOutElastic", "outInElastic", "inBounce", "outBounce", "inOutBounce", "outInBounce"}) {
        EaseFn f = easing::byName(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_NEAR(f(0), 0, 1e-9) << name;
        EXPECT_NEAR(f(1), 1, 1e-9) << name;
    }
}

TEST(Easing, UnknownNameSaysSoAndFallsBackToLinear) {
    Console console;
    console.setEcho(false);
    EXPECT_EQ(easing::byName("outQaud"), nullptr);
    EaseFn f = easing::resolve("outQaud", &console);
    // The same function is expected, not just one with equal values.
    EXPECT_EQ(f, easing::linear);
    EXPECT_TRUE(console.contains("outQaud"));
    console.clear();
    EXPECT_EQ(easing::resolve("outQuad", &console), easing::outQuad);
    // A known name must report nothing, hence the clear before it.
    EXPECT_TRUE(console.lines().empty());
}
