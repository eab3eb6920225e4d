#pragma once
// The memory game's scene: the level's grid of boxes fitted into the screen, and after the last
// pair a finish that keeps every touch and key away for 9 s while the cheer plays and balloons
// rise, then a button to the next level (through the pass-through scene). The back button and
// the back key lead to the theme map.
#include <memory>
#include <optional>

#include "engine/display/shapes.h"
#include "engine/scene/scene_manager.h"
#include "game/Scenes/Games/mini-game.h"

namespace game {

struct Context;
struct Screen;

namespace Games::Memory { class Memory; }

namespace scene_memory {

inline constexpr const char* kSceneName = "Scenes.Games.scene-memory";
inline constexpr int kLevels = 5;
// From the last match: the cheer, the balloons, and the key unlocked with the next-level button.
inline constexpr double kCheerMs = 2000, kBalloonsMs = 1000, kNextMs = 7000;

struct Level {
    int columns, rows;
    bool swap;                       // boxes change places after each match
    std::optional<int> finishCount;  // matched boxes that end the game, when fewer than all
};
// The row of a level from 1 to 5.
const Level& levelRow(int level);
// The `level` parameter: absent gives 1; a value outside 1 to 5 is brought into it, one that is
// not whole is cut to the whole number below it.
int levelFrom(const engine::Params& params);
// The grid's scale: its height 70 % of the screen's, unless its width would then pass 90 % of
// the screen's width, in which case 1.
double fitScale(double width, double height, const Screen& screen);

class Scene : public engine::Scene {
public:
    explicit Scene(Context& ctx);
    ~Scene() override;
    void createScene(const engine::SceneEvent& e) override;
    void enterScene(const engine::SceneEvent& e) override;
    void exitScene(const engine::SceneEvent& e) override;

    int level() const { return level_; }
    Games::Memory::Memory* game() const { return game_.get(); }
    const std::shared_ptr<engine::Picture>& nextButton() const { return next_; }
    const engine::GroupPtr& balloons() const { return balloons_; }
    // Whether the scene holds the back-key lock now.
    bool holdsLock() const { return locked_; }

private:
    void onGameFinished();
    void releaseLock();
    void letBalloonsGo();
    void showNextButton();

    Context& ctx_;
    int level_ = 1;
    std::unique_ptr<Games::Memory::Memory> game_;
    std::shared_ptr<engine::Picture> next_;
    engine::GroupPtr balloons_;  // above every scene, while the scene lasts
    bool locked_ = false;
    mini_game::WayOut out_;
};

// Registers the scene under its module name.
void registerScene(Context& ctx);

} // namespace scene_memory
} // namespace game
