#pragma once
// An answer card of the quiz: the card back with an animal's picture on it, dragged by its
// centre. A card let go flies home; whether it is placed is the quiz's to decide (it listens to
// the board's "onElementMoved", stops the card's touches and moves it).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/scope.h"
#include "engine/display/display_object.h"
#include "game/globals.h"

namespace game {
struct Context;
}

namespace game::Games::Education {

class BoardNode {
public:
    static std::shared_ptr<BoardNode> construct(Context& ctx, const AnimalRecord& animal);

    const engine::GroupPtr& group() const { return group_; }
    const AnimalRecord& name() const { return name_; }
    // The card back's size on screen.
    double getWidth() const;
    double getHeight() const;

    // Home, set by the board.
    double ox = 0, oy = 0;
    // A touch once began on the card. Never cleared: a finger that slides onto a card touched
    // before picks it up, and lifting it there sends the card home.
    bool hasBegan = false;

    // Called on every move of the drag, with the board the card lies on.
    std::function<void(BoardNode&)> onMoved;
    // Takes no touch from now on (a placed card).
    void stopTouches() { touches_.reset(); }
    bool takesTouches() const { return touches_.active(); }

private:
    BoardNode(Context& ctx, AnimalRecord animal) : ctx_(ctx), name_(std::move(animal)) {}
    bool onTouch(const engine::Event& e);

    Context& ctx_;
    AnimalRecord name_;
    engine::GroupPtr group_;
    std::shared_ptr<engine::DisplayObject> back_;
    engine::Subscription touches_;
};

// The coloured picture of an animal: "Assets/Images/<theme>/Puzzles/<name>/<name>.png".
std::string animalPicture(const AnimalRecord& animal);

} // namespace game::Games::Education
