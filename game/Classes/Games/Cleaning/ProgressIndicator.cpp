/*
 * Builds a progress bar from sheet pictures and moves it: a base, a container whose width decides
 * how much of the fill shows, a target mark and a replaceable icon. A caller sets an icon, then
 * passes fractions to setPC, which replaces the running moves of container and icon with new ones.
 * The flag full_ links the two calls: reaching 1 with an icon sets it, and setIcon clears it.
 */
#include "game/Classes/Games/Cleaning/ProgressIndicator.h"

#include "engine/anim/transition.h"
#include "engine/display/display.h"
#include "game/Classes/CartoonFX.h"
#include "game/Classes/Games/Cleaning/Sheets.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"

namespace game::Games::Cleaning {

using engine::Prop;

std::unique_ptr<ProgressIndicator> ProgressIndicator::construct(Context& ctx) {
    std::unique_ptr<ProgressIndicator> bar(new ProgressIndicator(ctx));
    bar->sheet_ = washingSheet(ctx);
    bar->group_ = ctx.display.newGroup();
    bar->group_->setName("progress-bar");
    bar->base_ = engine::newSheetImage(bar->group_.get(), bar->sheet_, "bar-base", &ctx.console);
    bar->base_->setAnchor(0, 0);
    bar->base_->setPosition(0, 0);
    // The container's width is the fill's visible length.
    bar->fill_ = engine::newSheetImage(nullptr, bar->sheet_, "bar-progress", &ctx.console);
    bar->box_ = ctx.display.newContainer(bar->group_.get(), bar->fill_->width(), bar->fill_->height());
    bar->box_->setAnchor(0, 0);
    bar->box_->setPosition(1.5, 1.5);
    bar->box_->insert(bar->fill_);
    bar->fill_->setAnchor(0, 0);
    bar->fill_->setPosition(0, 0);
    bar->box_->setWidth(100);
    // The mark is centred on the base's right end, the same x that setPC(1) sends the icon to.
    bar->target_ = engine::newSheetImage(bar->group_.get(), bar->sheet_, "bar-target", &ctx.console);
    bar->target_->setAnchor(0.5, 0);
    bar->target_->setPosition(bar->base_->width(), 0);
    return bar;
}

ProgressIndicator::~ProgressIndicator() {
    pulse_.reset();
    group_->removeSelf();
}

double ProgressIndicator::baseWidth() const { return base_->width(); }

void ProgressIndicator::setIcon(const std::string& frame) {
    pulse_.reset();
    if (icon_) icon_->removeSelf();
    full_ = false;
    icon_ = engine::newSheetImage(group_.get(), sheet_, frame, &ctx_.console);
    // With the fill at 100 and an icon 40 wide, x becomes 80, so a centred icon ends where the
    // fill does until setPC moves it.
    icon_->setPosition(box_->width() - icon_->width() / 2, -10 + icon_->height() / 2);
}

void ProgressIndicator::setPC(double f) {
    double w = base_->width() * f;
    // Calls can come less than 100 ms apart, so the old tween goes first; otherwise two would set
    // the width at once.
    ctx_.tweens.cancelTarget(box_.get());
    engine::TweenParams grow;
    grow.props = {{Prop::Width, w}};
    grow.time = 100;
    ctx_.tweens.to(box_, std::move(grow));
    if (!icon_) return;
    ctx_.tweens.cancelTarget(icon_.get());
    pulse_.reset();
    engine::TweenParams ride;
    ride.props = {{Prop::X, w}};
    ride.time = 100;
    ctx_.tweens.to(icon_, std::move(ride));
    if (f < 1) return;
    if (!full_) {
        // The 200 ms delay outlasts the 100 ms ride, so the icon has reached the end before it
        // swells; the whole pulse takes 200 + 400 + 400 = 1000 ms.
        comp_easingx::Sequence pulse;
        pulse.then(icon_, step({{Prop::XScale, 2.0}, {Prop::YScale, 2.0}}, 400, "outExpo", 200))
            .then(icon_, step({{Prop::XScale, 1.0}, {Prop::YScale, 1.0}}, 400, "outExpo"));
        pulse_ = ctx_.easingx.held(ctx_.easingx.play(std::move(pulse)));
        group_->insert(CartoonFX::emitSmallRareStarsFromPoint(ctx_, icon_->x(), icon_->y()));
        ctx_.sound_controls.play_effect("Star");
    }
    full_ = true;
}

void ProgressIndicator::hide() {
    engine::TweenParams p;
    p.props = {{Prop::Alpha, 0.0}};
    p.time = 600;
    ctx_.tweens.to(group_, std::move(p));
}

} // namespace game::Games::Cleaning
