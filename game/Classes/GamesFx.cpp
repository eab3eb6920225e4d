/*
 * Stages the celebration as separate tweens that are started together and kept in step by their
 * durations alone. build() lays the blocker, rays and smileys into the caller's group; a last,
 * delayed tween dims them and, in the form with balloons, leads on to play_baloons(). Callbacks
 * that need the caller's group later hold it weakly, so they do nothing once it is gone.
 */
#include "game/Classes/GamesFx.h"

#include "engine/anim/timers.h"
#include "engine/anim/transition.h"
#include "engine/display/display.h"
#include "engine/physics/physics.h"
#include "game/common/comp_baloon_emitter.h"
#include "game/common/comp_sound-control.h"
#include "game/Classes/Util/TweenSteps.h"
#include "game/context.h"

namespace game::GamesFx {
namespace {

using engine::Prop;

// Returning true ends the event here, and hit testing is switched on because the objects are drawn
// at alpha 0. With `clearFocus` the touch also loses its focus, so an object that had claimed it
// does not keep it.
void swallowTouches(engine::DisplayObject& o, bool clearFocus) {
    o.setHitTestable(true);
    o.addEventListener("touch", [clearFocus](const engine::Event& e) {
        const auto* t = e.as<engine::TouchEvent>();
        if (clearFocus && t && t->router) t->router->setFocus(nullptr, t->id);
        return true;
    });
    o.addEventListener("tap", [](const engine::Event&) { return true; });
}

std::shared_ptr<Burst> build(Context& ctx, const engine::GroupPtr& g, bool baloons) {
    const double W = ctx.screen.W, H = ctx.screen.H;
    const double cx = ctx.screen.VW / 2, cy = ctx.screen.VH / 2;
    auto burst = std::make_shared<Burst>();
    burst->setName("GamesFx");
    g->insert(burst);

    auto blocker = ctx.display.newRect(g.get(), 0, 0, 70, 100);
    blocker->setAnchor(0, 0);
    // Covers x 5 to 75 over the lowest 100 units of the screen height.
    blocker->setPosition(5, H - 100);
    blocker->setFillColor(0, 0, 0);
    blocker->setAlpha(0);
    swallowTouches(*blocker, false);
    burst->blocker = blocker;
    // The blocker went into g after the burst, so the burst has to be brought forward again.
    burst->toFront();

    auto inner = ctx.display.newGroup(burst.get());
    // Undoes g's own x, so that cx counts from where g's parent starts: with g at 40, inner stands
    // at -40.
    inner->setX(-g->x());
    burst->inner = inner;

    auto rays = [&] {
        auto r = ctx.display.newImageRect(inner.get(), "Assets/Images/rays.png", W, W);
        // At twice the screen's width the fans still reach past both sides while they turn.
        r->setScale(2, 2);
        r->setPosition(cx, cy);
        r->setAlpha(0);
        r->setBlendMode(engine::BlendMode::Add);
        return r;
    };
    auto raysA = rays();
    auto raysB = rays();
    swallowTouches(*raysA, true);
    auto smiley = [&] {
        auto s = ctx.display.newImageRect(inner.get(), "Assets/Images/smiley.png", 338, 336);
        s->setPosition(cx, cy);
        s->setScale(0.1, 0.1);
        s->setAlpha(0);
        return s;
    };
    auto face = smiley();
    // A second copy exactly over the face: it brightens with it, then swells to 1.5 and fades
    // while the face stays.
    auto glow = smiley();
    glow->setBlendMode(engine::BlendMode::Add);

    SoundControls& sound = ctx.sound_controls;
    auto grown = step(750, "inQuart", {{Prop::XScale, 1}, {Prop::YScale, 1}, {Prop::Alpha, 1}});
    // The sound controls are captured by reference, so the context must outlive the burst's
    // tweens.
    grown.onComplete = [&sound] { sound.play_effect("smile"); };
    ctx.tweens.to(face->ref(), std::move(grown));

    auto glowOut = step(1000, "outQuart", {{Prop::XScale, 1.5}, {Prop::YScale, 1.5}, {Prop::Alpha, 0}});
    // Plays at 750 + 1000 = 1750 ms, about a second before the balloons.
    if (baloons) glowOut.onComplete = [&sound] { sound.play_effect("kcheer"); };
    tweenSteps(ctx.tweens, glow,
               {step(750, "inQuart", {{Prop::XScale, 1}, {Prop::YScale, 1}, {Prop::Alpha, 0.5}}), std::move(glowOut)});
    tweenSteps(ctx.tweens, raysB,
               {step(1500, "inQuart", {{Prop::Rotation, 15}, {Prop::Alpha, 0.5}}),
                step(1000, "outQuart", {{Prop::Rotation, 30}, {Prop::Alpha, 0}})});
    tweenSteps(ctx.tweens, raysA,
               {step(1500, "inQuart", {{Prop::Rotation, -7.5}, {Prop::Alpha, 0.5}}),
                step(1000, "outQuart", {{Prop::Rotation, -15}, {Prop::Alpha, 0.01}})});
    // When rays A has faded, the whole burst settles almost invisible.
    auto settle = step(300, "outQuart", {{Prop::XScale, 1}, {Prop::YScale, 1}, {Prop::Alpha, 0.01}}, 1500 + 1000);
    // The settling ends at 2500 + 300 = 2800 ms, and the balloons start then. A strong pointer
    // here would keep g alive until the tween was over.
    if (baloons)
        settle.onComplete = [&ctx, gW = std::weak_ptr<engine::Group>(g)] {
            if (auto target = gW.lock()) play_baloons(ctx, target);
        };
    ctx.tweens.to(inner->ref(), std::move(settle));
    return burst;
}

} // namespace

// The blocker is a child of g, so removing the burst alone would leave it in the corner.
void Burst::clean() {
    if (blocker) blocker->removeSelf();
}

// Gives null for an absent or removed group, so callers must check before using the burst.
std::shared_ptr<Burst> show_smily_no_baloons(Context& ctx, const engine::GroupPtr& g) {
    if (!g || g->isRemoved()) return nullptr;
    return build(ctx, g, false);
}

std::shared_ptr<Burst> show_smily(Context& ctx, const engine::GroupPtr& g) {
    if (!g || g->isRemoved()) return nullptr;
    return build(ctx, g, true);
}

void play_baloons(Context& ctx, const engine::GroupPtr& g) {
    if (!g || g->isRemoved()) return;
    ctx.physics.start();
    // No gravity pulls the balloons back down; the setting applies to everything in the context's
    // physics.
    ctx.physics.setGravity(0, 0);
    // Shared because the timer's callback outlives this call and keeps the emitter alive through
    // its 20 firings, 10 ms apart.
    auto emitter = std::make_shared<comp_baloon_emitter::Emitter>(
        comp_baloon_emitter::createEmitter(ctx, 100, 1, 5000, 1, 1, "", 85, 113, ctx.physics));
    emitter->setColor(-1);
    std::weak_ptr<engine::Group> gw = g;
    const double H = ctx.screen.H;
    // Bound to g: once it goes, no balloon goes into it.
    ctx.timers.performWithDelay(
        10, [emitter, gw, H](const engine::TimerEvent&) {
            if (auto target = gw.lock()) emitter->emit(*target, 0.0, H);
        },
        20, g->ref());
    // A tween without properties, used as a timer on g.
    engine::TweenParams wait;
    wait.time = 5500;
    wait.onComplete = [gw] {
        if (auto target = gw.lock()) target->dispatchEvent(engine::Event{"onFXEnded", {}});
    };
    ctx.tweens.to(g->ref(), std::move(wait));
}

} // namespace game::GamesFx
