/*
 * Builds a card and turns its touches into a drag. The group's origin is the card's top-left
 * corner, and positions are those of the board it lies on. Each move places the card first and
 * then calls onMoved, whose receiver may put the card elsewhere and stop its touches; the end of
 * the touch then no longer reaches onTouch, and the card is not sent home.
 */
#include "game/Classes/Games/Education/BoardNode.h"

#include "engine/anim/transition.h"
#include "engine/display/display.h"
#include "engine/display/touch.h"
#include "game/Classes/Games/Education/Education.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"

namespace game::Games::Education {

std::string animalPicture(const AnimalRecord& animal) {
    return "Assets/Images/" + animal.theme + "/Puzzles/" + animal.name + "/" + animal.name + ".png";
}

std::shared_ptr<BoardNode> BoardNode::construct(Context& ctx, const AnimalRecord& animal) {
    std::shared_ptr<BoardNode> node(new BoardNode(ctx, animal));
    const double gs = ctx.screen.globalScale;
    node->group_ = ctx.display.newGroup(nullptr);
    node->group_->setName("card " + animal.name);
    node->group_->setScale(gs, gs);
    auto back = engine::newSheetImage(node->group_.get(), quizSheet(ctx), "answer-node", &ctx.console);
    back->setAnchor(0, 0);
    back->setPosition(0, 0);
    node->back_ = back;
    auto picture = ctx.display.newImage(node->group_.get(), animalPicture(animal));
    picture->setScale(0.22, 0.22);
    picture->setPosition(back->width() * 0.5, back->height() * 0.5);
    // The raw pointer suffices, as the subscription is a member of the node and ends with it. A
    // shared pointer here would have node and group keep each other alive.
    node->touches_ = node->group_->listen("touch", [n = node.get()](const engine::Event& e) { return n->onTouch(e); });
    return node;
}

double BoardNode::getWidth() const { return back_->width() * ctx_.screen.globalScale * group_->xScale(); }
double BoardNode::getHeight() const { return back_->height() * ctx_.screen.globalScale * group_->yScale(); }

bool BoardNode::onTouch(const engine::Event& e) {
    const auto* touch = e.as<engine::TouchEvent>();
    if (!touch) return false;
    const engine::TouchEvent& t = *touch;
    switch (t.phase) {
    case engine::TouchPhase::Began:
        // Ends a flight in or home that is still running, which would pull the card away from the
        // finger.
        ctx_.tweens.cancelTarget(group_.get());
        // A card caught while it still fades in shows whole.
        group_->setAlpha(1);
        group_->toFront();
        hasBegan = true;
        // With the focus set, the moves of this touch keep coming here even when the finger
        // outruns the card.
        if (t.router) t.router->setFocus(group_, t.id);
        break;
    case engine::TouchPhase::Moved:
        if (!hasBegan) break;
        if (auto* board = group_->parent()) {
            // Half a card is taken off to get from the finger to the corner: a finger at 300, 200
            // on a card of 80 x 100 gives 260, 150, then converted to the board's coordinates.
            const engine::Vec2 p = board->contentToLocal({t.x - getWidth() * 0.5, t.y - getHeight() * 0.5});
            group_->setPosition(p.x, p.y);
        }
        if (t.router) t.router->setFocus(group_, t.id);
        if (onMoved) onMoved(*this);
        break;
    case engine::TouchPhase::Ended: {
        if (!hasBegan) break;
        engine::TweenParams home;
        home.props = {{engine::Prop::X, ox}, {engine::Prop::Y, oy}};
        home.time = 300;
        home.easing = "outBack";
        ctx_.tweens.to(group_->ref(), std::move(home));
        if (t.router) t.router->setFocus(nullptr, t.id);
        ctx_.sound_controls.play_effect("wrong");
        break;
    }
    default: break;
    }
    return true;
}

} // namespace game::Games::Education
