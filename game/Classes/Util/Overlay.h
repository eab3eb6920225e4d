#pragma once
// Timed waits that can block every touch meanwhile: a wait lays a transparent full-screen blocker
// above everything, then calls back and removes itself. A hidden wait is a plain timer.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/transition.h"
#include "engine/core/scope.h"
#include "engine/display/display_object.h"
#include "engine/display/shapes.h"

namespace game {

struct Context;
struct Screen;

namespace Overlay {

// A screen-sized transparent rectangle that swallows every touch and tap.
struct Blocker {
    std::shared_ptr<engine::Rect> rect;
    engine::Subscription touch, tap;  // the swallowing listeners
    // Removes both listeners.
    void clean();
};

class Wait {
public:
    engine::GroupPtr group;  // above every scene
    std::string id;          // "<seconds>.<count>"
    std::shared_ptr<Blocker> gr;  // none when hidden

    // Cancels its timer without calling back, lets the blocker go, unregisters and removes the
    // group. Safe to call twice; the caller holds the wait meanwhile.
    void clean();
    // Over: called back, cancelled or left with its scene.
    bool cleaned() const { return cleaned_; }

private:
    friend std::shared_ptr<Wait> overlayAndWait(Context&, double, std::function<void()>, bool);
    explicit Wait(Context& ctx) : ctx_(ctx) {}
    Context& ctx_;
    bool cleaned_ = false;
};

using WaitPtr = std::shared_ptr<Wait>;

// The run's pending waits (`global_overlays`) and the count of waits made (`_GOvID`).
struct Registry {
    std::map<std::string, WaitPtr> waits;  // keyed by the wait's group
    long long GOvID = 0;
};

// Waits ms on the engine's tweens, then calls fn (when given) and cleans the wait. Unless hidden,
// every touch is swallowed meanwhile. The blocker never outlives its wait: a cancel-all of the
// engine's tweens cleans a wait without calling back, and so does leaving the scene a visible
// wait was made in.
WaitPtr overlayAndWait(Context& ctx, double ms, std::function<void()> fn = {}, bool hidden = false);
// A blocker over the whole screen, not yet placed anywhere.
std::shared_ptr<Blocker> getOverlay(const Screen& screen);
void add(Context& ctx, const WaitPtr& wait);
void remove(Context& ctx, const WaitPtr& wait);
// Cleans every registered wait and leaves the registry empty.
void clean(Context& ctx);

} // namespace Overlay
} // namespace game
