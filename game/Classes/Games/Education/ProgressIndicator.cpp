/*
 * Draws a progress bar whose fill is uncovered rather than stretched: the fill picture keeps its
 * size inside a clipping container, and setPC() changes the container's width. The icon follows
 * the same width along the track. setIcon() has to run before setAdditionalMarker(), which
 * measures its height from the icon.
 */
#include "game/Classes/Games/Education/ProgressIndicator.h"

#include <algorithm>

#include "engine/anim/scoped.h"
#include "engine/core/log.h"
#include "engine/display/display.h"
#include "game/Classes/Games/Education/Education.h"
#include "game/Classes/Util/TweenSteps.h"
#include "game/context.h"

namespace game::Games::Education {
using engine::Prop;

std::unique_ptr<ProgressIndicator> ProgressIndicator::construct(Context& ctx) {
    std::unique_ptr<ProgressIndicator> p(new ProgressIndicator(ctx));
    auto sheet = quizSheet(ctx);
    p->group_ = ctx.display.newGroup(nullptr);
    p->group_->setName("ProgressIndicator");
    p->track_ = engine::newSheetImage(p->group_.get(), sheet, "bar-base", &ctx.console);
    p->track_->setAnchor(0, 0);
    p->track_->setPosition(0, 0);
    p->track_->setFillColor(0.75f, 0.75f, 0.75f);

    // The fill is made without a parent first, since the container takes its size from it.
    auto fill = engine::newSheetImage(nullptr, sheet, "bar-progress", &ctx.console);
    p->container_ = ctx.display.newContainer(p->group_.get(), fill->width(), fill->height());
    p->container_->setAnchor(0, 0);
    p->container_->setPosition(1.5, 1);
    p->container_->insert(fill);
    fill->setAnchor(0, 0);
    fill->setPosition(0, 0);
    p->container_->setWidth(100);

    auto end = engine::newSheetImage(p->group_.get(), sheet, "bar-target", &ctx.console);
    end->setAnchor(0.5, 0);
    end->setPosition(p->track_->width(), -1);
    return p;
}

double ProgressIndicator::trackWidth() const { return track_->width(); }

void ProgressIndicator::setIcon(const std::string& frame) {
    if (icon_) icon_->removeSelf();
    full_ = false;
    icon_ = engine::newSheetImage(group_.get(), quizSheet(ctx_), frame, &ctx_.console);
    // The icon's right edge starts at the end of the fill: with the first width of 100 and an icon
    // 40 wide, its centre is at 80.
    icon_->setPosition(container_->width() - icon_->width() * 0.5, -4 + icon_->height() * 0.5 - 2);
}

void ProgressIndicator::setAdditionalMarker(const std::string& frame, double share) {
    if (!icon_) {
        ctx_.console.print("ProgressIndicator: a marker needs an icon first");
        return;
    }
    auto mark = engine::newSheetImage(group_.get(), quizSheet(ctx_), frame, &ctx_.console);
    mark->setPosition(trackWidth() * share, -10 + icon_->height() * 0.5 - 30);
    // The mark was added after the icon and would otherwise cover it.
    icon_->toFront();
}

void ProgressIndicator::setPC(double share) {
    // Counts beyond the target stop at the track's end: on a track 400 wide, 0.25 gives 100 and
    // 1.2 gives 400.
    share = std::min(1.0, share);
    const double w = trackWidth() * share;
    ctx_.tweens.cancelTarget(container_.get());
    engine::tween(scope_, ctx_.tweens, container_->ref(), step(100, "linear", {{Prop::Width, w}}));
    if (!icon_) return;
    ctx_.tweens.cancelTarget(icon_.get());
    engine::tween(scope_, ctx_.tweens, icon_->ref(), step(100, "linear", {{Prop::X, w}}));
    // The cap yields exactly 1 for a full bar, so comparing with == is reliable. full_ stops later
    // calls from pulsing again, and the 200 ms wait lets the 100 ms move finish first.
    if (share == 1 && !full_) {
        full_ = true;
        tweenSteps(scope_, ctx_.tweens, icon_,
                   {step(400, "outExpo", {{Prop::XScale, 2}, {Prop::YScale, 2}}, 200),
                    step(400, "outExpo", {{Prop::XScale, 1}, {Prop::YScale, 1}})});
    }
}

void ProgressIndicator::hide() {
    engine::tween(scope_, ctx_.tweens, group_->ref(), step(600, "linear", {{Prop::Alpha, 0}}));
}

} // namespace game::Games::Education
