#pragma once
// The player's settings and progress as the game uses them: typed values, apart from the
// services. The stored spellings ("begining", "dificulty", "_low") live only where the settings
// are read from and written to the preference store (config.cpp).
#include <map>
#include <string>
#include <vector>

#include "engine/display/geometry.h"

namespace game {

// Colours are the engine's, converted once where text or stored data is read.
using Color = engine::Color;

enum class Mode { Numbers, Alphabets };
enum class LetterCase { Upper, Lower };  // `display`: the letters' case
enum class Order { Beginning, End };     // where the labels start
enum class Difficulty { Easy, Hard };

// The folder name of a mode under "Assets/Sound/Speech/": "Numbers" or "Alphabets".
const char* modeName(Mode mode);

// One of the four sets of `dot_colors`.
struct DotColorSet {
    Color dot_color;
    Color border_color;
    Color text_color;
    Color line_color;
};

// The four sets, numbered 1..4 by `color_index`.
const std::vector<DotColorSet>& dot_colors();
// The set numbered 1..4; an out-of-range number gives set 1.
const DotColorSet& dotColorSet(int index);

// The puzzle settings, stored whole under "config".
struct GameConf {
    std::string theme = "Jungle";  // "Farm", "Grassland", "Jungle" or "Watter"
    Mode mode = Mode::Numbers;
    LetterCase display = LetterCase::Upper;
    Order order = Order::Beginning;
    int easymode = 4;  // 1..5
    int hardmode = 1;  // 1..5
    Difficulty dificulty = Difficulty::Easy;
    int shape = 1;        // 1..4: circle, hex, star, heart
    int color_index = 1;  // 1..4, the set of dot_colors

    // The colours of the chosen set.
    const DotColorSet& colors() const { return dotColorSet(color_index); }
    bool hard() const { return dificulty == Difficulty::Hard; }
};

// Theme code to animal name to 1 (present = solved).
using SolvedPuzzles = std::map<std::string, std::map<std::string, int>>;

// What the player chose and reached: read at start-up, changed by the scenes, stored by them.
struct Settings {
    GameConf game_conf;
    SolvedPuzzles solved_puzzles;
    std::string language = "English";       // the English name, also the speech folder's name
    std::string language_name = "English";  // the language's own name
    std::string sound = "on";  // the stored effects switch, "on" or "off"
    std::string music = "on";  // the stored music switch, "on" or "off"
    // The animals of the theme on show, in map order (set by the theme map).
    std::vector<std::string> animal_list;
};

} // namespace game
