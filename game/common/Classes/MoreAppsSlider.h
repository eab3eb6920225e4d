#pragma once
// A horizontal pager of slides moved by drag, by prev and next arrows, by a row of dots and by
// jumpToSlide; every jump reports "onSlideJump" with the slide's index (from 1).
#include <string>

namespace game::MoreAppsSlider {

// What a drag's release does, from its sideways travel d = x - start x.
enum class Release { Next, Prev, Settle };
Release releaseOf(double d, double sensitivity);

// current + delta kept within 1..count.
int stepped(int current, int count, int delta);

// A dot tap's jump time: half a slide time per slide away, at most one slide time.
double dotJumpTime(int current, int dot, double slideTime);

// Which arrows show on slide `index` of `count`: prev hides on the first slide, else next on the
// last, so a single slide keeps its next arrow.
struct Arrows {
    bool prev = true, next = true;
};
Arrows arrowsFor(int index, int count);

// The strip's x that shows slide `index`.
inline double stripX(int index, double slideWidth) { return -slideWidth * (index - 1); }

} // namespace game::MoreAppsSlider
