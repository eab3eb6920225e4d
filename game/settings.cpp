/*
 * Gives the settings their lookups: the folder name of a mode, and the colour sets from a table
 * built on first use and kept, so references to a set stay valid.
 */
#include "game/settings.h"

namespace game {

const char* modeName(Mode mode) { return mode == Mode::Alphabets ? "Alphabets" : "Numbers"; }

const std::vector<DotColorSet>& dot_colors() {
    static const std::vector<DotColorSet> sets = [] {
        const Color border{0, 0, 0, 0.2f};
        const Color white{1, 1, 1, 1}, black{0, 0, 0, 1};
        const Color red{1, 0, 0, 1}, magenta{1, 0, static_cast<float>(212 / 255.0), 1};
        const Color purple{static_cast<float>(128 / 255.0), 0, 1, 1}, yellow{1, 1, 0, 1};
        return std::vector<DotColorSet>{
            {red, border, white, red},
            {magenta, border, white, magenta},
            {purple, border, white, purple},
            {yellow, border, black, yellow},
        };
    }();
    return sets;
}

const DotColorSet& dotColorSet(int index) {
    const auto& sets = dot_colors();
    // Numbers start at 1 and the vector at 0: 4 takes sets[3], while 0 and 5 both give the red
    // set.
    if (index < 1 || index > static_cast<int>(sets.size())) return sets.front();
    return sets[static_cast<std::size_t>(index - 1)];
}

} // namespace game
