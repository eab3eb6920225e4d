#include "game/transition-helper.h"

#include <functional>

#include "engine/core/log.h"
#include "game/Classes/Background.h"
#include "game/common/comp_backbutton.h"
#include "game/context.h"
#include "engine/display/display.h"

namespace game::transition_helper {
namespace {

// Only puts itself back: a back press while it is on top changes nothing; it goes with the scene.
void holdSelf(BackButton& bb, engine::Scope& scope) {
    bb.push(scope, [&bb, &scope] { holdSelf(bb, scope); });
}

} // namespace

void Scene::createScene(const engine::SceneEvent&) {
    view()->insert(Background::construct(ctx_.display, ctx_.screen));
}

void Scene::enterScene(const engine::SceneEvent& e) {
    engine::SceneManager* scenes = manager();
    if (!scenes) return;
    // Purged first, so the target is built anew even when it is the scene just left.
    scenes->purgeAll();
    const std::string next = e.params.str("next_scene");
    std::string refused;
    // Through itself it would pass for ever.
    if (next == kSceneName) refused = "it cannot be its own next scene";
    else if (next.empty() || !scenes->isRegistered(next)) refused = "no scene \"" + next + "\" to go to";
    if (!refused.empty()) {
        // Nowhere valid to go: rather than stand here for good, back to the map.
        ctx_.console.print("transition-helper: " + refused + "; going to scene-main-menu");
        scenes->gotoScene("scene-main-menu", {engine::SceneEffect::SlideUp, 400, {}});
    } else {
        scenes->gotoScene(next, {engine::SceneEffect::CrossFade, 400, e.params});
    }
    holdSelf(ctx_.backbutton, scope());
}

void registerScene(Context& ctx) {
    ctx.scenes.registerScene(kSceneName, [&ctx] { return std::make_unique<Scene>(ctx); });
}

} // namespace game::transition_helper
