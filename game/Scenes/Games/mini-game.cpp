/*
 * Builds the back button, resets the back-key stack on entry, drops tweens and waits on exit, and
 * changes scene through a one-shot latch. The button's callback and the back-key entry can both
 * end in the same WayOut, so whichever comes first sets leaving_ and later requests return at
 * once. Nothing sets leaving_ back, so a WayOut serves one departure.
 */
#include "game/Scenes/Games/mini-game.h"

#include "engine/anim/transition.h"
#include "engine/display/display.h"
#include "game/Classes/Util/Overlay.h"
#include "game/Classes/Util/Touches.h"
#include "game/common/comp_backbutton.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"

namespace game::mini_game {

std::shared_ptr<engine::Picture> backButton(Context& ctx, engine::Scene& scene, std::function<void()> fn) {
    auto back = ctx.display.newImageRect(scene.view().get(), "Assets/Images/interface/button-back.png", 67, 65);
    back->setName("back");
    back->setAnchor(0, 0);
    back->setPosition(15, 15);
    back->listen(scene.scope(), "touch", [&ctx, fn = std::move(fn)](const engine::Event& e) {
        if (touchEnded(e)) {
            ctx.sound_controls.play_effect("Button");
            fn();
        }
        return true;
    });
    return back;
}

void enter(Context& ctx, engine::Scene& scene, std::function<void()> goBack) {
    if (auto* scenes = scene.manager()) scenes->purgeAll();
    ctx.backbutton.reset();
    // Pushed after the reset, which would otherwise throw goBack out with the older entries.
    ctx.backbutton.push(scene.scope().guard(std::move(goBack)));
}

void leave(Context& ctx) {
    ctx.tweens.cancelAll();
    Overlay::clean(ctx);
}

void WayOut::toMap(Context& ctx, engine::Scene& scene, bool popBackKey) {
    if (leaving_) return;
    leaving_ = true;
    // The back key's own callback passes false; a button passes true, because the entry pushed by
    // enter is still on the stack then.
    if (popBackKey) ctx.backbutton.pop();
    if (auto* scenes = scene.manager()) scenes->gotoScene("scene-main-menu", {engine::SceneEffect::SlideUp, 400, {}});
}

void WayOut::through(Context& ctx, engine::Scene& scene, const std::string& next, engine::Params params) {
    if (leaving_) return;
    leaving_ = true;
    ctx.backbutton.pop();
    params.set("next_scene", next);
    if (auto* scenes = scene.manager()) scenes->gotoScene("transition-helper", {engine::SceneEffect::CrossFade, 400, std::move(params)});
}

} // namespace game::mini_game
