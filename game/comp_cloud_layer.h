#pragma once
// Drifting clouds: a row of cloud pictures that float to the left and come back on the right.
#include <memory>
#include <vector>

#include "engine/anim/transition.h"
#include "engine/display/display.h"

namespace engine { class Random; }

namespace game::comp_cloud_layer {

// "Assets/Images/Farm/main-menu/animated/cloud<n>.png" of cloud i (1-based): n = (i mod 5) + 1.
std::string cloudPicture(int i);

class CloudLayer {
public:
    // count clouds over `width`, each starting at a random height from 0 to maxStartY, drifting
    // on the engine's tweens until the layer goes.
    static std::shared_ptr<CloudLayer> construct(engine::Display& display, engine::Transitions& tweens,
                                                 engine::Random& random, int count, double width, double maxStartY);
    ~CloudLayer();

    const engine::GroupPtr& group() const { return group_; }
    void pause();
    void resume();
    void clearTimers();

    const std::vector<std::shared_ptr<engine::Picture>>& clouds() const { return clouds_; }

private:
    CloudLayer(engine::Transitions& tweens, engine::Random& random) : tweens_(tweens), random_(random) {}
    void drift(std::size_t i);

    engine::Transitions& tweens_;
    engine::Random& random_;
    double width_ = 0;
    engine::GroupPtr group_;
    std::vector<std::shared_ptr<engine::Picture>> clouds_;
    std::vector<engine::TweenId> drifts_;
};

} // namespace game::comp_cloud_layer
