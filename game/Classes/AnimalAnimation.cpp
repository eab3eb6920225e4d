/*
 * Picks one entry of a named set at random and runs a mascot through a fixed chain: rise, play,
 * pause, sink, report. Each step starts from the end of the one before it, through a tween's
 * completion or the "onAnimationEnded" event of the character's group. The tweens share one scope,
 * so clean() can cut the chain midway. Without a usable skeleton the movement is skipped and only
 * the report is sent.
 */
#include "game/Classes/AnimalAnimation.h"

#include "engine/anim/scoped.h"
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

std::shared_ptr<AnimalAnimation> AnimalAnimation::construct(Context& ctx, engine::Group& parent,
                                                            const std::string& setName) {
    std::shared_ptr<AnimalAnimation> a(new AnimalAnimation(ctx));
    const auto& set = animationSet(setName);
    if (!set.empty()) {
        // The draw counts from 1, hence k - 1 below: with the ten puzzle entries k = 10 takes
        // index 9. An empty set is not drawn from.
        long long k = ctx.random.upTo(static_cast<long long>(set.size()));
        a->entry_ = set[static_cast<std::size_t>(k - 1)];
    }
    // Built even for an empty set, because group() and clean() use animal_ without checking it.
    a->animal_ = Animal::construct(ctx, a->entry_.animation);
    parent.insert(a->animal_->group());
    a->ready_ = !set.empty() && a->animal_->prepareAnimation();
    a->animal_->group()->setPosition(kX, ctx.screen.H + kBelow);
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
    // The report waits for a frame event instead of going out inside this call, so a listener
    // added right after the call still hears it.
    if (!ready_) {
        // Without its skeleton the mascot still ends, so whatever waits for it goes on.
        frame_ = ctx_.stage.runtime().listen("enterFrame", [this](const engine::Event&) { finish(); });
        return;
    }
    const double H = ctx_.screen.H;
    engine::TweenParams rise;
    rise.props = {{engine::Prop::Y, H}};
    rise.time = 750;
    // Overshoots H a little and settles back; "inBack" below mirrors it, lifting slightly before
    // the drop.
    rise.easing = "outBack";
    rise.onComplete = [this, H] {
        animateAnimal();
        // Heard once: the sink follows the animation's end.
        auto ended = std::make_shared<engine::Subscription>();
        *ended = animal_->group()->listen("onAnimationEnded", [this, ended, H](const engine::Event&) {
            ended->reset();
            engine::TweenParams sink;
            sink.props = {{engine::Prop::Y, H + kBelow}};
            sink.delay = 1000;
            sink.time = 500;
            sink.easing = "inBack";
            sink.onComplete = [this] { finish(); };
            engine::tween(scope_, ctx_.tweens, animal_->group(), std::move(sink));
        });
        // The listener holds the subscription that keeps it alive, so dropping it here frees both
        // when the animation's end never comes.
        scope_.onEnd([ended] { ended->reset(); });
    };
    engine::tween(scope_, ctx_.tweens, animal_->group(), std::move(rise));
}

void AnimalAnimation::finish() {
    frame_.reset();
    engine::Event e;
    e.name = "onAnimationSeqFinished";
    animal_->group()->dispatchEvent(e);
}

void AnimalAnimation::clean() {
    frame_.reset();
    scope_.end();
    animal_->clean();
}

} // namespace game::Classes
