/*
 * Runs a true/false question: construct() picks the shown animal and the name to say, build() lays
 * out picture, label and buttons, and a touch on a button goes to answer(). A right answer is sent
 * out as an event on the group, while a wrong one stays here and shakes the button. show() records
 * the resting heights that hide() uses, so it has to come first. The flags for pop and shake keep
 * a second animation from starting over a running one.
 */
#include "game/Classes/Games/Education/TrueFalse.h"

#include "engine/anim/scoped.h"
#include "engine/core/random.h"
#include "engine/display/display.h"
#include "engine/display/touch.h"
#include "game/Classes/Games/Education/BoardNode.h"
#include "game/Classes/Games/Education/Education.h"
#include "game/Classes/Text.h"
#include "game/Classes/Util/TweenSteps.h"
#include "game/common/comp_localization.h"
#include "game/common/comp_sound-control.h"
#include "game/Classes/Util/Touches.h"
#include "game/context.h"
#include "game/globals.h"

namespace game::Games::Education {
using engine::Prop;

std::size_t saidNamePosition(const std::vector<AnimalRecord>& animals, std::size_t position, engine::Random& random) {
    // The second draw covers the whole list, so it can hit the shown animal too. With 20 different
    // animals the name is right in 0.6 + 0.4 / 20 = 62% of cases. An empty list gives the position
    // back unchanged.
    if (random.upTo(10) <= 4 && !animals.empty())
        return static_cast<std::size_t>(random.upTo(static_cast<long long>(animals.size())));
    return position;
}

std::string withoutV2(std::string name) {
    // The search starts again from the front after each cut, so a tag formed by joining the two
    // ends goes as well: "a__v2v2" becomes "a_v2" and then "a".
    for (auto at = name.find("_v2"); at != std::string::npos; at = name.find("_v2")) name.erase(at, 3);
    return name;
}

std::unique_ptr<TrueFalse> TrueFalse::construct(Context& ctx, const std::vector<AnimalRecord>& animals,
                                                std::size_t position) {
    // An empty list gives null, which the caller must expect; a position outside the list falls
    // back to the first animal. Positions count from 1, hence the - 1 at both look-ups.
    if (animals.empty()) return nullptr;
    if (position < 1 || position > animals.size()) position = 1;
    const AnimalRecord& shown = animals[position - 1];
    const std::size_t said = saidNamePosition(animals, position, ctx.random);
    // The question keeps its own copies of record and name, so it does not depend on the list
    // afterwards.
    std::unique_ptr<TrueFalse> q(new TrueFalse(ctx, shown, animals[said - 1].name));
    q->build();
    return q;
}

void TrueFalse::build() {
    const double gs = ctx_.screen.globalScale, H = ctx_.screen.H;
    auto sheet = quizSheet(ctx_);
    group_ = ctx_.display.newGroup(nullptr);
    group_->setName("truefalse " + shown_.name);

    picture_ = ctx_.display.newGroup(group_.get());
    auto back = engine::newSheetImage(picture_.get(), sheet, "true-false-question-node", &ctx_.console);
    back->setAnchor(0.5, 0);
    back->setScale(gs, gs);
    back->setVisible(false);
    animal_ = ctx_.display.newGroup(picture_.get());
    animal_->setPosition(0, 150);
    auto picture = ctx_.display.newImage(animal_.get(), animalPicture(shown_));
    picture->setPosition(0, 0);
    picture->setScale(0.5, 0.5);
    picture->listen(scope_, "touch", [this](const engine::Event& e) {
        if (!touchEnded(e)) return false;
        pop();
        return true;
    });

    Text::StyleOptions style;
    style.color = "000000";
    style.ax = 0.5;
    style.ay = 0;
    auto label = Text::renderWithStyle(ctx_, withoutV2(ctx_.localization.get(said_)), 60, style);
    group_->insert(label);
    // The label's top edge sits 10 units below the animal: with the centre at 150 and a height of
    // 300, that is 310.
    label->setPosition(0, animal_->y() + animal_->height() * 0.5 + 10);
    label_ = label;

    auto row = ctx_.display.newGroup(group_.get());
    const char* frames[2] = {"true-answer", "false-answer"};
    for (int i = 0; i < 2; ++i) {
        auto& b = buttons_[i];
        b = engine::newSheetImage(row.get(), sheet, frames[i], &ctx_.console);
        b->setScale(0.85 * gs, 0.85 * gs);
        // Button 0 stands for true. The listener returns true for the other touch phases as well,
        // unlike the picture's, which passes them on.
        b->listen(scope_, "touch", [this, i](const engine::Event& e) {
            if (touchEnded(e)) answer(i == 0);
            return true;
        });
    }
    buttons_[0]->setX(-0.75 * buttons_[0]->width() * gs);
    buttons_[1]->setX(0.75 * buttons_[1]->width() * gs * buttons_[1]->xScale());
    row->setY(H - row->height() - 60);
}

void TrueFalse::answer(bool saysTrue) {
    // Saying false to a mismatched name is as right as saying true to a matching one.
    if (saysTrue == statement()) {
        group_->dispatchEvent(engine::Event{"onAnswerCorrect", {}});
        ctx_.sound_controls.play_effect("correct-answer");
    } else {
        no(saysTrue ? 0 : 1);
    }
}

void TrueFalse::no(int i) {
    // Each button has its own flag, so both can shake at once. Without it, a second touch would
    // take a displaced x as home and the button would drift.
    if (shaking_[i]) return;
    shaking_[i] = true;
    ctx_.sound_controls.play_effect("wrong-answer");
    const double home = buttons_[i]->x();
    std::vector<engine::TweenParams> steps;
    for (double x : {home - 20, home + 20, home - 20, home + 20, home}) steps.push_back(step(200, "outExpo", {{Prop::X, x}}));
    // The flag clears after the fifth step, when the button is home again: from 100 it goes to 80,
    // 120, 80, 120 and 100.
    steps.back().onComplete = [this, i] { shaking_[i] = false; };
    tweenSteps(scope_, ctx_.tweens, buttons_[i], std::move(steps));
}

void TrueFalse::pop() {
    if (popping_) return;
    popping_ = true;
    // The voice says the name in question, not the shown animal's, so it does not give the answer
    // away. Preparing comes first because the effect name is reused.
    ctx_.sound_controls.prepare_effect("object_sound", animalNameSpeech(ctx_.settings.language, said_));
    ctx_.sound_controls.play_effect("object_sound");
    // The animal group's origin is the picture's centre: it grows about it.
    auto back = step(800, "outExpo", {{Prop::XScale, 1}, {Prop::YScale, 1}});
    back.onComplete = [this] { popping_ = false; };
    tweenSteps(scope_, ctx_.tweens, animal_, {step(800, "outExpo", {{Prop::XScale, 1.25}, {Prop::YScale, 1.25}}), std::move(back)});
}

void TrueFalse::show() {
    ctx_.sound_controls.play_effect("puzzle-come");
    const engine::ObjectPtr parts[4] = {picture_, label_, buttons_[0], buttons_[1]};
    const double delays[4] = {0, 300, 600, 750};
    for (int i = 0; i < 4; ++i) {
        restY_[i] = parts[i]->y();
        parts[i]->setAlpha(0);
        parts[i]->setY(restY_[i] + 50);
        auto t = step(500, "outExpo", {{Prop::Y, restY_[i]}, {Prop::Alpha, 1}}, delays[i]);
        // The pop starts when the picture lands at 500 ms, while the buttons are still to come;
        // the last one lands at 1250 ms. It scales the inner animal group, so it does not disturb
        // the tween on the picture group around it.
        if (i == 0) t.onComplete = [this] { pop(); };
        if (i >= 2) t.onStart = [this] { ctx_.sound_controls.play_effect("button-appearing"); };
        engine::tween(scope_, ctx_.tweens, parts[i]->ref(), std::move(t));
    }
}

void TrueFalse::hide() {
    ctx_.sound_controls.play_effect("puzzle-go");
    const engine::ObjectPtr parts[4] = {picture_, label_, buttons_[0], buttons_[1]};
    const double delays[4] = {0, 150, 300, 450};
    // The parts sink 50 units below their recorded rest as they fade, the last one finishing after
    // 950 ms.
    for (int i = 0; i < 4; ++i)
        engine::tween(scope_, ctx_.tweens, parts[i]->ref(),
                      step(500, "outExpo", {{Prop::Y, restY_[i] + 50}, {Prop::Alpha, 0}}, delays[i]));
}

} // namespace game::Games::Education
