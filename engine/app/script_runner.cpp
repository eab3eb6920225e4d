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

// The last object named `name` in drawing order (the one on top) whose parents all show.
const DisplayObject* topmostNamed(const DisplayObject& o, const std::string& name) {
    if (o.isRemoved() || !o.isVisible()) return nullptr;
    const DisplayObject* found = o.name() == name ? &o : nullptr;
    if (const auto* g = dynamic_cast<const Group*>(&o))
        for (const auto& c : g->children())
            if (const auto* f = c ? topmostNamed(*c, name) : nullptr) found = f;
    return found;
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
            if (status != kGoOn) return status;
            if (app_.quitRequested()) return app_.exitStatus();
        }
        return kScriptPassed;
    }

private:
    static constexpr int kGoOn = -1;

    // kGoOn, else the run's exit status.
    int execute(const ScriptCommand& c) {
        using K = ScriptCommand::Kind;
        const auto& n = c.numbers;
        switch (c.kind) {
        case K::Tap: tap(n[0], n[1]); return kGoOn;
        case K::TapOn: return tapOn(c.text);
        case K::Down: touch(TouchPhase::Began, n[0], n[1]); return kGoOn;
        case K::Move: touch(TouchPhase::Moved, n[0], n[1]); return kGoOn;
        case K::Up: touch(TouchPhase::Ended, n[0], n[1]); return kGoOn;
        case K::Drag: drag(n[0], n[1], n[2], n[3], n[4]); return kGoOn;
        case K::Wait: frames(framesFor(n[0])); return kGoOn;
        case K::Frames: frames(static_cast<int>(n[0])); return kGoOn;
        case K::Key: pressKey(c.text); return kGoOn;
        case K::Screenshot: return screenshot(c.text);
        case K::Tree: return writeTree(c.text);
        case K::Goto: return enterScene(c);
        case K::Overlay: return showOverlay(c);
        case K::ExpectScene: return expectScene(c.text);
        case K::ExpectLog: return expectLog(c.text);
        case K::Quit: return kScriptPassed;
        }
        return kGoOn;
    }

    void tap(double x, double y) {
        touch(TouchPhase::Began, x, y);
        touch(TouchPhase::Ended, x, y);
    }

    // A tap at the middle of the topmost showing object of that name.
    int tapOn(const std::string& name) {
        const DisplayObject* o = topmostNamed(*app_.stage().root(), name);
        if (!o) return fail(kScriptExpectFailed, "tap-on " + name + " failed: nothing of that name shows");
        const Bounds b = o->contentBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        return kGoOn;
    }

    // Down at the start, one move a frame in even steps over the time, up at the end.
    void drag(double x1, double y1, double x2, double y2, double ms) {
        touch(TouchPhase::Began, x1, y1);
        const int steps = std::max(1, framesFor(ms));
        for (int i = 1; i <= steps && !app_.quitRequested(); ++i) {
            const double t = double(i) / steps;
            touch(TouchPhase::Moved, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
        }
        touch(TouchPhase::Ended, x2, y2);
    }

    void pressKey(const std::string& name) {
        app_.queueKey(name, "down");
        frames(1);
        app_.queueKey(name, "up");
        frames(1);
    }

    int screenshot(const std::string& target) {
        std::string error;
        if (!app_.screenshot(resolve(target), error))
            return fail(kScriptError, "screenshot " + target + " failed: " + error);
        return kGoOn;
    }

    int writeTree(const std::string& target) {
        const std::string path = resolve(target);
        std::error_code ec;
        auto parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        std::ofstream out(path, std::ios::trunc);
        out << dumpTree(*app_.stage().root()) << '\n';
        if (!out) return fail(kScriptError, "tree " + target + " failed: cannot write " + path);
        return kGoOn;
    }

    int enterScene(const ScriptCommand& c) {
        if (!app_.scenes().isRegistered(c.text)) return fail(kScriptError, "goto: no scene named " + c.text);
        GotoOptions options;
        for (const auto& [k, v] : c.params) options.params.set(k, v);
        if (!app_.scenes().gotoScene(c.text, options))
            return fail(kScriptError, "goto " + c.text + " was refused (a change is under way, or it is showing)");
        // Done once the scene is entered; a scene that never settles is the scene's fault.
        for (int i = 0; i < 600 && !app_.quitRequested(); ++i) {
            frames(1);
            if (!app_.scenes().changing()) break;
        }
        return kGoOn;
    }

    // The scene over the current one, as a scene shows an overlay scene.
    int showOverlay(const ScriptCommand& c) {
        if (!app_.scenes().isRegistered(c.text)) return fail(kScriptError, "overlay: no scene named " + c.text);
        GotoOptions options;
        for (const auto& [k, v] : c.params) options.params.set(k, v);
        if (!app_.scenes().showOverlay(c.text, options)) return fail(kScriptError, "overlay " + c.text + " was refused");
        frames(1);
        return kGoOn;
    }

    int expectScene(const std::string& name) {
        const std::string now = app_.scenes().currentSceneName();
        if (now == name) return kGoOn;
        return fail(kScriptExpectFailed,
                    "expect-scene " + name + " failed: the scene is " + (now.empty() ? "(none)" : now));
    }

    int expectLog(const std::string& text) {
        if (app_.actlog().find(text) >= 0) return kGoOn;
        return fail(kScriptExpectFailed, "expect-log failed: no log line contains \"" + text + "\"");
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

// Names and texts come from files; bytes that are not UTF-8 are written as U+FFFD.
std::string dumpTree(const DisplayObject& root) {
    return treeJson(root).dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool scriptNeedsPixels(const ParsedScript& script) {
    for (const auto& c : script.commands)
        if (c.kind == ScriptCommand::Kind::Screenshot) return true;
    return false;
}

int runScript(App& app, const ParsedScript& script, const std::string& baseDir) {
    return Runner(app, baseDir).run(script);
}

} // namespace engine
