#pragma once
// A test run for the mini-games' parts on the stand-in asset tree, with the start-up's effects,
// and the small reads their tests share.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/display/containers.h"
#include "game/main.h"
#include "tests/game/test_run.h"

namespace gamestest {

// The generated tree of this build.
inline std::string standIn() { return std::string(PW_BINARY_DIR) + "/assets"; }
inline bool haveStandIn() { return std::filesystem::is_directory(standIn() + "/Assets/Data"); }

inline gametest::RunOptions gamesOptions(std::uint64_t seed = 7) {
    gametest::RunOptions o;
    o.assets = standIn();
    o.effects = game::startup_effects;
    // What the quiz registers when it is built, for its parts tested alone.
    const std::string sounds = "Assets/Images/Games/Education/Sounds/";
    o.effects.insert(o.effects.end(), {{"wrong-answer", sounds + "no.mp3"},
                                       {"correct-answer", sounds + "button.mp3"},
                                       {"puzzle-come", sounds + "puzzle-come.mp3"},
                                       {"puzzle-go", sounds + "puzzle-go.mp3"}});
    o.seed = seed;
    return o;
}

struct GamesRun : gametest::TestRun {
    explicit GamesRun(std::uint64_t seed = 7) : TestRun(gamesOptions(seed)) {}
};

#define PW_NEED_STAND_IN() \
    if (!gamestest::haveStandIn()) GTEST_SKIP() << "no stand-in tree at " << gamestest::standIn()

inline engine::Vec2 centre(const engine::DisplayObject& o) {
    const engine::Bounds b = o.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// Every object under g (g excluded), depth first.
inline void walk(const engine::Group& g, std::vector<engine::ObjectPtr>& out) {
    for (const auto& c : g.children()) {
        out.push_back(c);
        if (auto* sub = dynamic_cast<engine::Group*>(c.get())) walk(*sub, out);
    }
}
inline std::vector<engine::ObjectPtr> descendants(const engine::Group& g) {
    std::vector<engine::ObjectPtr> out;
    walk(g, out);
    return out;
}

// A plain rectangle under everything that counts the touches reaching it.
struct Underneath {
    std::shared_ptr<engine::Rect> rect;
    int touches = 0;
    Underneath(gametest::TestRun& run, double w, double h) {
        rect = run.display.newRect(nullptr, w / 2, h / 2, w, h);
        run.scene().insert(0, rect);
        rect->addEventListener("touch", [this](const engine::Event&) {
            ++touches;
            return true;
        });
    }
};

} // namespace gamestest
