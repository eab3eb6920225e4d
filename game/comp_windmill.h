#pragma once
// A windmill whose propeller turns for ever, once per period.
#include <memory>

#include "engine/anim/transition.h"
#include "engine/display/display.h"

namespace game {

struct Context;

namespace comp_windmill {

class Windmill : public std::enable_shared_from_this<Windmill> {
public:
    static std::shared_ptr<Windmill> generate(Context& ctx, engine::Display& display, double periodSeconds);
    ~Windmill();

    const engine::GroupPtr& group() const { return group_; }
    const std::shared_ptr<engine::Picture>& propeller() const { return prop_; }
    void clearTimer();
    void pause();
    void resume();

private:
    explicit Windmill(Context& ctx) : ctx_(ctx) {}
    void turn();

    Context& ctx_;
    double period_ = 1;
    engine::GroupPtr group_;
    std::shared_ptr<engine::Picture> base_, prop_;
    engine::TweenId tween_ = 0;
};

} // namespace comp_windmill
} // namespace game
