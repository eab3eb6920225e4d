/*
 * Lays out the dialog that ends a game and plays its opening, and supplies the sheet, backdrop and
 * buttons that dialogs share. construct() limits the stars and has build() place everything while
 * the group is still transparent; show() then starts all the tweens at once, kept in order by
 * their delays alone. Tweens and button listeners are registered in scope_. A button knows nothing
 * of the dialog class: it sends its event to the group it was given.
 */
#include "game/Classes/Games/CompletedDialog.h"

#include <algorithm>

#include "engine/anim/scoped.h"
#include "engine/display/display.h"
#include "engine/display/touch.h"
#include "game/Assets/Images/interface/GameDialogs.h"
#include "game/Classes/CartoonFX.h"
#include "game/Classes/Util/TweenSteps.h"
#include "game/common/comp_sound-control.h"
#include "game/Classes/Util/Touches.h"
#include "game/context.h"

namespace game::Games {
using engine::Prop;

namespace {
constexpr double kFadeMs = 1000;
} // namespace

engine::ImageSheetPtr gameDialogsSheet(Context& ctx) {
    return engine::ImageSheet::load(ctx.display.textures(), std::string(Assets::Images::interface::GameDialogs::kPicture),
                                    Assets::Images::interface::GameDialogs::getSheet());
}

// Starts at alpha 0, so an owner can insert the group before it is to be seen; show() brings it
// in.
engine::GroupPtr newDialog(Context& ctx, const char* name) {
    auto dialog = ctx.display.newGroup(nullptr);
    dialog->setName(name);
    dialog->setAlpha(0);
    const double W = ctx.screen.W, H = ctx.screen.H;
    auto back = ctx.display.newRect(dialog.get(), 0, 0, W, H);
    back->setAnchor(0, 0);
    back->setPosition(0, 0);
    engine::FillEffect fill;
    fill.kind = engine::FillEffect::Kind::RadialGradient;
    const float r = 75 / 255.f, g = 54 / 255.f, b = 32 / 255.f;
    fill.color1 = {r, g, b, 0.75f};
    fill.color2 = {r, g, b, 1};
    fill.center = {0.5, 0.5};
    fill.innerRadius = 0.5;
    fill.outerRadius = 0.75;
    fill.aspectRatio = 1;
    back->setEffect(fill);
    // Multiplying darkens the scene with the brown instead of painting over it.
    back->setBlendMode(engine::BlendMode::Multiply);
    // Takes every touch even while the dialog is still transparent.
    back->setHitTestable(true);
    back->addEventListener("touch", [](const engine::Event&) { return true; });
    // Taps arrive as events of their own, so the touch listener would not hold them back.
    back->addEventListener("tap", [](const engine::Event&) { return true; });
    return dialog;
}

std::shared_ptr<engine::SheetPicture> addButton(Context& ctx, engine::Scope& scope, engine::Group& row,
                                                engine::Group& dialog, const char* frame, const char* section) {
    auto b = engine::newSheetImage(&row, gameDialogsSheet(ctx), frame, &ctx.console);
    b->setAnchor(0, 0);
    const double gs = ctx.screen.globalScale;
    b->setScale(gs, gs);
    // Held weakly because the button lies inside the dialog: a strong pointer in its listener
    // would make a ring that keeps both alive.
    std::weak_ptr<engine::Group> dialogW = std::static_pointer_cast<engine::Group>(dialog.shared_from_this());
    // Copied, as the listener runs long after this call and must not depend on the caller's
    // characters.
    std::string name = section;
    SoundControls& sound = ctx.sound_controls;
    b->listen(scope, "touch", [dialogW, name, &sound](const engine::Event& e) {
        if (touchEnded(e)) {
            if (auto d = dialogW.lock()) d->dispatchEvent(engine::Event{"onButtonSelected", ButtonSelected{name}});
            sound.play_effect("button");
        }
        return true;
    });
    return b;
}

std::unique_ptr<CompletedDialog> CompletedDialog::construct(Context& ctx, int stars) {
    // 5 becomes 3 and -1 becomes 0, which keeps the loop in show() inside the three entries of
    // starRow_.
    std::unique_ptr<CompletedDialog> d(new CompletedDialog(ctx, std::clamp(stars, 0, 3)));
    d->build();
    return d;
}

void CompletedDialog::build() {
    const double W = ctx_.screen.W, H = ctx_.screen.H, gs = ctx_.screen.globalScale;
    auto sheet = gameDialogsSheet(ctx_);
    group_ = newDialog(ctx_, "CompletedDialog");

    panel_ = ctx_.display.newGroup(group_.get());
    panel_->setScale(2, 2);
    bg_ = engine::newSheetImage(panel_.get(), sheet, "completedBg", &ctx_.console);
    bg_->setAnchor(0, 0);
    bg_->setPosition(0, 0);
    bg_->setScale(gs, gs);
    const double bgW = bg_->width();

    auto title = engine::newSheetImage(panel_.get(), sheet, "Completed", &ctx_.console);
    title->setAnchor(0, 0);
    // Widths here are without the picture's own scale, hence the factor gs. With a background of
    // 200, a title of 100 and gs 0.5 they show as 100 and 50 wide, and x is 25.
    title->setPosition((bgW - title->width()) * 0.5 * gs, 30);
    title->setScale(gs, gs);

    auto starRow = ctx_.display.newGroup(panel_.get());
    for (int i = 0; i < 3; ++i) {
        auto star = ctx_.display.newGroup(starRow.get());
        star->setScale(gs, gs);
        Star& s = starRow_[static_cast<std::size_t>(i)];
        s.empty = engine::newSheetImage(star.get(), sheet, "star-empty", &ctx_.console);
        s.full = engine::newSheetImage(star.get(), sheet, "star-full", &ctx_.console);
        // A second copy of the full star, blended additively, so that it brightens the star
        // beneath it while it flashes.
        s.glow = engine::newSheetImage(star.get(), sheet, "star-full", &ctx_.console);
        s.full->setAlpha(0);
        s.glow->setAlpha(0);
        s.glow->setBlendMode(engine::BlendMode::Add);
        for (const auto& p : {s.empty, s.full, s.glow}) p->setPosition(p->width() * 0.5, 0);
        // The width is taken before the lean is applied, so turning does not spread the stars. A
        // width of 60 puts them at 0, 75 and 150, the outer two 10 lower than the middle one.
        star->setPosition(i * (star->width() + 15), i == 1 ? 0 : 10);
        // The outer stars lean outwards.
        const double lean = i == 0 ? -15 : i == 2 ? 15 : 0;
        for (const auto& p : {s.empty, s.full, s.glow}) p->setRotation(lean);
    }
    starRow->setPosition((bgW * gs - starRow->width()) * 0.5 + 10, 120);

    auto buttons = ctx_.display.newGroup(panel_.get());
    home_ = addButton(ctx_, scope_, *buttons, *group_, "btn-tomenu", "Home");
    replay_ = addButton(ctx_, scope_, *buttons, *group_, "btn-replay", "Replay");
    home_->setPosition(0, 0);
    // A home picture 100 wide at gs 0.5 takes 50, and the gap adds 10, so Replay starts at 60.
    replay_->setPosition(home_->x() + home_->width() * gs + 20 * gs, 0);
    buttons->setPosition((bgW * gs - buttons->width()) * 0.5, 200);

    // Comes last, because the panel's size follows from its children. That size leaves out the
    // panel's own scale of 2, so it is doubled here: a width of 300 on a screen of 1000 gives x
    // 200.
    panel_->setPosition((W - panel_->width() * 2) * 0.5, (H - panel_->height() * 2) * 0.5);
}

// Lets one star spring open from a tenth of its size, turned back by 50 degrees. The left star
// rests at -15, so both pictures start at -65; the full one settles at -15 while the glow turns on
// to 15 and grows past it.
void CompletedDialog::showStar(const Star& s, double delay) {
    // The lean set by build(), read before the loop below turns the picture away from it.
    const double rest = s.full->rotation();
    for (const auto& p : {s.full, s.glow}) {
        p->setScale(0.1, 0.1);
        p->setRotation(rest - 50);
    }
    SoundControls& sound = ctx_.sound_controls;
    auto fill = step(800, "outBack", {{Prop::Rotation, rest}, {Prop::Alpha, 1}, {Prop::XScale, 1}, {Prop::YScale, 1}}, delay);
    fill.onStart = [&sound] { sound.play_effect("star"); };
    engine::tween(scope_, ctx_.tweens, s.full->ref(), std::move(fill));
    // Only turn and size run here. The glow's alpha needs two legs, 500 ms up and 400 ms down, so
    // it is gone 300 ms before this growth ends.
    engine::tween(scope_, ctx_.tweens, s.glow->ref(),
                  step(1200, "outExpo", {{Prop::Rotation, rest + 30}, {Prop::XScale, 1.4}, {Prop::YScale, 1.4}}, delay));
    // Its alpha on its own: a flash, then gone.
    tweenSteps(scope_, ctx_.tweens, s.glow,
               {step(500, "outExpo", {{Prop::Alpha, 0.3}}, delay), step(400, "outExpo", {{Prop::Alpha, 0}})});
}

void CompletedDialog::show() {
    ctx_.sound_controls.play_effect("ending");
    const engine::Bounds b = bg_->contentBounds();
    // The bounds are in screen coordinates, while the confetti is placed in the dialog's group, so
    // both corners are converted first.
    const engine::Vec2 tl = group_->contentToLocal({b.xMin, b.yMin});
    const engine::Vec2 br = group_->contentToLocal({b.xMax, b.yMax});
    group_->insert(CartoonFX::emitConfettiAround(ctx_, tl.x, br.x, tl.y, br.y));
    for (const auto& button : {home_, replay_}) {
        button->setAlpha(0);
        // Only a starting offset: the rise below ends at y 0, the place build() gave both buttons
        // in their row.
        button->setY(40);
    }
    engine::tween(scope_, ctx_.tweens, group_->ref(), step(kFadeMs, "outExpo", {{Prop::Alpha, 1}}));
    // After the fade, Home rises 1200 ms on and Replay 200 ms after it.
    double delay = kFadeMs + 1200;
    for (const auto& button : {home_, replay_}) {
        auto rise = step(400, "outExpo", {{Prop::Y, 0}, {Prop::Alpha, 1}}, delay);
        rise.onStart = [this] { ctx_.sound_controls.play_effect("button-appearing"); };
        engine::tween(scope_, ctx_.tweens, button->ref(), std::move(rise));
        delay += 200;
    }
    // Counting from 1 starts the first star 200 ms after the fade's 1000. With no stars the loop
    // does not run and the empty pictures stay as they are.
    for (int i = 1; i <= stars_; ++i) showStar(starRow_[static_cast<std::size_t>(i - 1)], 1000 + 200 * i);
}

} // namespace game::Games
