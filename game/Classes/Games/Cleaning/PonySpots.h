#pragma once
// Where the washed animal's stains and leaves lie: for every animal the washing scene can choose,
// points relative to the centre of its picture at natural size, fitted to the picture's body.
#include <map>
#include <string>
#include <vector>

namespace game::Games::Cleaning {

struct Spot {
    double x = 0, y = 0;
};

struct SpotRow {
    std::vector<Spot> stains;  // at least 8
    std::vector<Spot> leafs;   // at least 15
};

// `ponySpots`: the constant table; each animal takes its own copy to shuffle.
const std::map<std::string, SpotRow>& ponySpots();

} // namespace game::Games::Cleaning
