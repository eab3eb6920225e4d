#pragma once
// The privacy page: an overlay scene with the local "Privacy.htm" in a web view over a dark
// backdrop, closed by its button or the back key.
#include <memory>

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
    // Takes the web view away and hides the overlay; `popStack`: our go-back function is popped
    // (it is not when the back key ran it, since the stack pops it then).
    void close(bool popStack);

    Context& ctx_;
    std::shared_ptr<engine::Picture> close_;
    bool pushed_ = false;   // our go-back function is on the stack
    bool webView_ = false;  // the web view shows
    bool closed_ = false;   // the close acts once
};

void registerScene(Context& ctx);

} // namespace scene_privacy
} // namespace game
