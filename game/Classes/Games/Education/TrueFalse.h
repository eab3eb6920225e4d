#pragma once
// The true/false question of the quiz: an animal's picture, a name said and written beneath it,
// and a true and a false button. The name is the shown animal's own in most cases; the child
// answers whether they match. "onAnswerCorrect" comes on group() each time a touch ends on the
// right button; a wrong button shakes.
#include <memory>
#include <vector>

#include "engine/core/scope.h"
#include "engine/display/display_object.h"
#include "engine/display/shapes.h"
#include "game/globals.h"

namespace engine { class Random; }

namespace game {
struct Context;
}

namespace game::Games::Education {

// The position (from 1) in `animals` of the animal whose name is said for the one shown at
// `position`: that one, except in 4 draws of 10, a random entry of the list (maybe the same).
std::size_t saidNamePosition(const std::vector<AnimalRecord>& animals, std::size_t position, engine::Random& random);
// A name as the label shows it: every "_v2" taken out.
std::string withoutV2(std::string name);

class TrueFalse {
public:
    static std::unique_ptr<TrueFalse> construct(Context& ctx, const std::vector<AnimalRecord>& animals,
                                                std::size_t position);

    // Its origin is the middle of its top edge.
    const engine::GroupPtr& group() const { return group_; }
    const AnimalRecord& shown() const { return shown_; }
    const std::string& saidName() const { return said_; }
    bool statement() const { return said_ == shown_.name; }
    const std::shared_ptr<engine::Picture>& trueButton() const { return buttons_[0]; }
    const std::shared_ptr<engine::Picture>& falseButton() const { return buttons_[1]; }
    const engine::GroupPtr& animalGroup() const { return animal_; }

    // Brings the parts in and says the name.
    void show();
    // Sends the parts out.
    void hide();
    // Says the name and the picture grows and shrinks back; nothing while one runs.
    void pop();

private:
    TrueFalse(Context& ctx, AnimalRecord shown, std::string said) : ctx_(ctx), shown_(std::move(shown)), said_(std::move(said)) {}
    void build();
    void answer(bool saysTrue);
    // The wrong button's shake: left and right twice and home, 1000 ms; nothing while it shakes.
    void no(int button);

    Context& ctx_;
    AnimalRecord shown_;
    std::string said_;
    engine::Scope scope_;
    engine::GroupPtr group_, picture_, animal_;
    engine::ObjectPtr label_;
    std::shared_ptr<engine::Picture> buttons_[2];
    bool shaking_[2] = {false, false};
    bool popping_ = false;
    double restY_[4] = {0, 0, 0, 0};
};

} // namespace game::Games::Education
