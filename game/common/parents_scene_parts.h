#pragma once
// What the Android parents' and more-apps scenes share: their blue ground with the logo, and
// the back button that leaves for the landing scene.
#include <functional>
#include <memory>

#include "engine/core/scope.h"
#include "engine/display/display.h"
#include "engine/scene/scene_manager.h"

namespace game {

struct Context;

namespace parents_scene_parts {

// The ground (W x (H + 100), 38, 96, 170) and the logo, top edge centred at (W/2, 20).
void ground(Context& ctx, engine::Group& view);

// When the back button plays its "button" effect.
enum class ClickAt { Began, Ended };

// The back button at (10, 10): tinted while the finger is on it, it acts on a touch that ends
// less than 15 across from where it began, and takes every phase of its touches.
std::shared_ptr<engine::Picture> backButton(Context& ctx, engine::Group& view, engine::Scope& scope, ClickAt click,
                                            std::function<void()> act);

// The way back to the landing scene (slid down over 400 ms, unless told another effect), by the
// back key or by the back button, taken once; the scene's go-back function is on the back-key
// stack while it stands.
class WayBack {
public:
    explicit WayBack(Context& ctx, engine::SceneEffect effect = engine::SceneEffect::SlideDown)
        : ctx_(ctx), effect_(effect) {}
    // Pushes the go-back function (the scene's enterScene), bound to the scene's scope.
    void enter(engine::Scope& scope);
    // Takes it off the stack wherever it stands, unless it is gone already, so the stack is left
    // as the scene found it.
    void exit();
    // The back button: pops the function and goes.
    void byButton();

private:
    void go();

    Context& ctx_;
    engine::SceneEffect effect_;
    engine::Subscription held_;  // our function on the stack
    bool leaving_ = false;       // the way back is taken once
};

} // namespace parents_scene_parts
} // namespace game
