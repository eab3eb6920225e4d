#pragma once
// A test run for the washing game's pieces: the washing fixture tree (layouts only; pictures show
// as placeholders, frames keep their table sizes), the start-up's effects registered, and touches
// at a tool's origin.
#include <string>

#include "engine/display/display_object.h"
#include "engine/display/touch.h"
#include "game/Classes/Games/Cleaning/Cleaning.h"
#include "game/Classes/Games/Cleaning/Tool.h"
#include "game/main.h"
#include "tests/game/test_run.h"

namespace washtest {

inline gametest::RunOptions washingOptions() {
    gametest::RunOptions o;
    o.assets = gametest::fixture("washing");
    o.effects = game::startup_effects;
    // The washing game's own, as the game registers them when it starts.
    o.effects.insert(o.effects.end(), game::Games::Cleaning::kEffects.begin(), game::Games::Cleaning::kEffects.end());
    return o;
}

struct WashingRun : gametest::TestRun {
    WashingRun() : TestRun(washingOptions()) {}

    static engine::Vec2 origin(const game::Games::Cleaning::Tool& t) { return t.group()->localToContent({0, 0}); }
    void down(engine::Vec2 p) { stage.touch(engine::TouchPhase::Began, p.x, p.y); }
    void move(engine::Vec2 p) { stage.touch(engine::TouchPhase::Moved, p.x, p.y); }
    void up(engine::Vec2 p) { stage.touch(engine::TouchPhase::Ended, p.x, p.y); }
    void cancel(engine::Vec2 p) { stage.touch(engine::TouchPhase::Cancelled, p.x, p.y); }
    // Playings of a name that loop.
    int loops(const std::string& name) const {
        int n = 0;
        for (const auto& p : sound.plays) n += p.name == name && p.loops == -1;
        return n;
    }
    // Whether the playing was stopped.
    bool stopped(game::SoundBackend::PlayingId id) const {
        for (const auto& c : sound.calls)
            if (c == "stopPlaying " + std::to_string(id)) return true;
        return false;
    }
};

// Counts a named event on an object while it lives.
struct Counter {
    int n = 0;
    engine::Subscription sub;
    Counter(engine::DisplayObject& o, const std::string& name) : sub(o.listen(name, [this](const engine::Event&) { ++n; })) {}
};

} // namespace washtest
