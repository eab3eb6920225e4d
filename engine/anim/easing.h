#pragma once
#include <string>

namespace engine {

class Console;

// An easing maps progress 0..1 to the share of the change applied (it may leave 0..1: back,
// elastic; continuousLoop goes there and back).
using EaseFn = double (*)(double);

namespace easing {
double linear(double p);
double inQuad(double p);
double outQuad(double p);
double inOutQuad(double p);
double outInQuad(double p);
double inCubic(double p);
double outCubic(double p);
double inOutCubic(double p);
double outInCubic(double p);
double inQuart(double p);
double outQuart(double p);
double inOutQuart(double p);
double outInQuart(double p);
double inQuint(double p);
double outQuint(double p);
double inOutQuint(double p);
double outInQuint(double p);
double inSine(double p);
double outSine(double p);
double inOutSine(double p);
double outInSine(double p);
double inExpo(double p);
double outExpo(double p);
double inOutExpo(double p);
double outInExpo(double p);
double inCirc(double p);
double outCirc(double p);
double inOutCirc(double p);
double outInCirc(double p);
double inBack(double p);
double outBack(double p);
double inOutBack(double p);
double outInBack(double p);
double inElastic(double p);
double outElastic(double p);
double inOutElastic(double p);
double outInElastic(double p);
double inBounce(double p);
double outBounce(double p);
double inOutBounce(double p);
double outInBounce(double p);
double continuousLoop(double p);

// The easing of that name ("linear", "inQuad", ..., "continuousLoop"), or nullptr.
EaseFn byName(const std::string& name);
// As byName, but an unknown name prints a clear console message and gives linear.
EaseFn resolve(const std::string& name, Console* console);
} // namespace easing

} // namespace engine
