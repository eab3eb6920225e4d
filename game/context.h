#pragma once
// The run's context: every setting and service the game's modules share, made once by the
// start-up for the run (tests make their own). Modules receive it by reference; nothing else
// in the game holds mutable state that outlives a scene.
#include <map>
#include <string>
#include <vector>

namespace engine {
class App;
class Stage;
class SceneManager;
class Clock;
class Random;
class Console;
class ActLog;
class Timers;
class Transitions;
class Preferences;
class NativeServices;
class Physics;
struct Settings;
struct DeviceProfile;
namespace audio { class Mixer; }
} // namespace engine

namespace game {

class SoundControls;
class BackButton;
class Device;
class Localization;
namespace comp_easingx { class Engine; }
namespace Overlay { struct Registry; }

// Three or four components from 0 to 1: red, green, blue and an optional alpha.
using Color = std::vector<double>;

// One of the four sets of `dot_colors`.
struct DotColorSet {
    Color dot_color;
    Color border_color;
    Color text_color;
    Color line_color;
};

// The puzzle settings, stored whole under "config". Field names and values are stored data:
// keep their spellings ("begining", "dificulty").
struct GameConf {
    std::string theme = "Jungle";
    std::string mode = "Numbers";      // "Numbers" or "Alphabets"
    std::string display = "upper";     // "upper" or "lower"
    std::string order = "begining";    // "begining" or "end"
    int easymode = 4;                  // 1..5
    int hardmode = 1;                  // 1..5
    std::string dificulty = "_low";    // "_low" (Easy) or "" (Hard)
    int shape = 1;                     // 1..4: circle, hex, star, heart
    int color_index = 1;               // 1..4, the set of dot_colors
    // Copies of the chosen set; empty until the first start fills them in.
    Color dot_color;
    Color border_color;
    Color text_color;
    Color line_color;
};

// Theme code to animal name to 1 (present = solved).
using SolvedPuzzles = std::map<std::string, std::map<std::string, int>>;

// An animal as `getAnimals` returns it.
struct AnimalRecord {
    std::string name;
    std::string theme;
};

class StoreAPI;

// Scenes report events here; nothing is collected.
struct Analytics {
    void ainit() {}
    template <class... Fields>
    void logEvent(const std::string&, const Fields&...) {}
};

struct Context {
    // --- engine, owned by the App; null in tests that do not need them ---
    engine::App* app = nullptr;
    engine::Stage* stage = nullptr;
    engine::SceneManager* scenes = nullptr;
    engine::Clock* clock = nullptr;
    engine::Random* random = nullptr;
    engine::Console* console = nullptr;
    engine::ActLog* actlog = nullptr;
    engine::Timers* timers = nullptr;
    engine::Transitions* tweens = nullptr;  // the engine's tweens (`transition`)
    engine::audio::Mixer* mixer = nullptr;
    engine::NativeServices* native = nullptr;
    const engine::Settings* settings = nullptr;
    const engine::DeviceProfile* profile = nullptr;

    // --- the game's services, living for the whole run ---
    engine::Preferences* preference = nullptr;
    SoundControls* sound_controls = nullptr;
    BackButton* backbutton = nullptr;
    Device* device = nullptr;
    Localization* localization = nullptr;
    StoreAPI* store = nullptr;         // `StoreAPI`: store pages and the review prompt
    Analytics analytics;
    comp_easingx::Engine* easingx = nullptr;  // the game's own tween engine (`common.comp_easingx`)
    Overlay::Registry* global_overlays = nullptr;  // pending waits of `Classes.Util.Overlay`
    engine::Physics* physics = nullptr;  // the run's physics world (the celebration's balloons)

    // --- screen ---
    std::string platform = "Android";  // "iOS" or "Android"
    double globalScale = 1;
    double aspectRatio = 4.0 / 3.0;    // portrait pixel height over width, >= 1
    std::string aspect = "sq";         // "sq" below 1.5, "wi" from 1.5
    double CW = 1024, CH = 768;        // content area (landscape)
    double W = 1024, H = 768;          // actual content area (the whole screen)
    double VW = 1024, VH = 768;        // viewable content area
    double OX = 0, OY = 0;             // content position of the screen's top-left corner

    // --- settings and progress ---
    GameConf game_conf;
    SolvedPuzzles solved_puzzles;
    std::vector<DotColorSet> dot_colors;  // four sets; index with dotColorSet(1..4)
    std::vector<std::string> animal_list;
    std::string language = "English";
    std::string language_name = "English";
    std::string sound = "on";          // the stored effects switch, "on" or "off"
    std::string music = "on";          // the stored music switch, "on" or "off"
    bool downPress = false;            // set by a back "down", never cleared

    // --- store identifiers and switches ---
    std::string apkID = "com.zorvik.apk.Pindlewick";
    std::string appID = "555010199";
    int gcomp = 2;

    bool isIOS() const;
    // An iOS screen at least twice as long as wide (not the same as the device's is_iPhone).
    bool IsiPhone() const;
    std::string orientation() const;
    // The set numbered 1..4; an out-of-range number gives set 1.
    const DotColorSet& dotColorSet(int index) const;
};

} // namespace game
