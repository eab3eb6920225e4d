/*
 * Assembles a sponge picture with a small hidden sensor, pulses it while it is held and sends up
 * soap bubbles as it is moved. Tool drives all of this: a pick-up calls animate, a release calls
 * stopAnimate, and a move that finds the gate open leads to emitSoapBubbles. The bubbles live in
 * the tool's parent, so they keep rising where they were made while the sponge moves on.
 */
#include "game/Classes/Games/Cleaning/Sponge.h"

#include "engine/anim/transition.h"
#include "engine/core/random.h"
#include "engine/display/display.h"
#include "game/Classes/Games/Cleaning/Sheets.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"

namespace game::Games::Cleaning {

using engine::Prop;

std::unique_ptr<Sponge> Sponge::construct(Context& ctx) {
    std::unique_ptr<Sponge> s(new Sponge(ctx));
    s->rest_ = 2 * ctx.screen.globalScale;
    s->sponge_ = engine::newSheetImage(s->group_.get(), s->sheet_, "sponge", &ctx.console);
    s->sponge_->setScale(s->rest_, s->rest_);
    auto sensor = ctx.display.newCircle(s->group_.get(), -5, 0, 20);
    sensor->setVisible(false);
    sensor->setName("sensor");
    s->sensor_ = sensor;
    s->ready();
    return s;
}

void Sponge::animate() {
    comp_easingx::Sequence pulse;
    // The growing step is a function so that each turn draws a new size: a rest of 2 and a draw of
    // 10 give 2.1. The step back has a fixed goal and can be built once.
    pulse.then(sponge_, [this] {
             double big = rest_ + static_cast<double>(ctx_.random.range(7, 15)) / 100;
             return step({{Prop::XScale, big}, {Prop::YScale, big}}, 300);
         })
        .then(sponge_, step({{Prop::XScale, rest_}, {Prop::YScale, rest_}}, 300))
        .repeat();
    anim_ = ctx_.easingx.held(ctx_.easingx.play(std::move(pulse)));
}

void Sponge::stopAnimate() { anim_.reset(); }

void Sponge::emitSoapBubbles() {
    engine::Group* parent = group_->parent();
    if (!parent) return;
    // The delays are 150, 300, 450 and 600 ms and a rise takes 2000 to 3000 ms, so the last bubble
    // can be there for up to 3600 ms. With a gate of 500 ms, several sets overlap during a long
    // wipe.
    for (int i = 1; i <= 4; ++i) {
        auto b = engine::newSheetImage(parent, sheet_, "bubble", &ctx_.console);
        b->setPosition(group_->x() + static_cast<double>(ctx_.random.range(-40, 40)),
                       group_->y() + static_cast<double>(ctx_.random.range(-40, 40)));
        double s = static_cast<double>(ctx_.random.range(7, 15)) / 10;
        b->setScale(s, s);
        b->setVisible(false);
        engine::TweenParams rise;
        rise.props = {{Prop::X, b->x() + static_cast<double>(ctx_.random.range(1, 50))}, {Prop::Y, b->y() - 150}};
        rise.time = 1000 + static_cast<double>(ctx_.random.range(1000, 2000));
        rise.delay = i * 150;
        rise.easing = "inSine";
        engine::Ref<engine::DisplayObject> r(b);
        // The sound control is captured by itself, not through this, because a bubble in the
        // parent can outlast the sponge.
        SoundControls& sc = ctx_.sound_controls;
        rise.onStart = [r, &sc] {
            r.with([](engine::DisplayObject& o) { o.setVisible(true); });
            sc.play_effect("bubble-pop");
        };
        rise.onComplete = [r] { r.with([](engine::DisplayObject& o) { o.removeSelf(); }); };
        ctx_.tweens.to(b, std::move(rise));
    }
    // Once after the loop is enough to put the sponge back above all four new bubbles.
    group_->toFront();
}

} // namespace game::Games::Cleaning
