#pragma once
// The configuration: content area, screen globals, dot colours, the stored puzzle settings,
// progress and language.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/context.h"

namespace game {

struct LangName {
    std::string code;
    std::string name;    // English
    std::string native;
};
// The 14 language codes with their English and own names.
const std::vector<LangName>& lang_names();

struct ContentArea {
    int shortSide = 768;
    int longSide = 1024;
};

// r is the portrait pixel ratio (>= 1); iPhoneClass is the device's is_iPhone flag.
ContentArea contentArea(double r, bool iPhoneClass);
// "sq" below 1.5, "wi" from 1.5.
std::string aspectOf(double r);

std::vector<DotColorSet> makeDotColors();

// Sets aspectRatio, aspect, CW/CH, W/H, VW/VH, OX/OY from the screen's landscape pixel size.
void configureScreen(Context& ctx, int pixelWidth, int pixelHeight, bool iPhoneClass);

// The game_conf fields as stored under "config".
nlohmann::json gameConfToJson(const GameConf& conf, bool withColors);
// Reads a stored table over the defaults: a field that is missing or invalid keeps its default
// and is named in `bad`.
GameConf gameConfFromJson(const nlohmann::json& stored, std::vector<std::string>* bad);

// The stored settings, in order: "config" (defaults saved at the first start), theme forced to
// "Grassland", colours from color_index, animal_list emptied, "solved_puzzles". True on the
// first start (nothing was stored under "config").
bool loadSettings(Context& ctx);
// "language" and "language_name"; a stored language not in the languages list gives "English".
void loadLanguage(Context& ctx);
// Copies the colours of the set numbered color_index into game_conf.
void applyColorIndex(GameConf& conf, const std::vector<DotColorSet>& sets);

} // namespace game
