/*
 * Assembles a disc and an additive glow and pulses both while the tool is held. Each turn of
 * animate picks a scale into p_, starts the glow through glowOnce and then moves the disc out and
 * back. The two run as separate sequences with separate handles, so a release stops the disc at
 * once and leaves the glow to fade.
 */
#include "game/Classes/Games/Cleaning/Sun.h"

#include "engine/anim/transition.h"
#include "engine/core/random.h"
#include "engine/display/display.h"
#include "game/Classes/Games/Cleaning/Sheets.h"
#include "game/context.h"
#include "game/globals.h"

namespace game::Games::Cleaning {

using engine::Prop;

std::unique_ptr<Sun> Sun::construct(Context& ctx) {
    std::unique_ptr<Sun> s(new Sun(ctx));
    double gs = ctx.screen.globalScale;
    s->rest_ = 2 * gs;
    s->disc_ = engine::newSheetImage(s->group_.get(), s->sheet_, "sun-tressik", &ctx.console);
    s->disc_->setScale(s->rest_, s->rest_);
    s->glow_ = ctx.display.newImageRect(s->group_.get(), "Assets/Images/Games/Cleaning/heater-glow.png", 96.5, 97);
    s->glow_->setScale(4 * gs, 4 * gs);
    s->glow_->setBlendMode(engine::BlendMode::Add);
    s->glow_->setAlpha(0);
    s->sensor_ = s->disc_;
    s->ready();
    return s;
}

void Sun::animate() {
    comp_easingx::Sequence pulse;
    pulse.call([this] {
             p_ = 2 + static_cast<double>(ctx_.random.range(7, 15)) / 100;
             glowOnce();
         })
        .then(disc_, [this] { return step({{Prop::XScale, p_}, {Prop::YScale, p_}}, 300); })
        .then(disc_, [this] { return step({{Prop::XScale, rest_}, {Prop::YScale, rest_}}, 300); })
        .repeat();
    anim_ = ctx_.easingx.held(ctx_.easingx.play(std::move(pulse)));
}

// One turn of the glow beside the disc's; a release lets it finish.
void Sun::glowOnce() {
    // After a quick release and new pick-up the earlier glow may still be running; a second
    // sequence would then set the same scale and alpha against it.
    if (glowing_ && glowing_->running()) return;
    double rest = 4 * ctx_.screen.globalScale;
    comp_easingx::Sequence glow;
    glow.then(glow_, step({{Prop::XScale, p_}, {Prop::YScale, p_}, {Prop::Alpha, 0.5}}, 300))
        .then(glow_, step({{Prop::XScale, rest}, {Prop::YScale, rest}, {Prop::Alpha, 0.0}}, 300));
    glowing_ = ctx_.easingx.play(std::move(glow));
    // Kept apart from anim_, which stopAnimate resets. As a member of Sun it is destroyed before
    // the base destructor removes the group.
    glowHeld_ = ctx_.easingx.held(glowing_);
}

void Sun::stopAnimate() { anim_.reset(); }

void Sun::placeExplosion(const std::shared_ptr<engine::DisplayObject>& sprite) {
    // Here the acting picture is the group itself, which explodeOut fades to 0 and then hides. A
    // sprite inside it would vanish too, so it goes beside the group, at the same position.
    engine::Group* parent = group_->parent();
    if (!parent) return;
    parent->insert(sprite);
    sprite->setPosition(group_->x(), group_->y());
    sprite->setFillColor(hex2rgbOr("ffb400"));
}

} // namespace game::Games::Cleaning
