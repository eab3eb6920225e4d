/*
 * Sends out single particles that fly from a point, and holds the setup shared by both emitter
 * kinds. createEmitter fills an emitter through setUp; each emit then makes one picture and one
 * tween, so a burst is many calls. The emitter keeps no list of its particles: each is removed by
 * the end of its own tween.
 */
#include "game/common/comp_lib_emitter.h"

#include <cmath>
#include <numbers>

#include "engine/anim/transition.h"
#include "engine/core/random.h"
#include "engine/display/display.h"

namespace game {

// Each call overwrites all three, so setting only red puts green and blue back to -1.
void EmitterBase::setColor(std::optional<double> r, std::optional<double> g, std::optional<double> b) {
    colorR = r.value_or(-1);
    colorG = g.value_or(-1);
    colorB = b.value_or(-1);
}

engine::Vec2 EmitterBase::VecFromAngleFixed(double angle, std::optional<double> length) {
    // The quarter turn makes angle 0 point along positive y: a length of 10 gives (0, 10), and
    // angle 90 gives (-10, 0).
    double rad = (angle + 90) * std::numbers::pi / 180;
    double len = length.value_or(1);
    return {std::cos(rad) * len, std::sin(rad) * len};
}

void EmitterBase::setUp(double range, double thick, double duration, double alpha0, double alpha1,
                        const std::string& image, double imageWidth, double imageHeight) {
    radiusRange = range;
    thickness = thick;
    particleDuration = duration;
    initAlpha = alpha0;
    endAlpha = alpha1;
    particleImage = image;
    particleImageWidth = imageWidth;
    particleImageHeight = imageHeight;
}

namespace comp_lib_emitter {

Emitter createEmitter(Context& ctx, double radiusRange, double thickness,
                      double particleDuration, double initAlpha, double endAlpha, const std::string& particleImage,
                      double particleImageWidth, double particleImageHeight, std::optional<Color> color) {
    Emitter e(ctx);
    e.setUp(radiusRange, thickness, particleDuration, initAlpha, endAlpha, particleImage, particleImageWidth,
            particleImageHeight);
    e.color = std::move(color);
    return e;
}

void Emitter::emit(engine::Group& group, std::optional<double> x, std::optional<double> y) {
    // Has to come first: x is read without a check below, and a refused call uses up no random
    // numbers.
    if (!canEmit(group, x)) return;
    auto& rnd = ctx_->random;
    double px = *x, py = y.value_or(0);
    long long a = rnd.range(0, 359);
    // Whole units, as the range 84..156 for a radius of 120 reads.
    long long d = rnd.range(static_cast<long long>(std::floor(radiusRange * 0.7 + 1e-9)),
                            static_cast<long long>(std::floor(radiusRange * 1.3 + 1e-9)));
    // The tiny amount added before each floor keeps a product that rounding left just under a
    // whole number from losing a unit.
    engine::Vec2 off = VecFromAngleFixed(static_cast<double>(a), static_cast<double>(d));

    auto star = ctx_->display.newImageRect(&group, particleImage, particleImageWidth, particleImageHeight);
    if (!star) return;
    star->setPosition(px, py);
    // Gives 0.5 to 1.5 in steps of 0.1: a draw of 7 makes 1.2.
    double s = 0.5 + static_cast<double>(rnd.range(0, 10)) / 10;
    star->setScale(s, s);
    star->setRotation(static_cast<double>(a));
    if (color) {
        star->setFillColor(color->r, color->g, color->b);
    } else {
        // Each channel is fully off or fully on, so black and white are among the results.
        float r = static_cast<float>(rnd.range(0, 1));
        float g = static_cast<float>(rnd.range(0, 1));
        float b = static_cast<float>(rnd.range(0, 1));
        star->setFillColor(r, g, b);
    }
    star->setBlendMode(engine::BlendMode::Add);

    // An end angle, not an amount to add: a star that starts at 300 with a spin of 100 turns back
    // by 200.
    double spin = static_cast<double>(rnd.range(0, 255));
    engine::TweenParams p;
    p.props = {{engine::Prop::X, px + off.x}, {engine::Prop::Y, py + off.y}, {engine::Prop::Alpha, 0.8},
               {engine::Prop::Rotation, spin}};
    p.time = particleDuration;
    p.easing = "outQuad";
    engine::Ref<engine::DisplayObject> ref(star);
    // The tween stops at alpha 0.8, so without this removal every star would stay visible in the
    // group.
    p.onComplete = [ref] { ref.with([](engine::DisplayObject& o) { o.removeSelf(); }); };
    ctx_->tweens.to(ref, std::move(p));
}

} // namespace comp_lib_emitter
} // namespace game
