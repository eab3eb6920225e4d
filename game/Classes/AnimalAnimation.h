#pragma once
// The mascot's pop-up: rises from below the screen, plays an animation drawn from a named set,
// sinks again and reports "onAnimationSeqFinished".
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/transition.h"
#include "engine/core/scope.h"
#include "game/Classes/Animal.h"

namespace game::Classes {

struct AnimationEntry {
    std::string animation;
    int plays = 1;
};

// "puzzle" or "waiting"; another name gives an empty set.
const std::vector<AnimationEntry>& animationSet(const std::string& name);

class AnimalAnimation {
public:
    static std::shared_ptr<AnimalAnimation> construct(Context& ctx, engine::Group& parent, const std::string& setName);
    ~AnimalAnimation();

    const engine::GroupPtr& group() const { return animal_->group(); }
    const std::shared_ptr<Animal>& animal() const { return animal_; }
    const AnimationEntry& entry() const { return entry_; }

    void animateAnimal();
    void startPuzzleAnimation();
    // Stops the character and the pop-up's tweens.
    void clean();

private:
    explicit AnimalAnimation(Context& ctx) : ctx_(ctx) {}
    void finish();

    Context& ctx_;
    AnimationEntry entry_;
    std::shared_ptr<Animal> animal_;
    bool ready_ = false;
    bool started_ = false;  // the pop-up plays once
    engine::Subscription frame_;  // a mascot without its skeleton ends at the next frame
    // The rise, the wait for the animation's end, the sink: cleaned together.
    engine::Scope scope_;
};

} // namespace game::Classes
