#include "game/comp_windmill.h"

#include "game/context.h"

namespace game::comp_windmill {

std::shared_ptr<Windmill> Windmill::generate(Context& ctx, engine::Display& display, double periodSeconds) {
    std::shared_ptr<Windmill> w(new Windmill(ctx));
    w->period_ = periodSeconds;
    w->group_ = display.newGroup();
    w->group_->setName("windmill");
    w->base_ = display.newImageRect(w->group_.get(), "Assets/Images/Farm/main-menu/animated/windmill-base.png", 20, 119);
    w->prop_ = display.newImageRect(w->group_.get(), "Assets/Images/Farm/main-menu/animated/windmill-prop.png", 140, 140);
    w->prop_->setPosition(2, -50);
    w->turn();
    return w;
}

Windmill::~Windmill() { clearTimer(); }

void Windmill::turn() {
    if (!ctx_.tweens) return;
    prop_->setRotation(0);
    engine::TweenParams p;
    p.props = {{engine::Prop::Rotation, 360.0}};
    p.time = period_ * 1000;
    p.easing = "linear";
    std::weak_ptr<Windmill> weak = weak_from_this();
    p.onComplete = [weak] {
        if (auto self = weak.lock()) self->turn();
    };
    tween_ = ctx_.tweens->to(prop_, std::move(p));
}

void Windmill::clearTimer() {
    if (ctx_.tweens && tween_) ctx_.tweens->cancel(tween_);
    tween_ = 0;
}

void Windmill::pause() {
    if (ctx_.tweens && tween_) ctx_.tweens->pause(tween_);
}

void Windmill::resume() {
    if (ctx_.tweens && tween_) ctx_.tweens->resume(tween_);
}

} // namespace game::comp_windmill
