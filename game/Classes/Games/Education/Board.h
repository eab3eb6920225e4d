#pragma once
// The quiz's board of draggable answer cards, rows x columns of them, row by row, 5 units apart.
// It reports every move of a dragged card as "onElementMoved" on group() (payload
// ElementMoved); cards fly in with show() and out with hide().
#include <memory>
#include <vector>

#include "engine/core/scope.h"
#include "engine/display/display_object.h"
#include "game/Classes/Games/Education/BoardNode.h"

namespace game::Games::Education {

struct ElementMoved {
    BoardNode* element = nullptr;
};

class Board {
public:
    // animals holds at least rows x columns records; a shorter list gives fewer cards.
    static std::unique_ptr<Board> construct(Context& ctx, int rows, int columns, const std::vector<AnimalRecord>& animals);

    const engine::GroupPtr& group() const { return group_; }
    const std::vector<std::shared_ptr<BoardNode>>& cards() const { return cards_; }
    // Cards rise into place one after the other, the first after `delay` + 50 ms.
    void show(double delay = 0);
    void hide();

private:
    explicit Board(Context& ctx) : ctx_(ctx) {}

    Context& ctx_;
    engine::Scope scope_;
    engine::GroupPtr group_;
    std::vector<std::shared_ptr<BoardNode>> cards_;
};

} // namespace game::Games::Education
