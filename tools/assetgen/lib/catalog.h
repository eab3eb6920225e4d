#pragma once
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/lib/util.h"

namespace assetgen {

inline const std::vector<std::string> kThemes = {"Farm", "Grassland", "Jungle", "Watter"};

struct Animal {
    std::string name;   // as the theme lists spell it ("Cow")
    std::string theme;  // "Farm", "Grassland", "Jungle", "Watter"; "" for one on no map
    int photos = 0;
    int cries = 0;
    std::string art;                             // emoji codepoints or "shape:<kind>"
    std::map<std::string, std::string> names;    // language -> the animal's name in it
    std::string row;                             // the source line, for recipe hashes
    bool onMap() const { return !theme.empty(); }
    // The theme whose puzzle folder holds the animal ("Farm" for one on no map).
    std::string folderTheme() const { return theme.empty() ? "Farm" : theme; }
};

struct Language {
    std::string name;    // English name, also the folder name
    std::string native;  // the language's own name
    std::string voice;   // espeak-ng voice
    std::vector<std::string> upper, lower;  // the alphabet, in order
    std::map<std::string, std::string> words;  // theme keys and other further texts
    // Numbers to speak as words where the voice reads digits unsteadily (1 first); else digits.
    std::vector<std::string> numberWords;
};

struct Catalog {
    std::vector<Animal> animals;  // file order: Farm, Watter, Jungle, Grassland, then extras
    std::vector<Language> languages;
    std::map<std::string, std::vector<std::string>> facts;  // animal -> captions
    std::string factsSource;

    const Animal* find(const std::string& name) const;
    std::vector<const Animal*> theme(const std::string& t) const;
    int minLetters() const;
};

// Reads animals.tsv and facts.tsv from the data folder; false with a message on a bad file.
bool loadCatalog(const fs::path& dataDir, Catalog& out, std::string& error);

// The washable animals, whose layout backgrounds the washing game also draws.
inline const std::vector<std::string> kWashable = {
    "Sheep", "Gorilla", "Squirrel", "Hedgehog", "Camel", "Cow", "Ostrich", "Hippopotamus", "Zebra",
    "Elephant", "Yak", "Cat", "Donkey", "Pig", "Dog", "Giraffe", "Goat", "Horse", "Deer", "Rhinoceros"};

// Background variants a theme's layout files choose among (`bg`), each used by some animal.
const std::vector<std::string>& themeVariants(const std::string& theme);

} // namespace assetgen
