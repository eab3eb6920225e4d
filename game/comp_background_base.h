#pragma once
// What the four theme backgrounds of a puzzle share: the built background and the two fits.
// Each theme has its module (comp_background_<theme>); comp_background picks one by theme.
#include <memory>
#include <vector>

#include "engine/display/display.h"

namespace game {

struct Screen;
namespace comp_cloud_layer { class CloudLayer; }
namespace comp_windmill { class Windmill; }

// A theme background: the group and the fields the callers read.
struct ThemeBackground {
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
void stretchedFit(const Screen& screen, engine::DisplayObject& pic);
// Full-width fit: width W, vertical scale times W / 1024.
void fullWidthFit(const Screen& screen, engine::DisplayObject& pic);

} // namespace game
