#pragma once
// The configuration: content area and screen, the stored puzzle settings, progress and language,
// and the stored spellings of the settings' values.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/screen.h"
#include "game/settings.h"

namespace engine {
class Console;
class Preferences;
} // namespace engine

namespace game {

class Localization;

struct ContentArea {
    int shortSide = 768;
    int longSide = 1024;
};

// r is the portrait pixel ratio (>= 1); iPhoneClass is the device's is_iPhone flag.
ContentArea contentArea(double r, bool iPhoneClass);
// "sq" below 1.5, "wi" from 1.5.
std::string aspectOf(double r);

// Sets aspectRatio, aspect, CW/CH, W/H, VW/VH, OX/OY from the screen's landscape pixel size.
void configureScreen(Screen& screen, int pixelWidth, int pixelHeight, bool iPhoneClass);

// The stored spellings: "Numbers"/"Alphabets", "upper"/"lower", "begining"/"end", "_low"/"".
std::string toStored(Mode mode);
std::string toStored(LetterCase display);
std::string toStored(Order order);
std::string toStored(Difficulty dificulty);
// Nothing for a spelling the game never stores; a difficulty other than "_low" is Hard, as the
// puzzle's layout files read it.
std::optional<Mode> modeFromStored(const std::string& s);
std::optional<LetterCase> displayFromStored(const std::string& s);
std::optional<Order> orderFromStored(const std::string& s);
Difficulty difficultyFromStored(const std::string& s);

// The game_conf fields as stored under "config"; withColors adds the chosen set's colours as
// arrays of 3 (4 with an alpha) numbers.
nlohmann::json gameConfToJson(const GameConf& conf, bool withColors);
// Reads a stored table over the defaults: a field that is missing or invalid keeps its default
// and is named in `bad`.
GameConf gameConfFromJson(const nlohmann::json& stored, std::vector<std::string>* bad);

// The stored settings, in order: "config" (defaults saved at the first start), theme forced to
// "Grassland", animal_list emptied, "solved_puzzles". True on the first start (nothing was stored
// under "config").
bool loadSettings(Settings& settings, engine::Preferences& store, engine::Console& console);
// "language" and "language_name"; a stored language not in the languages list gives "English".
void loadLanguage(Settings& settings, engine::Preferences& store, Localization& localization,
                  engine::Console& console);

} // namespace game
