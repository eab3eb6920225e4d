/*
 * Plays the celebration on a given group and makes a dark backdrop. show_smily builds its pictures
 * in a new group and starts four sequences side by side; the longest, on raysA, hands over to
 * play_baloons. That starts a balloon timer and a tween without properties, whose end dispatches
 * "onFXEnded". Every sequence, timer and tween is tied to scope_, so pending steps end with the
 * Fx, while clean takes away what show_smily put on screen.
 */
#include "game/common/comp_fx.h"

#include "engine/anim/scoped.h"
#include "engine/core/log.h"
#include "game/common/comp_baloon_emitter.h"
#include "game/common/comp_easingx.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"

namespace game::comp_fx {

namespace {
constexpr const char* kRays = "common/Images/fx/rays.png";
constexpr const char* kSmiley = "common/Images/fx/smiley.png";
} // namespace

const std::vector<std::string>& celebrationPictures() {
    static const std::vector<std::string> pictures = {kRays, kSmiley};
    return pictures;
}

namespace {

using engine::Prop;

// Swallows every touch and tap that reaches it.
void swallowTouches(engine::DisplayObject& o) {
    // The objects passed here are made with alpha 0, so hit testing is switched on explicitly.
    o.setHitTestable(true);
    o.addEventListener("touch", [](const engine::Event&) { return true; });
    o.addEventListener("tap", [](const engine::Event&) { return true; });
}

// delta stays false, so the numbers are end values: a rotation of 30 after one of 15 turns by 15
// more, not 30.
comp_easingx::Options tween(double time, const char* easing, std::vector<std::pair<Prop, double>> props) {
    comp_easingx::Options o;
    o.time = time;
    o.transition = easing;
    o.props = std::move(props);
    return o;
}

} // namespace

// The constructor is private, which std::make_shared could not reach, hence the plain new.
std::shared_ptr<Fx> Fx::create(Context& ctx) { return std::shared_ptr<Fx>(new Fx(ctx)); }

void Fx::show_smily(const engine::GroupPtr& g) {
    // Nothing is started on a missing or removed group, so no "onFXEnded" follows either.
    if (!g || g->isRemoved()) return;
    engine::Display& display = ctx_.display;
    const double H = ctx_.screen.H;
    const double cx = ctx_.screen.VW / 2, cy = ctx_.screen.VH / 2;

    group_ = display.newGroup(g.get());
    group_->setName("celebration");
    group_->toFront();

    blocker_ = std::make_shared<engine::Rect>(70, 100);
    blocker_->setAnchor(0, 0);
    blocker_->setPosition(5, H - 100);
    blocker_->setFillColor(0, 0, 0);
    blocker_->setAlpha(0);
    swallowTouches(*blocker_);
    // The blocker goes two levels above g, outside group_, so removing group_ does not take it
    // along; clean has to remove it separately. Without a grandparent it is in no group and only
    // blocker_ holds it.
    if (auto* parent = g->parent()) {
        if (auto* scene = parent->parent()) scene->insert(blocker_);
    }

    auto inner = display.newGroup(group_.get());
    // Cancels the horizontal offset of g, so that cx means the screen's centre: with g at x 200,
    // inner sits at -200.
    inner->setX(-g->x());

    auto ray = [&](bool touchable) {
        auto r = display.newImageRect(inner.get(), kRays, 768, 768);
        r->setScale(2, 2);
        r->setPosition(cx, cy);
        r->setAlpha(0);
        r->setBlendMode(engine::BlendMode::Add);
        if (touchable) swallowTouches(*r);
        return r;
    };
    // Only this one swallows touches; its own tweens leave it at alpha 0.01, not 0.
    auto raysA = ray(true);
    auto raysB = ray(false);
    auto smiley = [&](bool glow) {
        auto s = display.newImageRect(inner.get(), kSmiley, 338, 336);
        s->setPosition(cx, cy);
        s->setScale(0.1, 0.1);
        s->setAlpha(0);
        if (glow) s->setBlendMode(engine::BlendMode::Add);
        return s;
    };
    auto face = smiley(false);
    auto glow = smiley(true);

    using comp_easingx::Sequence;
    comp_easingx::Engine& tweens = ctx_.easingx;
    // A weak pointer, so the waiting step does not keep the group alive.
    std::weak_ptr<engine::Group> gw = g;
    // The sound waits for the face to reach full size at 750 ms. The call holds a bare this, which
    // relies on scope_ cancelling the sequence when the Fx goes.
    tweens.play(scope_, Sequence()
                            .then(face, tween(750, "inQuart", {{Prop::XScale, 1}, {Prop::YScale, 1}, {Prop::Alpha, 1}}))
                            .call([this] { ctx_.sound_controls.play_effect("smile"); }));
    // Grows in step with the face for 750 ms, then spreads to 1.5 times the size while it fades
    // out.
    tweens.play(scope_,
                Sequence()
                    .then(glow, tween(750, "inQuart", {{Prop::XScale, 1}, {Prop::YScale, 1}, {Prop::Alpha, 0.5}}))
                    .then(glow, tween(1000, "outQuart", {{Prop::XScale, 1.5}, {Prop::YScale, 1.5}, {Prop::Alpha, 0}})));
    tweens.play(scope_, Sequence()
                            .then(raysB, tween(1500, "inQuart", {{Prop::Rotation, 15}, {Prop::Alpha, 0.5}}))
                            .then(raysB, tween(1000, "outQuart", {{Prop::Rotation, 30}, {Prop::Alpha, 0}})));
    // Turns against raysB at half its angle. The three tweens take 1500 + 1000 + 300 = 2800 ms,
    // the value of kBalloonsAtMs, so a changed duration has to be changed there too.
    tweens.play(scope_,
                Sequence()
                    .then(raysA, tween(1500, "inQuart", {{Prop::Rotation, -7.5}, {Prop::Alpha, 0.5}}))
                    .then(raysA, tween(1000, "outQuart", {{Prop::Rotation, -15}, {Prop::Alpha, 0.01}}))
                    .then(inner, tween(300, "outQuad", {{Prop::XScale, 1}, {Prop::YScale, 1}, {Prop::Alpha, 0.01}}))
                    .call([this, gw] {
                        if (auto target = gw.lock()) play_baloons(target);
                    }));
}

void Fx::play_baloons(const engine::GroupPtr& g) {
    // Checked again because g may have been removed since the celebration began, and because this
    // method can be called alone.
    if (!g || g->isRemoved()) return;
    engine::Physics& world = ctx_.physics;
    world.start();
    // The world belongs to the context, so zero gravity applies to everything else in it as well.
    world.setGravity(0, 0);
    // Shared, so that the timer's callback keeps the emitter alive after this method returns.
    auto emitter = std::make_shared<comp_baloon_emitter::Emitter>(
        comp_baloon_emitter::createEmitter(ctx_, 100, 0, 5000, 1, 0, "", 170, 226, world));
    // Bound to g: once its scene is left, no balloon goes into the removed group.
    std::weak_ptr<engine::Group> gw = g;
    engine::after(
        scope_, ctx_.timers, 10,
        [emitter, gw](const engine::TimerEvent&) {
            if (auto target = gw.lock()) emitter->emit(*target, 0.0, 0.0);
        },
        30, engine::Ref<engine::DisplayObject>(g));
    // Runs beside the balloon timer, not after it: 30 balloons at 10 ms take 300 ms, which leaves
    // about 4200 ms between the last one and "onFXEnded".
    comp_easingx::Options wait;
    wait.time = kBalloonsWaitMs;
    wait.onComplete = [](engine::DisplayObject& o) { o.dispatchEvent(engine::Event{"onFXEnded", {}}); };
    ctx_.easingx.to(scope_, g, std::move(wait));
}

void Fx::clean() {
    // Resetting the pointers alone would leave both objects on screen, since their parents hold
    // them too. The null checks let clean be called twice or before any celebration.
    if (blocker_) blocker_->removeSelf();
    if (group_) group_->removeSelf();
    blocker_.reset();
    group_.reset();
}

std::shared_ptr<engine::Rect> get_blurred_image(const Screen& screen, const engine::DisplayObject*) {
    auto r = std::make_shared<engine::Rect>(screen.W, screen.H);
    // With the anchor at the top-left corner, the position below is that corner and not the
    // centre.
    r->setAnchor(0, 0);
    r->setPosition(0, 0);
    r->setFillColor(0, 0, 0, 0.5f);
    return r;
}

} // namespace game::comp_fx
