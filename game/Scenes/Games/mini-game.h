#pragma once
// What the memory and sorting scenes share: the back button, the entry that empties the back-key
// stack, the exit that leaves nothing behind, and the one way back to the theme map.
#include <functional>
#include <memory>

#include "engine/display/shapes.h"
#include "engine/scene/scene_manager.h"

namespace game {

struct Context;

namespace mini_game {

// "Assets/Images/interface/button-back.png" at the top left; the end of a touch on it plays
// "Button" and calls fn.
std::shared_ptr<engine::Picture> backButton(Context& ctx, engine::Scene& scene, std::function<void()> fn);
// Every other scene purged; the back-key stack emptied, then `goBack` pushed.
void enter(Context& ctx, engine::Scene& scene, std::function<void()> goBack);
// The engine's tweens cancelled and every pending wait dropped with its blocker.
void leave(Context& ctx);

// A scene's ways out: only the first one asked for is taken.
class WayOut {
public:
    // To the theme map; the on-screen buttons pop their entry of the back-key stack first.
    void toMap(Context& ctx, engine::Scene& scene, bool popBackKey);
    // Through the pass-through scene to `next` with the parameters.
    void through(Context& ctx, engine::Scene& scene, const std::string& next, engine::Params params);
    bool leaving() const { return leaving_; }

private:
    bool leaving_ = false;
};

} // namespace mini_game
} // namespace game
