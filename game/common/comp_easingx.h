#pragma once
// The game's own tween engine: frame-stepped changes of display properties with the named
// easings, and callbacks at the start, at a chosen fraction and at the end. A tween without
// properties is a timer. It is not the engine's `transition`: cancelling one kind never touches
// the other.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/display_object.h"
#include "engine/display/events.h"
#include "game/common/comp_easingx_equations.h"

namespace engine {
class Clock;
class Console;
} // namespace engine

namespace game {

struct Context;

namespace comp_easingx {

using Callback = std::function<void(engine::DisplayObject&)>;

struct Options {
    // End values (or, with delta, amounts to add). Only x, y, width, height, xScale, yScale,
    // alpha, rotation, maskX, maskY, maskScaleX, maskScaleY and maskRotation take part.
    std::vector<std::pair<engine::Prop, double>> props;
    bool delta = false;
    std::string transition;  // an easing name; empty or unknown: linear
    double time = 500;
    double delay = 0;
    Callback onStart;     // at the first frame, even while the delay runs
    Callback onComplete;  // at the end; never when the object was removed
    struct Frac {
        double fraction = 0;
        Callback listener;
    };
    std::optional<Frac> onFrac;
};

class Engine;

// One running tween, returned to the caller as its handle.
class Tween {
public:
    bool active() const { return active_; }
    bool running() const { return listener_ != 0; }
    const std::weak_ptr<engine::DisplayObject>& object() const { return object_; }

private:
    friend class Engine;
    struct Change {
        engine::Prop prop;
        double start, end, change;
    };
    std::weak_ptr<engine::DisplayObject> object_;
    std::vector<Change> changes_;
    Easing easing_ = nullptr;
    double time_ = 500, delay_ = 0;
    Callback onStart_, onComplete_;
    std::optional<Options::Frac> onFrac_;
    bool fracFired_ = false;
    double timeScale_ = 1;
    double prevFrameTime_ = 0;
    double timePassed_ = 0;
    bool active_ = true;
    engine::ListenerId listener_ = 0;
};

using TweenRef = std::shared_ptr<Tween>;

// The tween list of a run. Each tween listens to "enterFrame" on `frames` (the stage's runtime)
// and steps there, in the order the tweens were made.
class Engine {
public:
    Engine(engine::EventDispatcher& frames, const engine::Clock& clock, engine::Console* console = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    TweenRef to(const engine::ObjectPtr& object, Options options);
    // Puts the object at the given values and tweens it back to where it was; the options are
    // turned into the tween's own (values swapped, deltas negated) in place.
    TweenRef from(const engine::ObjectPtr& object, Options& options);
    // A tween that ended or was cancelled before changes nothing; no callback runs.
    void cancel(const TweenRef& tween);
    void pause(const TweenRef& tween);
    void resume(const TweenRef& tween);
    // The last made first.
    void cancelAll();
    void pauseAll();
    void resumeAll();
    std::size_t size() const { return list_.size(); }

private:
    void step(const TweenRef& tween, double frameTime);

    engine::EventDispatcher& frames_;
    const engine::Clock& clock_;
    engine::Console* console_;
    std::vector<TweenRef> list_;
    // Frame listeners check it, so the engine and the stage may go in either order at exit.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The run's engine: ctx.easingx, made on first use on the stage's frames and kept by the App
// when the start-up did not make one. Null without a stage.
Engine* engineOf(Context& ctx);

// The same on the run's engine (engineOf); without one they do nothing and return no tween.
TweenRef to(Context& ctx, const engine::ObjectPtr& object, Options options);
TweenRef from(Context& ctx, const engine::ObjectPtr& object, Options& options);
void cancel(Context& ctx, const TweenRef& tween);
void pause(Context& ctx, const TweenRef& tween);
void resume(Context& ctx, const TweenRef& tween);
void cancelAll(Context& ctx);
void pauseAll(Context& ctx);
void resumeAll(Context& ctx);

} // namespace comp_easingx
} // namespace game
