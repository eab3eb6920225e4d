/*
 * Builds the farm scenery as one group, adding in turn an invisible full-screen rectangle, the
 * sun, the windmills, the clouds and the landscape. The variant name only separates "small" from
 * everything else, and a short iPhone gets its own sun size and mill heights. Mills and clouds are
 * also kept in the result, so that its clean can stop them.
 */
#include "game/comp_background_Farm.h"

#include "engine/core/log.h"
#include "game/common/comp_device.h"
#include "game/comp_cloud_layer.h"
#include "game/comp_windmill.h"
#include "game/context.h"

namespace game::comp_background_Farm {

std::shared_ptr<ThemeBackground> construct(Context& ctx, const std::string& bg) {
    engine::Display& display = ctx.display;
    const Screen& screen = ctx.screen;
    const std::string dir = "Assets/Images/Farm/backgrounds/big/";
    ctx.console.print("mode: " + bg);
    const bool small = bg == "small";
    const bool shortIPhone = ctx.device.isApple && ctx.device.is_iPhone && !ctx.device.isTall;
    auto b = std::make_shared<ThemeBackground>();
    b->group = display.newGroup();
    b->group->setName("background Farm");

    auto dummy = display.newRect(b->group.get(), 0, 0, screen.W, screen.H);
    dummy->setAnchor(0, 0);
    dummy->setAlpha(0);
    b->dummy = dummy;

    b->sun = display.newImageRect(b->group.get(), dir + "sun.png", 1024, 479);
    b->sun->setAnchor(0, 0);
    b->sun->setPosition(0, small ? -50 : 0);
    // The top-left anchor stays put, so the larger 1084 x 519 sun grows to the right and
    // downwards.
    if (!small && shortIPhone) b->sun->setSize(1024 + 60, 479 + 40);

    auto mills = display.newGroup(b->group.get());
    mills->setY(30);
    struct Mill { double period, dx, y, scale; };
    static constexpr Mill kSmall[] = {{3, -25, 280, 0.75}, {4, 80, 340, 0.85}, {4, -125, 260, 0.65}};
    static constexpr Mill kMain[] = {{3, -25, 250, 0.75}, {4, 80, 250, 0.85}, {4, -125, 270, 0.65}};
    for (const Mill& m : small ? kSmall : kMain) {
        auto w = comp_windmill::Windmill::generate(display, ctx.tweens, m.period);
        // Offsets count from the screen's centre: at W = 1024 the mills stand at x 487, 592 and
        // 387. The group adds 30 to y, so the first main mill ends at 280, or 340 on a short
        // iPhone.
        w->group()->setPosition(screen.W / 2 + m.dx, m.y + (shortIPhone ? 60 : 0));
        w->group()->setScale(m.scale, m.scale);
        mills->insert(w->group());
        b->windmills.push_back(w);
    }

    b->clouds = comp_cloud_layer::CloudLayer::construct(display, ctx.tweens, ctx.random, 4, screen.W, small ? 454 : 654);
    b->group->insert(b->clouds->group());

    auto image = small ? display.newImageRect(b->group.get(), dir + "main-small.png", 1024, 474)
                       : display.newImageRect(b->group.get(), dir + "main.png", 1024, 492);
    // On "wi" screens the point 77% down the picture sits on the bottom edge, leaving the lowest
    // 23% below the screen; otherwise the picture stands on that edge.
    image->setAnchor(0.5, screen.aspect == "wi" ? 0.77 : 1);
    image->setPosition(screen.W / 2, screen.H);
    fullWidthFit(screen, *image);
    b->image = image;
    return b;
}

} // namespace game::comp_background_Farm
