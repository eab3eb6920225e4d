/*
 * Stops a background's moving parts and fits its landscape picture to the screen.
 */
#include "game/comp_background_base.h"

#include "game/comp_cloud_layer.h"
#include "game/comp_windmill.h"
#include "game/screen.h"

namespace game {

void ThemeBackground::clean() {
    // Some variants have no cloud layer, hence the test; an empty windmill list needs none.
    if (clouds) clouds->clearTimers();
    for (auto& w : windmills) w->clearTimer();
}

void stretchedFit(const Screen& screen, engine::DisplayObject& pic) {
    pic.setAnchor(0, 1);
    pic.setPosition(0, screen.H);
    pic.setHeight(screen.H);
    pic.setWidth(screen.W);
}

void fullWidthFit(const Screen& screen, engine::DisplayObject& pic) {
    pic.setWidth(screen.W);
    // Multiplies the present scale, so calls add up: at W = 1280 one call gives 1.25 times, two
    // give 1.5625.
    pic.setYScale(pic.yScale() * screen.W / 1024);
}

} // namespace game
