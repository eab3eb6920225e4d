/*
 * Shows an animated character and plays its animation a set number of times, with sounds.
 * construct only makes the group; prepareAnimation loads the skeleton and must succeed before
 * frames can move it. After playAnimation, each enterFrame event runs onFrame, which advances the
 * animation state and redraws the pose. The state in turn calls onEvent for sounds and onComplete,
 * which counts plays and either restarts the animation or dispatches "onAnimationEnded" on the
 * group.
 */
#include "game/Classes/Animal.h"

#include "engine/core/log.h"
#include "engine/input/stage.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"

namespace game::Classes {

namespace {
constexpr int kTrack = 1;
constexpr double kStepMs = 20;
} // namespace

Animal::Animal(Context& ctx) : ctx_(ctx), display_(ctx.display) {}

std::shared_ptr<Animal> Animal::construct(Context& ctx, const std::string& animation) {
    std::shared_ptr<Animal> a(new Animal(ctx));
    a->animationScale = 1.25;
    a->animation_ = animation;
    a->group_ = ctx.display.newGroup();
    a->group_->setName("Animal");
    return a;
}

Animal::~Animal() { clean(); }

Animal::Loaded Animal::loadSkeleton(const std::string& atlasFile, const std::string& skeletonFile, double x, double y,
                                    double scale, const std::string& animation, int, const std::string& folder,
                                    const LoadOptions& options) {
    Loaded out;
    auto assets = engine::skel::loadSkeletonAssets(display_.textures(), folder, atlasFile, skeletonFile, scale,
                                                   &ctx_.console);
    if (!assets) return out;
    if (!assets->data->findAnimation(animation)) {
        ctx_.console.print(folder + "/" + skeletonFile + ": no animation \"" + animation + "\"");
        return out;
    }
    out.view = std::make_shared<engine::skel::SkeletonView>(*assets);
    out.view->group()->setName(skeletonFile);
    out.view->group()->setPosition(x, y);
    auto stateData = std::make_shared<engine::skel::AnimationStateData>(assets->data);
    stateData->defaultMix = 0;
    out.state = std::make_shared<engine::skel::AnimationState>(stateData, &ctx_.console);
    if (options.onComplete) out.state->onComplete(options.onComplete);
    // The state lives in the character (or in what the caller keeps of it): it reports only
    // while the character does.
    out.state->onEvent(scope_.guard([this](engine::skel::TrackEntry& entry, const engine::skel::SkeletonEvent& ev) {
        onEvent(entry, ev);
    }));
    out.state->setAnimation(kTrack, animation, false);
    return out;
}

// Draws the first pose at once, without waiting for playAnimation. If the load fails, the members
// stay as they were and the result is false.
bool Animal::prepareAnimation() {
    LoadOptions opts;
    opts.onComplete = scope_.guard([this](engine::skel::TrackEntry& entry) { onComplete(entry); });
    Loaded l = loadSkeleton("LEMMIN.atlas", "LEMMIN.json", 0, 0, animationScale, animation_, 0, "Assets/Character", opts);
    if (!l.view) {
        ctx_.console.print("The mascot cannot be shown: Assets/Character is incomplete");
        return false;
    }
    view_ = l.view;
    state_ = l.state;
    skeletonGroup_ = view_->group();
    t_ = 0;
    last_ = 0;
    skeletonGroup_->setVisible(true);
    skeletonGroup_->setYScale(-1);
    group_->insert(skeletonGroup_);
    pose();
    return true;
}

void Animal::pose() {
    // Held here: a listener called from apply may clean the character.
    auto state = state_;
    auto view = view_;
    state->apply(view->skeleton());
    view->updateWorldTransform();
}

// Before prepareAnimation, or after clean, only the play count is kept.
void Animal::setAnimation(const std::string& name, int plays) {
    wanted_ = plays;
    if (!state_) return;
    state_->clearTrack(kTrack);
    state_->setAnimation(kTrack, name, false);
}

void Animal::playAnimation() {
    if (active_) return;
    frames_ = ctx_.stage.runtime().listen("enterFrame", [this](const engine::Event&) { onFrame(); });
    active_ = true;
}

void Animal::stopAnimation() {
    frames_.reset();
    active_ = false;
}

// Lets go of the state and view but keeps group_, which the size getters read. Calling it again
// changes nothing, so the destructor can call it after an earlier clean.
void Animal::clean() {
    stopAnimation();
    state_.reset();
    view_.reset();
}

void Animal::onFrame() {
    if (!active_ || !state_) return;
    // A fixed step per frame, whatever time really passed.
    double dt = t_ / 1000 - last_;
    last_ = t_ / 1000;
    // The clock moves on after dt is taken, so the first frame after prepareAnimation advances by
    // 0 and later ones by 0.02 seconds. t_ is in milliseconds, last_ in seconds.
    t_ += kStepMs;
    state_->update(dt);
    pose();
}

void Animal::onComplete(engine::skel::TrackEntry& entry) {
    if (entry.track != kTrack) return;
    // counter_ is raised below in both cases, so after an ending it stands at 1, the number of the
    // next play. With wanted_ at 3, completions at 1 and 2 restart the animation and the one at 3
    // ends it.
    if (counter_ >= wanted_) {
        stopAnimation();
        counter_ = 0;
        engine::Event e;
        e.name = "onAnimationEnded";
        group_->dispatchEvent(e);
    } else if (state_) {
        state_->setAnimation(kTrack, animation_, false);
    }
    ++counter_;
}

void Animal::onEvent(engine::skel::TrackEntry& entry, const engine::skel::SkeletonEvent& event) {
    // rfind at position 0 tests the prefix only, and events are silent while stopped. The event's
    // name just says that a sound is due; the file is named after the animation, so "walk" plays
    // Assets/Character/audio/walk.mp3.
    if (!active_ || event.name().rfind("snd_", 0) != 0) return;
    ctx_.sound_controls.prepare_effect("character_sound", "Assets/Character/audio/" + entry.animationName() + ".mp3");
    ctx_.sound_controls.play_effect("character_sound");
}

double Animal::getAbsWidth() const { return group_->contentBounds().width(); }
double Animal::getAbsHeight() const { return group_->contentBounds().height(); }

} // namespace game::Classes
