#pragma once
// A test run for the parents' area: a full-screen catcher beneath everything that counts what
// reaches it (and the touches nobody took), and taps and drags on display objects.
#include <functional>
#include <memory>
#include <string>

#include "engine/display/touch.h"
#include "tests/game/test_run.h"

namespace parentstest {

inline gametest::RunOptions options(std::uint64_t seed = 7) {
    gametest::RunOptions o;
    o.seed = seed;
    o.effects = {{"button", "Assets/Sound/Games/button.mp3"}, {"Button", "Assets/Sound/effects/Button.mp3"}};
    return o;
}

// What the landing scene's name opens in these tests.
struct Landing : engine::Scene {};

struct Run : gametest::TestRun {
    // What lies beneath the parents' area: it takes every touch that comes down to it.
    std::shared_ptr<engine::Rect> under;
    int beneath = 0;      // touches that ended beneath, or where nobody took them
    int tapsBeneath = 0;  // taps that reached it

    explicit Run(std::uint64_t seed = 7) : Run(options(seed)) {}
    // On an asset tree of the test's own, say.
    explicit Run(gametest::RunOptions o) : gametest::TestRun(std::move(o)) {
        analytics.ainit(actlog);
        under = display.newRect(&scene(), screen.W / 2, screen.H / 2, screen.W, screen.H);
        under->addEventListener("touch", [this](const engine::Event& e) {
            countEnd(e);
            return true;
        });
        under->addEventListener("tap", [this](const engine::Event&) {
            ++tapsBeneath;
            return true;
        });
        stage.runtime().addEventListener("touch", [this](const engine::Event& e) {
            countEnd(e);
            return false;
        });
        scenes.registerScene("scene-theme-menu", [] { return std::make_unique<Landing>(); });
    }

    void countEnd(const engine::Event& e) {
        const auto* t = e.as<engine::TouchEvent>();
        if (t && t->phase == engine::TouchPhase::Ended) ++beneath;
    }
    static engine::Vec2 centre(const engine::DisplayObject& o) {
        auto b = o.contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    void tapOn(const engine::DisplayObject& o) {
        auto c = centre(o);
        tap(c.x, c.y);
    }
    // A touch that begins at the object's centre and ends `dx` to the right of it.
    void slideOn(const engine::DisplayObject& o, double dx) {
        auto c = centre(o);
        stage.touch(engine::TouchPhase::Began, c.x, c.y);
        stage.touch(engine::TouchPhase::Moved, c.x + dx, c.y);
        stage.touch(engine::TouchPhase::Ended, c.x + dx, c.y);
    }
    // Scene changes as they start: "<name> <effect> <time>".
    std::vector<std::string> changes;
    void recordChanges() {
        scenes.setChangeListener([this](const std::string& name, const engine::GotoOptions& o) {
            changes.push_back(name + " " + std::to_string(static_cast<int>(o.effect)) + " " +
                              std::to_string(static_cast<int>(o.time)));
        });
    }
    // Enters a scene and runs until it stands.
    void enter(const std::string& name) {
        scenes.gotoScene(name);
        for (int i = 0; i < 120 && (i == 0 || scenes.changing()); ++i) frame();
    }
    void settle() {
        for (int i = 0; i < 120 && scenes.changing(); ++i) frame();
        frame();
    }
    // The native calls, one "name arg arg" line each.
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        for (const auto& c : native.calls()) {
            std::string line = c.name;
            for (const auto& a : c.args) line += " " + a;
            out.push_back(line);
        }
        return out;
    }
};

} // namespace parentstest
