#pragma once
// The puzzle stage: reads a puzzle folder's layout, builds the pictures layer under the dots
// layer, runs the reveal once the figure is closed and reports "onFinished".
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display_object.h"

namespace engine {
class Console;
class Display;
}

namespace game {

struct Context;
namespace comp_dots_layer { class DotsLayer; }
namespace comp_assets_layer { class AssetsLayer; }

namespace comp_dots_stage {

struct PictureRecord {
    double x = 0, y = 0;
    std::string name;
    bool isSolution = false;
};

struct DotRecord {
    double x = 0, y = 0;
    std::string name;
};

// The records of one layout file; `error` says what is wrong when it cannot be played.
struct Layout {
    std::vector<PictureRecord> pictures;
    std::vector<DotRecord> dots;
    std::string bg;
    bool hasBg = false;
    std::string error;
    bool ok() const { return error.empty(); }
};

// "<folder>layout" + dificulty + ".xml"; anything but "_low" counts as Hard.
std::string layoutFile(const std::string& folder, const std::string& dificulty);
// Reads a layout file (a path on disk). A missing or malformed file gives a Layout whose error
// names the fault; nothing is printed here.
Layout readLayout(const std::string& path);
// The background variant of a puzzle folder: the root `bg` of its "layout.xml" whatever the
// difficulty; empty when absent or unreadable.
std::string backgroundVariant(const std::string& assetRoot, const std::string& folder);

class DotsStage {
public:
    // Builds the stage of a puzzle folder (a path under the asset tree ending in "/") into parent.
    // A missing or malformed layout prints one console message and gives an empty stage that
    // never completes.
    static std::shared_ptr<DotsStage> construct(Context& ctx, engine::Display& display, engine::Group& parent,
                                                const std::string& folder);
    ~DotsStage();

    // The display group: "onFinished" is dispatched here.
    const engine::GroupPtr& group() const { return group_; }

    void showDots();
    void shakeSolutionLite();
    void shakeSolution();
    double getX() const { return solX_; }
    double getY() const { return solY_; }
    double getWidth() const { return solW_; }
    double getHeight() const { return solH_; }
    void clenup();

    bool playable() const { return dots_ != nullptr; }
    const std::shared_ptr<comp_dots_layer::DotsLayer>& dots() const { return dots_; }
    const std::shared_ptr<comp_assets_layer::AssetsLayer>& assets() const { return assets_; }

private:
    DotsStage(Context& ctx) : ctx_(ctx) {}
    void onDotGameComplete();
    void onStarsComplete();

    Context& ctx_;
    engine::GroupPtr group_;
    std::shared_ptr<comp_assets_layer::AssetsLayer> assets_;
    std::shared_ptr<comp_dots_layer::DotsLayer> dots_;
    double solX_ = 0, solY_ = 0, solW_ = 0, solH_ = 0;
    engine::ListenerId completeToken_ = 0, starsToken_ = 0;
    bool finished_ = false;
};

} // namespace comp_dots_stage
} // namespace game
