/*
 * Washes one animal, named by the scene's parameters or drawn at random, and offers a replay or
 * the way home afterwards. The game's end event carries a score to onGameEnd, which shows the
 * dialog; its buttons, the back button and the back key all go through leave. No flag of the
 * scene's own guards the exit: leave asks the scene manager whether a change is running. The
 * animal's name is kept so that Replay can hand it on.
 */
#include "game/Scenes/Games/scene-washing.h"

#include "engine/anim/transition.h"
#include "engine/core/random.h"
#include "engine/display/display.h"
#include "engine/display/touch.h"
#include "game/Classes/Games/Cleaning/Cleaning.h"
#include "game/Classes/Games/CompletedDialog.h"
#include "game/common/comp_backbutton.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"

namespace game::scene_washing {

namespace Cleaning = game::Games::Cleaning;

// createScene draws a number from 1 to 20 and subtracts 1, so the length of this list and that
// bound have to change together.
const std::vector<std::string> kWashable = {
    "Sheep", "Gorilla", "Squirrel", "Hedgehog", "Camel", "Cow",     "Ostrich", "Hippopotamus", "Zebra", "Elephant",
    "Yak",   "Cat",     "Donkey",   "Pig",      "Dog",   "Giraffe", "Goat",    "Horse",        "Deer",  "Rhinoceros"};

namespace {
const engine::GotoOptions kToMap{engine::SceneEffect::SlideUp, 400, {}};
}

Scene::Scene(Context& ctx) : ctx_(ctx) {}

Scene::~Scene() {
    // The listeners capture this, so they are ended before the dialog and the game they serve are
    // destroyed.
    scope().end();
    gameOver_.reset();
    game_.reset();
}

void Scene::createScene(const engine::SceneEvent& e) {
    animal_ = e.params.str("animal");
    if (animal_.empty()) animal_ = kWashable[static_cast<std::size_t>(ctx_.random.range(1, 20) - 1)];
    game_ = Cleaning::Cleaning::construct(ctx_, animal_);
    view()->insert(game_->group());
    game_->group()->listen(scope(), "onGameEnd", [this](const engine::Event& ev) {
        const auto* end = ev.as<Cleaning::GameEnd>();
        // An end event without a GameEnd still ends the game, with a score of 3.
        onGameEnd(end ? end->score : 3);
    });
    auto back = ctx_.display.newImageRect(view().get(), "Assets/Images/interface/button-back.png", 67, 65);
    back->setAnchor(0, 0);
    back->setPosition(15, 15);
    back->setName("btn_back");
    back->listen(scope(), "touch", [this](const engine::Event& ev) {
        const auto* t = ev.as<engine::TouchEvent>();
        // Asked here as well as in leave, so a touch during a scene change does not play the sound
        // either.
        if (t && t->phase == engine::TouchPhase::Ended && !ctx_.scenes.changing()) {
            ctx_.sound_controls.play_effect("Button");
            leave("scene-main-menu", kToMap);
        }
        return true;
    });
    btnBack_ = back;
}

void Scene::onGameEnd(int score) {
    gameOver_ = game::Games::CompletedDialog::construct(ctx_, score);
    view()->insert(gameOver_->group());
    gameOver_->show();
    gameOver_->group()->listen(scope(), "onButtonSelected", [this](const engine::Event& ev) {
        const auto* b = ev.as<game::Games::ButtonSelected>();
        if (!b) return;
        // The animal travels with the scene name; without it createScene would find an empty name
        // and draw a random one.
        if (b->section == "Replay")
            leave("transition-helper", {engine::SceneEffect::CrossFade, 400,
                                        {{"next_scene", std::string(kSceneName)}, {"animal", animal_}}});
        else if (b->section == "Home")
            leave("scene-main-menu", kToMap);
    });
}

void Scene::leave(const std::string& scene, engine::GotoOptions options) {
    if (ctx_.scenes.changing()) return;
    ctx_.scenes.gotoScene(scene, std::move(options));
}

void Scene::enterScene(const engine::SceneEvent&) {
    // The reset comes before the push, so this scene's entry is the one left on the stack.
    ctx_.scenes.purgeAll();
    ctx_.backbutton.reset();
    ctx_.backbutton.push(scope(), [this] { leave("scene-main-menu", kToMap); });
}

void Scene::exitScene(const engine::SceneEvent&) {
    // What the game still had to come (a stage start, a burst, the end) goes with its waits.
    ctx_.tweens.cancelAll();
    if (game_) game_->clean();
}

void Scene::destroyScene(const engine::SceneEvent&) {
    // The destructor resets both again, which does nothing on pointers already empty.
    gameOver_.reset();
    game_.reset();
}

void registerScene(Context& ctx) {
    ctx.scenes.registerScene(kSceneName, [&ctx] { return std::make_unique<Scene>(ctx); });
}

} // namespace game::scene_washing
