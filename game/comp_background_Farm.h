#pragma once
// The scenery behind a puzzle. Each theme has its module (comp_background_<theme>) whose
// construct(bg) builds the variant that the puzzle's "layout.xml" names; this one is the farm's and
// also holds what the four share.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display.h"

namespace game {

struct Context;
namespace comp_cloud_layer { class CloudLayer; }
namespace comp_windmill { class Windmill; }

// A theme background: the group and the fields the callers read.
struct Background {
    engine::GroupPtr group;
    engine::ObjectPtr image;   // the landscape picture
    engine::ObjectPtr dummy;   // the first layer; none on Watter's "low-ground" and default
    std::shared_ptr<engine::Picture> sun;   // Farm only
    std::shared_ptr<engine::Picture> rock;  // Watter "searock" and "iceberg" only
    std::shared_ptr<comp_cloud_layer::CloudLayer> clouds;
    std::vector<std::shared_ptr<comp_windmill::Windmill>> windmills;
    // Stops the clouds' drift and the windmills' turning.
    void clean();
};

// Stretched fit: bottom-left corner at (0, H), W x H.
void stretchedFit(const Context& ctx, engine::DisplayObject& pic);
// Full-width fit: width W, vertical scale times W / 1024.
void fullWidthFit(const Context& ctx, engine::DisplayObject& pic);
// The background of a theme code ("Farm", "Grassland", "Jungle", "Watter"); another code gives
// nothing after a console message.
std::shared_ptr<Background> constructThemeBackground(Context& ctx, engine::Display& display, const std::string& theme,
                                                     const std::string& bg);

namespace comp_background_Farm {
std::shared_ptr<Background> construct(Context& ctx, engine::Display& display, const std::string& bg);
} // namespace comp_background_Farm

} // namespace game
