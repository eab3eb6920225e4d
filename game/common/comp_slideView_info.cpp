#include "game/common/comp_slideView_info.h"

namespace game::comp_slideView_info {

namespace {
constexpr double kPad = 20;
constexpr double kSwipe = 40;
} // namespace

Places placesFor(double W, double w) {
    return {W / 2 - w / 2, -(W / 2 + kPad + w / 2), 1.5 * W + kPad - w / 2};
}

Release releaseOf(double d, int index, int count) {
    if (d < -kSwipe && index < count) return Release::Next;
    if (d > kSwipe && index > 1) return Release::Prev;
    return Release::Settle;
}

} // namespace game::comp_slideView_info
