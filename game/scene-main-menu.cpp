#include "game/scene-main-menu.h"

#include <charconv>
#include <cmath>

#include "engine/core/log.h"
#include "engine/data/xml.h"

namespace game::scene_main_menu {

std::string mapFilePath(const std::string& theme) { return "Assets/Data/" + theme + ".xml"; }

std::optional<double> parseCoordinate(const std::string& text) {
    if (text.empty()) return std::nullopt;
    double v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v, std::chars_format::fixed);
    if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::vector<MapAnimal> readMapFile(const std::string& fullPath, const std::string& shownPath, engine::Console& console) {
    std::vector<MapAnimal> out;
    const engine::XmlElement root = engine::xml::load(fullPath, console);
    if (root.empty()) {
        console.print("The theme map " + shownPath + " could not be read; the map shows no animals");
        return out;
    }
    int index = 0;
    for (const auto& child : root.children) {
        ++index;
        const std::string* name = child.attribute("name");
        const std::string* xs = child.attribute("x");
        const std::string* ys = child.attribute("y");
        const auto x = xs ? parseCoordinate(*xs) : std::nullopt;
        const auto y = ys ? parseCoordinate(*ys) : std::nullopt;
        if (!name || name->empty() || !x || !y) {
            console.print(shownPath + ": animal " + std::to_string(index) + " (" + (name ? *name : std::string("no name")) +
                          ") has no name or a coordinate that is no number; left out");
            continue;
        }
        out.push_back({*name, *x, *y});
    }
    return out;
}

HintDecision swipeHint(const nlohmann::json& stored) {
    if (!stored.is_number()) return {true, 1};
    const double n = stored.get<double>();
    if (n >= 1 && n <= 4 && n == std::floor(n)) return {true, static_cast<int>(n) + 1};
    return {false, std::nullopt};
}

EntryPlaces entryPlaces(const std::string& theme) {
    if (theme == "Farm") return {{400, 70}, {1200, 70}, std::nullopt};
    if (theme == "Grassland") return {{1200, 70}, {500, 70}, std::nullopt};
    if (theme == "Jungle") return {{1800, 70}, {1000, 70}, std::nullopt};
    return {{500, 120}, {2100, 120}, engine::Vec2{1200, 500}};
}

const std::vector<ShowerSpot>& shower_table() {
    static const std::vector<ShowerSpot> table = {
        {"Elephant", false, 60, -60}, {"Hippopotamus", false, -80, 0}, {"Zebra", true, 0, -100},
        {"Giraffe", false, -50, -150}, {"Ostrich", false, -50, -70},   {"Horse", false, -50, -70},
        {"Goat", true, -20, -50},      {"Dog", false, -50, -30},       {"Sheep", false, -50, -30},
        {"Donkey", true, 50, -70},     {"Cow", false, -70, -80},       {"Pig", false, -30, -60},
        {"Camel", false, -30, -100},   {"Deer", true, 50, -50},        {"Squirrel", true, 50, -50},
    };
    return table;
}

std::vector<ShowerSpot> showerCandidates(const std::vector<std::string>& shown) {
    std::vector<ShowerSpot> out;
    for (const auto& spot : shower_table())
        for (const auto& name : shown)
            if (name == spot.animal) {
                out.push_back(spot);
                break;
            }
    return out;
}

} // namespace game::scene_main_menu
