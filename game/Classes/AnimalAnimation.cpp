#include "game/Classes/AnimalAnimation.h"

#include "engine/core/random.h"
#include "engine/input/stage.h"
#include "game/context.h"

namespace game::Classes {

namespace {
constexpr double kX = 212.5;
constexpr double kBelow = 425;
} // namespace

const std::vector<AnimationEntry>& animationSet(const std::string& name) {
    static const std::vector<AnimationEntry> puzzle{
        {"clapping", 1}, {"dancing", 1}, {"hooray", 1},  {"jumping 1", 2}, {"jumping 2", 2},
        {"singing", 1},  {"smilling", 2}, {"thank you", 1}, {"yes1", 2},     {"yes 2", 2}};
    static const std::vector<AnimationEntry> waiting{{"hello", 1}, {"hmm", 1}};
    static const std::vector<AnimationEntry> none;
    if (name == "puzzle") return puzzle;
    if (name == "waiting") return waiting;
    return none;
}

std::shared_ptr<AnimalAnimation> AnimalAnimation::construct(Context& ctx, engine::Display& display,
                                                            engine::Group& parent, const std::string& setName) {
    std::shared_ptr<AnimalAnimation> a(new AnimalAnimation(ctx));
    const auto& set = animationSet(setName);
    if (!set.empty()) {
        long long k = ctx.random ? ctx.random->upTo(static_cast<long long>(set.size())) : 1;
        a->entry_ = set[static_cast<std::size_t>(k - 1)];
    }
    a->animal_ = Animal::construct(ctx, display, a->entry_.animation);
    parent.insert(a->animal_->group());
    a->ready_ = !set.empty() && a->animal_->prepareAnimation();
    a->animal_->group()->setPosition(kX, ctx.H + kBelow);
    return a;
}

AnimalAnimation::~AnimalAnimation() { clean(); }

void AnimalAnimation::animateAnimal() {
    animal_->setAnimation(entry_.animation, entry_.plays);
    animal_->playAnimation();
}

void AnimalAnimation::startPuzzleAnimation() {
    if (started_) return;
    started_ = true;
    std::weak_ptr<AnimalAnimation> weak = weak_from_this();
    if (!ready_ || !ctx_.tweens) {
        // Without its skeleton the mascot still ends, so whatever waits for it goes on.
        if (!ctx_.stage) return;
        frameToken_ = ctx_.stage->runtime().addEventListener("enterFrame", [weak](const engine::Event&) {
            if (auto self = weak.lock()) self->finish();
        });
        return;
    }
    engine::TweenParams rise;
    rise.props = {{engine::Prop::Y, ctx_.H}};
    rise.time = 750;
    rise.easing = "outBack";
    rise.onComplete = [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->animateAnimal();
        self->endedToken_ = self->animal_->group()->addEventListener("onAnimationEnded", [weak](const engine::Event&) {
            auto me = weak.lock();
            if (!me) return;
            me->animal_->group()->removeEventListener(me->endedToken_);
            me->endedToken_ = 0;
            engine::TweenParams sink;
            sink.props = {{engine::Prop::Y, me->ctx_.H + kBelow}};
            sink.delay = 1000;
            sink.time = 500;
            sink.easing = "inBack";
            sink.onComplete = [weak] {
                if (auto last = weak.lock()) last->finish();
            };
            me->tween_ = me->ctx_.tweens->to(me->animal_->group(), std::move(sink));
        });
    };
    tween_ = ctx_.tweens->to(animal_->group(), std::move(rise));
}

void AnimalAnimation::finish() {
    if (ctx_.stage && frameToken_) ctx_.stage->runtime().removeEventListener(frameToken_);
    frameToken_ = 0;
    engine::Event e;
    e.name = "onAnimationSeqFinished";
    animal_->group()->dispatchEvent(e);
}

void AnimalAnimation::clean() {
    if (ctx_.tweens && tween_) ctx_.tweens->cancel(tween_);
    tween_ = 0;
    if (ctx_.stage && frameToken_) ctx_.stage->runtime().removeEventListener(frameToken_);
    frameToken_ = 0;
    if (endedToken_) animal_->group()->removeEventListener(endedToken_);
    endedToken_ = 0;
    animal_->clean();
}

} // namespace game::Classes
