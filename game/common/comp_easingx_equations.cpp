/*
 * Computes where a change stands at a given moment for each named easing, and finds an equation by
 * its name. The equations keep no state: each works out its value from t, b, c and d alone. The
 * power family goes through three shared helpers, and the in and in-out bounces are folded out of
 * outBounce. Nothing here clamps t or checks d, so the caller has to keep d above 0 and t within
 * 0..d. The name table hands out plain function pointers.
 */
#include "game/common/comp_easingx_equations.h"

#include <cmath>
#include <numbers>

namespace game::comp_easingx {
namespace eq {
namespace {
constexpr double kPi = std::numbers::pi;

double inPow(double t, double b, double c, double d, int k) { return c * std::pow(t / d, k) + b; }
// The in form turned round: the remaining share is raised and taken from 1, so the same input at t
// 250 gives 75.
double outPow(double t, double b, double c, double d, int k) { return c * (1 - std::pow(1 - t / d, k)) + b; }
// The in form on the first half, the out form on the second, each over half the change.
double inOutPow(double t, double b, double c, double d, int k) {
    // The exact midpoint falls to the out half, which starts at b + c/2, just where the in half
    // would end, so the curve has no jump. With b 0, c 100, d 500 and k 2, t 125 gives 50 * 0.25 =
    // 12.5.
    if (t < d / 2) return inPow(t, b, c / 2, d / 2, k);
    return outPow(t - d / 2, b + c / 2, c / 2, d / 2, k);
}

// Shift of the elastic wave so that it starts at its crest; the amplitude is |c|.
double elasticShift(double c, double p) { return p / (2 * kPi) * std::asin(c / std::abs(c)); }

constexpr double kBack = 1.70158;
} // namespace

double linear(double t, double b, double c, double d) { return c * t / d + b; }

double inQuad(double t, double b, double c, double d) { return inPow(t, b, c, d, 2); }
double outQuad(double t, double b, double c, double d) { return outPow(t, b, c, d, 2); }
double inOutQuad(double t, double b, double c, double d) { return inOutPow(t, b, c, d, 2); }
double inCubic(double t, double b, double c, double d) { return inPow(t, b, c, d, 3); }
double outCubic(double t, double b, double c, double d) { return outPow(t, b, c, d, 3); }
double inOutCubic(double t, double b, double c, double d) { return inOutPow(t, b, c, d, 3); }
double inQuart(double t, double b, double c, double d) { return inPow(t, b, c, d, 4); }
double outQuart(double t, double b, double c, double d) { return outPow(t, b, c, d, 4); }
double inOutQuart(double t, double b, double c, double d) { return inOutPow(t, b, c, d, 4); }
double inQuint(double t, double b, double c, double d) { return inPow(t, b, c, d, 5); }
double outQuint(double t, double b, double c, double d) { return outPow(t, b, c, d, 5); }
double inOutQuint(double t, double b, double c, double d) { return inOutPow(t, b, c, d, 5); }

double inExpo(double t, double b, double c, double d) {
    // The power alone would give c/1024 here, not 0, so the start needs its own case to be exactly
    // b.
    if (t == 0) return b;
    return c * std::pow(2, 10 * (t / d - 1)) + b;
}
double outExpo(double t, double b, double c, double d) {
    // For the same reason the end is a case of its own: the formula would stop c/1024 short of b +
    // c.
    if (t == d) return b + c;
    return c * (1 - std::pow(2, -10 * t / d)) + b;
}
double inOutExpo(double t, double b, double c, double d) {
    if (t == 0) return b;
    if (t == d) return b + c;
    // x counts half durations and runs from 0 to 2; at x = 1 both branches give b + c/2.
    double x = t / (d / 2);
    if (x < 1) return c / 2 * std::pow(2, 10 * (x - 1)) + b;
    return c / 2 * (2 - std::pow(2, -10 * (x - 1))) + b;
}

double inSine(double t, double b, double c, double d) { return -c * std::cos(t / d * (kPi / 2)) + c + b; }
double outSine(double t, double b, double c, double d) { return c * std::sin(t / d * (kPi / 2)) + b; }
double inOutSine(double t, double b, double c, double d) { return -c / 2 * (std::cos(kPi * t / d) - 1) + b; }

double inCirc(double t, double b, double c, double d) {
    double x = t / d;
    // Past the end, x is above 1 and the root of a negative number makes the result NaN, so an
    // overshooting t must be cut to d before the call.
    return -c * (std::sqrt(1 - x * x) - 1) + b;
}
double outCirc(double t, double b, double c, double d) {
    double x = t / d - 1;
    return c * std::sqrt(1 - x * x) + b;
}
double inOutCirc(double t, double b, double c, double d) {
    double x = t / (d / 2);
    if (x < 1) return -c / 2 * (std::sqrt(1 - x * x) - 1) + b;
    // Moves the second half from 1..2 to -1..0, which keeps 1 - x * x within 0..1 and ends the
    // curve at b + c.
    x -= 2;
    return c / 2 * (std::sqrt(1 - x * x) + 1) + b;
}

// With no change the wave's shift would be asin(0/0): the value simply stays at b.
double inElastic(double t, double b, double c, double d) {
    if (t == 0 || c == 0) return b;
    double x = t / d;
    if (x == 1) return b + c;
    // c / |c| is 1 or -1, so the shift is a quarter period with the sign of c: for d 1000 and c
    // above 0, p is 300 and s is 75.
    double p = d * 0.3, a = std::abs(c), s = elasticShift(c, p);
    x -= 1;
    // The amplitude a has no sign; the direction of the change comes in through s alone. As x
    // nears 0 the sine nears -1 for a rising change and 1 for a falling one, so the wave runs into
    // b + c either way.
    return -(a * std::pow(2, 10 * x) * std::sin((x * d - s) * (2 * kPi) / p)) + b;
}
// A period of 0.6 d, twice the usual: a slower, softer wobble.
double outElastic(double t, double b, double c, double d) {
    if (t == 0 || c == 0) return b;
    double x = t / d;
    if (x == 1) return b + c;
    double p = d * 0.6, a = std::abs(c), s = elasticShift(c, p);
    return a * std::pow(2, -10 * x) * std::sin((x * d - s) * (2 * kPi) / p) + c + b;
}
double inOutElastic(double t, double b, double c, double d) {
    if (t == 0 || c == 0) return b;
    double x = t / (d / 2);
    if (x == 2) return b + c;
    // x counts half durations but is multiplied by the whole d below, so one wave lasts 0.225 d of
    // real time.
    double p = d * 0.45, a = std::abs(c), s = elasticShift(c, p);
    x -= 1;
    if (x < 0) return -0.5 * (a * std::pow(2, 10 * x) * std::sin((x * d - s) * (2 * kPi) / p)) + b;
    return a * std::pow(2, -10 * x) * std::sin((x * d - s) * (2 * kPi) / p) * 0.5 + c + b;
}

double inBack(double t, double b, double c, double d) {
    double x = t / d;
    // The bracket is negative while x is below 1.70158 / 2.70158, about 0.63, so the value first
    // moves away from the target: with b 0 and c 100 it is about -8.8 at half time.
    return c * x * x * ((kBack + 1) * x - kBack) + b;
}
double outBack(double t, double b, double c, double d) {
    double x = t / d - 1;
    return c * (x * x * ((kBack + 1) * x + kBack) + 1) + b;
}
double inOutBack(double t, double b, double c, double d) {
    // Each half covers only c/2, and the in-out form uses a larger factor, about 2.59, for its
    // overshoot.
    double s = kBack * 1.525;
    double x = t / (d / 2);
    if (x < 1) return c / 2 * (x * x * ((s + 1) * x - s)) + b;
    x -= 2;
    return c / 2 * (x * x * ((s + 1) * x + s) + 2) + b;
}

double outBounce(double t, double b, double c, double d) {
    double x = t / d;
    // Four parabolas joined at the value b + c. 7.5625 is 2.75 squared, so the first reaches 1 at
    // x = 1/2.75; the second starts there with 0.25 + 0.75 = 1. Widths, offsets and added
    // constants depend on one another, so changing one alone makes the curve jump.
    if (x < 1 / 2.75) return c * (7.5625 * x * x) + b;
    if (x < 2 / 2.75) {
        x -= 1.5 / 2.75;
        return c * (7.5625 * x * x + 0.75) + b;
    }
    if (x < 2.5 / 2.75) {
        x -= 2.25 / 2.75;
        return c * (7.5625 * x * x + 0.9375) + b;
    }
    x -= 2.625 / 2.75;
    return c * (7.5625 * x * x + 0.984375) + b;
}
// Plays outBounce backwards from base 0 and takes it from c: t = 0 gives c - c + b = b, and t = d
// gives c - 0 + b.
double inBounce(double t, double b, double c, double d) { return c - outBounce(d - t, 0, c, d) + b; }
double inOutBounce(double t, double b, double c, double d) {
    // Both halves run at double speed with base 0 and are then halved; b is added last so that it
    // is not halved too.
    if (t < d / 2) return inBounce(t * 2, 0, c, d) * 0.5 + b;
    return outBounce(t * 2 - d, 0, c, d) * 0.5 + c * 0.5 + b;
}

} // namespace eq

const std::vector<std::pair<std::string, Easing>>& easings() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::pair<std::string, Easing>> table = {
        {"linear", eq::linear},
        {"inQuad", eq::inQuad},         {"outQuad", eq::outQuad},         {"inOutQuad", eq::inOutQuad},
        {"inCubic", eq::inCubic},       {"outCubic", eq::outCubic},       {"inOutCubic", eq::inOutCubic},
        {"inQuart", eq::inQuart},       {"outQuart", eq::outQuart},       {"inOutQuart", eq::inOutQuart},
        {"inQuint", eq::inQuint},       {"outQuint", eq::outQuint},       {"inOutQuint", eq::inOutQuint},
        {"inExpo", eq::inExpo},         {"outExpo", eq::outExpo},         {"inOutExpo", eq::inOutExpo},
        {"inSine", eq::inSine},         {"outSine", eq::outSine},         {"inOutSine", eq::inOutSine},
        {"inCirc", eq::inCirc},         {"outCirc", eq::outCirc},         {"inOutCirc", eq::inOutCirc},
        {"inElastic", eq::inElastic},   {"outElastic", eq::outElastic},   {"inOutElastic", eq::inOutElastic},
        {"inBack", eq::inBack},         {"outBack", eq::outBack},         {"inOutBack", eq::inOutBack},
        {"outBounce", eq::outBounce},   {"inBounce", eq::inBounce},       {"inOutBounce", eq::inOutBounce},
    };
    return table;
}

Easing findEasing(const std::string& name) {
    // Compares whole names, case included, so "inquad" finds nothing.
    for (const auto& [n, f] : easings())
        if (n == name) return f;
    // The caller has to test for this before calling through the pointer.
    return nullptr;
}

} // namespace game::comp_easingx
