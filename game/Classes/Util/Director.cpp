/*
 * Funnels every shortcut through change(), which records the names and restores the immersive mode
 * before it asks the scene manager for the scene. The shortcuts differ only in kind, effect and
 * time.
 */
#include "game/Classes/Util/Director.h"

#include "engine/native/native_services.h"

namespace game::Director {

using Effect = engine::SceneEffect;

void Director::change(Kind kind, const std::string& scene, Effect effect, double time, engine::Params params) {
    // Read before the request, while the manager still names the scene being left. An overlay
    // counts as a change here, and a jump does not.
    if (kind != Kind::Jump) previousScene = scenes_.currentSceneName();
    if (android_) native_.setImmersiveMode("immersiveSticky");
    // Set for overlays as well, so this may name an overlay and not the scene beneath it.
    currentScene = scene;
    engine::GotoOptions options{effect, time, std::move(params)};
    if (kind == Kind::Overlay) scenes_.showOverlay(scene, std::move(options));
    else scenes_.gotoScene(scene, std::move(options));
}

void Director::animateLeftTo(const std::string& s, engine::Params p) { change(Kind::Change, s, Effect::SlideLeft, 400, std::move(p)); }
void Director::animateRightTo(const std::string& s, engine::Params p) { change(Kind::Change, s, Effect::SlideRight, 400, std::move(p)); }
void Director::animateBottomTo(const std::string& s, engine::Params p) { change(Kind::Change, s, Effect::SlideDown, 400, std::move(p)); }
void Director::animateTopTo(const std::string& s, engine::Params p) { change(Kind::Change, s, Effect::SlideUp, 400, std::move(p)); }
void Director::animateFadeTo(const std::string& s, engine::Params p) { change(Kind::Change, s, Effect::CrossFade, 400, std::move(p)); }
void Director::showOverlay(const std::string& s, engine::Params p) { change(Kind::Overlay, s, Effect::CrossFade, 0, std::move(p)); }
void Director::jumpToScene(const std::string& s, engine::Params p) { change(Kind::Jump, s, Effect::None, 0, std::move(p)); }

} // namespace game::Director
