#pragma once
// The easing equations of the game's own tween engine: f(t, b, c, d) gives the value at time t of
// a change from b by c over d (t and d in one unit). f(0) is b and f(d) is b + c.
#include <string>
#include <utility>
#include <vector>

namespace game::comp_easingx {

using Easing = double (*)(double t, double b, double c, double d);

namespace eq {
double linear(double t, double b, double c, double d);
double inQuad(double t, double b, double c, double d);
double outQuad(double t, double b, double c, double d);
double inOutQuad(double t, double b, double c, double d);
double inCubic(double t, double b, double c, double d);
double outCubic(double t, double b, double c, double d);
double inOutCubic(double t, double b, double c, double d);
double inQuart(double t, double b, double c, double d);
double outQuart(double t, double b, double c, double d);
double inOutQuart(double t, double b, double c, double d);
double inQuint(double t, double b, double c, double d);
double outQuint(double t, double b, double c, double d);
double inOutQuint(double t, double b, double c, double d);
double inExpo(double t, double b, double c, double d);
double outExpo(double t, double b, double c, double d);
double inOutExpo(double t, double b, double c, double d);
double inSine(double t, double b, double c, double d);
double outSine(double t, double b, double c, double d);
double inOutSine(double t, double b, double c, double d);
double inCirc(double t, double b, double c, double d);
double outCirc(double t, double b, double c, double d);
double inOutCirc(double t, double b, double c, double d);
double inElastic(double t, double b, double c, double d);
double outElastic(double t, double b, double c, double d);
double inOutElastic(double t, double b, double c, double d);
double inBack(double t, double b, double c, double d);
double outBack(double t, double b, double c, double d);
double inOutBack(double t, double b, double c, double d);
double outBounce(double t, double b, double c, double d);
double inBounce(double t, double b, double c, double d);
double inOutBounce(double t, double b, double c, double d);
} // namespace eq

// `easings`: the 31 names ("linear", "inQuad", ..., "inOutBounce") with their equations.
const std::vector<std::pair<std::string, Easing>>& easings();
// The equation of that name, or nullptr.
Easing findEasing(const std::string& name);

} // namespace game::comp_easingx
