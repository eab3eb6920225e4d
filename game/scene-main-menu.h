#pragma once
// The theme map: the theme's landscape dragged sideways, its animals read from the theme's map
// file (a tap opens the puzzle), the entries of the mini-games among them, the swipe hint, the
// idle wiggle, the waiting mascot, the music, the home button and the settings window.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/scope.h"
#include "engine/display/display.h"
#include "engine/scene/scene_manager.h"
#include "game/common/comp_easingx.h"
#include "game/comp_parallax.h"

namespace engine { class Console; }

namespace game {
struct Context;
namespace comp_settings_menu { class SettingsMenu; }
namespace Classes { class AnimalAnimation; }
}

namespace game::scene_main_menu {

inline constexpr const char* kSceneName = "scene-main-menu";

// ---- the theme map file "Assets/Data/<theme>.xml" ----

struct MapAnimal {
    std::string name;
    double x = 0, y = 0;  // the centre of the animal's picture, in map coordinates
};

// "Assets/Data/<theme>.xml".
std::string mapFilePath(const std::string& theme);

// The children of the root in document order. A missing or unreadable file gives none; a child
// without a name or with a coordinate that is no number is left out; each says so on the console.
std::vector<MapAnimal> readMapFile(const std::string& fullPath, const std::string& shownPath, engine::Console& console);

// A coordinate as the map file writes it: a whole decimal number and nothing else.
std::optional<double> parseCoordinate(const std::string& text);

// ---- the swipe hint ----

struct HintDecision {
    bool show = false;
    std::optional<int> store;  // the new "runcount", when one is stored
};
// From the stored "runcount": nothing or no number shows the hint and stores 1; 1 to 4 show it
// and store one more; anything else (0, 5 and above, fractions, negatives) shows none.
HintDecision swipeHint(const nlohmann::json& stored);

// ---- the idle wiggle ----

// Whether an animal at map x, as wide as `width`, may wiggle with the map scrolled `s` from its
// left end on a screen W wide.
inline bool qualifiesForWiggle(double s, double x, double width, double W) { return s < x && x < s + W - width; }

// ---- the game entries ----

struct EntryPlaces {
    engine::Vec2 memory, quiz;
    std::optional<engine::Vec2> submarine;  // the sea map only
};
// The places of the memory icon, the quiz balloons and the submarine on a theme's map.
EntryPlaces entryPlaces(const std::string& theme);

struct ShowerSpot {
    std::string animal;
    bool mirrored = false;
    double dx = 0, dy = 0;  // the badge's corner from the animal's centre
};
// The animals that may carry the shower badge, in table order.
const std::vector<ShowerSpot>& shower_table();
// The rows of the table whose animal is among `shown`, in table order.
std::vector<ShowerSpot> showerCandidates(const std::vector<std::string>& shown);

// The scene names of the mini-games the entries open.
inline constexpr const char* kMemoryScene = "Scenes.Games.scene-memory";
inline constexpr const char* kQuizScene = "Scenes.Games.scene-education";
inline constexpr const char* kSortingScene = "Scenes.Games.scene-sorting";
inline constexpr const char* kWashingScene = "Scenes.Games.scene-washing";

// ---- the scene ----

// One animal on the map: its group at the file's place, the picture on it.
struct MapAnimalView {
    std::string scene;  // the animal's name
    double x = 0;       // its map x, for the idle wiggle
    engine::GroupPtr group;
    std::shared_ptr<engine::Picture> image;
    std::optional<double> touchX;  // where the last touch began on it
};

class Scene : public engine::Scene {
public:
    explicit Scene(Context& ctx);
    ~Scene() override;
    void createScene(const engine::SceneEvent& e) override;
    void enterScene(const engine::SceneEvent& e) override;
    void exitScene(const engine::SceneEvent& e) override;

    // Sets the animal's wiggle going (`play_effect` of an animal).
    void play_effect(MapAnimalView& animal);
    // One round of the idle wiggle: a random qualifying animal wiggles, or none.
    void idleWiggle();

    // For tests.
    const comp_parallax::Landscape& landscape() const { return landscape_; }
    const std::vector<std::shared_ptr<MapAnimalView>>& animals() const { return animals_; }
    const engine::GroupPtr& animalsLayer() const { return layer_; }
    const std::shared_ptr<engine::Picture>& hint() const { return hint_; }
    const engine::GroupPtr& badge() const { return badge_; }
    const std::string& badgeAnimal() const { return badgeAnimal_; }
    const std::shared_ptr<comp_settings_menu::SettingsMenu>& settingsMenu() const { return settings_; }
    const std::shared_ptr<Classes::AnimalAnimation>& mascot() const { return mascot_; }
    const engine::GroupPtr& memoryIcon() const { return memory_; }
    const engine::GroupPtr& quizBalloons() const { return quiz_; }
    const engine::GroupPtr& submarine() const { return submarine_; }

private:
    void buildAnimals(const std::string& theme);
    void buildEntries(const std::string& theme);
    engine::GroupPtr entry(const std::string& name, const std::string& picture, double w, double h, double ax, double ay,
                           engine::Vec2 place);
    void bob(const engine::GroupPtr& group, engine::Subscription& hold, engine::Vec2 place, bool alternate, int step);
    void bubbles(const std::shared_ptr<engine::Picture>& submarine);
    void shake(const engine::GroupPtr& badge, int turn);
    // Ends the repeating chains the map started (the rest is bound to the scene's scope).
    void endAll();
    void showHint();
    void removeHint();
    void dropHint();
    // A tap on an entry: an end less than 10 units in x from the touch's own start.
    void entryTap(const engine::GroupPtr& group, std::string scene, engine::Params params, bool consumes);
    // One tap starts at most one scene change, even where an animal and an entry overlap.
    void leaveTo(const std::string& scene, engine::SceneEffect effect, engine::Params params);

    Context& ctx_;
    comp_parallax::Landscape landscape_;
    engine::GroupPtr layer_;
    std::vector<std::shared_ptr<MapAnimalView>> animals_;
    std::shared_ptr<engine::Picture> home_, hint_;
    // The repeating chains hold their running tween here; each next one takes the place.
    engine::Subscription hintHold_, idle_, wiggle_, rise_, bubbleWait_, shake_;
    engine::Subscription bobbing_[3];  // memory icon, balloons, submarine
    engine::GroupPtr memory_, quiz_, submarine_, badge_;
    std::string badgeAnimal_;
    std::shared_ptr<comp_settings_menu::SettingsMenu> settings_;
    std::shared_ptr<Classes::AnimalAnimation> mascot_;
    std::optional<double> dragX_;
    bool leaving_ = false;
};

// Registers the theme map, and placeholders for the mini-game scenes not registered yet.
void registerScene(Context& ctx);

} // namespace game::scene_main_menu
