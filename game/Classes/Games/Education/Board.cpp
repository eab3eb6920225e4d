/*
 * Deals animal records onto a grid of cards and moves the cards in and out. Each card keeps its
 * home in ox and oy, the place it flies back to when let go, so whatever lays cards out must set
 * these as well as the position. A card's onMoved callback is turned into an event on the board's
 * group, which lets the quiz listen in one place.
 */
#include "game/Classes/Games/Education/Board.h"

#include "engine/anim/scoped.h"
#include "engine/core/log.h"
#include "engine/display/display.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"

namespace game::Games::Education {

std::unique_ptr<Board> Board::construct(Context& ctx, int rows, int columns, const std::vector<AnimalRecord>& animals) {
    std::unique_ptr<Board> b(new Board(ctx));
    b->group_ = ctx.display.newGroup(nullptr);
    b->group_->setName("Board");
    std::size_t k = 0;
    for (int i = 0; i < rows; ++i) {
        // k runs on across the rows: with 2 x 3 and four animals, the first row takes 0 to 2, the
        // second takes 3, and dealing stops.
        for (int j = 0; j < columns && k < animals.size(); ++j, ++k) {
            auto card = BoardNode::construct(ctx, animals[k]);
            b->group_->insert(card->group());
            card->ox = j * (card->getWidth() + 5);
            card->oy = i * (card->getHeight() + 5);
            card->group()->setPosition(card->ox, card->oy);
            // Held weakly, so a card kept by someone else does not keep the board's group alive;
            // its moves then go nowhere.
            card->onMoved = [g = std::weak_ptr<engine::Group>(b->group_)](BoardNode& n) {
                if (auto board = g.lock()) board->dispatchEvent(engine::Event{"onElementMoved", ElementMoved{&n}});
            };
            b->cards_.push_back(std::move(card));
        }
    }
    if (k < static_cast<std::size_t>(rows * columns))
        ctx.console.print("Board: " + std::to_string(rows * columns) + " cards asked for, " + std::to_string(k) +
                          " animals given");
    return b;
}

void Board::show(double delay) {
    ctx_.sound_controls.play_effect("puzzle-come");
    int i = 0;
    for (const auto& card : cards_) {
        ++i;
        const auto& g = card->group();
        // Read before the card is lowered by 40, so home is the resting place and not the start of
        // the flight.
        card->oy = g->y();
        g->setAlpha(0);
        g->setY(card->oy + 40);
        engine::TweenParams t;
        t.props = {{engine::Prop::Y, card->oy}, {engine::Prop::Alpha, 1}};
        t.time = 500;
        // i counts from 1: with a delay of 500 the third card starts at 650 ms.
        t.delay = 50 * i + delay;
        t.easing = "outExpo";
        engine::tween(scope_, ctx_.tweens, g->ref(), std::move(t));
    }
}

void Board::hide() {
    ctx_.sound_controls.play_effect("puzzle-go");
    int i = 0;
    for (const auto& card : cards_) {
        ++i;
        const auto& g = card->group();
        engine::TweenParams t;
        // Sinks from where the card is now, not from home, so a card lying in the question's slot
        // leaves from there.
        t.props = {{engine::Prop::Y, g->y() + 40}, {engine::Prop::Alpha, 0}};
        t.time = 500;
        t.delay = 50 * i;
        t.easing = "outExpo";
        engine::tween(scope_, ctx_.tweens, g->ref(), std::move(t));
    }
}

} // namespace game::Games::Education
