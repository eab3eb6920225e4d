/*
 * Computes easing curves as stateless functions and finds them by name. The in and out forms are
 * written as formulas, while most in-out and out-in forms are built from them by two templates
 * that squeeze each curve into half of the range. A table pairs names with functions; byName
 * searches it, and resolve adds a fallback so that its caller gets a callable function whatever
 * the text. Transitions resolves a name once, when a tween is made, and then calls the pointer on
 * its steps.
 */
#include "engine/anim/easing.h"

#include <cmath>
#include <cstring>

#include "engine/core/log.h"

namespace engine::easing {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;
// The out-in form of an easing: out over the first half, in over the second.
template <double (*In)(double), double (*Out)(double)>
double outIn(double p) {
    // With the quad pair, p = 0.25 gives Out(0.5) / 2 = 0.375 and p = 0.75 gives In(0.5) / 2 + 0.5
    // = 0.625. The halves meet at 0.5 as long as Out(1) is 1 and In(0) is 0.
    return p < 0.5 ? Out(2 * p) / 2 : In(2 * p - 1) / 2 + 0.5;
}
// The opposite order, slow at both ends: with the quad pair, 0.25 gives 0.125 and 0.75 gives
// 0.875.
template <double (*In)(double), double (*Out)(double)>
double inOut(double p) {
    return p < 0.5 ? In(2 * p) / 2 : Out(2 * p - 1) / 2 + 0.5;
}
} // namespace

double linear(double p) { return p; }
double inQuad(double p) { return p * p; }
double outQuad(double p) { return p * (2 - p); }
double inOutQuad(double p) { return inOut<inQuad, outQuad>(p); }
double outInQuad(double p) { return outIn<inQuad, outQuad>(p); }
double inCubic(double p) { return p * p * p; }
double outCubic(double p) { double q = p - 1; return q * q * q + 1; }
double inOutCubic(double p) { return inOut<inCubic, outCubic>(p); }
double outInCubic(double p) { return outIn<inCubic, outCubic>(p); }
double inQuart(double p) { return p * p * p * p; }
double outQuart(double p) { double q = p - 1; return 1 - q * q * q * q; }
double inOutQuart(double p) { return inOut<inQuart, outQuart>(p); }
double outInQuart(double p) { return outIn<inQuart, outQuart>(p); }
double inQuint(double p) { return p * p * p * p * p; }
double outQuint(double p) { double q = p - 1; return q * q * q * q * q + 1; }
double inOutQuint(double p) { return inOut<inQuint, outQuint>(p); }
double outInQuint(double p) { return outIn<inQuint, outQuint>(p); }
double inSine(double p) { return 1 - std::cos(p * kPi / 2); }
double outSine(double p) { return std::sin(p * kPi / 2); }
double inOutSine(double p) { return -(std::cos(kPi * p) - 1) / 2; }
double outInSine(double p) { return outIn<inSine, outSine>(p); }
// The power alone would give 2^-10, about 0.001, at p = 0, so the start is pinned to exactly 0.
// outExpo pins its end for the same reason.
double inExpo(double p) { return p <= 0 ? 0 : std::pow(2, 10 * (p - 1)); }
double outExpo(double p) { return p >= 1 ? 1 : 1 - std::pow(2, -10 * p); }
double inOutExpo(double p) {
    if (p <= 0) return 0;
    if (p >= 1) return 1;
    return inOut<inExpo, outExpo>(p);
}
double outInExpo(double p) { return outIn<inExpo, outExpo>(p); }
// The max keeps sqrt from a negative argument, and so from NaN, if p goes past 1.
double inCirc(double p) { return 1 - std::sqrt(std::max(0.0, 1 - p * p)); }
double outCirc(double p) { double q = p - 1; return std::sqrt(std::max(0.0, 1 - q * q)); }
double inOutCirc(double p) { return inOut<inCirc, outCirc>(p); }
double outInCirc(double p) { return outIn<inCirc, outCirc>(p); }
double inBack(double p) { return p * p * ((kBack + 1) * p - kBack); }
// Passes the target and comes back: p = 0.5 already gives about 1.088.
double outBack(double p) { double q = p - 1; return q * q * ((kBack + 1) * q + kBack) + 1; }
double inOutBack(double p) {
    // Each half is scaled down by 2, so the constant is larger to keep the dip: the lowest point
    // stays near -0.1, as in inBack.
    constexpr double s = kBack * 1.525;
    if (p < 0.5) { double q = 2 * p; return q * q * ((s + 1) * q - s) / 2; }
    double q = 2 * p - 2;
    return (q * q * ((s + 1) * q + s) + 2) / 2;
}
double outInBack(double p) { return outIn<inBack, outBack>(p); }
double inElastic(double p) {
    if (p <= 0) return 0;
    if (p >= 1) return 1;
    double q = p - 1;
    // The shift of 0.075 is a quarter of the 0.3 period, so the sine is -1 at q = 0 and the curve
    // arrives at 1.
    return -std::pow(2, 10 * q) * std::sin((q - 0.075) * 2 * kPi / 0.3);
}
double outElastic(double p) {
    if (p <= 0) return 0;
    if (p >= 1) return 1;
    return std::pow(2, -10 * p) * std::sin((p - 0.075) * 2 * kPi / 0.3) + 1;
}
double inOutElastic(double p) {
    if (p <= 0) return 0;
    if (p >= 1) return 1;
    constexpr double period = 0.45, s = period / 4;
    double q = 2 * p - 1;
    // At q = 0 the sine is -1 in both formulas, so this half rises to 0.5 and the next one starts
    // from -0.5 + 1 = 0.5.
    if (q < 0) return -0.5 * std::pow(2, 10 * q) * std::sin((q - s) * 2 * kPi / period);
    return 0.5 * std::pow(2, -10 * q) * std::sin((q - s) * 2 * kPi / period) + 1;
}
double outInElastic(double p) { return outIn<inElastic, outElastic>(p); }
double outBounce(double p) {
    // Four parabolas that touch 1 where they join: 7.5625 is 2.75 squared, so p = 1 / 2.75 gives
    // 1. Each later piece is centred on its own low point, 0.75, 0.9375 and then 0.984375.
    if (p < 1 / 2.75) return 7.5625 * p * p;
    if (p < 2 / 2.75) { p -= 1.5 / 2.75; return 7.5625 * p * p + 0.75; }
    if (p < 2.5 / 2.75) { p -= 2.25 / 2.75; return 7.5625 * p * p + 0.9375; }
    p -= 2.625 / 2.75;
    return 7.5625 * p * p + 0.984375;
}
double inBounce(double p) { return 1 - outBounce(1 - p); }
double inOutBounce(double p) { return inOut<inBounce, outBounce>(p); }
double outInBounce(double p) { return outIn<inBounce, outBounce>(p); }
// Ends at 0, so a tween using it finishes on the value it started from.
double continuousLoop(double p) { return p < 0.5 ? 2 * p : 2 - 2 * p; }

namespace {
struct Named {
    const char* name;
    EaseFn fn;
};
// Names are matched exactly, case included; a new easing needs an entry here before byName can
// find it.
constexpr Named kNamed[] = {
    {"linear", linear},           {"inQuad", inQuad},           {"outQuad", outQuad},
    {"inOutQuad", inOutQuad},     {"outInQuad", outInQuad},     {"inCubic", inCubic},
    {"outCubic", outCubic},       {"inOutCubic", inOutCubic},   {"outInCubic", outInCubic},
    {"inQuart", inQuart},         {"outQuart", outQuart},       {"inOutQuart", inOutQuart},
    {"outInQuart", outInQuart},   {"inQuint", inQuint},         {"outQuint", outQuint},
    {"inOutQuint", inOutQuint},   {"outInQuint", outInQuint},   {"inSine", inSine},
    {"outSine", outSine},         {"inOutSine", inOutSine},     {"outInSine", outInSine},
    {"inExpo", inExpo},           {"outExpo", outExpo},         {"inOutExpo", inOutExpo},
    {"outInExpo", outInExpo},     {"inCirc", inCirc},           {"outCirc", outCirc},
    {"inOutCirc", inOutCirc},     {"outInCirc", outInCirc},     {"inBack", inBack},
    {"outBack", outBack},         {"inOutBack", inOutBack},     {"outInBack", outInBack},
    {"inElastic", inElastic},     {"outElastic", outElastic},   {"inOutElastic", inOutElastic},
    {"outInElastic", outInElastic}, {"inBounce", inBounce},     {"outBounce", outBounce},
    {"inOutBounce", inOutBounce}, {"outInBounce", outInBounce}, {"continuousLoop", continuousLoop},
};
} // namespace

EaseFn byName(const std::string& name) {
    for (const auto& n : kNamed)
        if (name == n.name) return n.fn;
    return nullptr;
}

EaseFn resolve(const std::string& name, Console* console) {
    // No name is a normal choice and prints nothing; only an unknown one is reported, and only
    // when there is a console.
    if (name.empty()) return linear;
    if (EaseFn f = byName(name)) return f;
    if (console) console->print("Unknown easing \"" + name + "\", using linear");
    return linear;
}

} // namespace engine::easing
