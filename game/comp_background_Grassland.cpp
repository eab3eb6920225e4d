#include "game/comp_background_Grassland.h"

#include "game/comp_cloud_layer.h"
#include "game/context.h"

namespace game::comp_background_Grassland {

std::shared_ptr<Background> construct(Context& ctx, engine::Display& display, const std::string& bg) {
    const std::string dir = "Assets/Images/Grassland/backgrounds/";
    auto b = std::make_shared<Background>();
    b->group = display.newGroup();
    b->group->setName("background Grassland");
    auto sky = display.newImageRect(b->group.get(), dir + "sky-gradient.png", ctx.W, 350);
    sky->setAnchor(0, 0);
    sky->setPosition(0, 0);
    b->dummy = sky;
    b->clouds = comp_cloud_layer::CloudLayer::construct(ctx, display, 4, ctx.W, 200);
    b->group->insert(b->clouds->group());
    auto image = bg == "yellow" ? display.newImageRect(b->group.get(), dir + "yellow.png", 1024, 717)
                                : display.newImageRect(b->group.get(), dir + "green.png", 1024, 635);
    stretchedFit(ctx, *image);
    b->image = image;
    return b;
}

} // namespace game::comp_background_Grassland
