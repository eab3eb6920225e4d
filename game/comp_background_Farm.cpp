#include "game/comp_background_Farm.h"

#include "engine/core/log.h"
#include "game/common/comp_device.h"
#include "game/comp_background_Grassland.h"
#include "game/comp_background_Jungle.h"
#include "game/comp_background_Watter.h"
#include "game/comp_cloud_layer.h"
#include "game/comp_windmill.h"
#include "game/context.h"

namespace game {

void Background::clean() {
    if (clouds) clouds->clearTimers();
    for (auto& w : windmills) w->clearTimer();
}

void stretchedFit(const Context& ctx, engine::DisplayObject& pic) {
    pic.setAnchor(0, 1);
    pic.setPosition(0, ctx.H);
    pic.setHeight(ctx.H);
    pic.setWidth(ctx.W);
}

void fullWidthFit(const Context& ctx, engine::DisplayObject& pic) {
    pic.setWidth(ctx.W);
    pic.setYScale(pic.yScale() * ctx.W / 1024);
}

std::shared_ptr<Background> constructThemeBackground(Context& ctx, engine::Display& display, const std::string& theme,
                                                     const std::string& bg) {
    if (theme == "Farm") return comp_background_Farm::construct(ctx, display, bg);
    if (theme == "Grassland") return comp_background_Grassland::construct(ctx, display, bg);
    if (theme == "Jungle") return comp_background_Jungle::construct(ctx, display, bg);
    if (theme == "Watter") return comp_background_Watter::construct(ctx, display, bg);
    if (ctx.console) ctx.console->print("No background for the theme \"" + theme + "\"");
    return nullptr;
}

namespace comp_background_Farm {

std::shared_ptr<Background> construct(Context& ctx, engine::Display& display, const std::string& bg) {
    const std::string dir = "Assets/Images/Farm/backgrounds/big/";
    if (ctx.console) ctx.console->print("mode: " + bg);
    const bool small = bg == "small";
    const bool shortIPhone = ctx.device && ctx.device->isApple && ctx.device->is_iPhone && !ctx.device->isTall;
    auto b = std::make_shared<Background>();
    b->group = display.newGroup();
    b->group->setName("background Farm");

    auto dummy = display.newRect(b->group.get(), 0, 0, ctx.W, ctx.H);
    dummy->setAnchor(0, 0);
    dummy->setAlpha(0);
    b->dummy = dummy;

    b->sun = display.newImageRect(b->group.get(), dir + "sun.png", 1024, 479);
    b->sun->setAnchor(0, 0);
    b->sun->setPosition(0, small ? -50 : 0);
    if (!small && shortIPhone) b->sun->setSize(1024 + 60, 479 + 40);

    auto mills = display.newGroup(b->group.get());
    mills->setY(30);
    struct Mill { double period, dx, y, scale; };
    static constexpr Mill kSmall[] = {{3, -25, 280, 0.75}, {4, 80, 340, 0.85}, {4, -125, 260, 0.65}};
    static constexpr Mill kMain[] = {{3, -25, 250, 0.75}, {4, 80, 250, 0.85}, {4, -125, 270, 0.65}};
    for (const Mill& m : small ? kSmall : kMain) {
        auto w = comp_windmill::Windmill::generate(ctx, display, m.period);
        w->group()->setPosition(ctx.W / 2 + m.dx, m.y + (shortIPhone ? 60 : 0));
        w->group()->setScale(m.scale, m.scale);
        mills->insert(w->group());
        b->windmills.push_back(w);
    }

    b->clouds = comp_cloud_layer::CloudLayer::construct(ctx, display, 4, ctx.W, small ? 454 : 654);
    b->group->insert(b->clouds->group());

    auto image = small ? display.newImageRect(b->group.get(), dir + "main-small.png", 1024, 474)
                       : display.newImageRect(b->group.get(), dir + "main.png", 1024, 492);
    image->setAnchor(0.5, ctx.aspect == "wi" ? 0.77 : 1);
    image->setPosition(ctx.W / 2, ctx.H);
    fullWidthFit(ctx, *image);
    b->image = image;
    return b;
}

} // namespace comp_background_Farm
} // namespace game
