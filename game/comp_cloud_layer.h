#pragma once
// Drifting clouds: a row of cloud pictures that float to the left and come back on the right.
#include <memory>
#include <vector>

#include "engine/anim/transition.h"
#include "engine/display/display.h"

namespace game {

struct Context;

namespace comp_cloud_layer {

// "Assets/Images/Farm/main-menu/animated/cloud<n>.png" of cloud i (1-based): n = (i mod 5) + 1.
std::string cloudPicture(int i);

class CloudLayer : public std::enable_shared_from_this<CloudLayer> {
public:
    // count clouds over `width`, each starting at a random height from 0 to maxStartY.
    static std::shared_ptr<CloudLayer> construct(Context& ctx, engine::Display& display, int count, double width,
                                                 double maxStartY);
    ~CloudLayer();

    const engine::GroupPtr& group() const { return group_; }
    void pause();
    void resume();
    void clearTimers();

    const std::vector<std::shared_ptr<engine::Picture>>& clouds() const { return clouds_; }

private:
    explicit CloudLayer(Context& ctx) : ctx_(ctx) {}
    void drift(std::size_t i);

    Context& ctx_;
    double width_ = 0;
    engine::GroupPtr group_;
    std::vector<std::shared_ptr<engine::Picture>> clouds_;
    std::vector<engine::TweenId> tweens_;
};

} // namespace comp_cloud_layer
} // namespace game
