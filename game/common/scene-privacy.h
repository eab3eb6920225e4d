#pragma once
// The privacy page: an overlay scene with the local "Privacy.htm" in a web view over a dark
// backdrop, closed by its button or the back key.
#include <memory>

#include "engine/core/scope.h"
#include "engine/display/display.h"
#include "engine/scene/scene_manager.h"

namespace game {

struct Context;

namespace scene_privacy {

inline constexpr const char* kSceneName = "common.scene-privacy";

class Scene : public engine::Scene {
public:
    explicit Scene(Context& ctx) : ctx_(ctx) {}
    void createScene(const engine::SceneEvent& e) override;
    void enterScene(const engine::SceneEvent& e) override;
    void exitScene(const engine::SceneEvent& e) override;

    const std::shared_ptr<engine::Picture>& closeButton() const { return close_; }

private:
    // Takes the web view and our go-back function away and hides the overlay, once.
    void close();
    void dropWebView();

    Context& ctx_;
    std::shared_ptr<engine::Picture> close_;
    engine::Subscription held_;  // our go-back function on the stack
    bool webView_ = false;       // the web view shows
    bool closed_ = false;        // the close acts once
};

void registerScene(Context& ctx);

} // namespace scene_privacy
} // namespace game
