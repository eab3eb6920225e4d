#pragma once
// The bridge between two puzzles: the next animal swings up over the theme's transition
// background, its name is spoken, and its puzzle follows.
#include <memory>
#include <string>

#include "engine/core/scope.h"
#include "engine/display/display.h"
#include "engine/scene/scene_manager.h"

namespace game {

struct Context;

namespace scene_scene_loader {

inline constexpr const char* kSceneName = "scene-scene-loader";

class Scene : public engine::Scene {
public:
    explicit Scene(Context& ctx) : ctx_(ctx) {}
    void createScene(const engine::SceneEvent& e) override;
    void enterScene(const engine::SceneEvent& e) override;
    void exitScene(const engine::SceneEvent& e) override;

    const std::string& animal() const { return animal_; }
    const std::shared_ptr<engine::Picture>& picture() const { return picture_; }

private:
    Context& ctx_;
    std::string animal_;
    std::shared_ptr<engine::Picture> background_, picture_;
    engine::Scope scope_;  // the swing and the spoken name: ended when the scene is left
};

// Registers the scene with the run's scene manager.
void registerScene(Context& ctx);

} // namespace scene_scene_loader
} // namespace game
