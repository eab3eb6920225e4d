#pragma once
// The mascot: a skeleton with its atlas, stepped a fixed 20 ms per display frame, counting the
// plays of its animation, sounding its "snd_" events and reporting "onAnimationEnded".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scope.h"
#include "engine/display/display.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_view.h"

namespace game {

struct Context;

namespace Classes {

class Animal {
public:
    static std::shared_ptr<Animal> construct(Context& ctx, const std::string& animation);
    ~Animal();

    // The character: the skeleton's group stands on its origin.
    const engine::GroupPtr& group() const { return group_; }

    // Loads the skeleton and draws its first pose; false (after a console message) when the
    // atlas, the skeleton or the animation cannot be had.
    bool prepareAnimation();
    void setAnimation(const std::string& name, int plays);
    void playAnimation();
    void stopAnimation();
    bool isAnimationActive() const { return active_; }
    void clean();
    double getAbsWidth() const;
    double getAbsHeight() const;

    struct Loaded {
        std::shared_ptr<engine::skel::SkeletonView> view;
        std::shared_ptr<engine::skel::AnimationState> state;
    };
    struct LoadOptions {
        std::function<void(engine::skel::TrackEntry&)> onComplete;
    };
    // The loading step of prepareAnimation, returning {skeleton, state}; `unused` is kept for the
    // callers' argument list.
    Loaded loadSkeleton(const std::string& atlasFile, const std::string& skeletonFile, double x, double y,
                        double scale, const std::string& animation, int unused, const std::string& folder,
                        const LoadOptions& options);

    double animationScale = 1.25;
    bool loaded() const { return view_ != nullptr; }
    int playCounter() const { return counter_; }
    const engine::GroupPtr& skeletonGroup() const { return skeletonGroup_; }

private:
    explicit Animal(Context& ctx);
    void onFrame();
    void onComplete(engine::skel::TrackEntry& entry);
    void onEvent(engine::skel::TrackEntry& entry, const engine::skel::SkeletonEvent& event);
    void pose();

    Context& ctx_;
    engine::Display& display_;
    std::string animation_;
    engine::GroupPtr group_, skeletonGroup_;
    std::shared_ptr<engine::skel::SkeletonView> view_;
    std::shared_ptr<engine::skel::AnimationState> state_;
    bool active_ = false;
    int wanted_ = 1, counter_ = 1;
    double t_ = 0, last_ = 0;
    engine::Subscription frames_;
    engine::Scope scope_;  // the skeleton's callbacks reach the character only while it lives
};

} // namespace Classes
} // namespace game
