#pragma once
// The mascot's pop-up: rises from below the screen, plays an animation drawn from a named set,
// sinks again and reports "onAnimationSeqFinished".
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/transition.h"
#include "game/Classes/Animal.h"

namespace game::Classes {

struct AnimationEntry {
    std::string animation;
    int plays = 1;
};

// "puzzle" or "waiting"; another name gives an empty set.
const std::vector<AnimationEntry>& animationSet(const std::string& name);

class AnimalAnimation : public std::enable_shared_from_this<AnimalAnimation> {
public:
    static std::shared_ptr<AnimalAnimation> construct(Context& ctx, engine::Display& display, engine::Group& parent,
                                                      const std::string& setName);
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
    bool started_ = false;
    engine::TweenId tween_ = 0;
    engine::ListenerId endedToken_ = 0, frameToken_ = 0;
};

} // namespace game::Classes
