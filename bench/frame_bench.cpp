// The frame benchmark: runs a headless script on the real program's start-up and prints the cost
// of each frame's parts (median and 99th percentile, overall and per scene), the time from start
// to the first drawn frame, and peak memory. One figure per line.
//   pw_bench_frame [--script FILE] [--device NAME] [--assets DIR] [--data DIR] [--seed N] ...
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/script.h"
#include "engine/app/script_runner.h"
#include "game/boot.h"

namespace {

double nowMs() {
    return 1000.0 * double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * (v.size() - 1) + 0.5));
    return v[i];
}

struct Series {
    std::vector<double> update, draw, raster;
};

void printSeries(const std::string& label, const Series& s) {
    std::printf("%s frames: %zu\n", label.c_str(), s.update.size());
    std::printf("%s update ms: median %.3f p99 %.3f worst %.3f\n", label.c_str(), percentile(s.update, 0.5),
                percentile(s.update, 0.99), percentile(s.update, 1));
    std::printf("%s draw ms: median %.3f p99 %.3f worst %.3f\n", label.c_str(), percentile(s.draw, 0.5),
                percentile(s.draw, 0.99), percentile(s.draw, 1));
    std::printf("%s raster ms (Mesa on the CPU): median %.3f p99 %.3f\n", label.c_str(),
                percentile(s.raster, 0.5), percentile(s.raster, 0.99));
}

} // namespace

int main(int argc, char** argv) {
    const double start = nowMs();
    std::vector<std::string> args(argv + 1, argv + argc);
    bool hasScript = false;
    for (const auto& a : args) hasScript |= a == "--script";
    if (!hasScript) {
        args.push_back("--script");
        args.push_back(PW_SOURCE_DIR "/bench/tour.txt");
    }
    args.push_back("--headless");
    auto parsed = engine::parseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "pw_bench_frame: %s\n", parsed.error.c_str());
        return 2;
    }
    engine::Options options = parsed.options;
    engine::resolveDefaults(options, PW_BINARY_DIR, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));

    std::ifstream in(options.script);
    if (!in) {
        std::fprintf(stderr, "pw_bench_frame: cannot read %s\n", options.script.c_str());
        return 2;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    const auto script = engine::parseScript(buf.str());

    int status = 0;
    {
        engine::App app(options);
        if (!app.init(engine::App::RenderMode::Headless)) return 3;
        app.console().setEcho(false);
        Series all;
        std::map<std::string, Series> perScene;
        double firstFrame = -1;
        // The update cost of the frame in which a change to a scene began: its createScene's cost.
        std::vector<std::pair<std::string, double>> builds;
        std::size_t logSeen = 0;
        app.setMeasureCosts(true);
        app.setCostObserver([&](const engine::App::FrameCost& c) {
            if (firstFrame < 0) firstFrame = nowMs() - start;
            const auto& lines = app.actlog().lines();
            for (; logSeen < lines.size(); ++logSeen) {
                std::istringstream words(lines[logSeen]);
                std::string ms, kind, name;
                words >> ms >> kind >> name;
                if (kind == "scene") builds.emplace_back(name, c.updateMs);
            }
            for (Series* s : {&all, &perScene[app.scenes().currentSceneName()]}) {
                s->update.push_back(c.updateMs);
                s->draw.push_back(c.drawMs);
                s->raster.push_back(c.rasterMs);
            }
        });
        game::boot(app);
        status = engine::runScript(app, script);

        std::printf("script: %s (exit status %d)\n", options.script.c_str(), status);
        std::printf("start-up to first drawn frame ms: %.1f\n", firstFrame);
        printSeries("all", all);
        for (const auto& [name, s] : perScene)
            if (!name.empty()) printSeries("scene " + name, s);
        for (const auto& [name, ms] : builds) std::printf("scene %s build ms (frame of the change): %.3f\n", name.c_str(), ms);
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("peak memory MB: %.1f\n", ru.ru_maxrss / 1024.0);
    SDL_Quit();
    return status;
}
