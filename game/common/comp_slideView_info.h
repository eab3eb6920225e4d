#pragma once
// A horizontal pager of equal-width slides: the current one centred, its neighbours parked one
// screen plus 20 away; moved by drag, swipe and two arrows, with a row of page dots.
// Reports "onSlide" {index} after every change of slide.

namespace game::comp_slideView_info {

// Left-edge x of a slide w wide on a screen W wide.
struct Places {
    double centred = 0, parkedLeft = 0, parkedRight = 0;
};
Places placesFor(double W, double w);

// What a release does on slide `index` of `count`, from its travel d = x - start x: past 40
// units it turns the page, unless there is no page that way.
enum class Release { Next, Prev, Settle };
Release releaseOf(double d, int index, int count);

// The bar's layout: dot i (from 1) and the next arrow, in bar coordinates.
inline double dotX(int i) { return 40 + 24.0 * i; }
inline double nextArrowX(int count) { return dotX(count) + 20 + 40; }

} // namespace game::comp_slideView_info
