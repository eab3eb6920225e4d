// The puzzle's frame cost: a Hard puzzle over its theme background with clouds (and, on the farm,
// windmills), drawn headless while a finger joins its dots and the completion plays. Prints the
// update and draw cost per frame (median, 99th percentile, worst), the stage's build time, and
// the raster share apart. One figure per line.
//   pw_bench_puzzle [--theme T] [--animal A] [--frames N] [--assets DIR] [--device NAME]
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "game/comp-dot.h"
#include "game/comp-dots-layer.h"
#include "game/comp-dots-stage.h"
#include "game/comp_background.h"
#include "game/main.h"

namespace {

// Wall-clock time from SDL's high-resolution counter; only differences between two calls mean
// anything.
double nowMs() { return 1000.0 * double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

// Takes the samples by value, so sorting leaves the caller's list in frame order. p is a share
// from 0 to 1, and an empty list gives 0.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Adding 0.5 before truncating picks the nearest rank: 600 samples at p = 0.99 give 593.01 +
    // 0.5, so index 593.
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * (v.size() - 1) + 0.5))];
}

void print(const char* what, const std::vector<double>& v) {
    std::printf("puzzle %s ms: median %.3f p99 %.3f worst %.3f\n", what, percentile(v, 0.5), percentile(v, 0.99),
                percentile(v, 1));
}

// An empty scene, so the view holds just the background and the stage that main puts into it.
class Blank : public engine::Scene {};

} // namespace

// Exits with 2 for a bad option, 3 when the app cannot start and 1 when the puzzle cannot be
// played.
int main(int argc, char** argv) {
    std::vector<std::string> args;
    std::string theme = "Farm", animal = "Goat";
    int frames = 600;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that comes last without its value matches none of these branches and goes on
        // to the engine's parser.
        if (a == "--theme" && i + 1 < argc) theme = argv[++i];
        else if (a == "--animal" && i + 1 < argc) animal = argv[++i];
        else if (a == "--frames" && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
        else args.push_back(a);
    }
    args.push_back("--headless");
    auto parsed = engine::parseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "pw_bench_puzzle: %s\n", parsed.error.c_str());
        return 2;
    }
    engine::Options options = parsed.options;
    engine::resolveDefaults(options, PW_BINARY_DIR, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    {
        engine::App app(options);
        if (!app.init(engine::App::RenderMode::Headless)) return 3;
        app.console().setEcho(false);
        game::Run& run = game::start(app);
        game::Context& ctx = run.ctx;
        ctx.settings.game_conf.dificulty = game::Difficulty::Hard;
        app.scenes().registerScene("puzzle-bench", [] { return std::make_unique<Blank>(); });
        // The observer is not set yet, so these start-up frames and the scene change stay out of
        // the figures.
        for (int i = 0; i < 60; ++i) app.frame();
        app.scenes().gotoScene("puzzle-bench");
        for (int i = 0; i < 5; ++i) app.frame();
        auto* view = app.scenes().currentScene()->view().get();

        const std::string folder = "Assets/Images/" + theme + "/Puzzles/" + animal + "/";
        double t0 = nowMs();
        auto bg = game::constructThemeBackground(
            ctx, theme, game::comp_dots_stage::backgroundVariant(app.textures().assetRoot(), folder));
        if (bg) view->insert(bg->group);
        auto stage = game::comp_dots_stage::DotsStage::construct(ctx, *view, folder);
        double buildMs = nowMs() - t0;
        if (!stage->playable()) {
            std::fprintf(stderr, "pw_bench_puzzle: %s cannot be played\n", folder.c_str());
            return 1;
        }
        stage->showDots();
        std::vector<engine::Vec2> dots;
        // Content coordinates, the space queueTouch expects.
        for (const auto& d : stage->dots()->dots()) dots.push_back(d->group()->localToContent({0, 0}));

        std::vector<double> update, draw, raster;
        app.setMeasureCosts(true);
        // Called once at the end of each measured frame, so the length of update is also the frame
        // count. Update and draw are CPU time of this thread, while raster is wall time spent
        // waiting for the renderer to finish.
        app.setCostObserver([&](const engine::App::FrameCost& c) {
            update.push_back(c.updateMs);
            draw.push_back(c.drawMs);
            raster.push_back(c.rasterMs);
        });
        // Pop-in, then a finger from dot to dot (six frames a dot), then the completion.
        for (int i = 0; i < 150; ++i) app.frame();
        // Only queued: the next frame applies it in one batch with the first move.
        app.queueTouch(engine::TouchPhase::Began, dots[0].x, dots[0].y);
        for (std::size_t k = 1; k < dots.size(); ++k)
            for (int s = 1; s <= 6; ++s) {
                // Runs from 1/6 to 1, so the sixth move lands exactly on dot k.
                double t = s / 6.0;
                app.queueTouch(engine::TouchPhase::Moved, dots[k - 1].x + (dots[k].x - dots[k - 1].x) * t,
                               dots[k - 1].y + (dots[k].y - dots[k - 1].y) * t);
                app.frame();
            }
        app.queueTouch(engine::TouchPhase::Ended, dots.back().x, dots.back().y);
        // The frames already recorded count towards --frames: 40 dots take 150 + 39 * 6 = 384,
        // which leaves 216 of 600. A smaller --frames does not cut the strokes short.
        int left = std::max(0, frames - static_cast<int>(update.size()));
        for (int i = 0; i < left; ++i) app.frame();

        // Shows whether the strokes really closed the picture; if not, the figures hold no
        // completion.
        std::printf("puzzle %s/%s Hard: %zu dots, closed %s\n", theme.c_str(), animal.c_str(), dots.size(),
                    stage->dots()->closed() ? "yes" : "no");
        std::printf("puzzle stage and background build ms: %.3f\n", buildMs);
        std::printf("puzzle frames: %zu\n", update.size());
        print("update", update);
        print("draw (build and submit)", draw);
        print("raster (Mesa on the CPU)", raster);
        stage->clenup();
        if (bg) bg->clean();
    }
    // The block above has closed, so the app has released its canvas, textures and video before
    // SDL shuts down.
    SDL_Quit();
    return 0;
}
