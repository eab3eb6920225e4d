// Walks the generated tree's path table: every file is there and decodes as its kind.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <map>
#include <set>

#include "game/Assets/Images/Fx/FX.h"
#include "game/Assets/Images/Games/Cleaning/Accessories.h"
#include "game/Assets/Images/Games/Cleaning/Cleaning.h"
#include "game/Assets/Images/Games/Education/Education.h"
#include "game/Assets/Images/interface/GameDialogs.h"
#include "tests/tools/assetgen/tree_fixture.h"

namespace {

using tree::Row;

// Opens the libraries once for the whole suite, since checkRow needs the picture, sound and font
// decoders together. Tests that read only text or look for files do not depend on the audio flag.
class Tree : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_Init(SDL_INIT_AUDIO);
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        Mix_Init(MIX_INIT_MP3);
        // Mix_LoadWAV converts what it loads to the mixer's format, so the rate, sample size and
        // single channel asked for here are the basis of the minimum length in checkRow: 22050 /
        // 20 * 2 = 2204 bytes. Change the two together.
        audio = Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024) == 0;
        TTF_Init();
    }
    // Closes in the reverse order of opening, and closes the mixer only if it was opened.
    static void TearDownTestSuite() {
        TTF_Quit();
        if (audio) Mix_CloseAudio();
        Mix_Quit();
        IMG_Quit();
        SDL_Quit();
    }
    static inline bool audio = false;
};

// Finds the game's own frame table for the module a manifest row names. The map holds functions,
// so a table is fetched only when its module is asked for. An unlisted module gives null, which
// checkPicture reports as a fault; a new sheet module therefore needs an entry here.
const engine::FrameTable* sheetTable(const std::string& module) {
    static const std::map<std::string, const engine::FrameTable* (*)()> m = {
        {"Assets.Images.Fx.FX", [] { return &Assets::Images::Fx::FX::getSheet(); }},
        {"Assets.Images.Games.Cleaning.Cleaning", [] { return &Assets::Images::Games::Cleaning::Cleaning::getSheet(); }},
        {"Assets.Images.Games.Cleaning.Accessories",
         [] { return &Assets::Images::Games::Cleaning::Accessories::getSheet(); }},
        {"Assets.Images.Games.Education.Education",
         [] { return &Assets::Images::Games::Education::Education::getSheet(); }},
        {"Assets.Images.interface.GameDialogs", [] { return &Assets::Images::interface::GameDialogs::getSheet(); }},
    };
    auto it = m.find(module);
    return it == m.end() ? nullptr : it->second();
}

// A plist as the string tables read it: root, first child element a dict of key/string pairs.
bool plistPairs(const std::string& bytes, std::vector<std::pair<std::string, std::string>>& out) {
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.data(), bytes.size())) return false;
    // Skips comments and text to reach the first real element. If there is none, pugixml returns a
    // null node whose name is empty, and the next test turns it down.
    pugi::xml_node dict = doc.document_element().find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    if (std::string(dict.name()) != "dict") return false;
    std::string key;
    bool wantKey = true;
    for (pugi::xml_node c : dict.children()) {
        if (c.type() != pugi::node_element) continue;
        // Keys and values must strictly alternate. Two keys in a row fail at the second one:
        // wantKey is false by then, but the element is a key.
        if (wantKey != (std::string(c.name()) == "key")) return false;
        if (wantKey) key = c.text().get();
        else out.push_back({key, c.text().get()});
        wantKey = !wantKey;
    }
    // After a complete pair wantKey is true again, so a last key without a value fails here. An
    // empty dict passes, and checkRow reports that case itself.
    return wantKey;
}

// Returns an empty string for a good picture, otherwise a phrase that reads on from the path in
// the failure message. The surface is freed at the single exit below, so faults are collected in a
// variable instead of returned early.
std::string checkPicture(const Row& r, const tree::fs::path& file) {
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) return std::string("does not load: ") + IMG_GetError();
    std::string fault;
    // A width of 0 means the table states no size, and the comparison is skipped.
    if (r.width > 0 && (s->w != r.width || s->h != r.height))
        fault = "is " + std::to_string(s->w) + "x" + std::to_string(s->h) + ", the table says " +
                std::to_string(r.width) + "x" + std::to_string(r.height);
    if (s->w <= 0 || s->h <= 0) fault = "is empty";
    if (fault.empty() && r.info.rfind("sheet", 0) == 0) {
        // The info cell reads "sheet" or "sheet-hd", a space, then the module name. An HD sheet is
        // exactly twice its frame table in both directions: a table 512 wide needs a picture 1024
        // wide.
        bool hd = r.info.rfind("sheet-hd ", 0) == 0;
        const engine::FrameTable* t = sheetTable(r.info.substr(r.info.find(' ') + 1));
        int k = hd ? 2 : 1;
        if (!t) fault = "names an unknown sheet module";
        else if (s->w != k * t->sheetContentWidth || s->h != k * t->sheetContentHeight)
            fault = "does not match its frame table's size";
        else {
            // Each frame's rectangle must hold some picture, or the game would show nothing.
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            // Frame rectangles are in table units, so k scales them to pixels: with k = 2, a frame
            // at x 10 and 20 wide covers columns 20 to 59.
            for (const auto& f : t->frames) {
                bool any = false;
                // One pixel with alpha above zero is enough, and both loops stop at the first.
                // RGBA32 keeps the bytes in the order R, G, B, A on every platform, so offset 3 is
                // alpha; rows are stepped by pitch because they may be padded.
                for (int y = f.y * k; y < (f.y + f.height) * k && !any; ++y)
                    for (int x = f.x * k; x < (f.x + f.width) * k && !any; ++x)
                        any = static_cast<Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3] > 0;
                // A later blank frame replaces an earlier one in the message, so one fault is
                // reported per sheet.
                if (!any) fault = "frame " + f.name + " is blank";
            }
            SDL_FreeSurface(rgba);
        }
    }
    SDL_FreeSurface(s);
    return fault;
}

// Checks one manifest row and returns an empty string or a phrase describing the fault. Presence
// and size come first, so the decoders below meet only files with content. A kind without a branch
// is itself a fault, so a new kind in the manifest needs a check here.
std::string checkRow(const Row& r, const tree::fs::path& root, bool audio) {
    tree::fs::path file = root / r.path;
    std::error_code ec;
    if (!tree::fs::is_regular_file(file, ec)) return "is missing";
    if (tree::fs::file_size(file, ec) == 0) return "is empty";
    const std::string& k = r.kind;
    if (k == "png" || k == "jpg") return checkPicture(r, file);
    if (k == "mp3" || k == "wav") {
        // Sounds cannot be decoded without an open mixer, so they pass unchecked here; the test
        // that calls this asserts the mixer first.
        if (!audio) return "";
        Mix_Chunk* c = Mix_LoadWAV(file.c_str());
        if (!c) return std::string("does not decode: ") + Mix_GetError();
        // At least a twentieth of a second of 16-bit mono at 22050 Hz.
        bool longEnough = c->alen >= 22050 / 20 * 2;
        // The length is taken before this call because the chunk is gone after it.
        Mix_FreeChunk(c);
        return longEnough ? "" : "is too short to hear";
    }
    std::string bytes = tree::read(file);
    if (k == "xml") {
        pugi::xml_document doc;
        return doc.load_buffer(bytes.data(), bytes.size()) ? "" : "is not well-formed XML";
    }
    if (k == "plist") {
        std::vector<std::pair<std::string, std::string>> pairs;
        if (!plistPairs(bytes, pairs)) return "is not a key/string property list";
        // The pairs are kept as a list, so a repeated key survives reading and is caught here when
        // the set refuses it.
        std::set<std::string> keys;
        for (auto& [key, v] : pairs)
            if (!keys.insert(key).second) return "repeats the key " + key;
        return pairs.empty() ? "holds no pairs" : "";
    }
    if (k == "json" || k == "skeleton") {
        // With exceptions turned off, malformed text gives a discarded value instead of throwing,
        // so one bad file becomes a fault and the walk goes on.
        auto j = nlohmann::json::parse(bytes, nullptr, false);
        return j.is_discarded() ? "is not JSON" : "";
    }
    if (k == "ttf") {
        TTF_Font* f = TTF_OpenFont(file.c_str(), 24);
        if (!f) return "does not open as a font";
        TTF_CloseFont(f);
        return "";
    }
    if (k == "atlas") return bytes.find("size:") != std::string::npos ? "" : "has no page size";
    if (k == "htm") return bytes.find("<html") != std::string::npos ? "" : "is not a page";
    return "has an unknown kind " + k;
}

// Runs every row of both manifests through checkRow. The asserts on the audio device and the row
// count matter because without them sounds would be skipped, or an absent manifest would pass with
// nothing checked.
TEST_F(Tree, EveryTableEntryExistsAndDecodes) {
    ASSERT_TRUE(audio) << "no audio device (SDL_AUDIODRIVER=dummy expected): " << Mix_GetError();
    for (const tree::fs::path& root : {tree::assets(), tree::photos()}) {
        auto rows = tree::manifest(root);
        ASSERT_GT(rows.size(), 0u) << "no manifest in " << root << "; build the assets target";
        std::set<std::string> paths;
        for (const Row& r : rows) EXPECT_TRUE(paths.insert(r.path).second) << r.path << " is listed twice";
        int faults = 0;
        for (const Row& r : rows) {
            std::string fault = checkRow(r, root, audio);
            // The count goes up for every fault, but only the first 30 are printed. With 100 bad
            // rows there are 30 messages, and the check after the loop still shows 100.
            if (!fault.empty() && ++faults <= 30) ADD_FAILURE() << r.path << " " << fault;
        }
        EXPECT_EQ(faults, 0) << "in " << root;
    }
}

// Paths whose odd spellings the game's readers depend on, taken from the places that name them.
TEST_F(Tree, OddlySpelledPathsArePresent) {
    const char* paths[] = {
        "Assets/Sound/sqeak.mp3",
        "Assets/Images/Games/Sounds/slide.mp3",
        "Assets/Sound/baloon_pop.mp3",
        "Assets/Images/interface/menu-dificulty.png",
        "Assets/Images/Watter/backgrounds/underwatter.jpg",
        "Assets/Images/Watter/backgrounds/Island.png",
        "Assets/Images/Jungle/backgrounds/tree-top.png",
        "Assets/Images/Farm/backgrounds/transition_background.jpg",
        "Assets/Images/Farm/backgrounds/big/main-small.png",
        "Assets/Character/audio/thank you.mp3",
        "Assets/Character/audio/smilling.mp3",
        "Assets/Character/audio/yes1.mp3",
        "Assets/Character/audio/yes 2.mp3",
        "Assets/Images/Games/Cleaning/Sounds/Star.mp3",
        "Assets/Images/Games/Cleaning/Sounds/wind.wav",
        "Assets/Interface/shadow-panel.png",
        "Assets/Sound/Sounds/Lion3.mp3",
        "Assets/Sound/Speech/Alphabets/English/diifdata.plist",
        "common/Images/V2/MoreApps/spat-top.png",
        "common/Images/V2/MoreApps/splat.png",
        "common/Images/parent-gate/pl_close.png",
        "Privacy.htm",
        "fonts/RobotoCondensed-Bold.ttf",
        "fonts/Roboto-Bold.ttf",
    };
    for (const char* p : paths) EXPECT_TRUE(tree::fs::is_regular_file(tree::assets() / p)) << p;
}

TEST_F(Tree, CriesFollowTheCryCounts) {
    // name, cries: a sample across themes, the animals with none and the one on no map
    const std::pair<const char*, int> cases[] = {{"Cow", 2}, {"Horse", 3}, {"Reindeer", 1}, {"Crab", 0},
                                                 {"Dolphin", 3}, {"Iguana", 0}, {"Koala", 3}, {"Zebra", 1},
                                                 {"Urchin", 0}, {"Lion", 3}};
    for (auto [name, n] : cases) {
        // Goes one past the count to prove the numbering stops there: for Cow with 2 cries, Cow1
        // and Cow2 must exist and Cow3 must not. A count of 0 checks only that the first file is
        // absent.
        for (int k = 1; k <= n + 1; ++k) {
            bool there = tree::fs::exists(tree::assets() / ("Assets/Sound/Sounds/" + std::string(name) +
                                                           std::to_string(k) + ".mp3"));
            EXPECT_EQ(there, k <= n) << name << k;
        }
    }
}

// Takes the language list as the source of folder names, then checks each language's letters,
// numbers, words and animal names under that folder. English has to be the first entry.
TEST_F(Tree, LanguagesHaveTheirStringsAndSpeech) {
    std::vector<std::pair<std::string, std::string>> langs;
    ASSERT_TRUE(plistPairs(tree::read(tree::assets() / "Assets/Data/languages.plist"), langs));
    ASSERT_GE(langs.size(), 5u);
    EXPECT_EQ(langs.front(), (std::pair<std::string, std::string>{"English", "English"}));
    bool nonLatin = false;
    for (auto& [name, native] : langs) {
        // The cast matters: isalnum is undefined for negative values, which a plain char can hold
        // for non-ASCII bytes.
        for (char c : name) ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << "folder name " << name;
        const auto sp = tree::assets() / "Assets/Sound/Speech";
        std::vector<std::pair<std::string, std::string>> upper, lower, words, animals;
        ASSERT_TRUE(plistPairs(tree::read(sp / "Alphabets" / name / "data.plist"), upper)) << name;
        ASSERT_TRUE(plistPairs(tree::read(sp / "Alphabets" / name / "ldata.plist"), lower)) << name;
        ASSERT_TRUE(plistPairs(tree::read(sp / "Alphabets" / name / "diifdata.plist"), words)) << name;
        ASSERT_TRUE(plistPairs(tree::read(sp / "Animals" / name / "data.plist"), animals)) << name;
        EXPECT_EQ(upper.size(), lower.size()) << name;
        // Keys must be 1, 2, 3 and so on in file order, because the same number names the
        // recording: the third letter has key "3" and the sound 3.mp3.
        for (std::size_t i = 0; i < upper.size(); ++i) {
            EXPECT_EQ(upper[i].first, std::to_string(i + 1)) << name;
            EXPECT_TRUE(tree::fs::exists(sp / "Alphabets" / name / (std::to_string(i + 1) + ".mp3"))) << name << i + 1;
        }
        for (int k = 1; k <= 20; ++k)
            EXPECT_TRUE(tree::fs::exists(sp / "Numbers" / name / (std::to_string(k) + ".mp3"))) << name << k;
        // Words and animal names are looked up as one set, so a key may come from either file.
        // Keys are case sensitive, which is why both "cow" and "Cow" are asked for.
        std::map<std::string, std::string> all(words.begin(), words.end());
        all.insert(animals.begin(), animals.end());
        for (const char* key : {"ABC", "XYZ", "ZYX", "abc", "farm", "aquatic", "jungle", "grassland", "cow", "Cow",
                                "hippopotamus", "Yak"})
            EXPECT_TRUE(all.count(key)) << name << " lacks " << key;
        EXPECT_TRUE(tree::fs::exists(sp / "Animals" / name / "woodpecker.mp3")) << name;
        // pugixml hands out UTF-8, and the bytes are compared unsigned: é is C3 A9 and stays below
        // the limit, while Я is D0 AF and reaches it.
        for (unsigned char c : native) nonLatin |= c >= 0xD0;  // Cyrillic and later scripts
    }
    EXPECT_TRUE(nonLatin) << "one language should be in a non-Latin script";
    // The landing title exists only for these names; the languages without lower case letters
    // must be there for the settings to hide that option.
    const std::set<std::string> titled = {"English", "English(UK)", "Arabic", "Chinese", "Danish", "Dutch", "Filipino",
                                          "Finnish", "French", "German", "Greek", "Hindi", "Indonesian", "Italian",
                                          "Japanese", "Korean", "Macedonian", "Malay", "Norwegian", "Polish",
                                          "Portuguese", "Russian", "Serbian", "Spanish", "Thai", "Turkish",
                                          "Ukrainian", "Vietnamese", "Afrikaans", "Swedish", "Bengali"};
    std::set<std::string> listed;
    for (auto& [name, native] : langs) {
        // The check runs one way: a listed language must have a title, but a titled name need not
        // be listed.
        EXPECT_TRUE(titled.count(name)) << name << " has no landing title";
        listed.insert(name);
    }
    for (const char* caseless : {"Arabic", "Japanese", "Thai", "Hindi", "Bengali"}) EXPECT_TRUE(listed.count(caseless)) << caseless;
}

TEST_F(Tree, MascotCarriesEveryAnimationAndItsSound) {
    auto j = nlohmann::json::parse(tree::read(tree::assets() / "Assets/Character/LEMMIN.json"));
    for (const char* name : {"clapping", "dancing", "hooray", "jumping 1", "jumping 2", "singing", "smilling",
                             "thank you", "yes1", "yes 2", "hello", "hmm"}) {
        ASSERT_TRUE(j["animations"].contains(name)) << name;
        bool sound = false;
        double duration = 0;
        for (auto& e : j["animations"][name]["events"]) {
            // rfind with position 0 matches only at the start of the name, so it is a prefix test.
            // One such event per animation is enough.
            sound |= e["name"].get<std::string>().rfind("snd_", 0) == 0;
            // The duration is the time of the latest event, so an animation whose events all sit
            // at time 0 fails below.
            duration = std::max(duration, e["time"].get<double>());
        }
        EXPECT_TRUE(sound) << name;
        EXPECT_GT(duration, 0) << name;
        EXPECT_TRUE(tree::fs::exists(tree::assets() / "Assets/Character/audio" / (std::string(name) + ".mp3"))) << name;
    }
    // Every skin attachment's region is in the atlas.
    std::string atlas = tree::read(tree::assets() / "Assets/Character/LEMMIN.atlas");
    for (auto& [slot, atts] : j["skins"]["default"].items())
        for (auto& [att, a] : atts.items()) {
            // An attachment that names no region uses its own name as the region.
            std::string region = a.value("region", att);
            // The line breaks on both sides demand a whole line, so "arm" is not satisfied by a
            // region called "arm-left".
            EXPECT_NE(atlas.find("\n" + region + "\n"), std::string::npos) << region;
        }
}

// Walks the animals of the four theme maps and looks each up by name in the facts file. Facts for
// an animal on no map are not examined.
TEST_F(Tree, FactsGiveEveryMapAnimalThreeToFiveCaptions) {
    auto facts = nlohmann::json::parse(tree::read(tree::assets() / "Assets/Data/facts.json"));
    int animals = 0;
    for (const char* theme : {"Farm", "Grassland", "Jungle", "Watter"}) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((tree::assets() / "Assets/Data" / (std::string(theme) + ".xml")).c_str()));
        for (pugi::xml_node a : doc.document_element().children()) {
            ++animals;
            std::string name = a.attribute("name").value();
            ASSERT_TRUE(facts.contains(name)) << name;
            int texts = 0;
            // Only records of type "text" with string content count; other records are passed over
            // without being faults.
            for (auto& rec : facts[name]) texts += rec["type"] == "text" && rec["content"].is_string();
            EXPECT_GE(texts, 3) << name;
            EXPECT_LE(texts, 5) << name;
        }
    }
    // The total over all four maps, which also catches a map that loads but has lost entries.
    // Adding or removing a map animal means changing this number.
    EXPECT_EQ(animals, 81);
}

} // namespace
