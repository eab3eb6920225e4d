#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/timers.h"
#include "engine/anim/transition.h"
#include "engine/core/clock.h"
#include "engine/display/canvas.h"
#include "engine/display/display_object.h"
#include "engine/display/events.h"
#include "engine/display/touch.h"

namespace engine {

class Console;

// The root of what is shown and where input arrives. Holds the root group with its layers (the
// scene manager's layer, and the overlay layer above it for top-level insertion), the viewport,
// frame events ("enterFrame" on runtime()), engine timers and tweens, and the one-finger touch and
// key dispatch. The frame loop advances the clock, then calls step(), then draw().
class Stage : public TouchRouter {
public:
    Stage(Clock& clock, Viewport viewport, Console* console = nullptr);
    ~Stage() override;

    Clock& clock() { return clock_; }
    Console* console() const { return console_; }
    Viewport& viewport() { return viewport_; }
    const GroupPtr& root() const { return root_; }
    // Where scene views live.
    const GroupPtr& sceneLayer() const { return sceneLayer_; }
    // Above every scene: the game's top-level insertions.
    const GroupPtr& overlayLayer() const { return overlayLayer_; }
    // Screen-wide listeners: "enterFrame" (FrameEvent), "touch" and "tap" that no object
    // consumed, "key" (KeyEvent).
    EventDispatcher& runtime() { return runtime_; }
    Timers& timers() { return timers_; }
    Transitions& transitions() { return transitions_; }

    // One frame: update hooks of the tree, due timers, due tweens, "enterFrame" listeners, the
    // safe-point work (scene changes), then removed objects are let go.
    void step();
    // Work run at the safe point of every step, in registration order (the scene manager); the
    // id takes it off again.
    std::uint64_t addSafePoint(std::function<void()> fn);
    void removeSafePoint(std::uint64_t id);
    void draw(Canvas& canvas) const;

    // ---- input, platform-neutral ----
    // A finger (or the mouse as finger 0) in content units. Only one finger at a time: another
    // finger is ignored until the first lifts.
    void touch(TouchPhase phase, double x, double y, int finger = 0);
    // The same in screen pixels, through the viewport.
    void touchPixels(TouchPhase phase, double px, double py, int finger = 0);
    // Key "back", "volumeUp", "volumeDown", ... with phase "down"/"up". Every key listener is
    // called in registration order; returns whether any handled it.
    bool key(const std::string& keyName, const std::string& phase);

    // While blocked (a scene change), touches and taps are swallowed.
    void setInputBlocked(bool blocked);
    bool inputBlocked() const { return blocked_; }

    // TouchRouter
    void setFocus(const ObjectPtr& obj, int touchId = 0) override;
    void takeOver(const ObjectPtr& obj, const TouchEvent& current) override;

    // Front-to-back list of what a content point hits (the objects, then their groups).
    std::vector<ObjectPtr> hitTest(Vec2 content) const;

    // Largest distance in content units between began and ended for a tap, and the time within
    // which a second tap counts as numTaps 2.
    static constexpr double kTapDistance = 10;
    static constexpr double kMultiTapMs = 300;

private:
    void deliver(TouchPhase phase, double x, double y);
    // The children of the groups being walked by updateTree, one range per level: as they were
    // before the walk reached them, so an update that restacks or adds children changes nothing
    // of this frame's walk. Objects in the tree are let go only at the safe point, after it.
    std::vector<DisplayObject*> walk_;
    void updateTree(DisplayObject& o, double now);

    Clock& clock_;
    Viewport viewport_;
    Console* console_;
    GroupPtr root_, sceneLayer_, overlayLayer_;
    EventDispatcher runtime_;
    Timers timers_;
    Transitions transitions_;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> safePoints_;
    std::uint64_t nextSafePoint_ = 1;

    bool blocked_ = false;
    bool down_ = false;
    int finger_ = -1;
    double xStart_ = 0, yStart_ = 0;
    Ref<DisplayObject> focus_;
    bool hasFocus_ = false;
    std::vector<Ref<DisplayObject>> beganOn_;  // hit at began, for taps
    double lastTapTime_ = -1e9;
    Vec2 lastTapPos_;
    int lastTapCount_ = 0;
};

} // namespace engine
