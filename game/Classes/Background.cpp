#include "game/Classes/Background.h"

#include "game/context.h"

namespace game::Background {

engine::GroupPtr construct(Context& ctx, engine::Display& display) {
    auto g = display.newGroup();
    auto bg = display.newImageRect(g.get(), "Assets/Images/bg.png", ctx.W, ctx.H);
    bg->setAnchor(0, 0);
    bg->setPosition(0, 0);
    return g;
}

} // namespace game::Background
