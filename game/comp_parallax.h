#pragma once
// A scroller of picture layers that follow the drag each at its own speed, and the landscapes of
// the four theme maps built from it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/display.h"

namespace game {

struct Context;
struct Screen;
namespace comp_cloud_layer { class CloudLayer; }
namespace comp_windmill { class Windmill; }

namespace comp_parallax {

struct SceneOptions {
    double width = 0, height = 0;
    std::optional<double> top, bottom;
    double left = 0;
    std::string repeated;  // empty: false
};

struct LayerOptions {
    std::string image;         // a picture path, unless group is given
    engine::GroupPtr group;    // a display group taken whole (`isGroup`)
    double width = 0, height = 0;
    std::optional<double> top, bottom;
    double left = 0;
    std::optional<double> speed;
    std::string repeated;      // "horizontal" makes copies; anything else none
    double xoffset = 0;
};

struct Layer {
    engine::GroupPtr group;
    engine::ObjectPtr first;
    std::optional<double> speed;
    std::string repeated;
    double xoffset = 0;
    std::vector<engine::ObjectPtr> copies;
};

class Parallax {
public:
    static std::shared_ptr<Parallax> newScene(engine::Display& display, const Screen& screen,
                                              const SceneOptions& options);

    const engine::GroupPtr& group() const { return group_; }
    Layer& newLayer(const LayerOptions& options);
    void move(double dx, double dy);
    double getX() const;
    // index 1 is the base layer.
    void insertObj(const engine::ObjectPtr& obj, int index = 1);

    const std::vector<Layer>& layers() const { return layers_; }
    double xMin() const { return xMin_; }
    double xMax() const { return xMax_; }
    double yMax() const { return yMax_; }

private:
    Parallax(engine::Display& display, const Screen& screen) : screen_(screen), display_(display) {}

    const Screen& screen_;
    engine::Display& display_;
    SceneOptions options_;
    engine::GroupPtr group_;
    std::vector<Layer> layers_;
    double mx_ = 0, my_ = 0, xMin_ = 0, xMax_ = 0, yMax_ = 0;
};

// A theme map's landscape with its animals layer, the clouds and (Farm) the windmills.
struct Landscape {
    std::shared_ptr<Parallax> scroller;
    std::shared_ptr<comp_cloud_layer::CloudLayer> clouds;
    std::vector<std::shared_ptr<comp_windmill::Windmill>> windmills;
    // Stops the clouds and the propellers.
    void clean();
};

// "Farm", "Watter", "Jungle" or "Grassland"; another theme gives an empty scroller.
Landscape buildLandscape(Context& ctx, const std::string& theme, const engine::GroupPtr& animals);

} // namespace comp_parallax
} // namespace game
