#include "game/scene-scene-loader.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/native/native_services.h"
#include "game/comp_background_Farm.h"
#include "game/common/comp_easingx.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"
#include "game/globals.h"

namespace game::scene_scene_loader {

void Scene::createScene(const engine::SceneEvent& e) {
    animal_ = e.params.has("selected_object") ? e.params.str("selected_object") : "Bee";
    const std::string theme = ctx_.game_conf.theme;
    const double W = ctx_.W, H = ctx_.H;

    background_ = display_.newImageRect(view().get(), "Assets/Images/" + theme + "/backgrounds/transition_background.jpg",
                                        1024, 768);
    background_->setAnchor(0.5, 1);
    background_->setPosition(W / 2, H);
    fullWidthFit(ctx_, *background_);

    picture_ = display_.newImage(view().get(), "Assets/Images/" + theme + "/Puzzles/" + animal_ + "/" + animal_ + ".png");
    picture_->setAnchor(0.5, 1);
    picture_->setPosition(W / 2, 2 * H);
    picture_->setRotation(45);

    std::weak_ptr<bool> alive = alive_;
    comp_easingx::Options up;
    up.props = {{engine::Prop::Rotation, 0}, {engine::Prop::Y, H + 25}};
    up.delay = 700;
    up.time = 800;
    up.transition = "outQuad";
    up.onComplete = [this, alive](engine::DisplayObject&) {
        if (!alive.lock() || exited_) return;
        if (ctx_.sound_controls) {
            ctx_.sound_controls->prepare_effect("object_name", animalNameSpeech(ctx_.language, animal_));
            ctx_.sound_controls->play_effect("object_name");
        }
        wobble(1);
    };
    comp_easingx::to(ctx_, picture_, up);

    if (ctx_.platform == "Android" && ctx_.native) ctx_.native->setImmersiveMode("immersiveSticky");
}

void Scene::wobble(int step) {
    const double H = ctx_.H;
    if (step > 5) {
        if (ctx_.actlog) ctx_.actlog->act("loader", "to scene-main-gameplay " + animal_);
        if (ctx_.scenes)
            ctx_.scenes->gotoScene("scene-main-gameplay",
                                   {engine::SceneEffect::SlideLeft, 800, {{"selected_object", animal_}}});
        return;
    }
    const double r = ctx_.random ? static_cast<double>(ctx_.random->range(5, 10)) : 5;
    comp_easingx::Options o;
    switch (step) {
    case 1: o.props = {{engine::Prop::Y, H - 70}, {engine::Prop::Rotation, r}, {engine::Prop::XScale, 1.02}, {engine::Prop::YScale, 1.02}}; break;
    case 2: o.props = {{engine::Prop::Y, H - 25}, {engine::Prop::Rotation, -r}, {engine::Prop::XScale, 1.07}, {engine::Prop::YScale, 1.07}}; break;
    case 3: o.props = {{engine::Prop::Rotation, r}, {engine::Prop::XScale, 1.07}, {engine::Prop::YScale, 1.02}}; break;
    case 4: o.props = {{engine::Prop::Rotation, -r}, {engine::Prop::XScale, 1.02}, {engine::Prop::YScale, 1.07}}; break;
    default: o.props = {{engine::Prop::Rotation, 0}, {engine::Prop::XScale, 1}, {engine::Prop::YScale, 1}}; break;
    }
    o.time = 400;
    o.transition = "outQuad";
    std::weak_ptr<bool> alive = alive_;
    o.onComplete = [this, alive, step](engine::DisplayObject&) {
        if (alive.lock() && !exited_) wobble(step + 1);
    };
    comp_easingx::to(ctx_, picture_, o);
}

void Scene::enterScene(const engine::SceneEvent&) {
    if (manager()) manager()->purgeAll();
}

void Scene::exitScene(const engine::SceneEvent&) {
    exited_ = true;
    comp_easingx::cancelAll(ctx_);
}

void registerScene(Context& ctx, engine::Display& display, engine::SceneManager& scenes) {
    scenes.registerScene(kSceneName, [&ctx, &display] { return std::make_unique<Scene>(ctx, display); });
}

} // namespace game::scene_scene_loader
