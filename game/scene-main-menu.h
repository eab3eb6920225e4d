#pragma once
// The theme map: the theme's landscape dragged sideways, its animals read from the theme's map
// file (a tap opens the puzzle), the entries of the mini-games among them, the swipe hint, the
// idle wiggle, the waiting mascot, the music, the home button and the settings window.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display/geometry.h"

namespace engine { class Console; }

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

} // namespace game::scene_main_menu
