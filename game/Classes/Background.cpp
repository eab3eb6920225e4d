/*
 * Builds a group with one screen-sized picture, anchored top-left so that (0, 0) places its
 * corner, not its centre.
 */
#include "game/Classes/Background.h"

#include "game/screen.h"

namespace game::Background {

engine::GroupPtr construct(engine::Display& display, const Screen& screen) {
    auto g = display.newGroup();
    auto bg = display.newImageRect(g.get(), "Assets/Images/bg.png", screen.W, screen.H);
    bg->setAnchor(0, 0);
    bg->setPosition(0, 0);
    return g;
}

} // namespace game::Background
