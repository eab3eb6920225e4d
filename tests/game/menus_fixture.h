#pragma once
// What the menus' tests share: a run on the stand-in tree with the start-up's effects, and
// finding and touching objects by name.
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/display/display_object.h"
#include "game/main.h"
#include "tests/game/test_run.h"

namespace menustest {

// The generated stand-in tree of this build (the menus need its pictures, map files and strings).
inline std::string standIn() { return std::string(PW_BINARY_DIR) + "/assets"; }
inline bool haveStandIn() { return std::filesystem::exists(standIn() + "/Assets/Data/Farm.xml"); }

inline gametest::RunOptions options(std::string assets = standIn()) {
    gametest::RunOptions o;
    o.assets = std::move(assets);
    o.effects = game::startup_effects;
    return o;
}

// The first object named `name` under `root`, front-most last.
inline engine::ObjectPtr find(const engine::ObjectPtr& root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    if (auto* g = dynamic_cast<engine::Group*>(root.get()))
        for (const auto& c : g->children())
            if (auto hit = find(c, name)) return hit;
    return nullptr;
}

inline engine::Vec2 centre(const engine::ObjectPtr& o) {
    const engine::Bounds b = o->contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

struct MenuRun : gametest::TestRun {
    explicit MenuRun(std::string assets = standIn()) : TestRun(options(std::move(assets))) {}
    engine::ObjectPtr named(const std::string& name) { return find(stage.root(), name); }
    // A tap on the centre of the named object; false when there is none.
    bool tapOn(const std::string& name, double dx = 0) {
        auto o = named(name);
        if (!o) return false;
        const engine::Vec2 c = centre(o);
        stage.touch(engine::TouchPhase::Began, c.x, c.y);
        stage.touch(engine::TouchPhase::Ended, c.x + dx, c.y);
        return true;
    }
    void tapOn(const engine::DisplayObject& o) {
        const engine::Bounds b = o.contentBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    }
    // Store writes of a key, as the act log shows them.
    long writes(const std::string& key) {
        long n = 0;
        for (const auto& d : acts("pref"))
            if (d.rfind(key + " ", 0) == 0) ++n;
        return n;
    }
};

} // namespace menustest

#define MENUS_NEED_STAND_IN() \
    if (!menustest::haveStandIn()) GTEST_SKIP() << "no stand-in tree in " << menustest::standIn()
