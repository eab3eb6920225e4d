#pragma once
// One set of the sorting game: two theme panels at the top and the set's cards brought up one
// at a time at the bottom centre; each is to be dropped on the panel of its animal's theme. When
// the last card is placed the set dispatches "onSolved" on group(); hide() takes the panels away
// and ends with "onHidden".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scope.h"
#include "engine/display/display_object.h"
#include "game/Classes/Games/Sorting/DragNode.h"
#include "game/Classes/Games/Sorting/ImagePanel.h"

namespace game {
struct Context;
}

namespace game::Games::Sorting {

struct Item {
    std::string name;   // the animal
    std::string theme;  // its theme code
};

inline constexpr double kRightDropWaitMs = 2000;

class Sorting {
public:
    static std::unique_ptr<Sorting> construct(Context& ctx, std::vector<Item> items, const std::string& leftTheme,
                                              const std::string& rightTheme);

    const engine::GroupPtr& group() const { return group_; }
    ImagePanel& left() const { return *left_; }
    ImagePanel& right() const { return *right_; }
    const std::vector<Item>& items() const { return items_; }
    // The card on screen (null before the first).
    DragNode* card() const { return card_.get(); }
    // The item the next card is made of, from 1.
    std::size_t itemNumber() const { return item_; }

    // The left panel comes down after `delay`, the right one 300 ms later; then the first card.
    void show(double delay = 0);
    // The panels go up the same way; "onHidden" when the right one has gone.
    void hide(double delay = 0);

private:
    explicit Sorting(Context& ctx) : ctx_(ctx) {}
    void nextCard();
    void onReleased(DragNode& card);
    void judge(ImagePanel& panel, DragNode& card);
    void movePanel(ImagePanel& panel, double delay, bool in, const char* sound, std::function<void()> done);

    Context& ctx_;
    engine::GroupPtr group_;
    std::unique_ptr<ImagePanel> left_, right_;
    std::vector<Item> items_;
    std::size_t item_ = 1;
    std::shared_ptr<DragNode> card_;
    engine::Subscription released_;  // the set's ear on the card on screen
    engine::Scope scope_;  // last: ends first
};

} // namespace game::Games::Sorting
