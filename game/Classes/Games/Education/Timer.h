#pragma once
// The quiz clock: a face, a hand and a red wedge that shrink back to twelve o'clock as the
// game's time runs out.
#include <memory>

#include "engine/display/display_object.h"
#include "engine/display/shapes.h"

namespace game {
struct Context;
}

namespace game::Games::Education {

class Timer {
public:
    // Shows a full wedge.
    static std::unique_ptr<Timer> construct(Context& ctx);

    const engine::GroupPtr& group() const { return group_; }
    // f: the share of the time left, 1 down to 0. The hand turns to f x 360 degrees and the
    // wedge is made anew over the same share, clockwise from twelve o'clock.
    void setTimeProgress(double f);

    const std::shared_ptr<engine::Picture>& hand() const { return hand_; }
    const engine::GroupPtr& pie() const { return pie_; }

private:
    explicit Timer(Context& ctx) : ctx_(ctx) {}
    Context& ctx_;
    engine::GroupPtr group_, pie_;
    std::shared_ptr<engine::Picture> hand_;
};

} // namespace game::Games::Education
