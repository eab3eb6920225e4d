#pragma once
// The washing mini-game's scene: the game for one animal with a back button, and the end-of-game
// dialog when it is over. Replay starts it again for the same animal through the pass-through
// scene; Home, the back button and the back key lead back to the theme map.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display_object.h"
#include "engine/scene/scene_manager.h"

namespace game {

struct Context;
namespace Games { class CompletedDialog; }
namespace Games::Cleaning { class Cleaning; }

namespace scene_washing {

inline constexpr const char* kSceneName = "Scenes.Games.scene-washing";

// The animals the scene can wash, in their fixed order.
extern const std::vector<std::string> kWashable;

class Scene : public engine::Scene {
public:
    explicit Scene(Context& ctx);
    ~Scene() override;
    void createScene(const engine::SceneEvent& e) override;
    void enterScene(const engine::SceneEvent& e) override;
    void exitScene(const engine::SceneEvent& e) override;
    void destroyScene(const engine::SceneEvent& e) override;

    // For tests.
    const std::string& animal() const { return animal_; }
    game::Games::Cleaning::Cleaning* game() const { return game_.get(); }
    game::Games::CompletedDialog* dialog() const { return gameOver_.get(); }
    const engine::ObjectPtr& backButton() const { return btnBack_; }

private:
    void onGameEnd(int score);
    // Goes on unless a scene change is already under way.
    void leave(const std::string& scene, engine::GotoOptions options);

    Context& ctx_;
    std::string animal_;
    std::unique_ptr<game::Games::Cleaning::Cleaning> game_;
    std::unique_ptr<game::Games::CompletedDialog> gameOver_;
    engine::ObjectPtr btnBack_;
};

void registerScene(Context& ctx);

} // namespace scene_washing
} // namespace game
