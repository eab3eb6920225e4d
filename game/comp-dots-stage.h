#pragma once
// The puzzle stage: reads a puzzle folder's layout, builds the pictures layer under the dots
// layer, runs the reveal once the figure is closed and reports "onFinished".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scope.h"
#include "engine/display/display_object.h"
#include "game/comp-assets-layer.h"
#include "game/comp-dots-layer.h"
#include "game/settings.h"

namespace game {

struct Context;

namespace comp_dots_stage {

// Each layer declares the records it takes; the stage reads both from one file.
using PictureRecord = comp_assets_layer::PictureRecord;
using DotRecord = comp_dots_layer::DotRecord;

// The records of one layout file; `error` says what is wrong when it cannot be played.
struct Layout {
    std::vector<PictureRecord> pictures;
    std::vector<DotRecord> dots;
    std::string bg;
    bool hasBg = false;
    std::string error;
    bool ok() const { return error.empty(); }
};

// "<folder>layout_low.xml" for Easy, "<folder>layout.xml" for Hard.
std::string layoutFile(const std::string& folder, Difficulty dificulty);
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
    static std::shared_ptr<DotsStage> construct(Context& ctx, engine::Group& parent, const std::string& folder);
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
    DotsStage() = default;
    void onDotGameComplete();
    void onStarsComplete();

    engine::GroupPtr group_;
    std::shared_ptr<comp_assets_layer::AssetsLayer> assets_;
    std::shared_ptr<comp_dots_layer::DotsLayer> dots_;
    double solX_ = 0, solY_ = 0, solW_ = 0, solH_ = 0;
    // Each of the dots layer's two reports is heard once.
    engine::Subscription complete_, stars_;
};

} // namespace comp_dots_stage
} // namespace game
