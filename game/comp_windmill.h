#pragma once
// A windmill whose propeller turns for ever, once per period.
#include <memory>

#include "engine/anim/transition.h"
#include "engine/display/display.h"

namespace game::comp_windmill {

class Windmill {
public:
    // Turns on the engine's tweens until the windmill goes.
    static std::shared_ptr<Windmill> generate(engine::Display& display, engine::Transitions& tweens,
                                              double periodSeconds);
    ~Windmill();

    const engine::GroupPtr& group() const { return group_; }
    const std::shared_ptr<engine::Picture>& propeller() const { return prop_; }
    void clearTimer();
    void pause();
    void resume();

private:
    explicit Windmill(engine::Transitions& tweens) : tweens_(tweens) {}
    void turn();

    engine::Transitions& tweens_;
    double period_ = 1;
    engine::GroupPtr group_;
    std::shared_ptr<engine::Picture> base_, prop_;
    engine::TweenId tween_ = 0;
};

} // namespace game::comp_windmill
