/*
 * Launches one balloon per emit call, with random picture, place, tilt and size. Two motions then
 * run side by side: the physics body carries it upward while a tween turns it. The tween's length
 * is also the balloon's lifetime, since its completion removes the picture; a touch ends it
 * earlier and cancels the tween.
 */
#include "game/common/comp_baloon_emitter.h"

#include "engine/anim/transition.h"
#include "engine/core/random.h"
#include "engine/display/touch.h"
#include "game/common/comp_sound-control.h"

namespace game::comp_baloon_emitter {

Emitter createEmitter(Context& ctx, double radiusRange, double thickness,
                      double particleDuration, double initAlpha, double endAlpha, const std::string& particleImage,
                      double particleImageWidth, double particleImageHeight, engine::Physics& physics) {
    Emitter e(ctx);
    e.setUp(radiusRange, thickness, particleDuration, initAlpha, endAlpha, particleImage, particleImageWidth,
            particleImageHeight);
    // Only the address is kept, so the physics world must outlive the emitter.
    e.physics = &physics;
    return e;
}

void Emitter::emit(engine::Group& group, std::optional<double> x, std::optional<double> y) {
    if (!canEmit(group, x)) return;
    auto& rnd = ctx_->random;
    // Each call overwrites the picture name given at setup.
    particleImage = "common/Images/fx/" + std::to_string(rnd.range(1, 13)) + ".png";
    auto balloon = ctx_->display.newImageRect(&group, particleImage, 170, 186);
    if (!balloon) return;
    auto cw = static_cast<long long>(ctx_->screen.CW);
    double ch = ctx_->screen.CH;
    // The centre stays 150 units from either side and starts 20 to 100 units below the bottom
    // edge.
    balloon->setPosition(static_cast<double>(rnd.range(150, cw - 150)), ch + static_cast<double>(rnd.range(20, 100)));
    balloon->setRotation(static_cast<double>(rnd.range(0, 359)));
    double scale = static_cast<double>(rnd.range(130, 160)) / 100;
    balloon->setScale(scale, scale);

    if (physics) {
        engine::BodyOptions body;
        body.type = engine::BodyType::Dynamic;
        body.density = 0.1;
        body.friction = 0.5;
        body.bounce = 0.3;
        physics->addBody(balloon, body);
        // Negative y is upward, and larger balloons rise faster: scale 1.3 gives -351, scale 1.6
        // gives -432.
        physics->setLinearVelocity(*balloon, 0, -270 * scale);
        physics->setAngularVelocity(*balloon, 75);
    }

    double turn = static_cast<double>(rnd.range(90, 270));
    // Draws 1 to 4 turn it backwards, 5 and above forwards.
    double sign = rnd.range(1, 10) < 5 ? -1 : 1;
    engine::Ref<engine::DisplayObject> ref(balloon);
    // The touch listener is built before the tween exists, so both share this id, which stays 0
    // until the last line fills it in.
    auto tween = std::make_shared<engine::TweenId>(0);
    Context* ctx = ctx_;
    engine::Physics* world = physics;
    balloon->addEventListener("touch", [ref, tween, ctx, world](const engine::Event&) {
        auto b = ref.lock();
        if (!b) return true;
        ctx->sound_controls.play_effect("baloon_pop");
        if (*tween) ctx->tweens.cancel(*tween);
        if (world) world->removeBody(*b);
        b->removeSelf();
        return true;
    });
    engine::TweenParams p;
    p.props = {{engine::Prop::Rotation, sign * turn}};
    p.time = particleDuration;
    p.onComplete = [ref] { ref.with([](engine::DisplayObject& o) { o.removeSelf(); }); };
    *tween = ctx_->tweens.to(ref, std::move(p));
}

} // namespace game::comp_baloon_emitter
