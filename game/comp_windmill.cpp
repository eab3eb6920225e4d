/*
 * Builds a windmill from two pictures and keeps its propeller turning by chaining one-turn tweens:
 * turn() starts a tween whose completion calls turn() again, while tween_ holds the id that
 * pause(), resume() and clearTimer() act on.
 */
#include "game/comp_windmill.h"

namespace game::comp_windmill {

std::shared_ptr<Windmill> Windmill::generate(engine::Display& display, engine::Transitions& tweens,
                                             double periodSeconds) {
    std::shared_ptr<Windmill> w(new Windmill(tweens));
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
    // Each turn runs from 0 to 360, so the angle goes back to 0 first; left at 360, the next tween
    // would have nothing to turn.
    prop_->setRotation(0);
    engine::TweenParams p;
    p.props = {{engine::Prop::Rotation, 360.0}};
    p.time = period_ * 1000;
    p.easing = "linear";
    // The windmill cancels its turn when it goes, so the next one never starts without it.
    p.onComplete = [this] { turn(); };
    tween_ = tweens_.to(prop_, std::move(p));
}

void Windmill::clearTimer() {
    if (tween_) tweens_.cancel(tween_);
    // Zero stands for no tween, so later calls here, to pause() or to resume() do nothing.
    tween_ = 0;
}

void Windmill::pause() {
    if (tween_) tweens_.pause(tween_);
}

void Windmill::resume() {
    if (tween_) tweens_.resume(tween_);
}

} // namespace game::comp_windmill
