#pragma once
// A run of the puzzle's pieces on the virtual clock: the stage with its timers and tweens, the
// game's tween engine, a sound backend that writes every effect played into the act log, and
// the fixture asset tree.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/display/display.h"
#include "engine/input/stage.h"
#include "game/common/comp_device.h"
#include "game/common/comp_easingx.h"
#include "game/common/comp_localization.h"
#include "game/common/comp_sound-control.h"
#include "game/config.h"
#include "game/context.h"

namespace puzzletest {

inline std::string fixtureRoot() { return std::string(PW_SOURCE_DIR) + "/tests/fixtures/puzzle"; }

// Loads every path; each playing is written to the act log as "effect <file>".
class LoggingSound : public game::SoundBackend {
public:
    explicit LoggingSound(engine::ActLog& log) : log_(log) {}
    std::vector<std::string> played;
    // Files that are not there, as the end of their path.
    std::vector<std::string> absent;

    bool load(const std::string& name, const std::string& path) override {
        for (const auto& a : absent)
            if (path.size() >= a.size() && path.compare(path.size() - a.size(), a.size(), a) == 0) return false;
        files_[name] = path;
        return true;
    }
    void setVolume(int, double) override {}
    PlayingId play(const std::string& name, int, int, std::function<void(bool)>) override {
        played.push_back(files_[name]);
        log_.act("effect", files_[name]);
        return ++next_;
    }
    void stopChannel(int) override {}
    void stopPlaying(PlayingId) override {}
    bool playMusic(const std::string&, int, int, double) override { return true; }
    void stopMusic() override {}
    void pauseMusic() override {}
    void fadeMusic(double, int) override {}

private:
    engine::ActLog& log_;
    std::map<std::string, std::string> files_;
    PlayingId next_ = 0;
};

struct Env {
    std::string root;
    engine::Clock clock;
    engine::Random random{7};
    engine::Console console;
    engine::ActLog actlog{&clock};
    engine::TextureCache textures{root, &console};
    engine::Display display{textures, std::make_shared<engine::FallbackTextRasterizer>(), &console};
    engine::Stage stage{clock, engine::Viewport(1024, 768, 1024, 768), &console};
    game::Context ctx;
    game::comp_easingx::Engine easingx{stage.runtime(), clock, &console};
    LoggingSound sound{actlog};
    std::unique_ptr<game::SoundControls> sound_controls;
    std::unique_ptr<game::Device> device;
    std::unique_ptr<game::Localization> localization;

    // `assets`: the asset tree's root, the fixture tree unless given.
    explicit Env(const std::string& dificulty = "", bool tall = false, std::string assets = fixtureRoot())
        : root(std::move(assets)) {
        console.setEcho(false);
        ctx.stage = &stage;
        ctx.clock = &clock;
        ctx.random = &random;
        ctx.console = &console;
        ctx.actlog = &actlog;
        ctx.timers = &stage.timers();
        ctx.tweens = &stage.transitions();
        ctx.easingx = &easingx;
        ctx.dot_colors = game::makeDotColors();
        ctx.game_conf.dificulty = dificulty;
        game::applyColorIndex(ctx.game_conf, ctx.dot_colors);
        sound_controls = std::make_unique<game::SoundControls>(ctx, sound);
        ctx.sound_controls = sound_controls.get();
        game::DeviceInfo info;
        info.model = "test";
        info.pixelWidth = 768;
        info.pixelHeight = tall ? 1366 : 1024;
        device = std::make_unique<game::Device>(info);
        device->isTall = tall;
        ctx.device = device.get();
        localization = std::make_unique<game::Localization>(ctx, root);
        localization->construct();
        ctx.localization = localization.get();
    }

    // The scene layer, where what is shown and touched lives.
    engine::Group& scene() { return *stage.sceneLayer(); }

    void frame() {
        clock.advance(engine::Clock::kFrameMs);
        clock.countFrame();
        stage.step();
    }
    // Whole frames until `ms` more have passed.
    void run(double ms) {
        double end = clock.now() + ms - 1e-6;
        while (clock.now() < end) frame();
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
};

} // namespace puzzletest
