#include "game/common/comp_easingx.h"

#include <algorithm>
#include <iterator>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/display/touch.h"
#include "engine/app/app.h"
#include "engine/input/stage.h"
#include "game/context.h"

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

int orderOf(engine::Prop p) {
    for (std::size_t i = 0; i < std::size(kOrder); ++i)
        if (kOrder[i] == p) return static_cast<int>(i);
    return -1;
}

// The last value given for each tweenable property, in setting order.
std::vector<std::pair<engine::Prop, double>> tweenable(const std::vector<std::pair<engine::Prop, double>>& props) {
    std::vector<std::pair<engine::Prop, double>> out;
    for (engine::Prop p : kOrder) {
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

Engine::Engine(engine::EventDispatcher& frames, const engine::Clock& clock, engine::Console* console)
    : frames_(frames), clock_(clock), console_(console) {}

Engine::~Engine() {
    *alive_ = false;
    for (auto& t : list_) t->listener_ = 0;
}

TweenRef Engine::to(const engine::ObjectPtr& object, Options options) {
    auto t = std::make_shared<Tween>();
    t->object_ = object;
    for (const auto& [prop, value] : tweenable(options.props)) {
        double start = object ? object->get(prop) : 0;
        double end = options.delta ? start + value : value;
        t->changes_.push_back({prop, start, end, end - start});
    }
    t->easing_ = findEasing(options.transition);
    if (!t->easing_) t->easing_ = eq::linear;
    t->time_ = options.time;
    t->delay_ = options.delay;
    t->onStart_ = std::move(options.onStart);
    t->onComplete_ = std::move(options.onComplete);
    t->onFrac_ = std::move(options.onFrac);
    t->prevFrameTime_ = clock_.now();
    std::weak_ptr<Tween> weak = t;
    std::weak_ptr<bool> alive = alive_;
    t->listener_ = frames_.addEventListener("enterFrame", [this, weak, alive](const engine::Event& e) {
        if (alive.expired()) return;
        auto self = weak.lock();
        if (!self || self->listener_ == 0) return;
        const auto* frame = e.as<engine::FrameEvent>();
        step(self, frame ? frame->time : clock_.now());
    });
    list_.push_back(t);
    return t;
}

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
            frames_.removeEventListener(tween->listener_);
            tween->listener_ = 0;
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
        t->prevFrameTime_ = frameTime;
        return;
    }
    double elapsed = frameTime - t->prevFrameTime_;
    auto obj = t->object_.lock();
    if (t->onStart_) {
        auto fn = std::move(t->onStart_);
        t->onStart_ = nullptr;
        if (obj) fn(*obj);
        // Cancelled from its own onStart: nothing more of it may run, onComplete least of all.
        if (!t->running()) return;
    }
    t->timePassed_ += elapsed * t->timeScale_;
    if (!obj || obj->isRemoved()) {
        if (console_) console_->print("Transition Warning: Object Missing. Cancelling transition.");
        cancel(t);
        return;
    }
    double x = t->timePassed_ - t->delay_;
    if (x > 0) {
        // Frame times are sums of 1000/60: a run of whole frames may fall short by a rounding.
        if (x >= t->time_ - kRoundingMs) {
            for (const auto& c : t->changes_) obj->set(c.prop, c.end);
            if (t->onFrac_ && !t->fracFired_ && t->onFrac_->fraction <= 1) {
                t->fracFired_ = true;
                if (t->onFrac_->listener) t->onFrac_->listener(*obj);
            }
            if (t->onComplete_) {
                auto fn = t->onComplete_;
                fn(*obj);
            }
            cancel(t);
            return;
        }
        if (t->onFrac_ && !t->fracFired_ && x / t->time_ >= t->onFrac_->fraction) {
            t->fracFired_ = true;
            if (t->onFrac_->listener) t->onFrac_->listener(*obj);
        }
        for (const auto& c : t->changes_) obj->set(c.prop, t->easing_(x, c.start, c.change, t->time_));
    }
    t->prevFrameTime_ = frameTime;
}

Engine* engineOf(Context& ctx) {
    if (!ctx.easingx && ctx.app && ctx.stage && ctx.clock) {
        ctx.easingx = ctx.app->services().provide<Engine>(
            std::make_shared<Engine>(ctx.stage->runtime(), *ctx.clock, ctx.console));
    }
    return ctx.easingx;
}

TweenRef to(Context& ctx, const engine::ObjectPtr& object, Options options) {
    Engine* e = engineOf(ctx);
    return e ? e->to(object, std::move(options)) : nullptr;
}
TweenRef from(Context& ctx, const engine::ObjectPtr& object, Options& options) {
    Engine* e = engineOf(ctx);
    return e ? e->from(object, options) : nullptr;
}
void cancel(Context& ctx, const TweenRef& tween) {
    if (ctx.easingx) ctx.easingx->cancel(tween);
}
void pause(Context& ctx, const TweenRef& tween) {
    if (ctx.easingx) ctx.easingx->pause(tween);
}
void resume(Context& ctx, const TweenRef& tween) {
    if (ctx.easingx) ctx.easingx->resume(tween);
}
void cancelAll(Context& ctx) {
    if (ctx.easingx) ctx.easingx->cancelAll();
}
void pauseAll(Context& ctx) {
    if (ctx.easingx) ctx.easingx->pauseAll();
}
void resumeAll(Context& ctx) {
    if (ctx.easingx) ctx.easingx->resumeAll();
}

} // namespace game::comp_easingx
