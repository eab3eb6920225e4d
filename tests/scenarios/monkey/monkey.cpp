// The monkey: a seeded random player of the whole game, from its first screen, on the real
// start-up and scenes with no renderer. It taps, drags, swipes, holds, double-taps, presses back
// and waits, mostly on what the display tree shows can be touched, the front of it most (on a
// puzzle now and then along its dots in order, so celebrations come; in the memory game it turns
// cards two by two, so levels end), and fails on:
//   - a state from which a bounded number of back presses does not reach the first scene (it
//     walks home that way now and then, and at the end, where one more press must quit);
//   - the back key quitting anywhere but on the first scene;
//   - a scene change that no request of its own asked for (one request making two changes);
//   - a sound that only a scene plays, played once that scene has gone (the act log tells; a
//     scene sliding out is still there until the change ends);
//   - resident memory that keeps growing: sampled every --memory-every frames, the last half's
//     highest may not pass the second quarter's by more than --memory-slack MB.
// Crashes and sanitizer reports end the process; the wrapper script names the seed.
//   pw_monkey --seed N --frames N [--seconds N] [--trace] [--presses N] -- PROGRAM FLAGS
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/options.h"
#include "engine/app/program.h"
#include "engine/display/display_object.h"
#include "game/boot.h"
#include "game/common/comp_backbutton.h"
#include "game/main.h"

namespace {

constexpr const char* kFirstScene = "scene-theme-menu";

struct Args {
    std::uint64_t seed = 1;
    long frames = 3600;
    int presses = 8;  // the most back presses any state may need to reach the first scene
    long seconds = 0;  // of wall time, when not 0: the run ends then if its frames have not
    long memoryEvery = 3000;
    long memorySlack = 96;  // MB
    bool trace = false;
    std::vector<std::string> program;
    std::string error;
};

Args parseArgs(int argc, char** argv) {
    Args a;
    int i = 1;
    auto number = [&](const char* flag) -> std::optional<long long> {
        if (i + 1 >= argc) {
            a.error = std::string(flag) + " needs a value";
            return std::nullopt;
        }
        char* end = nullptr;
        const long long v = std::strtoll(argv[++i], &end, 10);
        if (!end || *end || v < 0) {
            a.error = std::string(flag) + ": not a number: " + argv[i];
            return std::nullopt;
        }
        return v;
    };
    for (; i < argc && a.error.empty(); ++i) {
        const std::string f = argv[i];
        if (f == "--") {
            a.program.assign(argv + i + 1, argv + argc);
            break;
        }
        if (f == "--seed") {
            if (auto v = number("--seed")) a.seed = static_cast<std::uint64_t>(*v);
        } else if (f == "--frames") {
            if (auto v = number("--frames")) a.frames = static_cast<long>(*v);
        } else if (f == "--presses") {
            if (auto v = number("--presses")) a.presses = static_cast<int>(*v);
        } else if (f == "--seconds") {
            if (auto v = number("--seconds")) a.seconds = static_cast<long>(*v);
        } else if (f == "--memory-every") {
            if (auto v = number("--memory-every")) a.memoryEvery = std::max(1L, static_cast<long>(*v));
        } else if (f == "--memory-slack") {
            if (auto v = number("--memory-slack")) a.memorySlack = static_cast<long>(*v);
        } else if (f == "--trace") {
            a.trace = true;
        } else {
            a.error = "unknown flag " + f;
        }
    }
    return a;
}

// Which scenes may play a sound, by a piece of its file's path (the first rule that matches
// holds); a sound of none of these may play anywhere (the buttons' click).
struct SoundRule {
    const char* part;
    std::set<std::string> scenes;
};

const std::set<std::string> kGames = {"Scenes.Games.scene-education", "Scenes.Games.scene-washing",
                                      "Scenes.Games.scene-memory", "Scenes.Games.scene-sorting"};
const std::string kPuzzle = "scene-main-gameplay", kMap = "scene-main-menu", kLanding = "scene-theme-menu";

std::set<std::string> with(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

const std::vector<SoundRule>& soundRules() {
    static const std::vector<SoundRule> rules = {
        {"Speech/Numbers/", {kPuzzle}},
        {"Speech/Alphabets/", {kPuzzle}},
        {"Speech/Animals/", with({kPuzzle, "scene-scene-loader"}, kGames)},
        {"Sound/Sounds/", with({kMap, kPuzzle}, kGames)},
        {"Character/audio/", {kMap, kPuzzle}},
        {"effects/Theme-touch", {kLanding}},
        {"effects/Animal-touch", {kMap}},
        {"effects/Settings-", {kLanding, kMap}},
        {"effects/Image-Popup-", {kPuzzle}},
        {"effects/UhOh", {kPuzzle}},
        {"Sound/dot-appear", {kPuzzle}},
        {"Sound/no.mp3", {kPuzzle, "Scenes.Games.scene-sorting"}},
        {"Sound/cheer", {kPuzzle, "Scenes.Games.scene-memory", "Scenes.Games.scene-sorting"}},
        {"Sound/sqeak", {kPuzzle}},
        {"Sound/smile", with({kPuzzle}, kGames)},
        {"Sound/baloon_pop", with({kPuzzle}, kGames)},
        {"Games/Cleaning/Sounds/", kGames},
        {"Games/Education/Sounds/", {"Scenes.Games.scene-education"}},
        // The parents' pages' buttons click with the games' button.
        {"Sound/Games/button.mp3", with({"common.scene-parents", "common.scene-more-apps"}, kGames)},
        {"Sound/Games/", kGames},
        {"Images/Games/Sounds/", kGames},
    };
    return rules;
}

// This process's resident and peak resident size in MB, from /proc (0 where there is none).
struct Resident {
    double now = 0, peak = 0;
};
Resident resident() {
    Resident r;
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0) r.now = std::strtod(line.c_str() + 6, nullptr) / 1024;
        if (line.rfind("VmHWM:", 0) == 0) r.peak = std::strtod(line.c_str() + 6, nullptr) / 1024;
    }
    return r;
}

struct Input {
    bool key = false;
    engine::TouchPhase phase = engine::TouchPhase::Began;
    double x = 0, y = 0;
    std::string keyPhase;
};

class Monkey {
public:
    Monkey(engine::App& app, game::Run& run, const Args& args)
        : app_(app), run_(run), args_(args), random_(args.seed * 7919 + 17) {}

    // One frame: the next inputs, the frame, then the checks. False once something failed.
    bool step() {
        if (plan_.empty() && !homing_ && !quitExpected_) choose();
        if (homing_ && plan_.empty()) home();
        std::vector<Input> now;
        if (!plan_.empty()) {
            now = std::move(plan_.front());
            plan_.pop_front();
        }
        const std::string before = scene();
        const bool stackEmpty = run_.backbutton.size() == 0;
        for (const Input& in : now) {
            if (!app_.scenes().changing()) ++requests_;
            if (in.key) {
                app_.queueKey("back", in.keyPhase);
                if (in.keyPhase == "up") {
                    ++backs_;
                    lastPress_ = frames_;
                }
            } else {
                app_.queueTouch(in.phase, in.x, in.y);
            }
        }
        app_.frame();
        ++frames_;
        read();
        if (frames_ % args_.memoryEvery == 0) sampleMemory();
        if (app_.quitRequested() && failure_.empty()) {
            if (before != kFirstScene || !stackEmpty || !quitExpected_)
                fail("the back key quit the game from " + before + (quitExpected_ ? "" : " (no press there may quit)"));
        }
        return failure_.empty();
    }

    // Home by back presses, then the one press that must quit.
    bool finish() {
        plan_.clear();
        // Fingers up: a hold or a drag may be half done.
        plan_.push_back({touchAt(engine::TouchPhase::Ended, 1, 1)});
        homing_ = true;
        homePresses_ = 0;
        for (long guard = 0; (homing_ || !plan_.empty()) && guard < 60 * 60; ++guard)
            if (!step()) return false;
        if (homing_) return fail("home was not reached at the end");
        quitExpected_ = true;
        plan_.push_back({keyInput("down"), keyInput("up")});
        for (int i = 0; i < 60 && !app_.quitRequested(); ++i)
            if (!step()) return false;
        if (!app_.quitRequested()) return fail("a back press on the first scene with an empty stack did not quit");
        return memoryBounded();
    }

    const std::string& failure() const { return failure_; }

    void report(std::FILE* out) const {
        std::fprintf(out, "monkey seed=%llu frames=%ld virtual=%.0fs changes=%ld sounds=%ld taps=%ld drags=%ld "
                          "holds=%ld double=%ld backs=%ld joins=%ld homings=%ld most-presses-home=%d celebrations=%ld\n",
                     static_cast<unsigned long long>(args_.seed), frames_, frames_ / 60.0, changes_, sounds_, taps_,
                     drags_, holds_, doubles_, backs_, joins_, homings_, mostPresses_, celebrations_);
        const Resident end = resident();
        std::fprintf(out, "monkey memory: resident MB first=%.1f end=%.1f; peak resident MB first=%.1f end=%.1f\n",
                     memory_.empty() ? 0.0 : memory_.front().now, end.now, memory_.empty() ? 0.0 : memory_.front().peak,
                     end.peak);
        std::string visits;
        for (const auto& [name, n] : visits_) visits += " " + name + "=" + std::to_string(n);
        std::fprintf(out, "monkey scenes:%s\n", visits.c_str());
        std::string sights;
        for (const auto& [name, n] : sights_) sights += " " + name + "=" + std::to_string(n);
        std::fprintf(out, "monkey sights:%s\n", sights.c_str());
        std::string unruled;
        for (const auto& s : unruledSounds_) unruled += " " + s;
        if (!unruled.empty()) std::fprintf(out, "monkey sounds of no scene's own:%s\n", unruled.c_str());
        if (ignored_) std::fprintf(out, "monkey changes refused while one ran: %ld\n", ignored_);
    }

    void dumpRecent(std::FILE* out) const {
        std::fprintf(out, "monkey: the last acts of the player and the game:\n");
        for (const auto& l : recent_) std::fprintf(out, "  %s\n", l.c_str());
    }

private:
    // ---- what the player does ----
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    bool chance(double p) { return uniform(0, 1) < p; }

    Input touchAt(engine::TouchPhase phase, double x, double y) {
        Input in;
        in.phase = phase;
        in.x = x;
        in.y = y;
        return in;
    }
    Input keyInput(const std::string& phase) {
        Input in;
        in.key = true;
        in.keyPhase = phase;
        return in;
    }
    void idle(int frames) {
        for (int i = 0; i < frames; ++i) plan_.emplace_back();
    }
    void note(const std::string& what) {
        remember("player " + what);
        if (args_.trace) std::printf("%ld %s\n", frames_, what.c_str());
    }

    // The visible screen, in content units.
    engine::Bounds screenBox() const {
        const game::Screen& s = run_.screen;
        engine::Bounds b;
        b.xMin = s.OX;
        b.yMin = s.OY;
        b.xMax = s.OX + s.VW;
        b.yMax = s.OY + s.VH;
        b.empty = false;
        return b;
    }

    // What can be touched: visible objects (or invisible ones that take touches) with a touch or
    // tap listener, on screen.
    void touchables(const engine::ObjectPtr& o, std::vector<engine::Bounds>& out) const {
        if (!o || o->isRemoved() || !o->isVisible()) return;
        if (o->alpha() <= 0 && !o->isHitTestable()) return;
        if (o->hasListener("touch") || o->hasListener("tap")) {
            engine::Bounds b = o->contentBounds();
            const engine::Bounds s = screenBox();
            b.xMin = std::max(b.xMin, s.xMin);
            b.yMin = std::max(b.yMin, s.yMin);
            b.xMax = std::min(b.xMax, s.xMax);
            b.yMax = std::min(b.yMax, s.yMax);
            if (!b.empty && b.xMax > b.xMin && b.yMax > b.yMin) out.push_back(b);
        }
        if (const auto* g = dynamic_cast<const engine::Group*>(o.get()))
            for (const auto& c : g->children()) touchables(c, out);
    }

    engine::Vec2 somewhere() {
        const engine::Bounds s = screenBox();
        return {uniform(s.xMin, s.xMax), uniform(s.yMin, s.yMax)};
    }
    // A point on something touchable, mostly; anywhere otherwise.
    engine::Vec2 target() {
        std::vector<engine::Bounds> boxes;
        touchables(app_.stage().root(), boxes);
        if (boxes.empty() || chance(0.2)) return somewhere();
        // The tree runs back to front: half the time aim at the front quarter, where a dialog or
        // a menu just opened lies, so its buttons get their share of taps.
        const int n = static_cast<int>(boxes.size());
        const int k = chance(0.5) ? between(n - std::max(1, n / 4), n - 1) : between(0, n - 1);
        const engine::Bounds& b = boxes[static_cast<std::size_t>(k)];
        // Near the middle more often than the edges, as a finger aims.
        const double fx = (uniform(0, 1) + uniform(0, 1)) / 2, fy = (uniform(0, 1) + uniform(0, 1)) / 2;
        return {b.xMin + (b.xMax - b.xMin) * fx, b.yMin + (b.yMax - b.yMin) * fy};
    }

    void tap(engine::Vec2 p, int gap) {
        plan_.push_back({touchAt(engine::TouchPhase::Began, p.x, p.y)});
        idle(gap);
        plan_.push_back({touchAt(engine::TouchPhase::Ended, p.x + uniform(-3, 3), p.y + uniform(-3, 3))});
    }
    void stroke(const std::vector<engine::Vec2>& points, int framesPerLeg) {
        plan_.push_back({touchAt(engine::TouchPhase::Began, points.front().x, points.front().y)});
        for (std::size_t k = 1; k < points.size(); ++k)
            for (int f = 1; f <= framesPerLeg; ++f) {
                const double t = static_cast<double>(f) / framesPerLeg;
                const engine::Vec2 a = points[k - 1], b = points[k];
                plan_.push_back({touchAt(engine::TouchPhase::Moved, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t)});
            }
        plan_.push_back({touchAt(engine::TouchPhase::Ended, points.back().x, points.back().y)});
    }

    // The puzzle's dots in their order, when a puzzle shows them.
    std::vector<engine::Vec2> dots() const {
        std::vector<engine::Vec2> out;
        std::function<engine::ObjectPtr(const engine::ObjectPtr&)> findDots = [&](const engine::ObjectPtr& o) {
            if (!o || o->isRemoved()) return engine::ObjectPtr();
            if (o->name() == "dots") return o;
            if (const auto* g = dynamic_cast<const engine::Group*>(o.get()))
                for (const auto& c : g->children())
                    if (auto hit = findDots(c)) return hit;
            return engine::ObjectPtr();
        };
        auto layer = findDots(app_.stage().sceneLayer());
        const auto* g = dynamic_cast<const engine::Group*>(layer.get());
        if (!g || !layer->isVisible()) return out;
        for (const auto& d : g->children()) {
            const engine::Bounds b = d->contentBounds();
            if (!b.empty) out.push_back({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
        }
        return out;
    }

    // The memory game's cards on show, by the animal each hides.
    std::multimap<std::string, engine::Vec2> cards() const {
        std::multimap<std::string, engine::Vec2> out;
        std::function<void(const engine::ObjectPtr&)> walk = [&](const engine::ObjectPtr& o) {
            if (!o || o->isRemoved() || !o->isVisible()) return;
            if (o->name().rfind("box ", 0) == 0) {
                const engine::Bounds b = o->contentBounds();
                if (!b.empty) out.emplace(o->name(), engine::Vec2{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
                return;
            }
            if (const auto* g = dynamic_cast<const engine::Group*>(o.get()))
                for (const auto& c : g->children()) walk(c);
        };
        walk(app_.stage().sceneLayer());
        return out;
    }

    // Two cards, the same animal's half the time, as a child who remembers.
    bool pickPair() {
        const auto all = cards();
        if (all.size() < 2) return false;
        auto nth = [&](int k) { return std::next(all.begin(), k); };
        const auto first = nth(between(0, static_cast<int>(all.size()) - 1));
        auto second = nth(between(0, static_cast<int>(all.size()) - 1));
        if (chance(0.5)) {
            for (auto [it, end] = all.equal_range(first->first); it != end; ++it)
                if (it != first) second = it;
        }
        note("turns two cards");
        tap(first->second, between(1, 5));
        idle(between(10, 40));
        tap(second->second, between(1, 5));
        idle(between(30, 90));
        return true;
    }

    static std::string at(engine::Vec2 p) { return std::to_string(int(p.x)) + " " + std::to_string(int(p.y)); }

    void choose() {
        // A solved puzzle is watched to its menu, as a child waits for what comes next; a game
        // is played longer before leaving, so its levels can end.
        const bool patient = frames_ < patientUntil_ || (kGames.count(scene()) && chance(0.7));
        const bool canPress = !patient && (run_.backbutton.size() > 0 || app_.scenes().changing());
        // Cards on show are mostly turned, two by two, so a level of the memory game can end.
        if (chance(0.6) && pickPair()) {
            ++joins_;
            return;
        }
        // Between a puzzle's end and its menu the child mostly looks on.
        if (frames_ < patientUntil_ && chance(watching_ ? 0.95 : 0.5)) {
            idle(between(30, 120));
            return;
        }
        if (!patient && chance(0.015)) {
            note("walks home");
            homing_ = true;
            homePresses_ = 0;
            return;
        }
        const double r = uniform(0, 1);
        if (r < 0.36) {
            const engine::Vec2 p = target();
            note("tap " + at(p));
            ++taps_;
            tap(p, between(0, 6));
            idle(between(2, 40));
        } else if (r < 0.42) {
            const engine::Vec2 p = target();
            note("double tap " + at(p));
            ++doubles_;
            tap(p, 1);
            idle(between(1, 8));
            tap(p, 1);
            idle(between(2, 30));
        } else if (r < 0.64) {
            // A slow drag from something to anywhere, or a fast swipe across or down.
            const bool swipe = r >= 0.56;
            const engine::Vec2 a = target();
            engine::Vec2 b = a;
            if (swipe) {
                const double len = uniform(200, 700) * (chance(0.5) ? 1 : -1);
                const bool across = chance(0.75);
                b = {a.x + (across ? len : uniform(-40, 40)), a.y + (across ? uniform(-40, 40) : len)};
            } else {
                b = chance(0.5) ? target() : somewhere();
            }
            note((swipe ? "swipe " : "drag ") + at(a) + " to " + at(b));
            ++drags_;
            stroke({a, b}, swipe ? between(2, 6) : between(4, 40));
            idle(between(2, 30));
        } else if (r < 0.70) {
            const engine::Vec2 p = target();
            note("hold " + at(p));
            ++holds_;
            tap(p, between(30, 120));
            idle(between(2, 30));
        } else if (r < 0.80 && canPress) {
            note("back");
            plan_.push_back({keyInput("down"), keyInput("up")});
            // Often fast again: a child presses twice.
            idle(chance(0.3) ? between(1, 20) : between(30, 90));
        } else if (r < 0.86) {
            auto path = dots();
            if (path.size() >= 2) {
                note("joins " + std::to_string(path.size()) + " dots");
                ++joins_;
                stroke(path, between(3, 8));
                idle(between(10, 60));
            } else {
                idle(between(5, 30));
            }
        } else {
            const int n = chance(0.8) ? between(10, 120) : between(120, 700);
            note("waits " + std::to_string(n) + " frames");
            idle(n);
        }
    }

    // One step of the walk home: a back press once the last one's change has settled, until the
    // first scene shows with an empty stack.
    void home() {
        // A press within 500 ms of the last one is swallowed, and so is every press while a
        // scene holds the key locked (the memory game's end, 9 s): wait those out, not for ever.
        if (run_.backbutton.locked()) {
            if (++lockedFrames_ > 20 * 60) {
                fail("the back key stayed locked for 20 s on " + scene());
                homing_ = false;
            } else {
                plan_.emplace_back();
            }
            return;
        }
        lockedFrames_ = 0;
        if (app_.scenes().changing() || frames_ - lastPress_ < 45) {
            plan_.emplace_back();
            return;
        }
        if (scene() == kFirstScene && run_.backbutton.size() == 0) {
            homing_ = false;
            ++homings_;
            mostPresses_ = std::max(mostPresses_, homePresses_);
            note("home after " + std::to_string(homePresses_) + " presses");
            return;
        }
        if (homePresses_ >= args_.presses) {
            fail(std::to_string(homePresses_) + " back presses did not reach the first scene; " + scene() +
                 " shows with " + std::to_string(run_.backbutton.size()) + " on the back-key stack");
            homing_ = false;
            return;
        }
        ++homePresses_;
        note("home: back press " + std::to_string(homePresses_) + " on " + scene());
        plan_.push_back({keyInput("down"), keyInput("up")});
    }

    // ---- what the process holds ----
    void sampleMemory() {
        const Resident r = resident();
        memory_.push_back(r);
        std::printf("monkey memory frame=%ld rss=%.1fMB peak=%.1fMB\n", frames_, r.now, r.peak);
        std::fflush(stdout);
    }

    // Once every scene has been built a few times the process holds what it will hold: what it
    // reaches later may pass that only by the slack.
    bool memoryBounded() {
        if (memory_.size() < 8) return true;
        const std::size_t n = memory_.size();
        double settled = 0, late = 0;
        for (std::size_t k = n / 4; k < n / 2; ++k) settled = std::max(settled, memory_[k].now);
        for (std::size_t k = n / 2; k < n; ++k) late = std::max(late, memory_[k].now);
        if (late > settled + static_cast<double>(args_.memorySlack))
            return fail("resident memory grew from " + std::to_string(int(settled)) + " MB to " +
                        std::to_string(int(late)) + " MB over the run");
        return true;
    }

    // ---- what the game did ----
    std::string scene() const { return app_.scenes().currentSceneName(); }

    struct Act {
        std::string kind, detail;
    };
    // "<ms> <kind> <detail>"
    static Act split(const std::string& line) {
        const auto a = line.find(' ');
        const auto b = a == std::string::npos ? a : line.find(' ', a + 1);
        if (b == std::string::npos) return {};
        return {line.substr(a + 1, b - a - 1), line.substr(b + 1)};
    }

    void remember(const std::string& line) {
        recent_.push_back(line);
        if (recent_.size() > 60) recent_.pop_front();
    }

    bool fail(const std::string& why) {
        if (failure_.empty()) failure_ = "frame " + std::to_string(frames_) + ": " + why;
        return false;
    }

    // The acts of the frame just run. A change is logged once the new scene is made, so what
    // its createScene played comes before it: a sound before a change in the same frame may be
    // the old scene's or the new one's.
    void read() {
        const auto& lines = app_.actlog().lines();
        std::string entering;
        for (std::size_t k = seen_; k < lines.size() && entering.empty(); ++k) {
            const Act act = split(lines[k]);
            if (act.kind == "scene") entering = act.detail.substr(0, act.detail.find(' '));
        }
        for (; seen_ < lines.size(); ++seen_) {
            const Act act = split(lines[seen_]);
            if (act.kind == "scene") {
                leaving_ = owner_;
                changed(act.detail.substr(0, act.detail.find(' ')));
                entering.clear();
            } else if (act.kind == "play") {
                played(act.detail.substr(0, act.detail.find(' ')), entering);
            } else if (act.kind == "gameplay" && act.detail == "celebration") {
                ++celebrations_;
                patientUntil_ = frames_ + 1200;
                watching_ = true;
            } else if (act.kind == "gameplay" && act.detail == "menu") {
                patientUntil_ = frames_ + 600;
                watching_ = false;
            }
            if (act.kind == "scene" || act.kind == "gameplay" || act.kind == "loader" || act.kind == "download")
                remember(lines[seen_]);
            // What was seen besides scenes: the puzzle's steps, the landing's roads, the photo
            // downloads, the settings saved, the native calls.
            static const std::set<std::string> kSights = {"gameplay", "landing", "loader", "native", "download"};
            if (kSights.count(act.kind)) {
                std::string what = act.detail.substr(0, act.detail.find(' '));
                if (act.kind == "landing") what = act.detail.substr(act.detail.rfind(' ') + 1);
                ++sights_[act.kind + ":" + (act.kind == "download" ? "photo" : what)];
            } else if (act.kind == "pref" && act.detail.rfind("config ", 0) == 0) {
                ++sights_["settings:saved"];
            }
        }
        // The old scene is on screen until the change is done; its sounds may play till then.
        if (!app_.scenes().changing()) leaving_.clear();
        const auto& console = app_.console().lines();
        for (; seenConsole_ < console.size(); ++seenConsole_)
            if (console[seenConsole_].find("ignored: a change is under way") != std::string::npos) ++ignored_;
        // The logs are the monkey's only: let them go as they are read.
        if (seen_ > 20000) {
            app_.actlog().clear();
            seen_ = 0;
        }
        if (seenConsole_ > 20000) {
            app_.console().clear();
            seenConsole_ = 0;
        }
    }

    void changed(const std::string& to) {
        const std::string from = owner_;
        // The scenes that move on by themselves: the pass-through scene, and the interstitial to
        // its puzzle.
        const bool byItself = from == "transition-helper" || (from == "scene-scene-loader" && to == "scene-main-gameplay");
        if (!from.empty() && !byItself && requests_ == 0)
            fail("the change " + from + " -> " + to + " came with no request of its own");
        requests_ = 0;
        owner_ = to;
        ++changes_;
        ++visits_[to];
    }

    void played(const std::string& file, const std::string& entering) {
        ++sounds_;
        for (const SoundRule& rule : soundRules()) {
            if (file.find(rule.part) == std::string::npos) continue;
            if (!rule.scenes.count(owner_) && !rule.scenes.count(entering) && !rule.scenes.count(leaving_))
                fail("the sound " + file + " played on " + owner_ + ", after its scene had gone");
            return;
        }
        const auto slash = file.rfind('/');
        unruledSounds_.insert(slash == std::string::npos ? file : file.substr(slash + 1));
    }

    engine::App& app_;
    game::Run& run_;
    const Args& args_;
    std::mt19937_64 random_;
    std::deque<std::vector<Input>> plan_;
    bool homing_ = false, quitExpected_ = false;
    int homePresses_ = 0, lockedFrames_ = 0, mostPresses_ = 0;
    std::string owner_;  // the scene whose sounds may play: the one shown, or the one being entered
    std::string leaving_;  // the scene sliding out while a change runs
    std::vector<Resident> memory_;
    long patientUntil_ = 0, lastPress_ = -1000;
    bool watching_ = false;  // a puzzle is celebrating: its menu is yet to come
    long requests_ = 0;  // inputs since the last change, given while no change ran
    std::size_t seen_ = 0, seenConsole_ = 0;
    long frames_ = 0, changes_ = 0, sounds_ = 0, taps_ = 0, drags_ = 0, holds_ = 0, doubles_ = 0, backs_ = 0,
         joins_ = 0, homings_ = 0, celebrations_ = 0, ignored_ = 0;
    std::map<std::string, long> visits_, sights_;
    std::set<std::string> unruledSounds_;
    std::deque<std::string> recent_;
    std::string failure_;
};

} // namespace

int main(int argc, char** argv) {
    const Args args = parseArgs(argc, argv);
    if (!args.error.empty()) {
        std::fprintf(stderr, "pw_monkey: %s\nusage: pw_monkey --seed N --frames N [--seconds N] [--presses N] [--memory-every N] "
                     "[--memory-slack MB] [--trace] -- FLAGS\n",
                     args.error.c_str());
        return 2;
    }
    engine::ParsedOptions parsed = engine::parseOptions(args.program);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "pw_monkey: %s\n", parsed.error.c_str());
        return 2;
    }
    engine::Options options = parsed.options;
    options.headless = true;
    options.seed = args.seed;
    engine::resolveDefaults(options, ".", std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));

    int status = 0;
    {
        game::Run* run = nullptr;
        auto app = engine::startProgram(options, engine::App::RenderMode::Null, [&run](engine::App& a) {
            run = &game::start(a, game::registerScenes);
        });
        if (!app || !run) {
            std::fprintf(stderr, "pw_monkey: the game did not start\n");
            return 3;
        }
        app->console().setEcho(args.trace);
        Monkey monkey(*app, *run, args);
        bool ok = true;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(args.seconds);
        long played = 0;
        while (played < args.frames && ok) {
            ok = monkey.step();
            ++played;
            if (args.seconds > 0 && played % 256 == 0 && std::chrono::steady_clock::now() >= end) break;
        }
        // A run cut short by the clock replays with this many frames.
        std::printf("monkey played=%ld\n", played);
        if (ok) ok = monkey.finish();
        monkey.report(stdout);
        if (!ok) {
            monkey.dumpRecent(stdout);
            std::printf("monkey FAILED (seed %llu): %s\n", static_cast<unsigned long long>(args.seed),
                        monkey.failure().c_str());
            status = 1;
        }
    }
    SDL_Quit();
    return status;
}
