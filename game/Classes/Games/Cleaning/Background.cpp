#include "game/Classes/Games/Cleaning/Background.h"

#include "game/screen.h"

namespace game::Games::Cleaning::Background {

namespace {
constexpr double kWidth = 1324, kHeight = 768;
}

engine::GroupPtr construct(engine::Display& display, const Screen& screen) {
    auto g = display.newGroup();
    auto picture = display.newImageRect(g.get(), "Assets/Images/Farm/backgrounds/big/main.png", kWidth, kHeight);
    picture->setAnchor(0.5, 1);
    picture->setPosition(0, 0);
    // A group's size is its scale: the picture fills the height, or on long screens the width.
    const double scale = screen.aspectRatio < 1.7 ? screen.H / kHeight : screen.W / kWidth;
    g->setScale(scale, scale);
    g->setPosition(screen.W / 2, screen.H);
    return g;
}

} // namespace game::Games::Cleaning::Background
