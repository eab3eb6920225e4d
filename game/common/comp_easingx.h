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
#include "engine/core/scope.h"
#include "engine/display/events.h"
#include "game/common/comp_easingx_equations.h"

namespace engine {
class Clock;
class Console;
} // namespace engine

namespace game::comp_easingx {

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
    bool running() const { return frames_.active(); }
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
    engine::Subscription frames_;  // its "enterFrame" listener
};

using TweenRef = std::shared_ptr<Tween>;

// Tweens that follow one another on one engine, each made when the one before it ends (so its
// start values, and any random draw in its options, are taken then), with calls between them:
// what a chain of onComplete callbacks did, written as a list. Built with then/call, started by
// Engine::play; cancelling it cancels the running tween and nothing after it runs.
class Sequence {
public:
    using Make = std::function<Options()>;
    // A tween of object with fixed options, or with options made when the step begins.
    Sequence& then(engine::ObjectPtr object, Options options);
    Sequence& then(engine::ObjectPtr object, Make make);
    // A call once the steps before it have ended.
    Sequence& call(std::function<void()> fn);
    // From the first step again after the last, until cancelled.
    Sequence& repeat() {
        loop_ = true;
        return *this;
    }
    bool empty() const { return steps_.empty(); }

private:
    friend class Engine;
    struct Step {
        std::weak_ptr<engine::DisplayObject> object;
        Make make;
        std::function<void()> call;
    };
    std::vector<Step> steps_;
    bool loop_ = false;
};

// A sequence that was started: its handle.
class Playing {
public:
    // Not yet at its end, nor cancelled.
    bool running() const { return !done_; }
    // The tween of the step that runs now (null between steps or at the end).
    TweenRef current() const { return current_.lock(); }

private:
    friend class Engine;
    Sequence seq_;
    std::size_t next_ = 0;
    std::weak_ptr<Tween> current_;
    bool passTweened_ = false;
    bool done_ = false;
};

using PlayingRef = std::shared_ptr<Playing>;

// The tween list of a run. Each tween listens to "enterFrame" on `frames` (the stage's runtime)
// and steps there, in the order the tweens were made.
class Engine {
public:
    Engine(engine::EventDispatcher& frames, const engine::Clock& clock, engine::Console& console);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    TweenRef to(const engine::ObjectPtr& object, Options options);
    // The same, cancelled when the scope ends.
    TweenRef to(engine::Scope& scope, const engine::ObjectPtr& object, Options options);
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

    // Starts the sequence's first step now.
    PlayingRef play(Sequence sequence);
    // The same, cancelled when the scope ends.
    PlayingRef play(engine::Scope& scope, Sequence sequence);
    void cancel(const PlayingRef& playing);

    // Holds a tween or a sequence: cancelled when the subscription ends.
    engine::Subscription held(const TweenRef& tween);
    engine::Subscription held(const PlayingRef& playing);

private:
    void step(const TweenRef& tween, double frameTime);
    void advance(const PlayingRef& playing);

    engine::EventDispatcher& frames_;
    const engine::Clock& clock_;
    engine::Console& console_;
    std::vector<TweenRef> list_;
};

} // namespace game::comp_easingx
