#include "engine/app/script_runner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/app/app.h"
#include "engine/display/containers.h"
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
        case K::DragOn: return dragOn(c.text, c.target, n[0]);
        case K::DragAlong: return dragAlong(c.text, n[0]);
        case K::DragIntoView: return dragIntoView(c.text, n[0]);
        case K::ScrollIntoView: return scrollIntoView(c.text);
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
        case K::WaitLog: return waitLog(c.text);
        case K::Quit: return kScriptPassed;
        }
        return kGoOn;
    }

    void tap(double x, double y) {
        touch(TouchPhase::Began, x, y);
        touch(TouchPhase::Ended, x, y);
    }

    // A tap at the middle of the topmost showing object of that name; one whose middle lies off
    // the screen fails, as no finger can reach it.
    int tapOn(const std::string& name) {
        Vec2 c;
        if (!centreOf(name, c)) return fail(kScriptExpectFailed, "tap-on " + name + " failed: nothing of that name shows");
        if (!app_.stage().viewport().inContent(c))
            return fail(kScriptExpectFailed, "tap-on " + name + " failed: it lies off the screen");
        tap(c.x, c.y);
        return kGoOn;
    }

    // From the middle of one showing object to the middle of another.
    int dragOn(const std::string& from, const std::string& to, double ms) {
        Vec2 a, b;
        if (!centreOf(from, a)) return fail(kScriptExpectFailed, "drag-on " + from + " failed: nothing of that name shows");
        if (!centreOf(to, b)) return fail(kScriptExpectFailed, "drag-on " + to + " failed: nothing of that name shows");
        drag(a.x, a.y, b.x, b.y, ms);
        return kGoOn;
    }

    // PREFIX1 to PREFIX2, PREFIX2 to PREFIX3, ... while the next one shows (a row of numbered
    // dots joined in order); at least one drag.
    int dragAlong(const std::string& prefix, double ms) {
        Vec2 a;
        if (!centreOf(prefix + "1", a) || !centreOf(prefix + "2", a))
            return fail(kScriptExpectFailed, "drag-along " + prefix + " failed: no " + prefix + "1 and " + prefix + "2 show");
        for (int k = 1; !app_.quitRequested(); ++k) {
            Vec2 from, to;
            if (!centreOf(prefix + std::to_string(k), from) || !centreOf(prefix + std::to_string(k + 1), to)) break;
            drag(from.x, from.y, to.x, to.y, ms);
        }
        return kGoOn;
    }

    // Sideways drags along y until the object stands in the middle of the screen, as a child
    // swipes a wide map to what it wants.
    int dragIntoView(const std::string& name, double y) {
        const Viewport& v = app_.stage().viewport();
        return bringIntoView("drag-into-view " + name, name, false, {0, 0, v.contentWidth(), v.contentHeight()}, y);
    }

    // Up and down drags inside the scroll view that holds the object, until it stands in the
    // middle of the view.
    int scrollIntoView(const std::string& name) {
        const std::string what = "scroll-into-view " + name;
        const DisplayObject* o = topmostNamed(*app_.stage().root(), name);
        if (!o) return fail(kScriptExpectFailed, what + " failed: nothing of that name shows");
        const ScrollView* view = nullptr;
        for (const DisplayObject* p = o->parent(); p && !view; p = p->parent()) view = dynamic_cast<const ScrollView*>(p);
        if (!view) return fail(kScriptExpectFailed, what + " failed: it lies in no scroll view");
        const Bounds local = view->localBounds();
        const Vec2 a = view->localToContent({local.xMin, local.yMin}), b = view->localToContent({local.xMax, local.yMax});
        const Bounds box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        return bringIntoView(what, name, true, box, (box.xMin + box.xMax) / 2);
    }

    // Drags across `box` along one axis (at `across` on the other), each at most half its
    // length, until the object's middle stands in the middle half of the box, or inside it
    // where the content goes no further.
    int bringIntoView(const std::string& what, const std::string& name, bool vertical, Bounds box, double across) {
        const double from = vertical ? box.yMin : box.xMin, to = vertical ? box.yMax : box.xMax;
        const double length = to - from, mid = (from + to) / 2;
        double before = 0;
        for (int i = 0; i <= 12 && !app_.quitRequested(); ++i) {
            Vec2 c;
            if (!centreOf(name, c)) return fail(kScriptExpectFailed, what + " failed: nothing of that name shows");
            const double at = vertical ? c.y : c.x;
            if (at >= from + length / 4 && at <= to - length / 4) return kGoOn;
            if (i > 0 && std::abs(at - before) < 1 && at > from && at < to) return kGoOn;
            before = at;
            const double d = std::clamp(at - mid, -length / 2, length / 2);
            if (vertical) drag(across, mid + d / 2, across, mid - d / 2, 400);
            else drag(mid + d / 2, across, mid - d / 2, across, 400);
            frames(framesFor(300));
        }
        return fail(kScriptExpectFailed, what + " failed: it never came into view");
    }

    bool centreOf(const std::string& name, Vec2& out) const {
        const DisplayObject* o = topmostNamed(*app_.stage().root(), name);
        if (!o) return false;
        const Bounds b = o->contentBounds();
        out = {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
        return true;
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

    // Frames until a new log line holds the text, for what comes from off the game's thread (a
    // download): each frame also lets that work run a little, so the wait ends however busy the
    // machine is, up to a minute of frames.
    int waitLog(const std::string& text) {
        const std::size_t from = app_.actlog().lines().size();
        for (int i = 0; i < 3600 && !app_.quitRequested(); ++i) {
            if (app_.actlog().find(text, from) >= 0) return kGoOn;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (app_.actlog().find(text, from) >= 0) return kGoOn;
        return fail(kScriptExpectFailed, "wait-log failed: no log line came with \"" + text + "\"");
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
