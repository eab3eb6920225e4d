#pragma once
// The fixed animal tables and the small helpers every module calls.
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "engine/display/geometry.h"
#include "game/settings.h"

namespace engine { class Console; }

namespace game {

// An animal as `getAnimals` returns it.
struct AnimalRecord {
    std::string name;
    std::string theme;
};

// The four theme lists, in their fixed order.
extern const std::vector<std::string> farm_animals;
extern const std::vector<std::string> watter_animals;
extern const std::vector<std::string> jungle_animals;
extern const std::vector<std::string> grassland_animals;
// Farm, Watter, Jungle and Grassland one after the other.
extern const std::vector<std::string> ganimals;
// Animal name to its number of remote photos; also "Lion".
extern const std::map<std::string, int> gimages;
// Animal name to its number of recorded cries; animals without a cry are absent.
extern const std::map<std::string, int> sounds;

// Records of the given themes' map files "Assets/Data/<theme>.xml", theme by theme, in file
// order. A missing or unreadable map file adds nothing and says so on the console.
std::vector<AnimalRecord> getAnimals(const std::vector<std::string>& themes,
                                     const std::string& assetsDir, engine::Console& console);
std::optional<std::vector<std::string>> getAllAnimalsFromTheme(const std::string& theme);
std::string getAnimalTheme(const std::string& name);
// {r, g, b, a} from "RRGGBB" or "RRGGBBAA" (alpha 1 without its digits); nullopt for text that
// is neither.
std::optional<Color> hex2rgb(const std::string& hex);
// Colour from text the game itself wrote; malformed text gives opaque black.
Color hex2rgbOr(const std::string& hex);

template <class T>
std::vector<T>& shuffle(std::vector<T>& a, engine::Random& random) {
    for (long long n = static_cast<long long>(a.size()); n >= 2; --n) {
        long long j = random.upTo(n);
        std::swap(a[static_cast<std::size_t>(n - 1)], a[static_cast<std::size_t>(j - 1)]);
    }
    return a;
}

template <class T>
std::vector<T> table_copy(const std::vector<T>& a) { return a; }
template <class K, class V>
std::map<K, V> table_copy(const std::map<K, V>& t) { return t; }

template <class T>
std::vector<T> table_crop(const std::vector<T>& a, std::size_t n) {
    return std::vector<T>(a.begin(), a.begin() + static_cast<long>(std::min(n, a.size())));
}

template <class T>
bool in_table(const T& value, const std::vector<T>& t) {
    for (const auto& v : t) if (v == value) return true;
    return false;
}
template <class K, class V>
bool in_table(const V& value, const std::map<K, V>& t) {
    for (const auto& [k, v] : t) if (v == value) return true;
    return false;
}

template <class K, class V>
std::vector<V> kv_to_indexed(const std::map<K, V>& t) {
    std::vector<V> out;
    for (const auto& [k, v] : t) out.push_back(v);
    return out;
}

int coin_toss(engine::Random& random);

// Whether `fileName` opens for reading under `baseDir`; an empty name prints
// "fileName is missing" and gives false.
bool fileExists(const std::string& fileName, const std::string& baseDir, engine::Console& console);

// The spoken name of an animal: "Assets/Sound/Speech/Animals/<language>/<name in lower case>.mp3".
std::string animalNameSpeech(const std::string& language, const std::string& animal);

// relPath under the asset tree's root ("" = the working folder).
std::string joinAssetPath(const std::string& assetsDir, const std::string& relPath);

// Prints a value to the console for debugging, tables with one line per key.
void print_r(const nlohmann::json& value, engine::Console& console, const std::string& indent = "");

} // namespace game
