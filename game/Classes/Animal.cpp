#include "game/Classes/Animal.h"

#include "engine/core/log.h"
#include "engine/input/stage.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"
#include "game/globals.h"

namespace game::Classes {

namespace {
constexpr int kTrack = 1;
constexpr double kStepMs = 20;
} // namespace

std::shared_ptr<Animal> Animal::construct(Context& ctx, engine::Display& display, const std::string& animation) {
    std::shared_ptr<Animal> a(new Animal(ctx, display));
    a->animationScale = 1.25;
    a->animation_ = animation;
    a->group_ = display.newGroup();
    a->group_->setName("Animal");
    return a;
}

Animal::~Animal() { clean(); }

Animal::Loaded Animal::loadSkeleton(const std::string& atlasFile, const std::string& skeletonFile, double x, double y,
                                    double scale, const std::string& animation, int, const std::string& folder,
                                    const LoadOptions& options) {
    Loaded out;
    const std::string root = display_.textures().assetRoot();
    auto atlas = engine::skel::Atlas::load(joinAssetPath(root, folder + "/" + atlasFile), ctx_.console);
    if (!atlas) return out;
    auto atlasPtr = std::make_shared<const engine::skel::Atlas>(std::move(*atlas));
    engine::skel::SkeletonReader reader(atlasPtr, ctx_.console);
    reader.scale = scale;
    auto data = reader.readFile(joinAssetPath(root, folder + "/" + skeletonFile));
    if (!data) return out;
    if (!data->findAnimation(animation)) {
        if (ctx_.console)
            ctx_.console->print(folder + "/" + skeletonFile + ": no animation \"" + animation + "\"");
        return out;
    }

    out.skeleton = std::make_shared<engine::skel::Skeleton>(data);
    skeletonGroup_ = display_.newGroup();
    skeletonGroup_->setName(skeletonFile);
    skeletonGroup_->setPosition(x, y);
    pages_.clear();
    for (const auto& page : atlasPtr->pages()) pages_.push_back(display_.textures().get(folder + "/" + page.file));
    meshes_.clear();
    for (std::size_t i = 0; i < out.skeleton->slots().size(); ++i) {
        auto mesh = display_.newMesh(skeletonGroup_.get());
        mesh->setName(out.skeleton->slots()[i].data->name);
        meshes_.push_back(mesh);
    }

    auto stateData = std::make_shared<engine::skel::AnimationStateData>(data);
    stateData->defaultMix = 0;
    out.state = std::make_shared<engine::skel::AnimationState>(stateData, ctx_.console);
    if (options.onComplete) out.state->onComplete(options.onComplete);
    std::weak_ptr<Animal> weak = weak_from_this();
    out.state->onEvent([weak](engine::skel::TrackEntry& entry, const engine::skel::SkeletonEvent& ev) {
        if (auto self = weak.lock()) self->onEvent(entry, ev);
    });
    out.state->setAnimation(kTrack, animation, false);
    return out;
}

bool Animal::prepareAnimation() {
    std::weak_ptr<Animal> weak = weak_from_this();
    LoadOptions opts;
    opts.onComplete = [weak](engine::skel::TrackEntry& entry) {
        if (auto self = weak.lock()) self->onComplete(entry);
    };
    Loaded l = loadSkeleton("LEMMIN.atlas", "LEMMIN.json", 0, 0, animationScale, animation_, 0, "Assets/Character", opts);
    if (!l.skeleton) {
        if (ctx_.console) ctx_.console->print("The mascot cannot be shown: Assets/Character is incomplete");
        return false;
    }
    skeleton_ = l.skeleton;
    state_ = l.state;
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
    auto skeleton = skeleton_;
    state->apply(*skeleton);
    skeleton->updateWorldTransform();
    redraw(*skeleton);
}

void Animal::redraw(const engine::skel::Skeleton& skeleton) {
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        engine::skel::RegionQuad q;
        if (!skeleton.quad(static_cast<int>(i), q)) {
            meshes_[i]->setGeometry({}, {});
            continue;
        }
        const auto& c = skeleton.slots()[i].color;
        engine::Color col{c.r, c.g, c.b, c.a};
        std::vector<engine::Mesh::Vert> v;
        for (int k = 0; k < 4; ++k) v.push_back({q.corners[k], q.uvs[k], col});
        if (q.page >= 0 && q.page < static_cast<int>(pages_.size())) meshes_[i]->setTexture(pages_[q.page]);
        meshes_[i]->setGeometry(std::move(v), {0, 1, 2, 0, 2, 3});
    }
}

void Animal::setAnimation(const std::string& name, int plays) {
    wanted_ = plays;
    if (!state_) return;
    state_->clearTrack(kTrack);
    state_->setAnimation(kTrack, name, false);
}

void Animal::playAnimation() {
    if (active_ || !ctx_.stage) return;
    std::weak_ptr<Animal> weak = weak_from_this();
    frameToken_ = ctx_.stage->runtime().addEventListener("enterFrame", [weak](const engine::Event&) {
        if (auto self = weak.lock()) self->onFrame();
    });
    active_ = true;
}

void Animal::stopAnimation() {
    if (ctx_.stage && frameToken_) ctx_.stage->runtime().removeEventListener(frameToken_);
    frameToken_ = 0;
    active_ = false;
}

void Animal::clean() {
    stopAnimation();
    state_.reset();
    skeleton_.reset();
}

void Animal::onFrame() {
    if (!active_ || !state_) return;
    // A fixed step per frame, whatever time really passed.
    double dt = t_ / 1000 - last_;
    last_ = t_ / 1000;
    t_ += kStepMs;
    state_->update(dt);
    pose();
}

void Animal::onComplete(engine::skel::TrackEntry& entry) {
    if (entry.track != kTrack) return;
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
    if (!active_ || event.name().rfind("snd_", 0) != 0 || !ctx_.sound_controls) return;
    ctx_.sound_controls->prepare_effect("character_sound", "Assets/Character/audio/" + entry.animationName() + ".mp3");
    ctx_.sound_controls->play_effect("character_sound");
}

double Animal::getAbsWidth() const { return group_->contentBounds().width(); }
double Animal::getAbsHeight() const { return group_->contentBounds().height(); }

} // namespace game::Classes
