#pragma once
// The run's context: every service the game's modules share, made once at start-up (a test run
// makes the same with null or recording back-ends), and the two values apart from them, the
// screen and the settings. Every member is a reference that is never null. A module takes only
// what it uses: the whole context for a scene, a few services or a style for a small piece.
#include <string>
#include <utility>
#include <vector>

#include "game/screen.h"
#include "game/settings.h"

namespace engine {
class Stage;
class SceneManager;
class Display;
class Clock;
class Random;
class Console;
class ActLog;
class MainQueue;
class Timers;
class Transitions;
class Preferences;
class NativeServices;
class Physics;
struct Settings;
namespace audio { class Mixer; }
namespace net { class Downloader; }
} // namespace engine

namespace game {

class SoundControls;
class BackButton;
class Device;
class Localization;
class StoreAPI;
namespace comp_easingx { class Engine; }
namespace Overlay { struct Registry; }

// Scenes report usage events here. Nothing is sent anywhere: once started, each event is one
// act-log line, "analytics <name> key=value ...".
struct Analytics {
    using Fields = std::vector<std::pair<std::string, std::string>>;
    void ainit(engine::ActLog& log) { log_ = &log; }
    void logEvent(const std::string& name, const Fields& fields = {}) const;

private:
    engine::ActLog* log_ = nullptr;  // none before the start-up's ainit
};

// The store identifiers the scenes pass on.
struct StoreIds {
    std::string apkID = "com.zorvik.apk.Pindlewick";
    std::string appID = "555010199";
    int gcomp = 2;
};

// The engine's parts a run is made on (the App's, or a test run's own).
struct EngineParts {
    engine::Stage& stage;
    engine::SceneManager& scenes;
    engine::Display& display;
    engine::Clock& clock;
    engine::Random& random;
    engine::Console& console;
    engine::ActLog& actlog;
    engine::MainQueue& mainQueue;
    engine::Timers& timers;
    engine::Transitions& tweens;  // the engine's tweens (`transition`)
    const engine::Settings& runSettings;  // the run's --settings values (addresses, store ids)
};

struct Context : EngineParts {
    // --- services, living for the whole run ---
    engine::audio::Mixer& mixer;
    engine::NativeServices& native;
    engine::Preferences& preference;
    engine::Physics& physics;  // the run's physics world (the celebration's balloons)
    engine::net::Downloader& downloader;
    SoundControls& sound_controls;
    BackButton& backbutton;
    Device& device;
    Localization& localization;
    StoreAPI& store;  // `StoreAPI`: store pages and the review prompt
    comp_easingx::Engine& easingx;  // the game's own tween engine (`common.comp_easingx`)
    Overlay::Registry& global_overlays;  // pending waits of `Classes.Util.Overlay`
    Analytics& analytics;

    // --- values ---
    Screen& screen;
    Settings& settings;
    StoreIds ids;

    // The asset tree's root ("" = the working folder).
    const std::string& assetsDir() const;
};

namespace detail {
// The object itself, or the one an owning pointer holds.
template <class T>
auto& ref(T& t) {
    if constexpr (requires { t.get(); *t; }) return *t;
    else return t;
}
} // namespace detail

// The context over the engine's parts and a holder of every service, named as the context names
// them: the start-up's Run, or a test's run.
template <class Holder>
Context contextOver(const EngineParts& parts, Holder& h) {
    return Context{{parts},
                   h.mixer,
                   detail::ref(h.native),
                   h.preference,
                   h.physics,
                   h.downloader,
                   h.sound_controls,
                   h.backbutton,
                   h.device,
                   h.localization,
                   h.store,
                   h.easingx,
                   h.overlays,
                   h.analytics,
                   h.screen,
                   h.settings,
                   {}};
}

} // namespace game
