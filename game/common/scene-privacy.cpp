/*
 * Shows a local page in a native web view over a dark backdrop, as an overlay. The close button
 * and the back key both go through close, which closed_ limits to one run. exitScene does the same
 * clearing up for an overlay that goes away by another road.
 */
#include "game/common/scene-privacy.h"

#include <filesystem>

#include "engine/native/native_services.h"
#include "game/common/comp_backbutton.h"
#include "game/context.h"

namespace game::scene_privacy {

void Scene::createScene(const engine::SceneEvent&) {
    auto& d = ctx_.display;
    const Screen& s = ctx_.screen;
    auto& v = *view();
    closed_ = false;
    auto backdrop = d.newRect(&v, 0, 0, s.W, s.H);
    backdrop->setAnchor(0, 0);
    backdrop->setPosition(0, 0);
    backdrop->setFillColor(0, 0, 0, 1);
    backdrop->setAlpha(0.85);
    // Returning true here and for taps keeps them from the scene under the overlay.
    backdrop->listen(scope(), "touch", [](const engine::Event&) { return true; });
    backdrop->listen(scope(), "tap", [](const engine::Event&) { return true; });

    const std::string page = (std::filesystem::path(ctx_.assetsDir()) / "Privacy.htm").string();
    // The view ends at 10 + (W - 100) = W - 90, clear of the close button, whose left edge is at W
    // - 50 - 30 = W - 80.
    ctx_.native.showWebView(page, {10, 20, s.W - 100, s.H - 40});
    webView_ = true;

    close_ = d.newImageRect(&v, "common/Images/close.png", 60, 60);
    close_->setPosition(s.W - 50, 50);
    close_->setName("privacy-close");
    // Its first touch event closes, whatever its phase; the rest of that touch finds it gone.
    close_->listen(scope(), "touch", [this](const engine::Event&) {
        close();
        return true;
    });

    held_ = ctx_.backbutton.hold(scope().guard([this] { close(); }));
}

// Can be called again without harm: the flag lets hideWebView run once per view shown.
void Scene::dropWebView() {
    if (webView_) ctx_.native.hideWebView();
    webView_ = false;
}

void Scene::close() {
    if (closed_) return;
    // Set before the overlay is hidden, so another touch or back key finds the work done.
    closed_ = true;
    dropWebView();
    held_.reset();
    ctx_.scenes.hideOverlay();
}

void Scene::enterScene(const engine::SceneEvent&) {
    if (manager()) manager()->purgeAll();
}

void Scene::exitScene(const engine::SceneEvent&) {
    // However the overlay goes, it takes its web view and its go-back function with it.
    dropWebView();
    held_.reset();
}

void registerScene(Context& ctx) {
    ctx.scenes.registerScene(kSceneName, [&ctx] { return std::make_unique<Scene>(ctx); });
}

} // namespace game::scene_privacy
