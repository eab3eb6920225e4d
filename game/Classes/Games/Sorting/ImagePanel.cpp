/*
 * Builds a theme's drop panel and animates its answers to a drop. construct stacks the holder, the
 * masked picture, a brighter copy of it and a column for small animal pictures; blink, no and
 * addObject later animate these layers. The side decides which end the column takes, with the
 * picture at the other. columnHeight_ carries the filled height from one addObject call to the
 * next.
 */
#include "game/Classes/Games/Sorting/ImagePanel.h"

#include "engine/anim/scoped.h"
#include "engine/display/display.h"
#include "game/Classes/CartoonFX.h"
#include "game/Classes/Games/Education/BoardNode.h"
#include "game/Classes/Util/TweenSteps.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"

namespace game::Games::Sorting {
namespace {

using engine::Prop;

// Sizes before panelFactor and before the scale of the whole group.
constexpr double kHolderW = 662, kHolderH = 412, kPictureW = 548, kPictureH = 416;

} // namespace

// A ratio of 1.33 gives 0.8, 1.78 gives 1 and 2.17 gives 1.1; the limits 1.5 and 1.9 themselves
// give 1.
double panelFactor(double aspectRatio) {
    if (aspectRatio > 1.9) return 1.1;
    if (aspectRatio < 1.5) return 0.8;
    return 1;
}

std::unique_ptr<ImagePanel> ImagePanel::construct(Context& ctx, const std::string& theme, Side side) {
    std::unique_ptr<ImagePanel> panel(new ImagePanel(ctx, theme, side));
    const double k = panelFactor(ctx.screen.aspectRatio);
    panel->group_ = ctx.display.newGroup(nullptr);
    panel->group_->setName("panel " + theme);
    auto holder = ctx.display.newImageRect(panel->group_.get(), "Assets/Images/Games/Sorting/targetHolder.png",
                                           kHolderW * k, kHolderH * k);
    holder->setAnchor(0, 0);
    holder->setPosition(0, 0);

    // The double-size pictures come with a mask of their own, drawn at half the scale.
    const bool hd = ctx.display.textures().contentScale() >= 1.5;
    const std::string maskFile = hd ? "Assets/Images/Games/Sorting/mask-hd.png" : "Assets/Images/Games/Sorting/mask.png";
    // The mask has to grow with the picture, so k enters both cases: at k 1.1 the scale is 1.1 for
    // the hd file and 2.2 for the other.
    const double maskScale = hd ? k : 2 * k;
    const double pw = kPictureW * k, ph = kPictureH * k;
    // At k 1 a left panel's picture starts at 662 - 548 + 1.5 = 115.5, leaving the left end to the
    // column; a right panel's starts at the left edge.
    const double px = side == Side::Left ? holder->width() - pw + 1.5 : -1;
    auto masked = [&](engine::BlendMode blend) {
        auto p = ctx.display.newImageRect(panel->group_.get(), "Assets/Images/Games/Sorting/panels/" + theme + ".png", pw, ph);
        p->setAnchor(0, 0);
        p->setPosition(px, -1);
        p->setBlendMode(blend);
        p->setMask(ctx.display.mask(maskFile));
        p->setMaskScaleX(maskScale);
        p->setMaskScaleY(maskScale);
        // Over the picture, not its corner.
        p->setMaskX(pw / 2);
        p->setMaskY(ph / 2);
        return p;
    };
    panel->picture_ = masked(engine::BlendMode::Normal);
    // The same picture in the same place, blended with Screen, so raising its alpha brightens the
    // panel. It stays invisible until blink.
    panel->highlight_ = masked(engine::BlendMode::Screen);
    panel->highlight_->setAlpha(0);

    panel->column_ = ctx.display.newGroup(panel->group_.get());
    panel->column_->setName("column");
    panel->column_->setPosition(side == Side::Right ? holder->width() - kColumnWidth - 3 : 3, 3);
    auto spacer = ctx.display.newRect(panel->column_.get(), 0, 0, kColumnWidth, 1);
    spacer->setAnchor(0, 0);
    spacer->setPosition(0, 0);
    spacer->setVisible(false);

    // Everything above is laid out unscaled; scaling the group last keeps the parts in proportion.
    panel->group_->setScale(kPanelScale, kPanelScale);
    return panel;
}

void ImagePanel::blink(double delay) {
    tweenSteps(scope_, ctx_.tweens, highlight_, {step(250, "linear", {{Prop::Alpha, 0.5}}), step(250, "linear", {{Prop::Alpha, 0}})},
               delay);
}

void ImagePanel::no(double delay) {
    // The resting place is read at the call, so the panel must be standing still: during an
    // earlier shake x0 would be a displaced position, and the panel would end there.
    const double x0 = group_->x();
    tweenSteps(scope_, ctx_.tweens, group_,
               {step(150, "inSine", {{Prop::X, x0 - 10}}), step(150, "inSine", {{Prop::X, x0 + 10}}),
                step(150, "inSine", {{Prop::X, x0 - 10}}, delay), step(75, "inSine", {{Prop::X, x0}})},
               delay);
}

void ImagePanel::addObject(const std::string& animal) {
    auto picture = ctx_.display.newImage(nullptr, Education::animalPicture({animal, theme_}));
    picture->setAnchor(0, 0);
    picture->setScale(0.1, 0.1);
    const double w = picture->width() * 0.1, h = picture->height() * 0.1;
    // The shift goes towards the panel's picture on either side: right from a left column, left
    // from a right one.
    const double shift = side_ == Side::Left ? 20 : -20;
    picture->setPosition((kColumnWidth - w) / 2 + shift, columnHeight_ + 5);
    // The height is added at once, not after the fade, so an animal added straight afterwards gets
    // its own place. From 0, pictures 500 high stand at 5 and then 60.
    columnHeight_ += 5 + h;
    picture->setAlpha(0);
    column_->insert(picture);
    engine::TweenParams in;
    in.time = 500;
    in.delay = 500;
    in.props = {{Prop::Alpha, 1}};
    // The picture's centre is copied in the column's coordinates, which fits because the stars are
    // inserted into the column too.
    in.onStart = [this, x = picture->x() + w / 2, y = picture->y() + h / 2] {
        ctx_.sound_controls.play_effect("place");
        ctx_.sound_controls.play_effect("star");
        column_->insert(CartoonFX::emitMemoryStars(ctx_, x, y));
    };
    engine::tween(scope_, ctx_.tweens, picture->ref(), std::move(in));
}

} // namespace game::Games::Sorting
