/*
 * Builds two kinds of water scenery: open views, with a sky and clouds behind the landscape, and
 * deep-water views made of a single picture. Unknown variant names fall into the second kind and
 * get the underwater picture. The full-width fit at the end applies to whichever landscape was
 * chosen, but not to the rock.
 */
#include "game/comp_background_Watter.h"

#include "game/comp_cloud_layer.h"
#include "game/context.h"

namespace game::comp_background_Watter {

std::shared_ptr<ThemeBackground> construct(Context& ctx, const std::string& bg) {
    engine::Display& display = ctx.display;
    const Screen& screen = ctx.screen;
    const std::string dir = "Assets/Images/Watter/backgrounds/";
    auto b = std::make_shared<ThemeBackground>();
    b->group = display.newGroup();
    b->group->setName("background Watter");
    // When this is false, dummy and clouds stay null in the result, so users of those fields must
    // test them.
    const bool open = bg == "island" || bg == "sea" || bg == "searock" || bg == "iceberg";
    if (open) {
        auto sky = display.newImageRect(b->group.get(), dir + "sky-gradient.png", screen.W, screen.H);
        sky->setAnchor(0, 0);
        sky->setPosition(0, 0);
        b->dummy = sky;
        b->clouds = comp_cloud_layer::CloudLayer::construct(display, ctx.tweens, ctx.random, 4, screen.W, screen.H - 200);
        b->group->insert(b->clouds->group());
    }
    std::shared_ptr<engine::Picture> image;
    if (bg == "island") {
        image = display.newImageRect(b->group.get(), dir + "Island.png", 1024, 615);
        stretchedFit(screen, *image);
    } else if (open) {
        image = display.newImageRect(b->group.get(), dir + "sea.png", 1024, 250);
        image->setAnchor(0, 1);
        image->setPosition(0, screen.H);
        if (bg != "sea") {
            // Sinks the sea behind a rock: of its 250 units at W = 1024, 150 go below the bottom
            // edge and 100 stay in view.
            image->translate(0, 150);
            b->rock = display.newImageRect(b->group.get(), dir + (bg == "iceberg" ? "iceberg.png" : "rock.png"), 899, 211);
            b->rock->setAnchor(0.5, 1);
            b->rock->setPosition(screen.W / 2, screen.H);
        }
    } else {
        const bool low = bg == "low-ground";
        image = display.newImageRect(b->group.get(), dir + (low ? "low-ground.jpg" : "underwatter.jpg"), 1024, 768);
        image->setAnchor(0, 0);
        image->setPosition(0, 0);
        fullWidthFit(screen, *image);
        // The position stays at the top, so a larger anchor lifts the picture: 0.2 of a 768 height
        // puts about 154 units above the screen, 0.1 about 77.
        if (screen.aspect == "wi") image->setAnchor(0, low ? 0.2 : 0.1);
    }
    // Every variant gets the full-width fit once more (the deep-water pictures a second time).
    fullWidthFit(screen, *image);
    b->image = image;
    return b;
}

} // namespace game::comp_background_Watter
