#pragma once
// The question card of the silhouette and sound modes: the question picture (the animal's white
// silhouette, or a sound icon), an equals sign and the empty slot a card is dragged onto. A tap
// on the picture says the animal's name (silhouette) or plays one of its cries (sound).
#include <memory>

#include "engine/core/scope.h"
#include "engine/display/display_object.h"
#include "engine/display/containers.h"
#include "engine/display/shapes.h"
#include "game/globals.h"

namespace game {
struct Context;
}

namespace game::Games::Education {

class ImageQuestion {
public:
    static std::unique_ptr<ImageQuestion> construct(Context& ctx, const AnimalRecord& animal, bool soundForm);

    const engine::GroupPtr& group() const { return group_; }
    const AnimalRecord& name() const { return name_; }
    // The slot: the owner hides it and places the right card on it.
    const std::shared_ptr<engine::Picture>& getTarget() const { return slot_; }
    const engine::GroupPtr& pictureGroup() const { return picture_; }

    // The three parts fall into place after delay + 100, 300 and 500 ms; then the question pops.
    void show(double delay = 0);
    // The three parts fly up and out.
    void hide();
    // Says the name or plays a cry, and the picture grows and shrinks back; nothing while a pop
    // runs.
    void pop();
    bool popping() const { return popping_; }

private:
    ImageQuestion(Context& ctx, AnimalRecord animal, bool soundForm)
        : ctx_(ctx), name_(std::move(animal)), soundForm_(soundForm) {}
    void build();

    Context& ctx_;
    AnimalRecord name_;
    bool soundForm_;
    engine::Scope scope_;
    engine::GroupPtr group_, picture_;
    std::shared_ptr<engine::Picture> equals_, slot_;
    double restY_[3] = {0, 0, 0};
    bool popping_ = false;
};

// The animal's picture at 0.3 of its size, white where it is opaque and clear elsewhere, on a
// 250 x 250 canvas centred on its origin that clips it.
std::shared_ptr<engine::Container> silhouette(Context& ctx, const AnimalRecord& animal);

} // namespace game::Games::Education
