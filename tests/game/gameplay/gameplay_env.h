#pragma once
// The puzzle pieces' run (virtual clock, stage, tween engine, logging sound) plus what the puzzle
// scene's followers need: a back-key stack, a preference store, native calls recorded, and a
// private cache folder per test.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/native/recording_native.h"
#include "engine/prefs/preferences.h"
#include "game/common/comp_backbutton.h"
#include "game/main.h"
#include "tests/game/puzzle/puzzle_env.h"

namespace gameplaytest {

inline std::string fixtureRoot() { return std::string(PW_SOURCE_DIR) + "/tests/fixtures/gameplay"; }

struct Env : puzzletest::Env {
    engine::native::RecordingNative native;
    std::unique_ptr<game::BackButton> backbutton;
    std::filesystem::path tmp;
    std::unique_ptr<engine::Preferences> prefs;
    int quits = 0;

    explicit Env(std::string assets = fixtureRoot()) : puzzletest::Env("", false, std::move(assets)) {
        tmp = std::filesystem::temp_directory_path() /
              ("pw-gameplay-" + std::to_string(::getpid()) + "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::remove_all(tmp);
        std::filesystem::create_directories(tmp);
        ctx.native = &native;
        sound_controls->prepare_effect(game::startup_effects);
        game::BackButton::Hooks hooks;
        hooks.startTimer = [this](double ms, std::function<void()> fn) {
            stage.timers().performWithDelay(ms, [fn = std::move(fn)](const engine::TimerEvent&) { fn(); });
        };
        hooks.quit = [this] { ++quits; };
        hooks.addKeyListener = [](auto) {};
        hooks.removeKeyListener = [] {};
        backbutton = std::make_unique<game::BackButton>(ctx, std::move(hooks));
        ctx.backbutton = backbutton.get();
        prefs = std::make_unique<engine::Preferences>((tmp / "prefs.db").string(), console, &actlog);
        ctx.preference = prefs.get();
    }
    ~Env() {
        std::error_code ec;
        std::filesystem::remove_all(tmp, ec);
    }
    std::string cacheDir() {
        auto d = tmp / "cache";
        std::filesystem::create_directories(d);
        return d.string();
    }
    // The activity indicator's last state as asked of the native layer ("" when never asked).
    std::string indicator() const {
        std::string last;
        for (const auto& c : native.calls())
            if (c.name == "setActivityIndicator") last = c.args.empty() ? "" : c.args[0];
        return last;
    }
    static void write(const std::filesystem::path& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary);
        out << bytes;
    }
};

} // namespace gameplaytest
