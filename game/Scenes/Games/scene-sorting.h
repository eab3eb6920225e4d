#pragma once
// The sorting game's scene: sets of twelve farm and sea animals to sort into their two panels,
// one set after the other without end. Only the first set's end is celebrated, with the smiley
// burst and a cheer. The back button and the back key lead to the theme map.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/shapes.h"
#include "engine/scene/scene_manager.h"
#include "game/Classes/Games/Sorting/Sorting.h"
#include "game/Scenes/Games/mini-game.h"

namespace engine { class Random; }

namespace game {

struct Context;

namespace scene_sorting {

inline constexpr const char* kSceneName = "Scenes.Games.scene-sorting";
inline constexpr std::size_t kPerTheme = 6;

// One set's deal: the two themes (left, right) and its twelve items, six of each theme, no
// animal twice, in a shuffled order. Watter goes on the left with 4 chances in 10.
struct Deal {
    std::string left, right;
    std::vector<Games::Sorting::Item> items;
};
Deal deal(engine::Random& random);

class Scene : public engine::Scene {
public:
    explicit Scene(Context& ctx);
    ~Scene() override;
    void createScene(const engine::SceneEvent& e) override;
    void enterScene(const engine::SceneEvent& e) override;
    void exitScene(const engine::SceneEvent& e) override;

    Games::Sorting::Sorting* set() const { return set_.get(); }
    int sets() const { return sets_; }

private:
    void nextSet();
    void onSolved();
    void onHidden();

    Context& ctx_;
    std::unique_ptr<Games::Sorting::Sorting> set_;
    // The set just taken away; it goes when the next one is, not inside its own event.
    std::unique_ptr<Games::Sorting::Sorting> gone_;
    engine::Scope setScope_;  // the scene's ears on the set on screen
    std::shared_ptr<engine::Picture> back_;
    int sets_ = 0;
    mini_game::WayOut out_;
};

// Registers the scene under its module name.
void registerScene(Context& ctx);

} // namespace scene_sorting
} // namespace game
