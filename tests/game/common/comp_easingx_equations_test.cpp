/*
 * Compares the game's easing functions with a second set of formulas kept here in kRefs. Each
 * function takes the elapsed time t, the start value b, the total change c and the duration d, and
 * returns the value at that time. The tests fetch a function by name through findEasing and check
 * it against its reference, at its two ends and at values worked out by hand. Separate tests cover
 * what single points can miss: elastic curves with no change, the spacing of their swings and the
 * overshoot of the back curves. A new easing needs a row in kRefs and a new count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "game/common/comp_easingx_equations.h"

namespace {

using game::comp_easingx::findEasing;
constexpr double kPi = std::numbers::pi;

// Reference values written from the published forms (time in place, halves by hand), so a slip
// in the shared helpers of the module shows up here.
double bounceOut(double x) {
    // Four arcs of one parabola, each touching 1 where the next begins. As 7.5625 is 2.75 squared,
    // the first arc reaches 1 at x = 1/2.75. The second is centred on 1.5/2.75 with its low point
    // at 0.75, and half a unit further on, at 2/2.75, it gives 0.25 + 0.75 = 1. The order of the
    // tests matters, because each relies on the earlier ones having failed.
    if (x < 1 / 2.75) return 7.5625 * x * x;
    if (x < 2 / 2.75) { x -= 1.5 / 2.75; return 7.5625 * x * x + 0.75; }
    if (x < 2.5 / 2.75) { x -= 2.25 / 2.75; return 7.5625 * x * x + 0.9375; }
    x -= 2.625 / 2.75;
    return 7.5625 * x * x + 0.984375;
}

// A reference row: the name to look up and the formula to compare with. The formulas may overwrite
// t freely, since it is passed by value.
struct Ref {
    const char* name;
    std::function<double(double t, double b, double c, double d)> f;
};

const Ref kRefs[] = {
    {"linear", [](double t, double b, double c, double d) { return c * t / d + b; }},
    {"inQuad", [](double t, double b, double c, double d) { t /= d; return c * t * t + b; }},
    {"outQuad", [](double t, double b, double c, double d) { t /= d; return -c * t * (t - 2) + b; }},
    {"inOutQuad", [](double t, double b, double c, double d) {
         // Dividing by half the duration makes t run from 0 to 2, with the middle at 1. At a
         // quarter of the time t is 0.5 and the result c/2 * 0.25 = 0.125c; at three quarters t is
         // 1.5, then 0.5, and the result is 0.875c.
         t /= d / 2;
         if (t < 1) return c / 2 * t * t + b;
         t -= 1;
         return -c / 2 * (t * (t - 2) - 1) + b; }},
    {"inCubic", [](double t, double b, double c, double d) { t /= d; return c * t * t * t + b; }},
    {"outCubic", [](double t, double b, double c, double d) { t = t / d - 1; return c * (t * t * t + 1) + b; }},
    {"inOutCubic", [](double t, double b, double c, double d) {
         t /= d / 2;
         if (t < 1) return c / 2 * t * t * t + b;
         // Taking off 2 makes t run from -1 to 0 in the second half. At the middle that gives c/2
         // * (-1 + 2) = c/2, which meets the first half, and at the end c/2 * 2 = c.
         t -= 2;
         return c / 2 * (t * t * t + 2) + b; }},
    {"inQuart", [](double t, double b, double c, double d) { t /= d; return c * t * t * t * t + b; }},
    {"outQuart", [](double t, double b, double c, double d) { t = t / d - 1; return -c * (t * t * t * t - 1) + b; }},
    {"inOutQuart", [](double t, double b, double c, double d) {
         t /= d / 2;
         if (t < 1) return c / 2 * t * t * t * t + b;
         t -= 2;
         // An even power loses the sign of the negative t, so this half is turned over by the
         // leading minus: -c/2 * (1 - 2) = c/2 at the middle and -c/2 * (0 - 2) = c at the end.
         return -c / 2 * (t * t * t * t - 2) + b; }},
    {"inQuint", [](double t, double b, double c, double d) { t /= d; return c * t * t * t * t * t + b; }},
    {"outQuint", [](double t, double b, double c, double d) { t = t / d - 1; return c * (t * t * t * t * t + 1) + b; }},
    {"inOutQuint", [](double t, double b, double c, double d) {
         t /= d / 2;
         if (t < 1) return c / 2 * t * t * t * t * t + b;
         t -= 2;
         return c / 2 * (t * t * t * t * t + 2) + b; }},
    {"inExpo", [](double t, double b, double c, double d) { return t == 0 ? b : c * std::pow(2, 10 * (t / d - 1)) + b; }},
    {"outExpo", [](double t, double b, double c, double d) { return t == d ? b + c : c * (-std::pow(2, -10 * t / d) + 1) + b; }},
    {"inOutExpo", [](double t, double b, double c, double d) {
         // A power of 2 never reaches zero, so the ends are returned outright. Without these two
         // lines the curve would start c/2048 above b and stop c/2048 short of b + c.
         if (t == 0) return b;
         if (t == d) return b + c;
         t /= d / 2;
         if (t < 1) return c / 2 * std::pow(2, 10 * (t - 1)) + b;
         t -= 1;
         return c / 2 * (-std::pow(2, -10 * t) + 2) + b; }},
    {"inSine", [](double t, double b, double c, double d) { return -c * std::cos(t / d * (kPi / 2)) + c + b; }},
    {"outSine", [](double t, double b, double c, double d) { return c * std::sin(t / d * (kPi / 2)) + b; }},
    {"inOutSine", [](double t, double b, double c, double d) { return -c / 2 * (std::cos(kPi * t / d) - 1) + b; }},
    {"inCirc", [](double t, double b, double c, double d) { t /= d; return -c * (std::sqrt(1 - t * t) - 1) + b; }},
    {"outCirc", [](double t, double b, double c, double d) { t = t / d - 1; return c * std::sqrt(1 - t * t) + b; }},
    {"inOutCirc", [](double t, double b, double c, double d) {
         t /= d / 2;
         if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
         // The shift keeps t between -1 and 0. Without it 1 - t * t would be negative past the
         // middle and the square root would give NaN.
         t -= 2;
         return c / 2 * (std::sqrt(1 - t * t) + 1) + b; }},
    // Elastic with the amplitude taken as the change itself (s = p/4): the same curve as |c|.
    {"inElastic", [](double t, double b, double c, double d) {
         // The wave has not quite died out at the start: without this return the formula would
         // give b - c/2048 instead of b.
         if (t == 0) return b;
         t /= d;
         if (t == 1) return b + c;
         double p = d * 0.3, s = p / 4;
         t -= 1;
         return -(c * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b; }},
    {"outElastic", [](double t, double b, double c, double d) {
         if (t == 0) return b;
         t /= d;
         // Here it is the end that needs its own return, since the fading wave would still stand
         // c/2048 above b + c.
         if (t == 1) return b + c;
         double p = d * 0.6, s = p / 4;
         return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) + c + b; }},
    {"inOutElastic", [](double t, double b, double c, double d) {
         if (t == 0) return b;
         t /= d / 2;
         // t was divided by half the duration, so the end of the run is 2 here, not 1.
         if (t == 2) return b + c;
         double p = d * 0.45, s = p / 4;
         if (t < 1) {
             t -= 1;
             return -0.5 * (c * std::pow(2, 10 * t) * std::sin((t * d - s) * (2 * kPi) / p)) + b;
         }
         t -= 1;
         // At the middle t is 0 and the sine is -1, so this gives -c/2 + c + b, halfway between
         // start and end.
         return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * kPi) / p) * 0.5 + c + b; }},
    {"inBack", [](double t, double b, double c, double d) {
         // s sets how far the curve swings back. The bracket stays negative until t passes s/(s +
         // 1), about 0.63, so for that long the value lies on the far side of b.
         double s = 1.70158;
         t /= d;
         return c * t * t * ((s + 1) * t - s) + b; }},
    {"outBack", [](double t, double b, double c, double d) {
         double s = 1.70158;
         t = t / d - 1;
         return c * (t * t * ((s + 1) * t + s) + 1) + b; }},
    {"inOutBack", [](double t, double b, double c, double d) {
         // The two-sided curve uses a larger s, about 2.595. Both halves still meet at c/2,
         // because at t = -1 the second bracket comes to -1 + 2 = 1.
         double s = 1.70158 * 1.525;
         t /= d / 2;
         if (t < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
         t -= 2;
         return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b; }},
    {"outBounce", [](double t, double b, double c, double d) { return c * bounceOut(t / d) + b; }},
    {"inBounce", [](double t, double b, double c, double d) { return c - c * bounceOut((d - t) / d) + b; }},
    {"inOutBounce", [](double t, double b, double c, double d) {
         // Each half plays a whole bounce at double speed and half height, first reversed and then
         // forwards. At t = 0.75d the second half asks for bounceOut(0.5) = 0.765625, which gives
         // about 0.883c above b.
         if (t < d / 2) return (c - c * bounceOut((d - 2 * t) / d)) * 0.5 + b;
         return c * bounceOut((2 * t - d) / d) * 0.5 + c * 0.5 + b; }},
};

TEST(EasingEquations, TableHoldsTheThirtyOneNames) {
    // kRefs has 31 rows as well, linear and ten families of three, so an easing added to the
    // game's table fails here until this file is brought up to date.
    EXPECT_EQ(game::comp_easingx::easings().size(), 31u);
    for (const auto& r : kRefs) EXPECT_NE(findEasing(r.name), nullptr) << r.name;
    // An unknown name gives a null pointer and not some default curve, so callers have to check
    // before calling.
    EXPECT_EQ(findEasing("outInQuad"), nullptr);
    EXPECT_EQ(findEasing("continuousLoop"), nullptr);
    EXPECT_EQ(findEasing(""), nullptr);
}

TEST(EasingEquations, EveryEasingMatchesItsFormula) {
    struct Span { double b, c, d; };
    // The spans cover a start other than zero, a falling value and a very short duration. The
    // fractions lie on both sides of the middle and reach all four arcs of the bounce, whose
    // breaks are at about 0.364, 0.727 and 0.909.
    const Span spans[] = {{10, 100, 1000}, {250, -40, 750}, {-3, 7, 1}};
    const double fractions[] = {0.1, 0.25, 0.36, 0.5, 0.63, 0.8, 0.95};
    for (const auto& r : kRefs) {
        auto f = findEasing(r.name);
        // A null function here ends the test at once, because the loops below would call it.
        ASSERT_NE(f, nullptr) << r.name;
        for (const auto& s : spans) {
            for (double x : fractions) {
                double t = x * s.d;
                EXPECT_NEAR(f(t, s.b, s.c, s.d), r.f(t, s.b, s.c, s.d), 1e-9)
                    << r.name << " t=" << t << " b=" << s.b << " c=" << s.c << " d=" << s.d;
            }
        }
    }
}

TEST(EasingEquations, StartAtBAndEndAtBPlusC) {
    // This walks the game's own table, so it also covers a name that has no reference row. In the
    // falling case the end is 250 - 40 = 210.
    for (const auto& [name, f] : game::comp_easingx::easings()) {
        EXPECT_NEAR(f(0, 10, 100, 1000), 10, 1e-9) << name;
        EXPECT_NEAR(f(1000, 10, 100, 1000), 110, 1e-9) << name;
        EXPECT_NEAR(f(0, 250, -40, 750), 250, 1e-9) << name;
        EXPECT_NEAR(f(750, 250, -40, 750), 210, 1e-9) << name;
    }
}

// These numbers do not come from kRefs, so a mistake made in both sets of formulas would still
// show. For inCirc at 0.6 the sum is 1 - sqrt(1 - 0.36) = 0.2, and the bounce is checked at the
// points where it touches 1.
TEST(EasingEquations, HandPickedValues) {
    struct Case { const char* name; double t, expect; };
    // b = 0, c = 1, d = 1: the curves themselves.
    const Case cases[] = {
        {"inQuad", 0.5, 0.25},          {"outQuad", 0.5, 0.75},       {"inOutQuad", 0.25, 0.125},
        {"inOutQuad", 0.75, 0.875},     {"inCubic", 0.5, 0.125},      {"outCubic", 0.5, 0.875},
        {"inQuart", 0.5, 0.0625},       {"outQuart", 0.5, 0.9375},    {"inQuint", 0.5, 0.03125},
        {"inOutQuint", 0.5, 0.5},       {"inExpo", 0.5, 1.0 / 32},    {"outExpo", 0.5, 1 - 1.0 / 32},
        {"inOutExpo", 0.5, 0.5},        {"inSine", 0.5, 1 - std::sqrt(0.5)},
        {"outSine", 0.5, std::sqrt(0.5)}, {"inOutSine", 0.5, 0.5},    {"inCirc", 0.6, 0.2},
        {"outCirc", 0.4, 0.8},          {"outBounce", 1 / 2.75, 1},   {"outBounce", 2 / 2.75, 1},
        {"outBounce", 2.5 / 2.75, 1},   {"inBounce", 1 - 1 / 2.75, 0}, {"inOutBounce", 0.5, 0.5},
        {"inBack", 0.5, 0.25 * (2.70158 * 0.5 - 1.70158)},
    };
    for (const auto& c : cases) {
        auto f = findEasing(c.name);
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_NEAR(f(c.t, 0, 1, 1), c.expect, 1e-9) << c.name << " at " << c.t;
    }
}

TEST(EasingEquations, ElasticWithNoChangeStaysPut) {
    // With c at 0 the amplitude is 0 as well, and a phase found by dividing one by the other would
    // be 0/0 and spread NaN through the result. The comparison with 42 is exact on purpose:
    // nothing may be added to b, however small.
    for (const char* name : {"inElastic", "outElastic", "inOutElastic"}) {
        auto f = findEasing(name);
        for (double t : {0.0, 1.0, 137.0, 500.0, 999.0, 1000.0}) {
            double v = f(t, 42, 0, 1000);
            EXPECT_FALSE(std::isnan(v)) << name << " at " << t;
            EXPECT_EQ(v, 42) << name << " at " << t;
        }
    }
}

// Times at which f - (b + c) changes sign (outElastic) or f - b does (inElastic).
std::vector<double> crossings(game::comp_easingx::Easing f, double level, double from, double to) {
    std::vector<double> out;
    double prev = f(from, 0, 1, 1000) - level;
    // Looks at the curve every 0.01 ms and notes the first sample after each change of sign. A
    // crossing is therefore recorded at most one step late, well within the 0.05 allowed on the
    // gaps.
    for (double t = from + 0.01; t < to; t += 0.01) {
        double v = f(t, 0, 1, 1000) - level;
        if ((v < 0) != (prev < 0)) out.push_back(t);
        prev = v;
    }
    return out;
}

TEST(EasingEquations, ElasticPeriods) {
    // outElastic swings about the end value with a 600 ms period: crossings 300 ms apart.
    auto out = crossings(findEasing("outElastic"), 1, 1, 999);
    // The wave crosses the end value near 150, 450 and 750 ms, so three is all this curve has.
    // Stopping on fewer keeps the loop below from passing with no gaps to measure.
    ASSERT_GE(out.size(), 3u);
    for (std::size_t i = 1; i < out.size(); ++i) EXPECT_NEAR(out[i] - out[i - 1], 300, 0.05);
    // inElastic keeps the published 0.3 d: crossings of the start value 150 ms apart.
    auto in = crossings(findEasing("inElastic"), 0, 1, 999);
    // Seven crossings are expected here, from about 25 ms to about 925 ms, as half of the 300 ms
    // period separates each pair.
    ASSERT_GE(in.size(), 3u);
    for (std::size_t i = 1; i < in.size(); ++i) EXPECT_NEAR(in[i] - in[i - 1], 150, 0.05);
}

TEST(EasingEquations, BackOvershoots) {
    auto in = findEasing("inBack");
    auto out = findEasing("outBack");
    // The limits begin at the curves' own start and end values, so they move only if a curve
    // really goes outside them. inBack is lowest at about 420 ms and outBack mirrors it with a
    // peak at about 580 ms, and steps of 10 ms are fine enough to catch both.
    double lowest = 0, highest = 1;
    for (double t = 0; t <= 1000; t += 10) {
        lowest = std::min(lowest, in(t, 0, 1, 1000));
        highest = std::max(highest, out(t, 0, 1, 1000));
    }
    EXPECT_LT(lowest, -0.09);   // about -0.1 for the 1.70158 overshoot
    EXPECT_GT(highest, 1.09);
}

} // namespace
