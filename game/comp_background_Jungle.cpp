/*
 * Looks the variant up in a small table, then builds sky, clouds and landscape in that order from
 * the row found. The row sets the picture, its loading height, the height passed to the cloud
 * layer and which of the two shared fits is used.
 */
#include "game/comp_background_Jungle.h"

#include "game/comp_cloud_layer.h"
#include "game/context.h"

namespace game::comp_background_Jungle {

std::shared_ptr<ThemeBackground> construct(Context& ctx, const std::string& bg) {
    engine::Display& display = ctx.display;
    const Screen& screen = ctx.screen;
    const std::string dir = "Assets/Images/Jungle/backgrounds/";
    struct Variant { const char* bg; const char* file; double h; double cloudY; bool stretched; };
    static constexpr Variant kVariants[] = {
        {"leaf", "leaf.png", 608, 200, true},
        {"big", "big.png", 768, 200, true},
        {"small", "small.png", 768, 200, true},
        {"treeupside", "treeupside.png", 768, 768, true},
        {"treetop", "tree-top.png", 278, 200, false},
    };
    // An unknown name matches no row and keeps these values, which equal those of "small".
    Variant v{"", "small.png", 768, 200, true};
    for (const Variant& k : kVariants)
        if (bg == k.bg) v = k;

    auto b = std::make_shared<ThemeBackground>();
    b->group = display.newGroup();
    b->group->setName("background Jungle");
    auto sky = display.newImageRect(b->group.get(), dir + "sky-gradient.png", screen.W, screen.H);
    sky->setAnchor(0, 0);
    sky->setPosition(0, 0);
    b->dummy = sky;
    b->clouds = comp_cloud_layer::CloudLayer::construct(display, ctx.tweens, ctx.random, 4, screen.W, v.cloudY);
    b->group->insert(b->clouds->group());
    auto image = display.newImageRect(b->group.get(), dir + v.file, 1024, v.h);
    // Stretched pictures end at W x H whatever their table height. "treetop" instead stays a strip
    // on the bottom edge: its height of 278 is scaled by W / 1024, giving 347.5 at W = 1280.
    if (v.stretched) {
        stretchedFit(screen, *image);
    } else {
        image->setAnchor(0, 1);
        image->setPosition(0, screen.H);
        fullWidthFit(screen, *image);
    }
    b->image = image;
    return b;
}

} // namespace game::comp_background_Jungle
