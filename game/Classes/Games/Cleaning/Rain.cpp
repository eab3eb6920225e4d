/*
 * Assembles a shower head with its hose and, while the tool is held, runs a repeating pulse that
 * sprays drops. Tool handles the touches and calls animate and stopAnimate; animate picks a scale
 * into p_, which head and hose both move to, and calls sprays at each change of direction. The
 * drops are put into the tool's parent and not into the tool, so they fall on their own and remove
 * themselves when their fade ends.
 */
#include "game/Classes/Games/Cleaning/Rain.h"

#include "engine/anim/transition.h"
#include "engine/core/random.h"
#include "engine/display/display.h"
#include "game/Classes/Games/Cleaning/Sheets.h"
#include "game/context.h"

namespace game::Games::Cleaning {

using engine::Prop;

std::unique_ptr<Rain> Rain::construct(Context& ctx) {
    std::unique_ptr<Rain> r(new Rain(ctx));
    engine::Group& g = *r->group_;
    // The resting scale follows the screen: a globalScale of 0.5 gives 1.0. The pulse and the
    // vanish are both measured from it.
    r->rest_ = 2 * ctx.screen.globalScale;
    r->head_ = engine::newSheetImage(&g, r->sheet_, "rain", &ctx.console);
    r->head_->setScale(r->rest_, r->rest_);
    r->hose_ = engine::newSheetImage(&g, r->sheet_, "water-hose-btm", &ctx.console);
    r->hose_->setAnchor(0.5, 0);
    r->hose_->setPosition(22, 64);
    r->hose_->setScale(r->rest_, r->rest_);
    // Long enough to reach below the screen's bottom edge wherever the head is held.
    r->hose_->setHeight(1.25 * ctx.screen.H);
    // The area takes the group's size at this moment, so it has to come after the head and the
    // hose and before the sensor. It is fully transparent and needs the hit-test flag to catch
    // touches.
    auto area = ctx.display.newRect(&g, 0, 0, g.width(), g.height());
    area->setAnchor(0.5, 0);
    area->setPosition(0, -120);
    area->setAlpha(0);
    area->setHitTestable(true);
    area->setName("touch-area");
    auto sensor = ctx.display.newCircle(&g, 0, 0, 50);
    sensor->setAnchor(0.5, 0);
    // The sensor lies to the left of the head because the drops fly that way, at least 240 units
    // from where they appear.
    sensor->setPosition(-200, 20);
    sensor->setVisible(false);
    sensor->setName("sensor");
    r->sensor_ = sensor;
    r->ready();
    return r;
}

double Rain::getHeight() const { return head_->height(); }

void Rain::vanishMore(engine::TweenParams& params, const Look& look) const {
    if (look.pic == hose_) params.props.push_back({Prop::X, 16.0});
}

// The head out and back, the hose along with it; every turn of the head sprays eight drops.
void Rain::animate() {
    // The first call picks p_ and the steps are functions, so each turn reads the fresh value: a
    // rest of 2 and a draw of 9 give 2.09. One loop lasts 600 ms and calls sprays three times, 24
    // drops in all.
    comp_easingx::Sequence pulse;
    pulse.call([this] {
             p_ = rest_ + static_cast<double>(ctx_.random.range(5, 12)) / 100;
             sprays();
             moveHose(p_, 24);
         })
        .then(head_, [this] { return step({{Prop::XScale, p_}, {Prop::YScale, p_}}, 300); })
        .call([this] {
            sprays();
            moveHose(rest_, 22);
        })
        .then(head_, [this] { return step({{Prop::XScale, rest_}, {Prop::YScale, rest_}}, 300); })
        .call([this] { sprays(); })
        .repeat();
    anim_ = ctx_.easingx.held(ctx_.easingx.play(std::move(pulse)));
}

// The hose's move is its own: it finishes even when the head stops.
void Rain::moveHose(double scale, double x) {
    engine::TweenParams t;
    t.props = {{Prop::XScale, scale}, {Prop::YScale, scale}, {Prop::X, x}};
    t.time = 300;
    ctx_.tweens.to(hose_, std::move(t));
}

void Rain::stopAnimate() { anim_.reset(); }

void Rain::sprays() {
    // Each delay stands twice, so the drops come in pairs at 0, 75, 150 and 225 ms.
    for (double d : {0, 75, 150, 225, 0, 75, 150, 225}) spray(d);
}

void Rain::spray(double delay) {
    engine::Group* parent = group_->parent();
    if (!parent) return;
    auto drop = engine::newSheetImage(parent, sheet_, ctx_.random.range(1, 2) == 1 ? "rain-drop1" : "rain-drop2",
                                      &ctx_.console);
    drop->setScale(1.5, 1.5);
    drop->setRotation(90);
    // Hidden until its delay has passed, since its starting place is not known before then.
    drop->setVisible(false);
    // The new drop was added above the tool, so the tool is brought back over it.
    group_->toFront();
    double t = static_cast<double>(ctx_.random.range(600, 1200));
    engine::TweenParams fade;
    fade.props = {{Prop::Alpha, 0.0}};
    fade.time = t;
    fade.delay = delay;
    fade.easing = "outSine";
    // Drop and tool may both be gone when the delay ends, so the callbacks hold references they
    // must lock and do not capture this. If the tool is gone, the position saved here is used
    // instead.
    engine::Ref<engine::DisplayObject> r(drop), tool(group_);
    double toolX = group_->x(), toolY = group_->y();
    Context& ctx = ctx_;
    fade.onStart = [&ctx, r, tool, toolX, toolY, t] {
        auto d = r.lock();
        if (!d) return;
        double x = toolX, y = toolY;
        tool.with([&](engine::DisplayObject& o) { x = o.x(), y = o.y(); });
        d->setVisible(true);
        d->setPosition(x - 30, y - 20 + static_cast<double>(ctx.random.range(-10, 10)));
        // Falling and drifting are separate tweens because their times and easings differ. With t
        // = 1000 the drop is down and upright after 800 ms, and drifts left for another 200 while
        // the fade finishes.
        engine::TweenParams down, left;
        down.props = {{Prop::Y, d->y() + static_cast<double>(ctx.random.range(240, 400))}, {Prop::Rotation, 0.0}};
        down.time = 0.8 * t;
        down.easing = "inSine";
        ctx.tweens.to(d, std::move(down));
        left.props = {{Prop::X, d->x() - static_cast<double>(ctx.random.range(240, 400))}};
        left.time = t;
        left.easing = "outSine";
        ctx.tweens.to(d, std::move(left));
    };
    fade.onComplete = [r] { r.with([](engine::DisplayObject& o) { o.removeSelf(); }); };
    ctx_.tweens.to(drop, std::move(fade));
}

} // namespace game::Games::Cleaning
