// The frame benchmark: the real program's start-up (its renderer, its TrueType text, the game's
// boot) over a tour of the game, headless, each frame timed. The default tour is bench/tour.txt:
// a headless script with a few lines of the benchmark's own that play as a child would wherever
// things are on screen ("solve-puzzle": joins every dot of the puzzle shown; "play-memory N":
// memory level N to its end and its next level's button; "sort-set": one sorting set). `--tour
// puzzle` plays the older built-in tour (a Hard puzzle of the landing theme with its reveal,
// celebration and menu, a second puzzle, memory level 5 and a sorting set); `--script FILE` plays
// another script. Prints, one figure per line: start-up to the first drawn frame, each scene's
// build (its createScene and its first drawn frame), and per scene and phase the frame's CPU cost
// (the game thread's CPU time in update plus building and submitting the draw) as median, 99th
// percentile and worst, next to the goals, with the wall time beside it and Mesa's raster time
// apart; then peak memory.
//   pw_bench_frame [--tour puzzle | --script FILE] [--animal NAME] [--second NAME] [--frame WxH] [--device NAME]
//                  [--assets DIR] [--data DIR] [--seed N]
#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/program.h"
#include "engine/app/script.h"
#include "engine/app/script_runner.h"
#include "engine/data/read_file.h"
#include "engine/display/text.h"
#include "engine/prefs/preferences.h"
#include "engine/render/sdl_canvas.h"
#include "game/boot.h"
#include "game/config.h"

namespace {

// The goals, in ms and MB.
constexpr double kGoalMedian = 0.83, kGoalP99 = 1.5, kGoalWorst = 4.0, kGoalBuild = 20.0, kGoalPeakMb = 120.0;

double nowMs() { return 1000.0 * double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * double(v.size() - 1) + 0.5))];
}

struct Series {
    std::vector<double> cpu, wall, update, draw, raster, calls, draws;
};

void printSeries(const std::string& label, const Series& s) {
    const char* l = label.c_str();
    const double m = percentile(s.cpu, 0.5), p = percentile(s.cpu, 0.99), w = percentile(s.cpu, 1);
    std::printf("%s frames: %zu\n", l, s.cpu.size());
    std::printf("%s cpu ms: median %.3f p99 %.3f worst %.3f\n", l, m, p, w);
    std::printf("%s cpu / goal: median %.2f p99 %.2f worst %.2f\n", l, m / kGoalMedian, p / kGoalP99, w / kGoalWorst);
    std::printf("%s wall ms (cpu and waits): median %.3f p99 %.3f worst %.3f\n", l, percentile(s.wall, 0.5),
                percentile(s.wall, 0.99), percentile(s.wall, 1));
    std::printf("%s update ms: median %.3f p99 %.3f worst %.3f\n", l, percentile(s.update, 0.5),
                percentile(s.update, 0.99), percentile(s.update, 1));
    std::printf("%s draw ms: median %.3f p99 %.3f worst %.3f\n", l, percentile(s.draw, 0.5), percentile(s.draw, 0.99),
                percentile(s.draw, 1));
    std::printf("%s raster ms (Mesa on the CPU): median %.3f p99 %.3f\n", l, percentile(s.raster, 0.5),
                percentile(s.raster, 0.99));
    std::printf("%s geometry calls to SDL a frame: median %.0f worst %.0f (of draws asked: median %.0f)\n", l,
                percentile(s.calls, 0.5), percentile(s.calls, 1), percentile(s.draws, 0.5));
}

// Resident memory of the process now, in MB.
double residentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// Which scene and phase each frame belongs to, read from what the run does: a scene change in
// the act log starts that scene's build frame, then its entry effect ("enter") until its
// enterScene; the puzzle's phases follow its acts ("celebration", "menu") and the closing of its
// figure, which the tour reports.
class Labels {
public:
    explicit Labels(engine::App& app) : app_(app) {}

    struct Build {
        std::string scene;
        double updateMs, drawMs, wallMs;
        // The pictures' decoded pixels held and the process's resident memory after that frame
        // (the scene left is still there: it goes once the new one has entered).
        double textureMb, rssMb;
    };

    void setPhase(std::string phase) { nextPhase_ = std::move(phase); }

    void record(const engine::App::FrameCost& c) {
        bool built = false;
        const auto& lines = app_.actlog().lines();
        for (; seen_ < lines.size(); ++seen_) {
            std::istringstream words(lines[seen_]);
            std::string ms, kind, what;
            words >> ms >> kind >> what;
            if (kind == "scene") {
                scene_ = what;
                phase_ = "enter";
                builds_.push_back(Build{what, c.updateMs, c.drawMs, c.updateWallMs + c.drawWallMs,
                                         app_.textures().liveBytes() / 1048576.0, residentMb()});
                built = true;
            } else if (kind == "gameplay" && (what == "celebration" || what == "menu")) {
                phase_ = what;
            }
        }
        if (built) return;  // the build frame is reported as the scene's build
        const engine::SdlCanvas::FrameStats stats = app_.canvas() ? app_.canvas()->frameStats() : engine::SdlCanvas::FrameStats{};
        if (phase_ == "enter" && !app_.scenes().changing()) phase_ = scene_ == "scene-main-gameplay" ? "play" : "";
        for (Series* s : {&all_, &series_[label()]}) {
            s->cpu.push_back(c.updateMs + c.drawMs);
            s->wall.push_back(c.updateWallMs + c.drawWallMs);
            s->update.push_back(c.updateMs);
            s->draw.push_back(c.drawMs);
            s->raster.push_back(c.rasterMs);
            s->calls.push_back(stats.calls);
            s->draws.push_back(stats.draws);
        }
        if (!nextPhase_.empty()) phase_ = std::exchange(nextPhase_, {});
    }

    void print() const {
        std::map<std::string, int> visits;
        for (const Build& b : builds_) {
            const double total = b.updateMs + b.drawMs;
            std::printf("build %s visit-%d cpu ms (createScene and first drawn frame): %.3f update %.3f draw %.3f "
                        "wall %.3f / goal %.2f\n",
                        b.scene.c_str(), ++visits[b.scene], total, b.updateMs, b.drawMs, b.wallMs, total / kGoalBuild);
            std::printf("build %s visit-%d memory MB: pictures %.1f process %.1f\n", b.scene.c_str(), visits[b.scene],
                        b.textureMb, b.rssMb);
        }
        printSeries("all", all_);
        for (const auto& [label, s] : series_) printSeries(label, s);
    }

private:
    std::string label() const {
        std::string l = "scene ";
        l += scene_.empty() ? std::string("(start)") : scene_;
        if (!phase_.empty()) l += " " + phase_;
        return l;
    }

    engine::App& app_;
    std::size_t seen_ = 0;
    std::string scene_, phase_, nextPhase_;
    std::vector<Build> builds_;
    Series all_;
    std::map<std::string, Series> series_;
};

// The default tour, driven frame by frame as a finger would. It grows with the game: the landing
// scene, the theme map, the settings window and the mini-games each add a visit here as they land
// (the memory game's level 5 and a sorting set are in).
class Tour {
public:
    Tour(engine::App& app, Labels& labels) : app_(app), labels_(labels) {}

    // A headless script whose lines of the benchmark's own are played here, the rest by the
    // script runner; its exit status.
    int runFile(const std::string& text, const std::string& file) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        std::size_t from = 0;
        auto runScriptPart = [&](std::size_t to) {
            // The other lines blank, so a bad line is reported at its own number.
            std::string part;
            for (std::size_t i = 0; i < lines.size(); ++i) part += (i >= from && i < to ? lines[i] : "") + "\n";
            const engine::ParsedScript script = engine::parseScript(part);
            if (!script.error.empty()) {
                std::fprintf(stderr, "pw_bench_frame: %s: %s\n", file.c_str(), script.error.c_str());
                return engine::kScriptError;
            }
            return script.commands.empty() ? engine::kScriptPassed : engine::runScript(app_, script);
        };
        for (std::size_t i = 0; i <= lines.size(); ++i) {
            std::istringstream words(i < lines.size() ? lines[i] : "");
            std::string word;
            words >> word;
            const bool own = word == "solve-puzzle" || word == "play-memory" || word == "sort-set";
            if (!own && i < lines.size()) continue;
            if (const int status = runScriptPart(i); status != engine::kScriptPassed) return status;
            from = i + 1;
            if (!own || app_.quitRequested()) continue;
            int level = 0;
            bool ok = false;
            if (word == "solve-puzzle") ok = solvePuzzle();
            else if (word == "play-memory") ok = (words >> level) && playMemory(level);
            else ok = sortOneSet();
            if (!ok) {
                std::fprintf(stderr, "pw_bench_frame: %s: line %zu: %s failed\n", file.c_str(), i + 1, word.c_str());
                return engine::kScriptExpectFailed;
            }
        }
        return app_.quitRequested() ? app_.exitStatus() : engine::kScriptPassed;
    }

    // False (with a message) when the game did not go where the tour expected.
    bool run(const std::string& animal, const std::string& second) {
        frames(60);  // the first screen
        if (!enterPuzzle(animal)) return false;
        waitMs(2700);  // the dots pop in
        if (!solvePuzzle()) return false;
        if (!waitForAct("gameplay name board", 40000)) return fail("the puzzle's menu never came");
        waitMs(3000);
        if (!back("scene-main-menu")) return false;
        // Another puzzle of the same theme, as the theme map will open it (its "next" button
        // needs the theme's animal list, which the map sets).
        if (!enterPuzzle(second)) return false;
        waitMs(3000);
        if (!back("scene-main-menu")) return false;
        if (!playMemory(5)) return false;
        return sortOneSet();
    }

private:
    bool fail(const std::string& why) {
        std::fprintf(stderr, "pw_bench_frame: tour: %s\n", why.c_str());
        return false;
    }
    bool enterPuzzle(const std::string& animal) {
        engine::GotoOptions go;
        go.params.set("selected_object", animal);
        if (!app_.scenes().gotoScene("scene-main-gameplay", go)) return fail("the puzzle scene cannot be entered");
        return true;
    }
    bool back(const std::string& to) {
        app_.queueKey("back", "down");
        app_.queueKey("back", "up");
        waitMs(1000);
        if (app_.scenes().currentSceneName() != to) return fail("the back key did not lead to " + to);
        return true;
    }
    void frames(int n) {
        for (int i = 0; i < n && !app_.quitRequested(); ++i) app_.frame();
    }
    void waitMs(double ms) { frames(int(ms / engine::Clock::kFrameMs + 0.5)); }
    bool waitForAct(const std::string& text, double maxMs) {
        const std::size_t from = logFrom_;
        for (double t = 0; t <= maxMs && !app_.quitRequested(); t += engine::Clock::kFrameMs) {
            const long at = app_.actlog().find(text, from);
            if (at >= 0) {
                logFrom_ = std::size_t(at) + 1;
                return true;
            }
            app_.frame();
        }
        return false;
    }

    static engine::DisplayObject* findNamed(engine::DisplayObject& o, const std::string& name) {
        if (o.name() == name && !o.isRemoved()) return &o;
        if (const auto* g = dynamic_cast<const engine::Group*>(&o))
            for (const auto& k : g->rawChildren())
                if (auto* hit = findNamed(*k, name)) return hit;
        return nullptr;
    }
    static engine::Vec2 centre(const engine::DisplayObject& o) {
        const auto b = o.contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    bool tap(const std::string& name) {
        const auto* o = findNamed(*app_.stage().root(), name);
        if (!o) return false;
        const auto p = centre(*o);
        app_.queueTouch(engine::TouchPhase::Began, p.x, p.y);
        app_.frame();
        app_.queueTouch(engine::TouchPhase::Ended, p.x, p.y);
        app_.frame();
        return true;
    }

    // Every object under o whose name begins with `prefix`, front last.
    static void findAll(engine::DisplayObject& o, const std::string& prefix, std::vector<engine::DisplayObject*>& out) {
        if (o.isRemoved()) return;
        if (o.name().rfind(prefix, 0) == 0) out.push_back(&o);
        if (const auto* g = dynamic_cast<const engine::Group*>(&o))
            for (const auto& k : g->rawChildren()) findAll(*k, prefix, out);
    }
    bool enter(const std::string& scene, engine::Params params = {}) {
        engine::GotoOptions go;
        go.effect = engine::SceneEffect::SlideUp;
        go.time = 400;
        go.params = std::move(params);
        if (!app_.scenes().gotoScene(scene, go)) return fail(scene + " cannot be entered");
        waitMs(600);
        return true;
    }
    void drag(engine::Vec2 a, engine::Vec2 b) {
        app_.queueTouch(engine::TouchPhase::Began, a.x, a.y);
        app_.frame();
        for (int s = 1; s <= 9; ++s) {
            const double t = s / 9.0;
            app_.queueTouch(engine::TouchPhase::Moved, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
            app_.frame();
        }
        app_.queueTouch(engine::TouchPhase::Ended, b.x, b.y);
        app_.frame();
    }

    // A memory level played to its end as a child who knows the pairs, then its finish and the
    // next level's button. Found boxes change places at level 5, so they are looked up each time.
    bool playMemory(int level) {
        if (!enter("Scenes.Games.scene-memory", {{"level", double(level)}})) return false;
        std::vector<std::string> done;
        for (;;) {
            std::vector<engine::DisplayObject*> boxes;
            findAll(*app_.stage().root(), "box ", boxes);
            std::map<std::string, std::vector<engine::Vec2>> left;
            for (const auto* b : boxes)
                if (b->isVisible() && std::find(done.begin(), done.end(), b->name()) == done.end())
                    left[b->name()].push_back(centre(*b));
            if (left.empty()) break;
            const auto& [name, at] = *left.begin();
            if (at.size() != 2) return fail("the memory game's " + name + " is not in two boxes");
            for (const auto& p : at) {
                app_.queueTouch(engine::TouchPhase::Began, p.x, p.y);
                app_.frame();
                app_.queueTouch(engine::TouchPhase::Ended, p.x, p.y);
                app_.frame();
            }
            done.push_back(name);
            waitMs(2700);
        }
        std::printf("tour: memory level %d of %zu pairs\n", level, done.size());
        labels_.setPhase("finish");
        waitMs(9000 - 2700 + 1200);  // the finish, then the next level's button settles
        if (!tap("next level")) return fail("no next-level button after the memory game");
        waitMs(1500);
        if (app_.scenes().currentSceneName() != "Scenes.Games.scene-memory") return fail("the next level did not come");
        return back("scene-main-menu");
    }

    // One sorting set: every card dropped on its theme's panel, the smiley, the next set dealt.
    bool sortOneSet() {
        if (!enter("Scenes.Games.scene-sorting")) return false;
        waitMs(2400 - 600);
        for (int i = 0; i < 12; ++i) {
            std::vector<engine::DisplayObject*> cards, panels;
            findAll(*app_.stage().root(), "card ", cards);
            if (cards.empty()) return fail("no sorting card on screen");
            const std::string& card = cards.back()->name();
            const std::string theme = card.substr(5, card.find(' ', 5) - 5);
            findAll(*app_.stage().root(), "panel " + theme, panels);
            if (panels.empty()) return fail("no sorting panel for " + theme);
            drag(centre(*cards.back()), centre(*panels.back()));
            waitMs(2700);
        }
        std::printf("tour: a sorting set of 12 cards\n");
        waitMs(5000);  // the smiley, the panels leave, the next set comes
        return back("scene-main-menu");
    }

    // Joins the dots in their order, 150 ms a segment as a child's finger goes.
    bool solvePuzzle() {
        auto* layer = dynamic_cast<engine::Group*>(findNamed(*app_.stage().root(), "dots"));
        if (!layer) return fail("no dots on the puzzle");
        std::vector<std::pair<int, engine::Vec2>> dots;
        for (const auto& k : layer->children()) {
            const auto* g = dynamic_cast<const engine::Group*>(k.get());
            if (!g) continue;
            for (const auto& c : g->children())
                if (const auto* label = dynamic_cast<const engine::Text*>(c.get()))
                    dots.emplace_back(std::atoi(label->text().c_str()), centre(*g));
        }
        if (dots.size() < 3) return fail("fewer than three dots");
        std::stable_sort(dots.begin(), dots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::printf("tour: puzzle of %zu dots\n", dots.size());
        layer->addEventListener("onDotGameComplete", [this](const engine::Event&) {
            labels_.setPhase("reveal");
            return false;
        });
        constexpr int kStepsPerSegment = 9;
        app_.queueTouch(engine::TouchPhase::Began, dots[0].second.x, dots[0].second.y);
        app_.frame();
        for (std::size_t i = 1; i < dots.size(); ++i)
            for (int s = 1; s <= kStepsPerSegment; ++s) {
                const double t = double(s) / kStepsPerSegment;
                const auto a = dots[i - 1].second, b = dots[i].second;
                app_.queueTouch(engine::TouchPhase::Moved, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
                app_.frame();
            }
        app_.queueTouch(engine::TouchPhase::Ended, dots.back().second.x, dots.back().second.y);
        app_.frame();
        return true;
    }

    engine::App& app_;
    Labels& labels_;
    std::size_t logFrom_ = 0;
};

// The store as the settings window leaves it for a Hard puzzle (until that window lands).
void seedStore(const std::string& dataDir, engine::Console& console) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    engine::Preferences prefs((std::filesystem::path(dataDir) / "preferences.db").string(), console);
    game::GameConf conf;
    conf.dificulty = game::Difficulty::Hard;
    prefs.set("config", game::gameConfToJson(conf, false));
}

// Peak resident memory of the process in MB.
double peakMb() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss / 1024.0;
}

} // namespace

int main(int argc, char** argv) {
    const double start = nowMs();
    std::vector<std::string> args;
    std::string tour = "puzzle", animal = "Zebra", second = "Giraffe";
    bool hasData = false, tourChosen = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--tour" && i + 1 < argc) {
            tour = argv[++i];
            tourChosen = true;
        }
        else if (a == "--animal" && i + 1 < argc) animal = argv[++i];
        else if (a == "--second" && i + 1 < argc) second = argv[++i];
        else args.push_back(a);
        hasData |= a == "--data";
    }
    args.push_back("--headless");
    auto parsed = engine::parseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "pw_bench_frame: %s\n", parsed.error.c_str());
        return 2;
    }
    engine::Options options = parsed.options;
    if (!hasData) {
        // A store of its own, as a first start finds it, so every run starts alike.
        options.dataDir = PW_BINARY_DIR "/bench-data";
        std::error_code ec;
        std::filesystem::remove_all(options.dataDir, ec);
    }
    engine::resolveDefaults(options, PW_BINARY_DIR, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));

    std::string tourText;
    const bool builtIn = tour == "puzzle" && options.script.empty() && tourChosen;
    if (!builtIn) {
        if (options.script.empty() && tour != "puzzle") {
            std::fprintf(stderr, "pw_bench_frame: unknown tour %s (the tours: puzzle)\n", tour.c_str());
            return 2;
        }
        if (options.script.empty()) options.script = PW_SOURCE_DIR "/bench/tour.txt";
        std::string why;
        const std::optional<std::string> text = engine::data::readFile(options.script, why);
        if (!text) {
            std::fprintf(stderr, "pw_bench_frame: cannot read %s: %s\n", options.script.c_str(), why.c_str());
            return 2;
        }
        tourText = *text;
        tour = "script " + options.script;
    }
    {
        engine::Console quiet;
        quiet.setEcho(false);
        seedStore(options.dataDir, quiet);
    }

    int status = 0;
    {
        auto app = engine::startProgram(options, engine::App::RenderMode::Headless, game::boot);
        if (!app) return 3;
        app->console().setEcho(false);
        double firstFrame = -1;
        Labels labels(*app);
        app->setMeasureCosts(true);
        app->setCostObserver([&](const engine::App::FrameCost& c) {
            if (firstFrame < 0) firstFrame = nowMs() - start;
            labels.record(c);
        });
        Tour t(*app, labels);
        status = builtIn ? (t.run(animal, second) ? 0 : 1) : t.runFile(tourText, options.script);
        std::printf("tour: %s on %s, frame %dx%d (exit status %d)\n", tour.c_str(), options.device.c_str(),
                    app->stage().viewport().pixelWidth(), app->stage().viewport().pixelHeight(), status);
        std::printf("start-up to first drawn frame ms: %.1f\n", firstFrame);
        labels.print();
        for (const auto& line : app->console().lines())
            if (line.find("Missing") != std::string::npos || line.find("failed") != std::string::npos)
                std::printf("console: %s\n", line.c_str());
    }
    const double peak = peakMb();
    std::printf("peak memory MB: %.1f / goal %.2f\n", peak, peak / kGoalPeakMb);
    SDL_Quit();
    return status;
}
