/*
 * Layers a sky gradient, clouds and a meadow picture into one group. The sky spans the screen's
 * width and doubles as the result's first layer, while the variant name affects nothing but the
 * meadow picture.
 */
#include "game/comp_background_Grassland.h"

#include "game/comp_cloud_layer.h"
#include "game/context.h"

namespace game::comp_background_Grassland {

std::shared_ptr<ThemeBackground> construct(Context& ctx, const std::string& bg) {
    engine::Display& display = ctx.display;
    const Screen& screen = ctx.screen;
    const std::string dir = "Assets/Images/Grassland/backgrounds/";
    auto b = std::make_shared<ThemeBackground>();
    b->group = display.newGroup();
    b->group->setName("background Grassland");
    auto sky = display.newImageRect(b->group.get(), dir + "sky-gradient.png", screen.W, 350);
    sky->setAnchor(0, 0);
    sky->setPosition(0, 0);
    b->dummy = sky;
    b->clouds = comp_cloud_layer::CloudLayer::construct(display, ctx.tweens, ctx.random, 4, screen.W, 200);
    b->group->insert(b->clouds->group());
    // Any name except "yellow", an empty one included, gives the green meadow.
    auto image = bg == "yellow" ? display.newImageRect(b->group.get(), dir + "yellow.png", 1024, 717)
                                : display.newImageRect(b->group.get(), dir + "green.png", 1024, 635);
    // Replaces the 717 or 635 height given above, so either picture covers the whole screen.
    stretchedFit(screen, *image);
    b->image = image;
    return b;
}

} // namespace game::comp_background_Grassland
