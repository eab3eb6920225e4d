/*
 * Makes a card that follows the finger and reports when it is let go. construct builds the
 * picture, init records the home position and starts the touches, and onTouch moves the card until
 * the release is dispatched. The listener of that event then picks the ending: rollBack returns to
 * the home kept in ox and oy, scaleDown removes the card.
 */
#include "game/Classes/Games/Sorting/DragNode.h"

#include "engine/anim/scoped.h"
#include "engine/display/display.h"
#include "engine/display/touch.h"
#include "game/Classes/CartoonFX.h"
#include "game/Classes/Games/Education/BoardNode.h"
#include "game/context.h"

namespace game::Games::Sorting {

double cardPictureScale(double pictureWidth, double pictureHeight) {
    // A picture without a size keeps scale 1 rather than dividing by zero.
    if (pictureWidth <= 0 || pictureHeight <= 0) return 1;
    // A 200 x 300 picture gets 134.19 / 300, about 0.447; a 400 x 200 one gets 134.82 / 400, about
    // 0.337. A square goes by the width.
    if (pictureHeight > pictureWidth) return kCardHeight * 0.7 / pictureHeight;
    return kCardWidth * 0.7 / pictureWidth;
}

std::shared_ptr<DragNode> DragNode::construct(Context& ctx, const std::string& animal, const std::string& theme) {
    std::shared_ptr<DragNode> node(new DragNode(ctx, animal, theme));
    node->group_ = ctx.display.newGroup(nullptr);
    node->group_->setName("card " + theme + " " + animal);
    ctx.display.newImageRect(node->group_.get(), "Assets/Images/Games/Sorting/panel.png", kCardWidth, kCardHeight);
    auto inner = ctx.display.newGroup(node->group_.get());
    auto picture = ctx.display.newImage(inner.get(), Education::animalPicture({animal, theme}));
    const double s = cardPictureScale(picture->width(), picture->height());
    inner->setScale(s, s);
    return node;
}

// Call this after the card has been placed in its parent, because the position at this moment
// becomes home.
void DragNode::init() {
    ox = group_->x();
    oy = group_->y();
    touches_ = group_->listen("touch", [this](const engine::Event& e) { return onTouch(e); });
}

void DragNode::rollBack() {
    engine::TweenParams home;
    home.time = 300;
    home.easing = "outBack";
    home.props = {{engine::Prop::X, ox}, {engine::Prop::Y, oy}};
    engine::tween(scope_, ctx_.tweens, group_->ref(), std::move(home));
}

void DragNode::scaleDown() {
    engine::TweenParams shrink;
    shrink.time = 500;
    shrink.easing = "inBack";
    shrink.props = {{engine::Prop::XScale, 0.1}, {engine::Prop::YScale, 0.1}};
    // The weak pointer keeps the tween from holding the card alive; if the group is already gone
    // there is nothing to remove.
    shrink.onComplete = [g = std::weak_ptr<engine::Group>(group_)] {
        if (auto card = g.lock()) card->removeSelf();
    };
    engine::tween(scope_, ctx_.tweens, group_->ref(), std::move(shrink));
    engine::Group* parent = group_->parent();
    if (!parent) return;
    // The stars wait on the parent's tweens: they come even though the card is gone by then.
    engine::TweenParams wait;
    wait.time = 400;
    // The position is copied now, so the stars appear where the card stood at the call, 100 ms
    // before the shrinking ends.
    wait.onComplete = [&ctx = ctx_, into = parent->ref(), x = group_->x(), y = group_->y()] {
        into.with([&](engine::DisplayObject& o) {
            if (auto* g = dynamic_cast<engine::Group*>(&o)) g->insert(CartoonFX::emitCardsStars(ctx, x, y));
        });
    };
    engine::tween(scope_, ctx_.tweens, parent->ref(), std::move(wait));
}

bool DragNode::onTouch(const engine::Event& e) {
    const auto* t = e.as<engine::TouchEvent>();
    if (!t) return true;
    switch (t->phase) {
    case engine::TouchPhase::Began:
        // Stops a rollBack still under way, which would otherwise keep pulling the card home
        // against the finger.
        ctx_.tweens.cancelTarget(group_.get());
        group_->toFront();
        hasBegan = true;
        if (t->router) t->router->setFocus(group_, t->id);
        break;
    case engine::TouchPhase::Moved:
        if (!hasBegan) break;
        if (auto* parent = group_->parent()) {
            // Touches come in content coordinates while the card's position is relative to its
            // parent, so the point is converted first. No grab offset is kept: the card's origin
            // jumps to the finger.
            const engine::Vec2 p = parent->contentToLocal({t->x, t->y});
            group_->setPosition(p.x, p.y);
        }
        if (t->router) t->router->setFocus(group_, t->id);
        break;
    case engine::TouchPhase::Ended:
        if (!hasBegan) break;
        // The focus is given up before the event goes out, so the listener runs with the touch
        // already released.
        if (t->router) t->router->setFocus(nullptr, t->id);
        group_->dispatchEvent(engine::Event{"onReleased", {}});
        break;
    default: break;
    }
    return true;
}

} // namespace game::Games::Sorting
