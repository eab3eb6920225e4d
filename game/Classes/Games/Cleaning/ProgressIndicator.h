#pragma once
// The washing game's stage bar at the top of the screen: a fill that shows how far the running
// stage has got, with the stage's icon riding on its edge, and a burst of stars when it is full.
#include <memory>
#include <string>

#include "engine/core/scope.h"
#include "engine/display/containers.h"
#include "engine/sheet/image_sheet.h"

namespace game {

struct Context;

namespace Games::Cleaning {

class ProgressIndicator {
public:
    // The bar with a visible fill of 100 units and no icon.
    static std::unique_ptr<ProgressIndicator> construct(Context& ctx);
    ~ProgressIndicator();

    const engine::GroupPtr& group() const { return group_; }
    // Replaces the icon by a frame of the washing sheet and lets the next full bar celebrate again.
    void setIcon(const std::string& frame);
    // Moves the fill and the icon to the fraction (0 to 1) in 100 ms; the first 1 after setIcon
    // pulses the icon, bursts stars and plays "Star".
    void setPC(double fraction);
    // Fades the whole bar out.
    void hide();

    // For tests.
    const std::shared_ptr<engine::Container>& fillBox() const { return box_; }
    const std::shared_ptr<engine::SheetPicture>& icon() const { return icon_; }
    double baseWidth() const;
    bool full() const { return full_; }

private:
    explicit ProgressIndicator(Context& ctx) : ctx_(ctx) {}

    Context& ctx_;
    engine::ImageSheetPtr sheet_;
    engine::GroupPtr group_;
    std::shared_ptr<engine::SheetPicture> base_, fill_, target_, icon_;
    std::shared_ptr<engine::Container> box_;
    bool full_ = false;
    engine::Subscription pulse_;  // the icon's pulse when full
};

} // namespace Games::Cleaning
} // namespace game
