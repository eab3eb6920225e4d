#include "engine/app/script_runner.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/app/app.h"
#include "engine/display/text.h"

namespace engine {

namespace {

int framesFor(double ms) { return std::max(0, static_cast<int>(std::ceil(ms / Clock::kFrameMs - 1e-9))); }

nlohmann::json treeJson(const DisplayObject& o) {
    nlohmann::json j;
    j["type"] = o.typeName();
    j["name"] = o.name();
    if (const auto* t = dynamic_cast<const Text*>(&o)) j["text"] = t->text();
    const Bounds b = o.contentBounds();
    j["bounds"] = b.empty ? nlohmann::json::array()
                          : nlohmann::json::array({b.xMin, b.yMin, b.xMax, b.yMax});
    j["x"] = o.x();
    j["y"] = o.y();
    j["visible"] = o.isVisible();
    j["alpha"] = o.alpha();
    if (const auto* g = dynamic_cast<const Group*>(&o)) {
        nlohmann::json kids = nlohmann::json::array();
        for (const auto& c : g->children())
            if (c && !c->isRemoved()) kids.push_back(treeJson(*c));
        j["children"] = std::move(kids);
    }
    return j;
}

class Runner {
public:
    Runner(App& app, std::string baseDir) : app_(app), base_(std::move(baseDir)) {}

    int run(const ParsedScript& script) {
        if (!script.error.empty()) return fail(kScriptError, "script: " + script.error);
        // The first frame comes before the first command, as the window shows one before any
        // input: the scene that start-up asked for is on screen when the script begins.
        frames(1);
        for (const auto& cmd : script.commands) {
            line_ = cmd.line;
            int status = execute(cmd);
            if (status >= 0) return status;
            if (app_.quitRequested()) return app_.exitStatus();
        }
        return kScriptPassed;
    }

private:
    // -1 to go on, else the run's exit status.
    int execute(const ScriptCommand& c) {
        using K = ScriptCommand::Kind;
        const auto& n = c.numbers;
        switch (c.kind) {
        case K::Tap:
            touch(TouchPhase::Began, n[0], n[1]);
            touch(TouchPhase::Ended, n[0], n[1]);
            return -1;
        case K::Down:
            touch(TouchPhase::Began, n[0], n[1]);
            return -1;
        case K::Move:
            touch(TouchPhase::Moved, n[0], n[1]);
            return -1;
        case K::Up:
            touch(TouchPhase::Ended, n[0], n[1]);
            return -1;
        case K::Drag: {
            touch(TouchPhase::Began, n[0], n[1]);
            const int steps = std::max(1, framesFor(n[4]));
            for (int i = 1; i <= steps && !app_.quitRequested(); ++i) {
                const double t = double(i) / steps;
                touch(TouchPhase::Moved, n[0] + (n[2] - n[0]) * t, n[1] + (n[3] - n[1]) * t);
            }
            touch(TouchPhase::Ended, n[2], n[3]);
            return -1;
        }
        case K::Wait:
            frames(framesFor(n[0]));
            return -1;
        case K::Frames:
            frames(static_cast<int>(n[0]));
            return -1;
        case K::Key:
            app_.queueKey(c.text, "down");
            frames(1);
            app_.queueKey(c.text, "up");
            frames(1);
            return -1;
        case K::Screenshot: {
            std::string error;
            if (!app_.screenshot(resolve(c.text), error))
                return fail(kScriptError, "screenshot " + c.text + " failed: " + error);
            return -1;
        }
        case K::Tree: {
            const std::string path = resolve(c.text);
            std::error_code ec;
            auto parent = std::filesystem::path(path).parent_path();
            if (!parent.empty()) std::filesystem::create_directories(parent, ec);
            std::ofstream out(path, std::ios::trunc);
            out << dumpTree(*app_.stage().root()) << '\n';
            if (!out) return fail(kScriptError, "tree " + c.text + " failed: cannot write " + path);
            return -1;
        }
        case K::Goto: {
            if (!app_.scenes().isRegistered(c.text))
                return fail(kScriptError, "goto: no scene named " + c.text);
            GotoOptions options;
            for (const auto& [k, v] : c.params) options.params.set(k, v);
            if (!app_.scenes().gotoScene(c.text, options))
                return fail(kScriptError, "goto " + c.text + " was refused (a change is under way)");
            // Done once the scene is entered; a scene that never settles is the scene's fault.
            for (int i = 0; i < 600 && !app_.quitRequested(); ++i) {
                frames(1);
                if (!app_.scenes().changing()) break;
            }
            return -1;
        }
        case K::ExpectScene: {
            const std::string now = app_.scenes().currentSceneName();
            if (now != c.text)
                return fail(kScriptExpectFailed,
                            "expect-scene " + c.text + " failed: the scene is " + (now.empty() ? "(none)" : now));
            return -1;
        }
        case K::ExpectLog:
            if (app_.actlog().find(c.text) < 0)
                return fail(kScriptExpectFailed, "expect-log failed: no log line contains \"" + c.text + "\"");
            return -1;
        case K::Quit:
            return kScriptPassed;
        }
        return -1;
    }

    void touch(TouchPhase phase, double x, double y) {
        app_.queueTouch(phase, x, y);
        frames(1);
    }
    void frames(int count) {
        for (int i = 0; i < count && !app_.quitRequested(); ++i) app_.frame();
    }
    std::string resolve(const std::string& p) const {
        std::filesystem::path path(p);
        if (path.is_absolute() || base_.empty()) return p;
        return (std::filesystem::path(base_) / path).string();
    }
    int fail(int status, const std::string& why) {
        app_.console().print(line_ > 0 ? "script line " + std::to_string(line_) + ": " + why : why);
        return status;
    }

    App& app_;
    std::string base_;
    int line_ = 0;
};

} // namespace

std::string dumpTree(const DisplayObject& root) { return treeJson(root).dump(1); }

bool scriptNeedsPixels(const ParsedScript& script) {
    for (const auto& c : script.commands)
        if (c.kind == ScriptCommand::Kind::Screenshot) return true;
    return false;
}

int runScript(App& app, const ParsedScript& script, const std::string& baseDir) {
    return Runner(app, baseDir).run(script);
}

} // namespace engine
