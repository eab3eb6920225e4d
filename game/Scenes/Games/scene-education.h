#pragma once
// The quiz's scene: one quiz game, then the completed dialog with the stars earned and, from
// 3000 ms on, a picture announcing the next game's mode. From there the child replays the same
// mode (Replay), plays the announced one (the picture) or goes back to the theme map (Home, the
// back button, the back key). Only the first way out is acted on.
#include <memory>

#include "engine/display/shapes.h"
#include "engine/scene/scene_manager.h"

namespace game {

struct Context;

namespace Games {
class CompletedDialog;
namespace Education { class Education; }
} // namespace Games

namespace scene_education {

inline constexpr const char* kSceneName = "Scenes.Games.scene-education";

class Scene : public engine::Scene {
public:
    explicit Scene(Context& ctx);
    ~Scene() override;
    void createScene(const engine::SceneEvent& e) override;
    void enterScene(const engine::SceneEvent& e) override;
    void exitScene(const engine::SceneEvent& e) override;
    void destroyScene(const engine::SceneEvent& e) override;

    Games::Education::Education* game() const { return game_.get(); }
    Games::CompletedDialog* dialog() const { return dialog_.get(); }
    const std::shared_ptr<engine::Picture>& nextModePicture() const { return next_; }

private:
    void onGameEnd(int score);
    // The ways out; each acts only if no other has.
    void toMap();
    void replay(bool stepModeBack);

    Context& ctx_;
    std::unique_ptr<Games::Education::Education> game_;
    std::unique_ptr<Games::CompletedDialog> dialog_;
    std::shared_ptr<engine::Picture> next_;
    bool leaving_ = false;
};

// Registers the scene under its module name.
void registerScene(Context& ctx);

} // namespace scene_education
} // namespace game
