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
#include "game/context.h"

namespace motion_test {

struct World {
    engine::Clock clock;
    engine::Console console;
    engine::ActLog actlog{&clock};
    engine::Random random{7};
    engine::Stage stage{clock, engine::Viewport(1024, 768, 1024, 768), &console};
    engine::SceneManager scenes{stage, &console};
    engine::TextureCache textures{"/nonexistent-assets", &console};
    engine::Display display{textures, std::make_shared<engine::FallbackTextRasterizer>(), &console};
    game::comp_easingx::Engine easingx{stage.runtime(), clock, &console};
    game::Overlay::Registry overlays;
    game::Context ctx;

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
    }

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
        do frame(); while (clock.now() < ms);
    }
    void tap(double x, double y) {
        stage.touch(engine::TouchPhase::Began, x, y);
        stage.touch(engine::TouchPhase::Ended, x, y);
    }
};

// A scene whose handlers only count, for scene-change tests.
struct CountingScene : engine::Scene {
    int* created;
    explicit CountingScene(int* c) : created(c) {}
    void createScene(const engine::SceneEvent&) override { ++*created; }
};

} // namespace motion_test
