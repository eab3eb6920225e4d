#pragma once
// The washing game: one animal in front of its theme's puzzle scenery, cleaned in four stages,
// each with its own tool: the blower takes the leaves off, the sponge turns the stains into foam,
// the shower rinses the foam (which may leave drops), the sun dries the drops. A bar at the top
// shows the running stage. After the fourth the animal hops, fireworks go off and the game's
// group dispatches "onGameEnd" (GameEnd, score 3).
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scope.h"
#include "engine/display/display_object.h"

namespace game {

struct Context;
struct ThemeBackground;

namespace Games::Cleaning {

class Pony;
class ProgressIndicator;
class Tool;
enum class Item;

// Payload of "onGameEnd".
struct GameEnd {
    int score = 3;
};

// One stage: its tool, the items it cleans (also its timed help's kind), the help's period, the
// bar's icon and the animal's event that ends it.
struct StageRow {
    const char* tool;
    Item items;
    double period;
    const char* icon;
    const char* endEvent;
};
extern const std::array<StageRow, 4> kStages;

// The effects every game registers (name, file), so the tools, the leaves and the bar have their
// sounds; "bubble-pop" replaces the start-up's sound of that name for the rest of the run.
extern const std::vector<std::pair<std::string, std::string>> kEffects;

class Cleaning {
public:
    // Builds the game for the animal; stage 1's tool grows in at once.
    static std::unique_ptr<Cleaning> construct(Context& ctx, const std::string& animal);
    ~Cleaning();

    const engine::GroupPtr& group() const { return group_; }
    // Drops what is still to come (a stage start, the bursts, "onGameEnd"), stops the held
    // tool's loop and the animal's timed help: the scene is being left.
    void clean();
    void pause() {}
    void resume() {}

    // For tests: the running stage (1 to 4; 5 once the fourth has closed) and its tool.
    int stage() const { return stage_; }
    Tool* tool() const;
    Pony& pony() const { return *pony_; }
    ProgressIndicator& bar() const { return *bar_; }

private:
    Cleaning(Context& ctx, std::string animal);
    void startStage(int k);
    void stageEnded(int k);
    void closeStage(int k);
    void finale();
    void wait(double ms, std::function<void()> then);

    Context& ctx_;
    std::string animal_;
    engine::GroupPtr group_;
    std::shared_ptr<ThemeBackground> background_;
    std::unique_ptr<Pony> pony_;
    std::unique_ptr<ProgressIndicator> bar_;
    std::array<std::unique_ptr<Tool>, 4> tools_;
    int stage_ = 0;
    // The game's waits and the animal's listeners; the running tool's listeners apart.
    engine::Scope scope_, toolScope_;
};

} // namespace Games::Cleaning
} // namespace game
