#pragma once
// The pass-through scene: shows only the background and forwards at once to `next_scene` with
// the same parameters, so a mini-game can start itself again from scratch or go to its next level.
#include <memory>

#include "engine/scene/scene_manager.h"

namespace game {

struct Context;

namespace transition_helper {

constexpr const char* kSceneName = "transition-helper";

class Scene : public engine::Scene {
public:
    explicit Scene(Context& ctx) : ctx_(ctx) {}
    void createScene(const engine::SceneEvent& e) override;
    void enterScene(const engine::SceneEvent& e) override;

private:
    Context& ctx_;
};

// Registers the scene under "transition-helper" with the run's scene manager.
void registerScene(Context& ctx);

} // namespace transition_helper
} // namespace game
