/*
 * Supplies the parts a modal panel is put together from. A caller makes the backdrop first, fills
 * its panel group, and calls enter last, because enter measures the finished panel to centre it.
 * Listeners and tweens are bound to the scope passed in, so the caller decides how long they act.
 */
#include "game/common/Classes/parents_overlay.h"

#include "engine/anim/scoped.h"
#include "game/context.h"

namespace game::parents_overlay {

std::shared_ptr<engine::Picture> topLeft(engine::Display& d, engine::Group* parent, const std::string& path, double w,
                                         double h, double x, double y) {
    auto p = d.newImageRect(parent, path, w, h);
    p->setAnchor(0, 0);
    p->setPosition(x, y);
    return p;
}

std::shared_ptr<engine::Rect> backdrop(Context& ctx, engine::Group& group, engine::Scope& scope) {
    auto r = ctx.display.newRect(&group, 0, 0, ctx.screen.W, ctx.screen.H);
    r->setAnchor(0, 0);
    r->setFillColor(0, 0, 0, 0.6f);
    r->setHitTestable(true);  // nothing beneath gets a touch, also while alpha is still 0
    r->listen(scope, "touch", [](const engine::Event&) { return true; });
    r->listen(scope, "tap", [](const engine::Event&) { return true; });
    return r;
}

engine::Vec2 enter(Context& ctx, engine::Scope& scope, engine::Rect& backdrop, engine::Group& panel, double scale) {
    const auto& s = ctx.screen;
    panel.setScale(scale, scale);
    // The bounds leave out the scale just set, hence the multiplication: a panel 250 wide at scale
    // 2 on a screen 1000 wide rests at x = (1000 - 500) / 2 = 250.
    const engine::Vec2 rest{(s.W - scale * panel.width()) / 2, (s.H - scale * panel.height()) / 2};
    panel.setPosition(rest.x, rest.y + 100);
    panel.setAlpha(0);
    backdrop.setAlpha(0);
    engine::TweenParams fade;
    fade.props = {{engine::Prop::Alpha, 0.6}};
    fade.time = 500;
    fade.easing = "outSine";
    engine::tween(scope, ctx.tweens, backdrop.ref(), std::move(fade));
    engine::TweenParams rise;
    rise.props = {{engine::Prop::Y, rest.y}, {engine::Prop::Alpha, 1}};
    rise.time = 700;
    // Equal to the backdrop's fade time, so the panel starts once the dimming is done; the whole
    // entrance takes 1200 ms.
    rise.delay = 500;
    rise.easing = "outBack";
    engine::tween(scope, ctx.tweens, panel.ref(), std::move(rise));
    return rest;
}

} // namespace game::parents_overlay
