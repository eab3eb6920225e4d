#include "game/common/Classes/MoreAppsSlider.h"

#include <algorithm>
#include <cstdlib>

namespace game::MoreAppsSlider {

Release releaseOf(double d, double sensitivity) {
    if (d < -sensitivity) return Release::Next;
    if (d > sensitivity) return Release::Prev;
    return Release::Settle;
}

int stepped(int current, int count, int delta) {
    if (count < 1) return 1;
    return std::clamp(current + delta, 1, count);
}

double dotJumpTime(int current, int dot, double slideTime) {
    return std::min(std::abs(current - dot) * slideTime * 0.5, slideTime);
}

Arrows arrowsFor(int index, int count) {
    Arrows a;
    if (index == 1)
        a.prev = false;
    else if (index == count)
        a.next = false;
    return a;
}

} // namespace game::MoreAppsSlider
