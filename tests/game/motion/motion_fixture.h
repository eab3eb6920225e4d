/*
 * Builds a small engine in one object, so that a test can drive motion code frame by frame and
 * read the outcome from the stage, the console and the list of played sounds. World owns the parts
 * and hands their addresses to the context, through which game code reaches them. Time moves only
 * when a test calls frame() or one of the helpers built on it. Sounds end in a fake backend that
 * keeps their names.
 */
#pragma once
// A run's worth of engine for the motion tests: stage, scenes, both tween kinds, timers and the
// context wired to them, on a hand-stepped clock with the null renderer.
#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/display/display.h"
#include "engine/input/stage.h"
#include "engine/scene/scene_manager.h"
#include "game/Classes/Util/Overlay.h"
#include "game/common/comp_easingx.h"
#include "game/common/comp_sound-control.h"
#include <vector>
#include "game/context.h"

namespace motion_test {

// Records what the sound service asks to play; every load succeeds.
struct FakeSound : game::SoundBackend {
    std::vector<std::string> played;
    // Counts up from 1, so each play gets an id of its own.
    PlayingId next = 1;
    bool load(const std::string&, const std::string&) override { return true; }
    void setVolume(int, double) override {}
    // The callback is dropped uncalled, so code that waits for it will not go on in these tests.
    PlayingId play(const std::string& name, int, int, std::function<void(bool)>) override {
        played.push_back(name);
        return next++;
    }
    void stopChannel(int) override {}
    void stopPlaying(PlayingId) override {}
    bool playMusic(const std::string&, int, int, double) override { return true; }
    void stopMusic() override {}
    void pauseMusic() override {}
    void fadeMusic(double, int) override {}
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& p : played) n += (p == name);
        return n;
    }
};

// Members are built in the order they are declared, and later ones take references to earlier
// ones, so the order must hold. The context keeps raw pointers into this object, which must
// therefore outlive its users and not be moved.
struct World {
    engine::Clock clock;
    engine::Console console;
    engine::ActLog actlog{&clock};
    // The fixed seed makes random choices repeat from run to run.
    engine::Random random{7};
    engine::Stage stage{clock, engine::Viewport(1024, 768, 1024, 768), &console};
    engine::SceneManager scenes{stage, &console};
    engine::TextureCache textures{"/nonexistent-assets", &console};
    engine::Display display{textures, std::make_shared<engine::FallbackTextRasterizer>(), &console};
    game::comp_easingx::Engine easingx{stage.runtime(), clock, &console};
    game::Overlay::Registry overlays;
    game::Context ctx;
    FakeSound sound;
    game::SoundControls sounds{ctx, sound};

    World() {
        console.setEcho(false);
        ctx.stage = &stage;
        ctx.scenes = &scenes;
        ctx.clock = &clock;
        ctx.random = &random;
        ctx.console = &console;
        ctx.actlog = &actlog;
        ctx.timers = &stage.timers();
        ctx.tweens = &stage.transitions();
        ctx.easingx = &easingx;
        ctx.global_overlays = &overlays;
        ctx.sound_controls = &sounds;
        // The service was given ctx while its pointers were still unset, so its set-up waits until
        // they are filled in.
        sounds.construct();
        sounds.prepare_effect({{"baloon_pop", "Assets/Sound/baloon_pop.mp3"}, {"smile", "Assets/Sound/smile.mp3"}});
    }

    // The clock moves first, so that the step works with the new time.
    void frame(double ms = engine::Clock::kFrameMs) {
        clock.advance(ms);
        clock.countFrame();
        stage.step();
    }
    void frames(int n, double ms = engine::Clock::kFrameMs) {
        for (int i = 0; i < n; ++i) frame(ms);
    }
    // Frames until the clock reaches ms (at least one).
    void until(double ms) {
        // The limit is a clock time, not a duration: until(1000) after until(450) runs about 550
        // ms more.
        do frame(); while (clock.now() < ms);
    }
    void tap(double x, double y) {
        stage.touch(engine::TouchPhase::Began, x, y);
        stage.touch(engine::TouchPhase::Ended, x, y);
    }
};

// A scene whose handlers only count, for scene-change tests.
struct CountingScene : engine::Scene {
    // The counter belongs to the test and so outlives the scene.
    int* created;
    explicit CountingScene(int* c) : created(c) {}
    void createScene(const engine::SceneEvent&) override { ++*created; }
};

} // namespace motion_test
