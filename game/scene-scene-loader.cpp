/*
 * Brings the chosen animal's picture up from below the screen, has its name spoken and moves on to
 * its puzzle. createScene lays out the pictures and starts one sequence whose last step changes
 * the scene, so the bridge needs no touch. enterScene adds the way back to the map, and exitScene
 * ends the sequence with the scene.
 */
#include "game/scene-scene-loader.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/native/native_services.h"
#include "game/comp_background_base.h"
#include "game/common/comp_backbutton.h"
#include "game/common/comp_easingx.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"
#include "game/globals.h"

namespace game::scene_scene_loader {

void Scene::createScene(const engine::SceneEvent& e) {
    engine::Display& display = ctx_.display;
    // The name serves as folder, file name, speech key and the next scene's parameter, so it must
    // be spelled as the asset folders are.
    animal_ = e.params.has("selected_object") ? e.params.str("selected_object") : "Bee";
    const std::string theme = ctx_.settings.game_conf.theme;
    const double W = ctx_.screen.W, H = ctx_.screen.H;

    background_ = display.newImageRect(view().get(), "Assets/Images/" + theme + "/backgrounds/transition_background.jpg",
                                       1024, 768);
    background_->setAnchor(0.5, 1);
    background_->setPosition(W / 2, H);
    fullWidthFit(ctx_.screen, *background_);

    picture_ = display.newImage(view().get(), "Assets/Images/" + theme + "/Puzzles/" + animal_ + "/" + animal_ + ".png");
    picture_->setAnchor(0.5, 1);
    // Anchored at its bottom centre, the picture starts a full screen height below the edge: at H
    // 768 its base is at 1536, and the first tween lifts it to 793.
    picture_->setPosition(W / 2, 2 * H);
    picture_->setRotation(45);

    comp_easingx::Options up;
    up.props = {{engine::Prop::Rotation, 0}, {engine::Prop::Y, H + 25}};
    up.delay = 700;
    up.time = 800;
    up.transition = "outQuad";
    comp_easingx::Sequence seq;
    seq.then(picture_, up).call([this] {
        ctx_.sound_controls.prepare_effect("object_name", animalNameSpeech(ctx_.settings.language, animal_));
        ctx_.sound_controls.play_effect("object_name");
    });
    // The wobble: each step's swing is drawn as it begins.
    for (int step = 1; step <= 5; ++step) {
        seq.then(picture_, [this, step, H] {
            const double r = static_cast<double>(ctx_.random.range(5, 10));
            comp_easingx::Options o;
            // Only steps 1 and 2 move the base: at H 768 it jumps to 698 and settles at 743, where
            // the later steps leave it. The sign of r alternates to swing the picture both ways,
            // and the last step sets it upright at plain size.
            switch (step) {
            case 1: o.props = {{engine::Prop::Y, H - 70}, {engine::Prop::Rotation, r}, {engine::Prop::XScale, 1.02}, {engine::Prop::YScale, 1.02}}; break;
            case 2: o.props = {{engine::Prop::Y, H - 25}, {engine::Prop::Rotation, -r}, {engine::Prop::XScale, 1.07}, {engine::Prop::YScale, 1.07}}; break;
            case 3: o.props = {{engine::Prop::Rotation, r}, {engine::Prop::XScale, 1.07}, {engine::Prop::YScale, 1.02}}; break;
            case 4: o.props = {{engine::Prop::Rotation, -r}, {engine::Prop::XScale, 1.02}, {engine::Prop::YScale, 1.07}}; break;
            default: o.props = {{engine::Prop::Rotation, 0}, {engine::Prop::XScale, 1}, {engine::Prop::YScale, 1}}; break;
            }
            o.time = 400;
            o.transition = "outQuad";
            return o;
        });
    }
    seq.call([this] {
        ctx_.actlog.act("loader", "to scene-main-gameplay " + animal_);
        ctx_.scenes.gotoScene("scene-main-gameplay", {engine::SceneEffect::SlideLeft, 800, {{"selected_object", animal_}}});
    });
    ctx_.easingx.play(scope_, std::move(seq));

    if (ctx_.screen.platform == "Android") ctx_.native.setImmersiveMode("immersiveSticky");
}

void Scene::enterScene(const engine::SceneEvent&) {
    if (manager()) manager()->purgeAll();
    // The puzzle it came from has taken its function off: back leads to the map from here too.
    ctx_.backbutton.push(scope(), [this] {
        ctx_.scenes.gotoScene("scene-main-menu", {engine::SceneEffect::SlideUp, 400, {}});
    });
}

void Scene::exitScene(const engine::SceneEvent&) {
    // The sequence's callbacks hold a bare this, and its last step opens the puzzle; left running,
    // it could pull a player who went back to the map into the puzzle.
    scope_.end();
    ctx_.easingx.cancelAll();
}

void registerScene(Context& ctx) {
    ctx.scenes.registerScene(kSceneName, [&ctx] { return std::make_unique<Scene>(ctx); });
}

} // namespace game::scene_scene_loader
