/*
 * Moves object properties over time, one frame listener per tween. Engine::to records start and
 * end values and lists the tween; step then advances it on each frame event until it completes, is
 * cancelled or loses its object. Sequences sit on top: advance runs call steps at once, starts one
 * tween, and is called again from that tween's onComplete. Tweens and sequences hold their objects
 * weakly, so neither keeps an object alive.
 */
#include "game/common/comp_easingx.h"

#include <algorithm>
#include <iterator>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/display/touch.h"

namespace game::comp_easingx {
namespace {

// The properties the engine tweens, in the order they are set each frame.
constexpr engine::Prop kOrder[] = {
    engine::Prop::X,          engine::Prop::Y,          engine::Prop::Width,      engine::Prop::Height,
    engine::Prop::XScale,     engine::Prop::YScale,     engine::Prop::Alpha,      engine::Prop::Rotation,
    engine::Prop::MaskX,      engine::Prop::MaskY,      engine::Prop::MaskScaleX, engine::Prop::MaskScaleY,
    engine::Prop::MaskRotation,
};

constexpr double kRoundingMs = 1e-6;

// Returns -1 for a property the engine doesn't tween; from uses this to leave such properties
// untouched.
int orderOf(engine::Prop p) {
    for (std::size_t i = 0; i < std::size(kOrder); ++i)
        if (kOrder[i] == p) return static_cast<int>(i);
    return -1;
}

// The last value given for each tweenable property, in setting order.
std::vector<std::pair<engine::Prop, double>> tweenable(const std::vector<std::pair<engine::Prop, double>>& props) {
    std::vector<std::pair<engine::Prop, double>> out;
    for (engine::Prop p : kOrder) {
        // Searching backwards finds the last duplicate first: X 10, Alpha 0, X 20 yields X 20 and
        // Alpha 0.
        for (auto it = props.rbegin(); it != props.rend(); ++it) {
            if (it->first == p) {
                out.emplace_back(p, it->second);
                break;
            }
        }
    }
    return out;
}

} // namespace

Sequence& Sequence::then(engine::ObjectPtr object, Options options) {
    // Each pass gets a fresh copy, so a looping sequence can move callbacks out of the options
    // without spoiling the next round.
    return then(std::move(object), Make([o = std::move(options)] { return o; }));
}

Sequence& Sequence::then(engine::ObjectPtr object, Make make) {
    steps_.push_back({object, std::move(make), nullptr});
    return *this;
}

Sequence& Sequence::call(std::function<void()> fn) {
    steps_.push_back({{}, nullptr, std::move(fn)});
    return *this;
}

Engine::Engine(engine::EventDispatcher& frames, const engine::Clock& clock, engine::Console& console)
    : frames_(frames), clock_(clock), console_(console) {}

Engine::~Engine() {
    // Handles held elsewhere may outlive the engine: their listeners must not.
    for (auto& t : list_) t->frames_.reset();
}

TweenRef Engine::to(const engine::ObjectPtr& object, Options options) {
    auto t = std::make_shared<Tween>();
    t->object_ = object;
    for (const auto& [prop, value] : tweenable(options.props)) {
        // Start values are read now, not when the delay ends. With delta, an X of 100 and a value
        // of 30 run from 100 to 130.
        double start = object ? object->get(prop) : 0;
        double end = options.delta ? start + value : value;
        t->changes_.push_back({prop, start, end, end - start});
    }
    t->easing_ = findEasing(options.transition);
    // An unknown transition name falls back to linear.
    if (!t->easing_) t->easing_ = eq::linear;
    t->time_ = options.time;
    t->delay_ = options.delay;
    t->onStart_ = std::move(options.onStart);
    t->onComplete_ = std::move(options.onComplete);
    t->onFrac_ = std::move(options.onFrac);
    t->prevFrameTime_ = clock_.now();
    // The tween owns its frame subscription, so a strong reference in the listener would form a
    // cycle and keep it alive. The lock inside the listener keeps it valid through a step that
    // cancels it.
    std::weak_ptr<Tween> weak = t;
    t->frames_ = frames_.listen("enterFrame", [this, weak](const engine::Event& e) {
        auto self = weak.lock();
        if (!self || !self->running()) return;
        const auto* frame = e.as<engine::FrameEvent>();
        step(self, frame ? frame->time : clock_.now());
    });
    list_.push_back(t);
    return t;
}

TweenRef Engine::to(engine::Scope& scope, const engine::ObjectPtr& object, Options options) {
    TweenRef t = to(object, std::move(options));
    scope.add(held(t));
    return t;
}

engine::Subscription Engine::held(const TweenRef& tween) {
    if (!tween) return {};
    // Holds the engine by bare pointer: the engine must still exist when the subscription of a
    // live tween ends.
    return engine::Subscription([this, weak = std::weak_ptr<Tween>(tween)] {
        if (auto t = weak.lock()) cancel(t);
    });
}

engine::Subscription Engine::held(const PlayingRef& playing) {
    if (!playing) return {};
    return engine::Subscription([this, weak = std::weak_ptr<Playing>(playing)] {
        if (auto p = weak.lock()) cancel(p);
    });
}

PlayingRef Engine::play(Sequence sequence) {
    auto p = std::make_shared<Playing>();
    p->seq_ = std::move(sequence);
    advance(p);
    return p;
}

PlayingRef Engine::play(engine::Scope& scope, Sequence sequence) {
    auto p = std::make_shared<Playing>();
    p->seq_ = std::move(sequence);
    // Tied to the scope before the first step, because advance may run calls right away and one of
    // them may end the scope.
    scope.add(held(p));
    advance(p);
    return p;
}

void Engine::cancel(const PlayingRef& playing) {
    if (!playing || playing->done_) return;
    // Marked done first, so an advance loop or a completion callback still on the call stack stops
    // at its next check.
    playing->done_ = true;
    if (auto t = playing->current_.lock()) cancel(t);
    playing->current_.reset();
}

void Engine::advance(const PlayingRef& p) {
    auto& steps = p->seq_.steps_;
    while (!p->done_) {
        if (p->next_ >= steps.size()) {
            // A repeating list of calls alone would never end.
            if (!p->seq_.loop_ || !p->passTweened_) {
                p->done_ = true;
                p->current_.reset();
                return;
            }
            p->next_ = 0;
            p->passTweened_ = false;
        }
        // The index moves on before the step runs, so the next advance continues behind it.
        const Sequence::Step& s = steps[p->next_++];
        if (s.call) {
            auto fn = s.call;  // the call may cancel the sequence or start another
            fn();
            continue;
        }
        // Options are made only when the step is reached, so a Make function sees the state the
        // earlier steps left.
        Options o = s.make ? s.make() : Options{};
        Callback own = std::move(o.onComplete);
        // The running tween holds the sequence; the sequence only looks at its tween.
        o.onComplete = [this, p, own](engine::DisplayObject& obj) {
            if (own) own(obj);
            // The step's own callback may have cancelled the sequence.
            if (p->done_) return;
            p->current_.reset();
            advance(p);
        };
        p->passTweened_ = true;
        // If the object is gone by now, step cancels this tween without calling onComplete, and
        // the sequence goes no further.
        p->current_ = to(s.object.lock(), std::move(o));
        return;
    }
}

// Puts the object at the given value and tweens back to where it was: alpha 1 with value 0 is set
// to 0 and runs to 1. With delta, X 100 and value 30 jumps to 130 and the change becomes -30. The
// caller's options are rewritten in place.
TweenRef Engine::from(const engine::ObjectPtr& object, Options& options) {
    for (auto& [prop, value] : options.props) {
        if (orderOf(prop) < 0 || !object) continue;
        double current = object->get(prop);
        if (options.delta) {
            object->set(prop, current + value);
            value = -value;
        } else {
            object->set(prop, value);
            value = current;
        }
    }
    return to(object, options);
}

void Engine::cancel(const TweenRef& tween) {
    if (!tween) return;
    for (auto it = list_.rbegin(); it != list_.rend(); ++it) {
        if (*it == tween) {
            tween->frames_.reset();
            // Converts the reverse iterator to the forward one for the same element; base() alone
            // would point one past it.
            list_.erase(std::next(it).base());
            return;
        }
    }
}

void Engine::pause(const TweenRef& tween) {
    if (tween) tween->active_ = false;
}

void Engine::resume(const TweenRef& tween) {
    if (tween) tween->active_ = true;
}

void Engine::cancelAll() {
    while (!list_.empty()) cancel(list_.back());
}

void Engine::pauseAll() {
    for (auto it = list_.rbegin(); it != list_.rend(); ++it) pause(*it);
}

void Engine::resumeAll() {
    for (auto it = list_.rbegin(); it != list_.rend(); ++it) resume(*it);
}

void Engine::step(const TweenRef& t, double frameTime) {
    if (!t->active_) {
        // Time still moves along while paused, so a resumed tween doesn't jump ahead by the length
        // of the pause.
        t->prevFrameTime_ = frameTime;
        return;
    }
    double elapsed = frameTime - t->prevFrameTime_;
    auto obj = t->object_.lock();
    if (t->onStart_) {
        // Moved out so it runs only once. It fires on the first active frame, even if the delay is
        // still running.
        auto fn = std::move(t->onStart_);
        t->onStart_ = nullptr;
        if (obj) fn(*obj);
        // Cancelled from its own onStart: nothing more of it may run, onComplete least of all.
        if (!t->running()) return;
    }
    t->timePassed_ += elapsed * t->timeScale_;
    if (!obj || obj->isRemoved()) {
        console_.print("Transition Warning: Object Missing. Cancelling transition.");
        cancel(t);
        return;
    }
    // With delay 100 and time 200, 150 ms passed gives x = 50, a quarter of the way; at 300 the
    // tween completes. Until x is positive no property is written.
    double x = t->timePassed_ - t->delay_;
    if (x > 0) {
        // Frame times are sums of 1000/60: a run of whole frames may fall short by a rounding.
        if (x >= t->time_ - kRoundingMs) {
            // The recorded end values are set directly, so the result doesn't depend on the
            // easing's rounding.
            for (const auto& c : t->changes_) obj->set(c.prop, c.end);
            // A fraction that the last frame jumped over still fires here, before onComplete; one
            // above 1 never fires.
            if (t->onFrac_ && !t->fracFired_ && t->onFrac_->fraction <= 1) {
                t->fracFired_ = true;
                if (t->onFrac_->listener) t->onFrac_->listener(*obj);
            }
            if (t->onComplete_) {
                auto fn = t->onComplete_;
                fn(*obj);
            }
            // The tween stays listed while onComplete runs; if the callback already cancelled it,
            // this finds nothing and does no harm.
            cancel(t);
            return;
        }
        // The listener runs before this frame's values are set, so it sees the object as the
        // previous frame left it.
        if (t->onFrac_ && !t->fracFired_ && x / t->time_ >= t->onFrac_->fraction) {
            t->fracFired_ = true;
            if (t->onFrac_->listener) t->onFrac_->listener(*obj);
        }
        for (const auto& c : t->changes_) obj->set(c.prop, t->easing_(x, c.start, c.change, t->time_));
    }
    t->prevFrameTime_ = frameTime;
}

} // namespace game::comp_easingx
