/*
 * Builds the pause panel and animates its entrance. build lays out the background, title and
 * button row, measuring each group only after it is filled, and show then fades the dialog in and
 * lifts the buttons. Both use buttons_, whose resting height of 0 is set in build and returned to
 * by show.
 */
#include "game/Classes/Games/PauseDialog.h"

#include "engine/anim/scoped.h"
#include "engine/display/display.h"
#include "game/Classes/Games/CompletedDialog.h"
#include "game/Classes/Util/TweenSteps.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"

namespace game::Games {

std::unique_ptr<PauseDialog> PauseDialog::construct(Context& ctx) {
    std::unique_ptr<PauseDialog> d(new PauseDialog(ctx));
    d->build();
    return d;
}

void PauseDialog::build() {
    const double W = ctx_.screen.W, H = ctx_.screen.H, gs = ctx_.screen.globalScale;
    auto sheet = gameDialogsSheet(ctx_);
    group_ = newDialog(ctx_, "PauseDialog");

    auto panel = ctx_.display.newGroup(group_.get());
    auto bg = engine::newSheetImage(panel.get(), sheet, "pausedbg", &ctx_.console);
    bg->setAnchor(0, 0);
    bg->setPosition(0, 0);
    bg->setScale(gs, gs);
    auto title = engine::newSheetImage(panel.get(), sheet, "Paused", &ctx_.console);
    title->setAnchor(0, 0);
    title->setPosition((bg->width() - title->width()) * 0.5 * gs, 30);

    auto row = ctx_.display.newGroup(panel.get());
    const char* frames[3] = {"btn-tomenu", "btn-replay", "btn-play"};
    const char* sections[3] = {"Home", "Replay", "Resume"};
    double x = 0;
    for (int i = 0; i < 3; ++i) {
        auto& b = buttons_[i];
        // frames and sections run in parallel, so an entry moved in one must move in the other.
        // The button sits in row but is also given group_, the dialog's outer group.
        b = addButton(ctx_, scope_, *row, *group_, frames[i], sections[i]);
        b->setPosition(x, 0);
        // Unlike the completed dialog's, the gap does not grow with globalScale.
        x += b->width() * gs + 20;
    }
    row->setPosition((bg->width() * gs - row->width()) * 0.5, 80);
    // The factor 0.6 puts the panel a little below the middle: with H 768 and a panel 400 high, y
    // is 220.8 instead of 184.
    panel->setPosition((W - panel->width()) * 0.5, (H - panel->height()) * 0.6);
}

void PauseDialog::show() {
    // Each call resets the buttons to transparent and 40 units low, so the entrance plays in full
    // again.
    for (const auto& b : buttons_) {
        b->setAlpha(0);
        b->setY(40);
    }
    constexpr double kFadeMs = 400;
    engine::tween(scope_, ctx_.tweens, group_->ref(), step(kFadeMs, "outExpo", {{engine::Prop::Alpha, 1}}));
    // Once faded in, the buttons rise 150 ms apart.
    double delay = kFadeMs;
    // The buttons start at 400, 550 and 700 ms, and the last one is in place at 1100 ms.
    for (const auto& b : buttons_) {
        auto rise = step(400, "outExpo", {{engine::Prop::Y, 0}, {engine::Prop::Alpha, 1}}, delay);
        rise.onStart = [this] { ctx_.sound_controls.play_effect("button-appearing"); };
        engine::tween(scope_, ctx_.tweens, b->ref(), std::move(rise));
        delay += 150;
    }
}

} // namespace game::Games
