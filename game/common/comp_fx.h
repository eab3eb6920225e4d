#pragma once
// The celebration after a finished puzzle: a smiley grows among turning light rays, then a cloud
// of balloons rises; "onFXEnded" is dispatched on the group it was given 7300 ms after the start.
// Also the dark backdrop the settings window and the photo board lay under their panels.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scope.h"
#include "engine/display/display.h"

namespace game {

struct Context;
struct Screen;

namespace comp_fx {

// When the celebration steps come, from show_smily.
constexpr double kBalloonsAtMs = 2800;
constexpr double kBalloonsWaitMs = 4500;

// The pictures the celebration shows, for a scene that has them decoded ahead of it.
const std::vector<std::string>& celebrationPictures();

class Fx {
public:
    // The balloons rise in the run's physics world.
    static std::shared_ptr<Fx> create(Context& ctx);

    // Starts the celebration on g; "onFXEnded" comes on g when it is over. One at a time: a
    // second call replaces the remembered one. If g goes (its scene is left), every pending step
    // and the balloon timer end with it; so do they when the Fx goes.
    void show_smily(const engine::GroupPtr& g);
    // The balloon half alone: 30 balloons into g over 300 ms, "onFXEnded" on g 4500 ms later.
    void play_baloons(const engine::GroupPtr& g);
    // Removes the corner blocker and the celebration group of the last show_smily; balloons stay.
    void clean();

    // The celebration group and the corner blocker of the last show_smily (null once cleaned).
    const engine::GroupPtr& celebration() const { return group_; }
    const std::shared_ptr<engine::Rect>& blocker() const { return blocker_; }

private:
    explicit Fx(Context& ctx) : ctx_(ctx) {}

    Context& ctx_;
    engine::GroupPtr group_;
    std::shared_ptr<engine::Rect> blocker_;
    engine::Scope scope_;  // the steps of the celebration
};

// A screen-sized rectangle, black at half strength, its top-left corner at (0, 0), in no group.
std::shared_ptr<engine::Rect> get_blurred_image(const Screen& screen, const engine::DisplayObject* unused = nullptr);

} // namespace comp_fx
} // namespace game
