/*
 * Builds buttons in two ways: plain groups holding a picture, with or without a label, and a
 * SheetButton that swaps between stacked frames as it is touched. The sheet button listens to its
 * own "touch" event and takes the focus when a touch begins, so the same button sees that touch
 * end. Its look is just the visibility of its frames, which press(), disable() and enable()
 * switch.
 */
#include "game/Classes/Button.h"

#include "engine/core/log.h"
#include "engine/display/touch.h"
#include "game/Assets/Images/interface/GameDialogs.h"
#include "game/Classes/Text.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"

namespace game::Button {

namespace {

std::shared_ptr<engine::Picture> picture(Context& ctx, engine::Group& g, const Options& o) {
    auto p = ctx.display.newImageRect(&g, o.file_on, o.w, o.h);
    p->setAnchor(0, 0);
    p->setPosition(0, 0);
    return p;
}

engine::GroupPtr group(Context& ctx, const Options& o) {
    // A missing parent is only reported; the group is still made and returned, left for the caller
    // to insert.
    if (!o.parent) ctx.console.print("Button: no parent group given for \"" + o.file_on + "\"");
    return ctx.display.newGroup(o.parent);
}

} // namespace

engine::ImageSheetPtr uisheet(Context& ctx) {
    namespace Sheet = Assets::Images::interface::GameDialogs;
    return engine::ImageSheet::load(ctx.display.textures(), std::string(Sheet::kPicture), Sheet::getSheet());
}

engine::GroupPtr construct(Context& ctx, const Options& options) {
    auto g = group(ctx, options);
    picture(ctx, *g, options);
    return g;
}

engine::GroupPtr constructWithLabel(Context& ctx, const Options& options) {
    auto g = group(ctx, options);
    auto p = picture(ctx, *g, options);
    Text::StyleOptions style;
    style.color = "ffffff";
    // Standing on its bottom centre, the place below centres it on the picture (from its top-left
    // corner it would start halfway across and hang over the edge).
    style.ax = 0.5;
    style.ay = 1;
    auto label = Text::renderWithStyle(ctx, options.label, 20, style);
    g->insert(label);
    // The label's bottom goes half its height below the picture's middle: a picture 60 high and a
    // text 20 high give y = 40, so the text spans 20 to 40.
    label->setPosition(p->width() / 2, (p->height() + label->text()->height()) / 2);
    return g;
}

std::shared_ptr<SheetButton> constructFromSheet(Context& ctx, const Options& options) {
    auto b = std::make_shared<SheetButton>();
    b->sound_ = &ctx.sound_controls;
    b->latching_ = options.onClickedOver;
    b->ignoreSound_ = options.ignoreSound;
    const engine::ImageSheetPtr sheet = options.sheet ? options.sheet : uisheet(ctx);
    auto frame = [&](const std::string& name) {
        auto f = engine::newSheetImage(b.get(), sheet, name, &ctx.console);
        f->setAnchor(0, 0);
        if (options.sc == 1) f->setScale(1.35, 1.35);
        // ay alone has no effect; ax alone puts the vertical anchor at 0.
        if (options.ax) f->setAnchor(*options.ax, options.ay.value_or(0));
        return f;
    };
    b->off_ = frame(options.off);
    b->on_ = frame(options.on);
    b->on_->setVisible(false);
    if (!options.disabled.empty()) {
        b->disabled_ = engine::newSheetImage(b.get(), sheet, options.disabled, &ctx.console);
        b->disabled_->setAnchor(0, 0);
        b->disabled_->setVisible(false);
    }
    if (options.parent) options.parent->insert(b);
    // The button owns this subscription, so the callback takes a plain pointer; a shared one would
    // make the button keep itself alive.
    b->touch_ = b->listen("touch", [self = b.get()](const engine::Event& e) { return self->onTouch(e); });
    return b;
}

void SheetButton::press(bool down) {
    on_->setVisible(down);
    off_->setVisible(!down);
}

bool SheetButton::onTouch(const engine::Event& e) {
    const auto* t = e.as<engine::TouchEvent>();
    if (!t) return false;
    using P = engine::TouchPhase;
    const bool ends = t->phase == P::Ended || t->phase == P::Cancelled;
    if (t->phase == P::Began) {
        // Kept to its end, so a finger that slides off still lifts the button.
        if (t->router) t->router->setFocus(shared_from_this(), t->id);
        // A latching button only notes the touch here and changes its look when the touch ends.
        if (latching_) marked_ = true;
        else press(true);
    } else if (ends && latching_) {
        // Without the mark, the end of a touch that began elsewhere would latch the button.
        // Nothing in the touch handling lifts it again, and no click is played.
        if (marked_) press(true);
        marked_ = false;
    } else if (ends) {
        press(false);
        if (!ignoreSound_) sound_->play_effect("button");
    }
    return true;
}

void SheetButton::disable() {
    // Without a disabled frame the flag is left alone too, so isEnabled() stays true after
    // disable().
    if (!disabled_) return;
    disabled_->setVisible(true);
    off_->setVisible(false);
    enabled_ = false;
}

void SheetButton::enable() {
    if (!disabled_) return;
    off_->setVisible(true);
    disabled_->setVisible(false);
    enabled_ = true;
}

} // namespace game::Button
