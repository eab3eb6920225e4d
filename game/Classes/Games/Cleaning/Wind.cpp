/*
 * Builds the blower's pictures in the tool's group and runs two repeating sequences: anim_ holds
 * the stream's loop and spin_ the propeller's, and resetting either ends its loop. Each turn of
 * the stream draws a width and an alpha into s_ and a_, which the later steps of that turn read.
 * Puffs go into the group's parent, so they drift on where they were thrown even when the tool is
 * moved.
 */
#include "game/Classes/Games/Cleaning/Wind.h"

#include <string>

#include "engine/anim/transition.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/display/display.h"
#include "game/Classes/Games/Cleaning/Sheets.h"
#include "game/context.h"

namespace game::Games::Cleaning {

using engine::Prop;

Wind::Wind(Context& ctx) : Tool(ctx, "Wind", "wind", 500) {}

std::unique_ptr<Wind> Wind::construct(Context& ctx) {
    std::unique_ptr<Wind> w(new Wind(ctx));
    engine::Group& g = *w->group_;
    w->rest_ = 2.4 * ctx.screen.globalScale;
    w->blower_ = engine::newSheetImage(&g, w->sheet_, "blow", &ctx.console);
    w->blower_->setScale(w->rest_, w->rest_);
    w->propeller_ = engine::newSheetImage(&g, w->sheet_, "propeler", &ctx.console);
    w->propeller_->setAnchor(0.5, 0.59);
    w->propeller_->setPosition(-66, -56);
    w->propeller_->setScale(w->rest_, w->rest_);
    w->stream_ = engine::newSheetImage(&g, w->sheet_, "blow-eff", &ctx.console);
    w->stream_->setAnchor(0, 0);
    w->stream_->setPosition(-210, -80);
    w->stream_->setAlpha(0);
    // Reaches from the pivot at its right edge: x -210 to -60 and y -85 to -35 in the group, the
    // side the air blows to.
    auto sensor = ctx.display.newRect(&g, 0, 0, 150, 50);
    sensor->setAnchor(1, 0.5);
    sensor->setPosition(-60, -60);
    sensor->setVisible(false);
    sensor->setName("sensor");
    w->sensor_ = sensor;
    // Comes last, once the pictures that acting() and both loops use exist.
    w->ready();
    return w;
}

std::vector<Tool::Look> Wind::acting() const { return {{blower_, rest_}, {propeller_, rest_}}; }

void Wind::onGrownIn() { ctx_.console.print("Wind.explodeIn"); }

void Wind::hideMain() {
    blower_->setVisible(false);
    propeller_->setVisible(false);
}

// Narrower and fainter, then back, throwing air puffs at each turn.
void Wind::animate() {
    comp_easingx::Sequence cycle;
    cycle.call([this] {
            // Drawn inside the call, so each turn gets new values. Draws of 80 and 20 narrow the
            // stream to 0.8 at alpha 0.2, then widen it to 1 at alpha 0.4.
            s_ = static_cast<double>(ctx_.random.range(70, 90)) / 100;
            a_ = static_cast<double>(ctx_.random.range(10, 30)) / 100;
            puffs();
        })
        .then(stream_, [this] { return step({{Prop::XScale, s_}, {Prop::Alpha, a_}}, 150); })
        .call([this] { puffs(); })
        .then(stream_, [this] { return step({{Prop::XScale, 1.0}, {Prop::Alpha, a_ + 0.2}}, 150); })
        .call([this] { puffs(); })
        .repeat();
    anim_ = ctx_.easingx.held(ctx_.easingx.play(std::move(cycle)));
}

void Wind::puffs() {
    puff(0);
    puff(75);
}

void Wind::puff(double delay) {
    engine::Group* parent = group_->parent();
    // Without a parent there is nowhere to leave a puff, so none is made.
    if (!parent) return;
    auto p = engine::newSheetImage(parent, sheet_, "blow-p" + std::to_string(ctx_.random.range(1, 3)), &ctx_.console);
    p->setScale(-2, 2);
    p->setPosition(group_->x() - 160, group_->y() - 90 + static_cast<double>(ctx_.random.range(1, 20)));
    double rot = static_cast<double>(ctx_.random.range(23, 38));
    double drift = static_cast<double>(ctx_.random.range(3, 20));
    if (ctx_.random.range(1, 10) < 5) rot = -rot;
    if (ctx_.random.range(1, 10) < 5) drift = -drift;
    engine::TweenParams t;
    // The 20 is added back after the draw: 250 moves the puff 230 to the left, 350 moves it 330.
    t.props = {{Prop::X, p->x() - static_cast<double>(ctx_.random.range(250, 350)) + 20},
               {Prop::Alpha, 0.0},
               {Prop::Rotation, rot},
               {Prop::Y, p->y() + drift}};
    t.time = 1000;
    t.delay = delay;
    engine::Ref<engine::DisplayObject> r(p);
    // Nothing else here keeps track of a puff, so it has to remove itself once it has faded.
    t.onComplete = [r] { r.with([](engine::DisplayObject& o) { o.removeSelf(); }); };
    ctx_.tweens.to(p, std::move(t));
}

void Wind::stopAnimate() {
    // The loop ends first; a step still running would bring the alpha back.
    anim_.reset();
    stream_->setAlpha(0);
}

// Round and round while held; it stops where it is.
void Wind::onPicked() {
    comp_easingx::Sequence turn;
    // Each turn starts from 0 again. Left at 360, the propeller would have no way to go in the
    // next turn.
    turn.call([this] { propeller_->setRotation(0); }).then(propeller_, step({{Prop::Rotation, 360.0}}, 300)).repeat();
    spin_ = ctx_.easingx.held(ctx_.easingx.play(std::move(turn)));
}

void Wind::onReleased() { spin_.reset(); }

} // namespace game::Games::Cleaning
