#pragma once
// One builder of a whole test run: the engine on a hand-stepped virtual clock with the null
// renderer, every service of the game's context made once with a null or recording back-end (a
// silent mixer, recorded native calls, a store in memory, sounds recorded instead of played,
// downloads from this machine only), and the context over them. Tests build a run, change the
// screen or settings they need, then build the module under test on `ctx`.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "engine/app/options.h"
#include "engine/audio/mixer.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/main_queue.h"
#include "engine/core/random.h"
#include "engine/display/display.h"
#include "engine/display/shapes.h"
#include "engine/input/stage.h"
#include "engine/native/recording_native.h"
#include "engine/net/downloader.h"
#include "engine/physics/physics.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_manager.h"
#include "game/Classes/Util/Overlay.h"
#include "game/common/comp_backbutton.h"
#include "game/common/comp_device.h"
#include "game/common/comp_easingx.h"
#include "game/common/comp_localization.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"
#include "game/main.h"

namespace gametest {

// A tree under tests/fixtures/ ("puzzle", "gameplay", "app").
inline std::string fixture(const std::string& name) { return std::string(PW_SOURCE_DIR) + "/tests/fixtures/" + name; }

// A new, empty folder for one test, under the build folder.
inline std::string freshDir(const std::string& name) {
    namespace fs = std::filesystem;
    fs::path p = fs::path(PW_BINARY_DIR) / "test-data" / "game" / name;
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string();
}

// The pictures among a group's children, in order.
inline std::vector<std::shared_ptr<engine::Picture>> pictures(const engine::Group& g) {
    std::vector<std::shared_ptr<engine::Picture>> out;
    for (auto& c : g.children())
        if (auto p = std::dynamic_pointer_cast<engine::Picture>(c)) out.push_back(p);
    return out;
}

// The sound service's back-end in tests: records every call and every playing; a playing ends
// only when the test says so (end), as the mixer would in a later frame.
class RecordingSound : public game::SoundBackend {
public:
    struct Play {
        std::string name;
        std::string sound;  // the file behind the name
        int channel;
        int loops;
        PlayingId id;
        double volume;  // the channel's volume when it started
    };
    // When set, only these paths load; otherwise every path loads but those ending as in `absent`.
    std::optional<std::set<std::string>> files;
    std::vector<std::string> absent;
    // Stopping a channel or a playing ends what plays there (as not finished).
    bool stopsEnd = false;
    // Each playing is written here as "effect <file>".
    engine::ActLog* log = nullptr;

    std::map<std::string, std::string> names;  // name -> its file
    std::vector<Play> plays;
    std::vector<std::string> played;  // the files, in order
    std::map<int, double> volumes;
    std::vector<std::string> calls;
    std::map<PlayingId, std::function<void(bool)>> pending;

    bool load(const std::string& name, const std::string& path) override {
        if (files && !files->count(path)) return false;
        for (const auto& a : absent)
            if (path.size() >= a.size() && path.compare(path.size() - a.size(), a.size(), a) == 0) return false;
        names[name] = path;
        return true;
    }
    void setVolume(int channel, double v) override { volumes[channel] = v; }
    PlayingId play(const std::string& name, int channel, int loops, std::function<void(bool)> onEnd) override {
        PlayingId id = ++next_;
        const std::string file = names[name];
        plays.push_back({name, file, channel, loops, id, volumes.count(channel) ? volumes[channel] : 1.0});
        played.push_back(file);
        if (log) log->act("effect", file);
        if (onEnd) pending[id] = std::move(onEnd);
        return id;
    }
    void stopChannel(int channel) override {
        calls.push_back("stop " + std::to_string(channel));
        if (!stopsEnd) return;
        for (const auto& p : plays)
            if (p.channel == channel) end(p.id, false);
    }
    void stopPlaying(PlayingId id) override {
        calls.push_back("stopPlaying " + std::to_string(id));
        if (stopsEnd) end(id, false);
    }
    bool playMusic(const std::string& path, int loops, int fadeInMs, double volume) override {
        calls.push_back("music " + path + " loops=" + std::to_string(loops) + " fade=" + std::to_string(fadeInMs) +
                        " vol=" + std::to_string(volume).substr(0, 3));
        return true;
    }
    void stopMusic() override { calls.push_back("stopMusic"); }
    void pauseMusic() override { calls.push_back("pauseMusic"); }
    void fadeMusic(double, int) override { calls.push_back("fadeMusic"); }

    // Ends a playing as the mixer reports it (once).
    void end(PlayingId id, bool finished = true) {
        auto it = pending.find(id);
        if (it == pending.end()) return;
        auto fn = std::move(it->second);
        pending.erase(it);
        fn(finished);
    }
    PlayingId last() const { return plays.empty() ? 0 : plays.back().id; }
    // Playings of a name.
    int count(const std::string& name) const {
        return static_cast<int>(std::count_if(plays.begin(), plays.end(), [&](const Play& p) { return p.name == name; }));
    }

private:
    PlayingId next_ = 0;
};

// How a run is made.
struct RunOptions {
    std::string assets = "/nonexistent-assets";  // the asset tree's root
    game::Difficulty dificulty = game::Difficulty::Easy;
    bool tall = false;  // the device's screen is longer than 3:2
    std::vector<std::pair<std::string, std::string>> effects;  // registered with the sound service
    std::uint64_t seed = 7;

    // The puzzle's pieces on the puzzle fixture tree, Hard unless told.
    static RunOptions puzzle(game::Difficulty d = game::Difficulty::Hard, bool tall = false,
                             std::string assets = fixture("puzzle")) {
        RunOptions o;
        o.assets = std::move(assets);
        o.dificulty = d;
        o.tall = tall;
        return o;
    }
    // The puzzle scene's followers on the gameplay fixture tree, with the start-up's effects.
    static RunOptions gameplay(std::string assets = fixture("gameplay")) {
        RunOptions o = puzzle(game::Difficulty::Hard, false, std::move(assets));
        o.effects = game::startup_effects;
        return o;
    }
    // The shared motion and effects, with no asset tree.
    static RunOptions motion() {
        RunOptions o;
        o.effects = {{"baloon_pop", "Assets/Sound/baloon_pop.mp3"}, {"smile", "Assets/Sound/smile.mp3"}};
        return o;
    }
};

inline engine::net::DownloadOptions loopbackOnly() {
    engine::net::DownloadOptions o;
    o.loopbackOnly = true;
    return o;
}

inline game::DeviceInfo testDevice(bool tall) {
    game::DeviceInfo info;
    info.model = "test";
    info.pixelWidth = 768;
    info.pixelHeight = tall ? 1366 : 1024;
    return info;
}

struct TestRun {
    explicit TestRun(RunOptions options = {})
        : random(options.seed),
          textures(options.assets, &console),
          display(textures, std::make_shared<engine::FallbackTextRasterizer>(), &console),
          stage(clock, engine::Viewport(1024, 768, 1024, 768), &console),
          scenesOwner(std::make_unique<engine::SceneManager>(stage, &console)),
          preference(":memory:", console, &actlog),
          mixer(clock, actlog, mainQueue, console, engine::audio::Mode::Virtual),
          physics(clock, &console),
          downloader(mainQueue, console, &actlog, loopbackOnly()),
          easingx(stage.runtime(), clock, console),
          device(testDevice(options.tall)),
          sound_controls(settings, preference, sound),
          backbutton(backHooks()),
          localization(settings, console, options.assets),
          store(native, console, false),
          ctx(game::contextOver({stage, *scenesOwner, display, clock, random, console, actlog, mainQueue,
                                 stage.timers(), stage.transitions(), runSettings},
                                *this)) {
        console.setEcho(false);
        device.isTall = options.tall;
        sound.log = &actlog;
        physics.attach(stage.runtime());
        settings.game_conf.dificulty = options.dificulty;
        std::error_code ec;
        if (std::filesystem::is_directory(options.assets, ec)) localization.construct();
        if (!options.effects.empty()) {
            sound_controls.construct();
            sound_controls.prepare_effect(options.effects);
        }
    }
    ~TestRun() {
        // The scenes first: they hold on to the services.
        scenesOwner.reset();
        if (!tmp_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(tmp_, ec);
        }
    }
    TestRun(const TestRun&) = delete;
    TestRun& operator=(const TestRun&) = delete;

    // --- the engine ---
    engine::Clock clock;
    engine::Random random;
    engine::Console console;
    engine::ActLog actlog{&clock};
    engine::MainQueue mainQueue;  // never drained unless a test drains it
    engine::TextureCache textures;
    engine::Display display;
    engine::Stage stage;
    std::unique_ptr<engine::SceneManager> scenesOwner;
    engine::SceneManager& scenes = *scenesOwner;
    engine::Settings runSettings = engine::Settings::defaults();

    // --- the values ---
    game::Screen screen;
    game::Settings settings;

    // --- the services, on null and recording back-ends ---
    engine::Preferences preference;
    engine::native::RecordingNative native;
    engine::audio::Mixer mixer;
    engine::Physics physics;
    engine::net::Downloader downloader;
    game::comp_easingx::Engine easingx;
    game::Overlay::Registry overlays;
    game::Analytics analytics;
    game::Device device;
    RecordingSound sound;
    game::SoundControls sound_controls;
    int quits = 0;  // the back key's quits on an empty stack
    game::BackButton backbutton;
    game::Localization localization;
    game::StoreAPI store;

    game::Context ctx;

    // --- driving it ---
    // The scene layer, where what is shown and touched lives.
    engine::Group& scene() { return *stage.sceneLayer(); }

    void frame(double ms = engine::Clock::kFrameMs) {
        clock.advance(ms);
        clock.countFrame();
        stage.step();
    }
    void frames(int n, double ms = engine::Clock::kFrameMs) {
        for (int i = 0; i < n; ++i) frame(ms);
    }
    // Whole frames until `ms` more have passed.
    void run(double ms) {
        double end = clock.now() + ms - 1e-6;
        while (clock.now() < end) frame();
    }
    // Frames until the clock reaches ms (at least one).
    void until(double ms) {
        do frame(); while (clock.now() < ms);
    }
    void tap(double x, double y) {
        stage.touch(engine::TouchPhase::Began, x, y);
        stage.touch(engine::TouchPhase::Ended, x, y);
    }
    // A finger from one point to another in steps, one frame apart.
    void drag(engine::Vec2 a, engine::Vec2 b, int steps = 8) {
        stage.touch(engine::TouchPhase::Began, a.x, a.y);
        for (int i = 1; i <= steps; ++i) {
            double t = static_cast<double>(i) / steps;
            stage.touch(engine::TouchPhase::Moved, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
            frame();
        }
        stage.touch(engine::TouchPhase::Ended, b.x, b.y);
    }

    // --- reading it ---
    long count(const std::string& kind, const std::string& detail) const {
        auto all = acts(kind);
        return static_cast<long>(std::count(all.begin(), all.end(), detail));
    }
    // Act-log details of one kind, in order.
    std::vector<std::string> acts(const std::string& kind) const {
        std::vector<std::string> out;
        for (const auto& l : actlog.lines()) {
            auto a = l.find(' ');
            if (a == std::string::npos) continue;
            auto b = l.find(' ', a + 1);
            if (l.compare(a + 1, b - a - 1, kind) == 0) out.push_back(b == std::string::npos ? "" : l.substr(b + 1));
        }
        return out;
    }
    // The activity indicator's last state as asked of the native layer ("" when never asked).
    std::string indicator() const {
        std::string last;
        for (const auto& c : native.calls())
            if (c.name == "setActivityIndicator") last = c.args.empty() ? "" : c.args[0];
        return last;
    }
    // A private folder of this run, gone with the run.
    const std::filesystem::path& tmp() {
        if (tmp_.empty()) {
            tmp_ = std::filesystem::temp_directory_path() /
                   ("pw-test-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
            std::filesystem::remove_all(tmp_);
            std::filesystem::create_directories(tmp_);
        }
        return tmp_;
    }
    // The photo cache's folder in it.
    std::string cacheDir() {
        auto d = tmp() / "cache";
        std::filesystem::create_directories(d);
        return d.string();
    }
    static void write(const std::filesystem::path& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary);
        out << bytes;
    }

private:
    game::BackButton::Hooks backHooks() {
        game::BackButton::Hooks hooks;
        hooks.startTimer = [this](double ms, std::function<void()> fn) {
            stage.timers().performWithDelay(ms, [fn = std::move(fn)](const engine::TimerEvent&) { fn(); });
        };
        hooks.quit = [this] { ++quits; };
        hooks.addKeyListener = [](auto) {};
        hooks.removeKeyListener = [] {};
        hooks.busy = [this] { return scenesOwner && scenesOwner->changing(); };
        return hooks;
    }
    std::filesystem::path tmp_;
};

// The presets as types, for fixtures that build on a run.
struct PuzzleRun : TestRun {
    explicit PuzzleRun(game::Difficulty d = game::Difficulty::Hard, bool tall = false,
                       std::string assets = fixture("puzzle"))
        : TestRun(RunOptions::puzzle(d, tall, std::move(assets))) {}
};
struct GameplayRun : TestRun {
    explicit GameplayRun(std::string assets = fixture("gameplay")) : TestRun(RunOptions::gameplay(std::move(assets))) {}
};
struct MotionRun : TestRun {
    MotionRun() : TestRun(RunOptions::motion()) {}
};

} // namespace gametest
