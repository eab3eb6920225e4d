#pragma once
// The quiz's progress bar: a grey track, a fill that grows towards the mode's target, a moving
// icon that pulses once when the bar is full, and star marks at the shares that earn stars.
#include <memory>
#include <string>

#include "engine/core/scope.h"
#include "engine/display/containers.h"
#include "engine/display/shapes.h"

namespace game {
struct Context;
}

namespace game::Games::Education {

class ProgressIndicator {
public:
    static std::unique_ptr<ProgressIndicator> construct(Context& ctx);

    const engine::GroupPtr& group() const { return group_; }
    // Replaces the icon; a full bar may pulse it again.
    void setIcon(const std::string& frame);
    // A mark at a share of the track's length, above it; an icon must have been set.
    void setAdditionalMarker(const std::string& frame, double share);
    // The fill and the icon move to the share (at most 1) within 100 ms.
    void setPC(double share);
    void hide();

    const std::shared_ptr<engine::Container>& fill() const { return container_; }
    const std::shared_ptr<engine::Picture>& icon() const { return icon_; }
    double trackWidth() const;

private:
    explicit ProgressIndicator(Context& ctx) : ctx_(ctx) {}
    Context& ctx_;
    engine::Scope scope_;
    engine::GroupPtr group_;
    std::shared_ptr<engine::Picture> track_, icon_;
    std::shared_ptr<engine::Container> container_;
    bool full_ = false;
};

} // namespace game::Games::Education
