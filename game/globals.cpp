/*
 * Keeps the fixed tables of animals with their photo and cry counts, and derives from them, at
 * program start, the name lists and count maps that lookups use. The theme tables are the single
 * source for those lists and maps, so a changed row shows up in both. Globals in one source file
 * are initialised in the order they stand, so the tables must stay above the lists built from
 * them. getAnimals works from another source, the theme's XML file under the asset root, so its
 * result can differ from the tables. The remaining functions are small helpers without state.
 */
#include "game/globals.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/data/read_file.h"
#include "engine/data/xml.h"

namespace game {

namespace {

// One row of a table. The name points at a string literal, so it stays valid for the whole run and
// needs no owner.
struct Entry {
    const char* name;
    int photos;
    int cries;  // 0: no cry
};

const std::vector<Entry> kFarm = {
    {"Cow", 4, 2}, {"Horse", 5, 3}, {"Goat", 4, 3}, {"Dog", 5, 3}, {"Pig", 4, 3}, {"Donkey", 4, 3},
    {"Sheep", 5, 2}, {"Mouse", 4, 2}, {"Rabbit", 4, 2}, {"Duck", 4, 2}, {"Parrot", 4, 2},
    {"Cat", 5, 3}, {"Chicken", 4, 2}, {"Camel", 4, 2}, {"Turkey", 3, 2}, {"Reindeer", 4, 1},
    {"Ostrich", 4, 2},
};
const std::vector<Entry> kWatter = {
    {"Crab", 4, 0}, {"Dolphin", 4, 3}, {"Goldfish", 3, 1}, {"Jellyfish", 4, 0}, {"Seahorse", 3, 0},
    {"Lobster", 3, 1}, {"Snail", 4, 1}, {"Turtle", 4, 1}, {"Oyster", 3, 0}, {"Whale", 4, 2},
    {"Octopus", 3, 0}, {"Prawn", 3, 0}, {"Seal", 4, 1}, {"Starfish", 4, 0}, {"Penguin", 5, 1},
    {"Squid", 3, 0}, {"Stingray", 4, 0}, {"Shark", 4, 0}, {"Urchin", 4, 0},
};
const std::vector<Entry> kJungle = {
    {"Bat", 4, 3}, {"Bear", 5, 2}, {"Snake", 4, 2}, {"Monkey", 5, 3}, {"Skunk", 3, 2},
    {"Frog", 5, 2}, {"Deer", 4, 3}, {"Nightingale", 3, 2}, {"Iguana", 4, 0}, {"Tiger", 4, 2},
    {"Chimpanzee", 4, 3}, {"Caterpillar", 4, 1}, {"Crocodile", 4, 2}, {"Leopard", 4, 2},
    {"Squirrel", 4, 2}, {"Ant", 4, 1}, {"Owl", 4, 2}, {"Quail", 4, 2}, {"Scorpion", 3, 0},
    {"Beetle", 4, 2}, {"Spider", 4, 1}, {"Panda", 5, 2}, {"Koala", 5, 3}, {"Crow", 4, 2},
    {"Woodpecker", 3, 2}, {"Gorilla", 4, 3},
};
const std::vector<Entry> kGrassland = {
    {"Hippopotamus", 4, 2}, {"Stork", 4, 1}, {"Cheetah", 4, 2}, {"Grasshopper", 4, 1},
    {"Vulture", 4, 2}, {"Giraffe", 4, 2}, {"Elephant", 4, 2}, {"Kangaroo", 4, 1},
    {"Rhinoceros", 4, 2}, {"Zebra", 5, 1}, {"Raccoon", 4, 2}, {"Bee", 4, 2}, {"Wolf", 4, 1},
    {"Peacock", 4, 2}, {"Hedgehog", 4, 2}, {"Fox", 4, 2}, {"Butterfly", 4, 2}, {"Buffalo", 4, 2},
    {"Yak", 3, 2},
};
// In no theme list, but it has photos and cries.
const Entry kLion = {"Lion", 4, 3};

std::vector<std::string> names(const std::vector<Entry>& list) {
    std::vector<std::string> out;
    for (const auto& e : list) out.emplace_back(e.name);
    return out;
}

// The braces hold pointers to the tables, so no table is copied on the way. Their order sets the
// order of ganimals and must match what the header promises.
std::vector<std::string> allNames() {
    std::vector<std::string> out;
    for (const auto* list : {&kFarm, &kWatter, &kJungle, &kGrassland})
        for (const auto& e : *list) out.emplace_back(e.name);
    return out;
}

// One walk serves both maps: true takes the photo counts, false the cry counts. A zero count is
// left out, so "Crab" with 0 cries is missing from sounds, and callers must use find and treat a
// miss as "no cry".
std::map<std::string, int> countTable(bool photos) {
    std::map<std::string, int> out;
    for (const auto* list : {&kFarm, &kWatter, &kJungle, &kGrassland})
        for (const auto& e : *list) {
            int n = photos ? e.photos : e.cries;
            if (n > 0) out[e.name] = n;
        }
    // Lion is in no table of the loop, so it is added by hand. Both its counts are above zero, so
    // it needs no zero test.
    out[kLion.name] = photos ? kLion.photos : kLion.cries;
    return out;
}

// Gives 0 to 15, or -1 for a character that is not a hex digit; hex2rgb relies on the negative
// value to reject the text.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The named attribute of each child element of the root, in file order; nullopt when the file
// cannot be read as XML (the reader has said why).
std::optional<std::vector<std::string>> readRootChildAttribute(const std::string& path,
                                                               const char* attribute,
                                                               engine::Console& console) {
    engine::XmlElement root = engine::xml::load(path, console);
    if (root.empty()) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& child : root.children) {
        const std::string* v = child.attribute(attribute);
        // A child without the attribute still adds an empty string, so the result has one item per
        // child.
        out.push_back(v ? *v : std::string());
    }
    return out;
}

} // namespace

// Adds a slash only when one is needed: "data" and "a.png" give "data/a.png", and so does "data/".
// An empty root returns the relative path as it is, without a leading slash that would make it
// absolute.
std::string joinAssetPath(const std::string& assetsDir, const std::string& relPath) {
    if (assetsDir.empty()) return relPath;
    if (assetsDir.back() == '/') return assetsDir + relPath;
    return assetsDir + "/" + relPath;
}

// Recurses into nested tables with two more spaces of indent per level. Array items are numbered
// from 1, so the first of [5, 7] prints as "[1] => 5". Strings go through dump and keep their
// quotes, and an empty table at the top level prints nothing.
void print_r(const nlohmann::json& value, engine::Console& console, const std::string& indent) {
    if (value.is_object() || value.is_array()) {
        std::size_t i = 1;
        for (auto it = value.begin(); it != value.end(); ++it, ++i) {
            std::string key = value.is_object() ? it.key() : std::to_string(i);
            if (it->is_object() || it->is_array()) {
                console.print(indent + "[" + key + "] => {");
                print_r(*it, console, indent + "  ");
                console.print(indent + "}");
            } else {
                console.print(indent + "[" + key + "] => " + it->dump());
            }
        }
        return;
    }
    console.print(indent + value.dump());
}

const std::vector<std::string> farm_animals = names(kFarm);
const std::vector<std::string> watter_animals = names(kWatter);
const std::vector<std::string> jungle_animals = names(kJungle);
const std::vector<std::string> grassland_animals = names(kGrassland);
const std::vector<std::string> ganimals = allNames();
const std::map<std::string, int> gimages = countTable(true);
const std::map<std::string, int> sounds = countTable(false);

std::vector<AnimalRecord> getAnimals(const std::vector<std::string>& themes,
                                     const std::string& assetsDir, engine::Console& console) {
    std::vector<AnimalRecord> out;
    for (const auto& theme : themes) {
        const std::string path = "Assets/Data/" + theme + ".xml";
        auto names = readRootChildAttribute(joinAssetPath(assetsDir, path), "name", console);
        // A theme that cannot be read is reported and skipped, and the themes after it still load.
        // The message shows the path relative to the asset root.
        if (!names) {
            console.print("Could not read the theme map " + path);
            continue;
        }
        for (auto& n : *names) out.push_back({std::move(n), theme});
    }
    return out;
}

// The theme name must match exactly, including case and the spelling "Watter". Another name gives
// nullopt, which differs from a theme with an empty list.
std::optional<std::vector<std::string>> getAllAnimalsFromTheme(const std::string& theme) {
    if (theme == "Farm") return farm_animals;
    if (theme == "Watter") return watter_animals;
    if (theme == "Jungle") return jungle_animals;
    if (theme == "Grassland") return grassland_animals;
    return std::nullopt;
}

// The first list that holds the name decides, in the order tested here. A name in none of them,
// such as "Lion", falls back to "Farm", so the result is a usable theme name but no proof that the
// animal is known.
std::string getAnimalTheme(const std::string& name) {
    if (in_table(name, jungle_animals)) return "Jungle";
    if (in_table(name, grassland_animals)) return "Grassland";
    if (in_table(name, farm_animals)) return "Farm";
    if (in_table(name, watter_animals)) return "Watter";
    return "Farm";
}

std::optional<Color> hex2rgb(const std::string& hex) {
    // Allowing only 6 or 8 characters keeps the loop within bounds: hex[i + 1] exists for each
    // even i, and i / 2 stays at 3 or below.
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    float ch[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Two digits make one channel from 0 to 1. "a81959" gives 168, 25 and 89, so about 0.66,
        // 0.10 and 0.35, and alpha keeps its starting 1.
        ch[i / 2] = static_cast<float>((hi * 16 + lo) / 255.0);
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

Color hex2rgbOr(const std::string& hex) {
    auto c = hex2rgb(hex);
    return c ? *c : Color{0, 0, 0, 1};
}

std::string animalNameSpeech(const std::string& language, const std::string& animal) {
    std::string name = animal;
    // The cast to unsigned char matters, because tolower is undefined for negative values, which a
    // plain char can hold. "Cow" becomes "cow" to match the lower-case file names.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "Assets/Sound/Speech/Animals/" + language + "/" + name + ".mp3";
}

int coin_toss(engine::Random& random) { return random.upTo(10) < 5 ? 1 : -1; }

bool fileExists(const std::string& fileName, const std::string& baseDir, engine::Console& console) {
    if (fileName.empty()) {
        console.print("fileName is missing");
        return false;
    }
    // A regular file only: a named pipe would hold the game until someone wrote to it.
    std::string why;
    // The reason for a failure is dropped; the caller learns only yes or no.
    return engine::data::regularFileSize(joinAssetPath(baseDir, fileName), why).has_value();
}

} // namespace game
