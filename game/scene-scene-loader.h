#pragma once
// The bridge between two puzzles: the next animal swings up over the theme's transition
// background, its name is spoken, and its puzzle follows.
#include <memory>
#include <string>

#include "engine/display/display.h"
#include "engine/scene/scene_manager.h"

namespace game {

struct Context;

namespace scene_scene_loader {

inline constexpr const char* kSceneName = "scene-scene-loader";

class Scene : public engine::Scene {
public:
    Scene(Context& ctx, engine::Display& display) : ctx_(ctx), display_(display) {}
    void createScene(const engine::SceneEvent& e) override;
    void enterScene(const engine::SceneEvent& e) override;
    void exitScene(const engine::SceneEvent& e) override;

    const std::string& animal() const { return animal_; }
    const std::shared_ptr<engine::Picture>& picture() const { return picture_; }

private:
    void wobble(int step);

    Context& ctx_;
    engine::Display& display_;
    std::string animal_;
    std::shared_ptr<engine::Picture> background_, picture_;
    bool exited_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

void registerScene(Context& ctx, engine::Display& display, engine::SceneManager& scenes);

} // namespace scene_scene_loader
} // namespace game
