#pragma once
// A card of the sorting game: the card back with an animal's picture on it, dragged by its
// centre. Letting go dispatches "onReleased" on group(); the set decides where the card goes.
#include <memory>
#include <string>

#include "engine/core/scope.h"
#include "engine/display/display_object.h"

namespace game {
struct Context;
}

namespace game::Games::Sorting {

inline constexpr double kCardWidth = 192.6, kCardHeight = 191.7;

class DragNode {
public:
    static std::shared_ptr<DragNode> construct(Context& ctx, const std::string& animal, const std::string& theme);

    const engine::GroupPtr& group() const { return group_; }
    // The animal's theme: what the drop test compares with a panel's.
    const std::string& name() const { return theme_; }
    const std::string& animal() const { return animal_; }
    double height() const { return kCardHeight; }

    // Takes its place as home and starts listening to touches.
    void init();
    // Home over 300 ms.
    void rollBack();
    // Shrinks away and removes itself; stars burst where it was, into its parent, on the way.
    void scaleDown();

    double ox = 0, oy = 0;  // home, from init
    // A touch once began on the card. Never cleared: a finger that slides onto a card touched
    // before drags it, and a touch ending on it drops it.
    bool hasBegan = false;
    bool listening() const { return touches_.active(); }

private:
    DragNode(Context& ctx, std::string animal, std::string theme)
        : ctx_(ctx), animal_(std::move(animal)), theme_(std::move(theme)) {}
    bool onTouch(const engine::Event& e);

    Context& ctx_;
    std::string animal_, theme_;
    engine::GroupPtr group_;
    engine::Subscription touches_;
    engine::Scope scope_;  // last: ends first
};

// The coloured picture's scale on the card: a picture taller than wide is brought to 70 % of the
// card's height, any other to 70 % of its width.
double cardPictureScale(double pictureWidth, double pictureHeight);

} // namespace game::Games::Sorting
