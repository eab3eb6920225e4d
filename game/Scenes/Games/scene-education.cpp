/*
 * Runs one quiz from its construction to the choice of what comes next. The game's end event
 * carries the score into onGameEnd, which lays the dialog and the next-mode picture over the
 * finished game. The dialog, the picture, the back button and the back key all lead to toMap or
 * replay, which share leaving_, so the first call wins. The mode passes from one game to the next
 * through the stored preference, not through scene parameters.
 */
#include "game/Scenes/Games/scene-education.h"

#include "engine/anim/scoped.h"
#include "engine/display/display.h"
#include "engine/display/touch.h"
#include "engine/prefs/preferences.h"
#include "game/Classes/Games/CompletedDialog.h"
#include "game/Classes/Games/Education/Education.h"
#include "game/Classes/Util/Overlay.h"
#include "game/common/comp_backbutton.h"
#include "game/common/comp_sound-control.h"
#include "game/Classes/Util/Touches.h"
#include "game/context.h"

namespace game::scene_education {
namespace {

namespace Edu = Games::Education;

// The next-mode pictures by the stored mode index.
const char* nextModeFile(int modeIndex) {
    // Modes 2 and 3 have their own pictures; index 1 and any unexpected value fall to the shadow
    // picture.
    switch (modeIndex) {
    case 2: return "Assets/Images/Games/Education/next-sound.png";
    case 3: return "Assets/Images/Games/Education/next-tf.png";
    default: return "Assets/Images/Games/Education/next-shadow.png";
    }
}

} // namespace

Scene::Scene(Context& ctx) : ctx_(ctx) {}
Scene::~Scene() = default;

void Scene::createScene(const engine::SceneEvent&) {
    game_ = Edu::Education::construct(ctx_);
    view()->insert(game_->group());
    game_->group()->listen(scope(), "onGameEnd", [this](const engine::Event& e) { 
        // An event that carries no GameEnd is ignored, so no dialog is built without a score.
        if (const auto* end = e.as<Edu::GameEnd>()) onGameEnd(end->score);
    });

    auto back = ctx_.display.newImageRect(view().get(), "Assets/Images/interface/button-back.png", 67, 65);
    back->setAnchor(0, 0);
    back->setPosition(15, 15);
    back->listen(scope(), "touch", [this](const engine::Event& e) {
        if (touchEnded(e)) {
            ctx_.sound_controls.play_effect("Button");
            toMap();
        }
        return true;
    });
}

void Scene::enterScene(const engine::SceneEvent&) {
    // The back-key stack is emptied before this scene's entry is pushed; the other way round the
    // entry would be lost.
    if (auto* scenes = manager()) scenes->purgeAll();
    ctx_.backbutton.reset();
    // The back key leaves at any time, the end screen included.
    ctx_.backbutton.push(scope(), [this] { toMap(); });
}

void Scene::exitScene(const engine::SceneEvent&) {
    ctx_.tweens.cancelAll();
    // No invisible blocker of a pending wait may outlive the quiz.
    Overlay::clean(ctx_);
    if (game_) game_->clean();
}

void Scene::destroyScene(const engine::SceneEvent&) {
    // The group is reached through game_, so it leaves the display before the reset destroys the
    // game.
    if (game_) game_->group()->removeSelf();
    dialog_.reset();
    game_.reset();
}

void Scene::onGameEnd(int score) {
    dialog_ = Games::CompletedDialog::construct(ctx_, score);
    view()->insert(dialog_->group());
    dialog_->show();
    dialog_->group()->listen(scope(), "onButtonSelected", [this](const engine::Event& e) {
        const auto* selected = e.as<Games::ButtonSelected>();
        if (!selected) return;
        // Replay asks for a step back because the stored mode is already the next game's; the
        // picture passes false and keeps it.
        if (selected->section == "Replay") replay(true);
        else if (selected->section == "Home") toMap();
    });

    // The game has stored the next game's mode already.
    const int modeIndex = Edu::modeIndexFrom(ctx_.preference.get(Edu::kModeKey));
    const double W = ctx_.screen.W, H = ctx_.screen.H;
    next_ = ctx_.display.newImageRect(view().get(), nextModeFile(modeIndex), 298, 344);
    next_->setAnchor(0, 0);
    // With a screen height of 768, y is (768 - 344) * 0.5 = 212: the picture starts at 262 and
    // rises 50 to 212 while it fades in.
    const double y = (H - 344) * 0.5;
    next_->setPosition(W * 0.75, y + 50);
    next_->setAlpha(0);
    engine::TweenParams in;
    in.time = 500;
    in.delay = 3000;
    in.easing = "outExpo";
    in.props = {{engine::Prop::Y, y}, {engine::Prop::Alpha, 1}};
    engine::tween(scope(), ctx_.tweens, next_->ref(), std::move(in));
    // Acts as soon as a touch begins; while it is transparent it takes none.
    next_->listen(scope(), "touch", [this](const engine::Event&) {
        // Later phases of the same touch call replay again and stop at leaving_.
        replay(false);
        return true;
    });
}

void Scene::toMap() {
    if (leaving_) return;
    leaving_ = true;
    if (auto* scenes = manager()) scenes->gotoScene("scene-main-menu", {engine::SceneEffect::SlideUp, 400, {}});
}

void Scene::replay(bool stepModeBack) {
    if (leaving_) return;
    leaving_ = true;
    // Runs after the latch, so repeated touches cannot step the stored mode back twice.
    if (stepModeBack) {
        const int stored = Edu::modeIndexFrom(ctx_.preference.get(Edu::kModeKey));
        ctx_.preference.setNumber(Edu::kModeKey, Edu::previousModeIndex(stored));
    }
    // The helper scene is given this scene's own name as next_scene, so the way on leads to
    // another quiz.
    if (auto* scenes = manager())
        scenes->gotoScene("transition-helper", {engine::SceneEffect::CrossFade, 400, {{"next_scene", std::string(kSceneName)}}});
}

void registerScene(Context& ctx) {
    ctx.scenes.registerScene(kSceneName, [&ctx] { return std::make_unique<Scene>(ctx); });
}

} // namespace game::scene_education
