// Micro-benchmarks of the display tree and the engine's tweens, and the engine's drawing overhead
// against bare SDL calls on the same work.
//   pw_bench_micro [--objects N[,N...]] [--smoke] [Google Benchmark flags]
// --objects sets the display tree's size (default 2000; each count runs the tree benchmarks).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <time.h>

#include "engine/anim/transition.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/display/shapes.h"
#include "engine/input/stage.h"
#include "engine/render/sdl_canvas.h"
#include "engine/render/video.h"

namespace {

// Groups of 50 rects, each turned and scaled a little, spread over a 1024 x 768 stage.
void buildTree(engine::Group& root, int objects) {
    const int groups = std::max(1, objects / 50);
    for (int g = 0; g < groups; ++g) {
        auto group = root.insert(std::make_shared<engine::Group>());
        group->setPosition((g % 8) * 128 + 64, (g / 8 % 5) * 150 + 75);
        group->setRotation(g * 3.0);
        for (int i = 0; i < objects / groups; ++i) {
            auto r = group->insert(std::make_shared<engine::Rect>(12, 12));
            r->setPosition((i % 10) * 11 - 55, (i / 10) * 11 - 27);
            r->setRotation(i * 7.0);
            r->setScale(1 + (i % 3) * 0.1, 1);
            r->setFillColor(float(i % 5) / 5, float(g % 7) / 7, 0.5f);
        }
    }
}

struct Headless {
    engine::Console console;
    engine::Video video;
    std::unique_ptr<engine::SdlCanvas> canvas;
    Headless() {
        console.setEcho(false);
        if (video.open(engine::Video::Mode::Headless, 1024, 768, "bench", console))
            canvas = std::make_unique<engine::SdlCanvas>(video.renderer(), video.frameTexture());
    }
    void frame(const std::function<void()>& draw) {
        video.beginFrame();
        canvas->beginFrame();
        draw();
        video.present();
        video.finish();
    }
};

Headless& headless() {
    static Headless h;
    return h;
}

void BM_TreeBuild(benchmark::State& state) {
    const int n = int(state.range(0));
    for (auto _ : state) {
        auto root = std::make_shared<engine::Group>();
        buildTree(*root, n);
        benchmark::DoNotOptimize(root);
        root->removeSelf();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_TreeTransform(benchmark::State& state) {
    const int n = int(state.range(0));
    engine::Clock clock;
    engine::Stage stage(clock, engine::Viewport(1024, 768, 1024, 768));
    buildTree(*stage.sceneLayer(), n);
    std::vector<engine::ObjectPtr> leaves;
    for (const auto& g : stage.sceneLayer()->children())
        for (const auto& c : std::static_pointer_cast<engine::Group>(g)->children()) leaves.push_back(c);
    for (auto _ : state) {
        double sum = 0;
        for (const auto& o : leaves) sum += o->contentTransform().tx;
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(stage.root()->contentBounds());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_TreeHitTest(benchmark::State& state) {
    engine::Clock clock;
    engine::Stage stage(clock, engine::Viewport(1024, 768, 1024, 768));
    buildTree(*stage.sceneLayer(), int(state.range(0)));
    for (const auto& g : stage.sceneLayer()->children())
        for (const auto& c : std::static_pointer_cast<engine::Group>(g)->children()) c->setHitTestable(true);
    int i = 0;
    for (auto _ : state) {
        const engine::Vec2 p{double((i * 37) % 1024), double((i * 53) % 768)};
        benchmark::DoNotOptimize(stage.hitTest(p));
        ++i;
    }
}

// The stage's per-frame update walk (every object's update hook) over the tree.
void BM_TreeStep(benchmark::State& state) {
    engine::Clock clock;
    engine::Stage stage(clock, engine::Viewport(1024, 768, 1024, 768));
    buildTree(*stage.sceneLayer(), int(state.range(0)));
    for (auto _ : state) {
        clock.advance(engine::Clock::kFrameMs);
        stage.step();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TreeDrawNullCanvas(benchmark::State& state) {
    const int n = int(state.range(0));
    engine::Clock clock;
    engine::Stage stage(clock, engine::Viewport(1024, 768, 1024, 768));
    buildTree(*stage.sceneLayer(), n);
    engine::NullCanvas canvas(1024, 768);
    for (auto _ : state) {
        canvas.reset();
        stage.draw(canvas);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_TreeDrawSdl(benchmark::State& state) {
    const int n = int(state.range(0));
    auto& h = headless();
    if (!h.canvas) {
        state.SkipWithError("no headless renderer");
        return;
    }
    engine::Clock clock;
    engine::Stage stage(clock, engine::Viewport(1024, 768, 1024, 768));
    buildTree(*stage.sceneLayer(), n);
    for (auto _ : state) h.frame([&] { stage.draw(*h.canvas); });
    state.SetItemsProcessed(state.iterations() * n);
}

void registerTreeBenchmarks(const std::vector<int>& counts) {
    for (int n : counts) {
        benchmark::RegisterBenchmark("BM_TreeBuild", BM_TreeBuild)->Arg(n)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_TreeTransform", BM_TreeTransform)->Arg(n)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_TreeHitTest", BM_TreeHitTest)->Arg(n)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_TreeStep", BM_TreeStep)->Arg(n)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_TreeDrawNullCanvas", BM_TreeDrawNullCanvas)->Arg(n)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_TreeDrawSdl", BM_TreeDrawSdl)->Arg(n)->Unit(benchmark::kMillisecond);
    }
}

void BM_Tweens10k(benchmark::State& state) {
    engine::Clock clock;
    engine::Transitions tweens(clock);
    auto root = std::make_shared<engine::Group>();
    for (int i = 0; i < 10000; ++i) {
        auto r = root->insert(std::make_shared<engine::Rect>(4, 4));
        engine::TweenParams p;
        p.props = {{engine::Prop::X, 500.0}, {engine::Prop::Alpha, 0.2}};
        p.time = 1e9;  // still running however long the benchmark takes
        p.easing = "inOutQuad";
        tweens.to(engine::Ref<engine::DisplayObject>(r), p);
    }
    for (auto _ : state) {
        clock.advance(engine::Clock::kFrameMs);
        tweens.step();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Tweens10k)->Unit(benchmark::kMicrosecond);


double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The same n textured quads drawn through the display tree and with bare SDL_RenderCopy calls,
// in the texture order of the puzzle scene: each "dot" is its shadow and base (one picture), its
// border and its own label, and the stroke runs in between, so a draw changes texture about as
// often as there. The two sides take turns over several rounds, each round a few finished frames
// of each, and the ratio of their submission times is printed as the median over the rounds with
// its spread.
void printOverheadRatio(int n, int rounds, int framesPerRound) {
    auto& h = headless();
    if (!h.canvas) {
        std::printf("draw overhead ratio: skipped (no headless renderer)\n");
        return;
    }
    auto picture = [](int seed) {
        engine::Image img(64, 64);
        for (int i = 0; i < 64 * 64; ++i) {
            img.rgba[i * 4] = std::uint8_t(30 * seed);
            img.rgba[i * 4 + 1] = std::uint8_t(i % 256);
            img.rgba[i * 4 + 2] = 128;
            img.rgba[i * 4 + 3] = std::uint8_t(i % 3 ? 255 : 128);
        }
        return std::make_shared<engine::Texture>(std::move(img));
    };
    const engine::TexturePtr shape = picture(1), outline = picture(2), stroke = picture(3);
    std::vector<engine::TexturePtr> labels;
    for (int i = 0; i < 24; ++i) labels.push_back(picture(4 + i));
    // Per dot: shadow, base, border, label; after every dot, the two strokes that reach it.
    std::vector<const engine::TexturePtr*> order;
    for (int i = 0; int(order.size()) < n; ++i) {
        const engine::TexturePtr* dot[] = {&shape, &shape, &outline, &labels[std::size_t(i) % labels.size()], &stroke, &stroke};
        for (const engine::TexturePtr* t : dot)
            if (int(order.size()) < n) order.push_back(t);
    }
    engine::Clock clock;
    engine::Stage stage(clock, engine::Viewport(1024, 768, 1024, 768));
    std::vector<SDL_Rect> rects;
    std::vector<SDL_Texture*> bareTextures;
    for (int i = 0; i < n; ++i) {
        auto p = stage.sceneLayer()->insert(std::make_shared<engine::Picture>(*order[std::size_t(i)], 48, 48));
        const int x = (i * 37) % 976, y = (i * 91) % 720;
        p->setAnchor(0, 0);
        p->setPosition(x, y);
        rects.push_back(SDL_Rect{x, y, 48, 48});
        bareTextures.push_back(h.canvas->sdlTexture(**order[std::size_t(i)]));
    }
    // Bare SDL gets its blend mode set once per texture, as a hand-written renderer would.
    for (auto* t : bareTextures) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);

    // The thread's CPU time of drawing and handing the frame to GL; the GL driver then finishes
    // it apart (Mesa rasterizes on the CPU here, on threads of its own).
    auto cpuMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return 1000.0 * double(t.tv_sec) + double(t.tv_nsec) / 1e6;
    };
    auto submitMs = [&](const std::function<void()>& draw) {
        double total = 0;
        for (int k = 0; k < framesPerRound; ++k) {
            const double t0 = cpuMs();
            h.video.beginFrame();
            h.canvas->beginFrame();
            draw();
            h.video.present();
            total += cpuMs() - t0;
            h.video.finish();
        }
        return total / framesPerRound;
    };
    auto tree = [&] { stage.draw(*h.canvas); };
    auto bare = [&] {
        for (int i = 0; i < n; ++i) SDL_RenderCopy(h.video.renderer(), bareTextures[std::size_t(i)], nullptr, &rects[std::size_t(i)]);
    };
    submitMs(tree);  // warm both paths up
    submitMs(bare);
    std::vector<double> ratios, treeMs, bareMs;
    for (int r = 0; r < rounds; ++r) {
        // Alternate which side goes first, so neither always follows the other.
        double t = 0, b = 0;
        if (r % 2) {
            b = submitMs(bare);
            t = submitMs(tree);
        } else {
            t = submitMs(tree);
            b = submitMs(bare);
        }
        treeMs.push_back(t);
        bareMs.push_back(b);
        ratios.push_back(t / b);
    }
    std::printf("draw %d pictures, display tree: submit cpu ms/frame median %.3f\n", n, median(treeMs));
    std::printf("draw %d pictures, bare SDL: submit cpu ms/frame median %.3f\n", n, median(bareMs));
    std::printf("draw overhead ratio (tree / bare SDL, %d pictures, %d rounds): median %.2f spread %.2f to %.2f "
                "(goal 1.10)\n",
                n, rounds, median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
}

std::vector<int> parseCounts(const std::string& list) {
    std::vector<int> out;
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ','))
        if (int n = std::atoi(item.c_str()); n > 0) out.push_back(n);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    bool smoke = false;
    std::vector<int> counts = {2000};
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--smoke") {
            smoke = true;
        } else if (a == "--objects" && i + 1 < argc) {
            counts = parseCounts(argv[++i]);
            if (counts.empty()) {
                std::fprintf(stderr, "pw_bench_micro: --objects needs counts like 500,2000,8000\n");
                return 2;
            }
        } else {
            rest.push_back(argv[i]);
        }
    }
    registerTreeBenchmarks(counts);
    int rc = int(rest.size());
    benchmark::Initialize(&rc, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    printOverheadRatio(1000, smoke ? 2 : 15, smoke ? 2 : 20);
    benchmark::Shutdown();
    return 0;
}
