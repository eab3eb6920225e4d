// Micro-benchmarks of the display tree and the engine's tweens, and the engine's drawing overhead
// against bare SDL calls (one printed ratio).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/anim/transition.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/display/shapes.h"
#include "engine/input/stage.h"
#include "engine/render/sdl_canvas.h"
#include "engine/render/video.h"

namespace {

constexpr int kObjects = 2000;

// 40 groups of 50 rects, each turned and scaled a little, spread over a 1024 x 768 stage.
void buildTree(engine::Group& root) {
    for (int g = 0; g < 40; ++g) {
        auto group = root.insert(std::make_shared<engine::Group>());
        group->setPosition((g % 8) * 128 + 64, (g / 8) * 150 + 75);
        group->setRotation(g * 3.0);
        for (int i = 0; i < kObjects / 40; ++i) {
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
    for (auto _ : state) {
        auto root = std::make_shared<engine::Group>();
        buildTree(*root);
        benchmark::DoNotOptimize(root);
        root->removeSelf();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_TreeBuild)->Unit(benchmark::kMicrosecond);

void BM_TreeTransform(benchmark::State& state) {
    engine::Clock clock;
    engine::Stage stage(clock, engine::Viewport(1024, 768, 1024, 768));
    buildTree(*stage.sceneLayer());
    std::vector<engine::ObjectPtr> leaves;
    for (const auto& g : stage.sceneLayer()->children())
        for (const auto& c : std::static_pointer_cast<engine::Group>(g)->children()) leaves.push_back(c);
    for (auto _ : state) {
        double sum = 0;
        for (const auto& o : leaves) sum += o->contentTransform().tx;
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(stage.root()->contentBounds());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_TreeTransform)->Unit(benchmark::kMicrosecond);

void BM_TreeHitTest(benchmark::State& state) {
    engine::Clock clock;
    engine::Stage stage(clock, engine::Viewport(1024, 768, 1024, 768));
    buildTree(*stage.sceneLayer());
    for (const auto& g : stage.sceneLayer()->children())
        for (const auto& c : std::static_pointer_cast<engine::Group>(g)->children()) c->setHitTestable(true);
    int i = 0;
    for (auto _ : state) {
        const engine::Vec2 p{double((i * 37) % 1024), double((i * 53) % 768)};
        benchmark::DoNotOptimize(stage.hitTest(p));
        ++i;
    }
}
BENCHMARK(BM_TreeHitTest)->Unit(benchmark::kMicrosecond);

void BM_TreeDrawNullCanvas(benchmark::State& state) {
    engine::Clock clock;
    engine::Stage stage(clock, engine::Viewport(1024, 768, 1024, 768));
    buildTree(*stage.sceneLayer());
    engine::NullCanvas canvas(1024, 768);
    for (auto _ : state) {
        canvas.reset();
        stage.draw(canvas);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_TreeDrawNullCanvas)->Unit(benchmark::kMicrosecond);

void BM_TreeDrawSdl(benchmark::State& state) {
    auto& h = headless();
    if (!h.canvas) {
        state.SkipWithError("no headless renderer");
        return;
    }
    engine::Clock clock;
    engine::Stage stage(clock, engine::Viewport(1024, 768, 1024, 768));
    buildTree(*stage.sceneLayer());
    for (auto _ : state) h.frame([&] { stage.draw(*h.canvas); });
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_TreeDrawSdl)->Unit(benchmark::kMillisecond);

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

// The same N textured quads drawn through the display tree and with bare SDL_RenderCopy calls,
// each frame finished, in one run. Prints tree time / bare time.
void printOverheadRatio(int n, int frames) {
    auto& h = headless();
    if (!h.canvas) {
        std::printf("draw overhead ratio: skipped (no headless renderer)\n");
        return;
    }
    std::vector<engine::TexturePtr> textures;
    for (int t = 0; t < 8; ++t) {
        engine::Image img(64, 64);
        for (int i = 0; i < 64 * 64; ++i) {
            img.rgba[i * 4] = std::uint8_t(30 * t);
            img.rgba[i * 4 + 1] = std::uint8_t(i % 256);
            img.rgba[i * 4 + 2] = 128;
            img.rgba[i * 4 + 3] = 255;
        }
        textures.push_back(std::make_shared<engine::Texture>(std::move(img)));
    }
    engine::Clock clock;
    engine::Stage stage(clock, engine::Viewport(1024, 768, 1024, 768));
    std::vector<SDL_Rect> rects;
    for (int i = 0; i < n; ++i) {
        auto p = stage.sceneLayer()->insert(std::make_shared<engine::Picture>(textures[i % 8], 48, 48));
        const int x = (i * 37) % 976, y = (i * 91) % 720;
        p->setAnchor(0, 0);
        p->setPosition(x, y);
        rects.push_back(SDL_Rect{x, y, 48, 48});
    }
    std::vector<SDL_Texture*> sdl;
    for (auto& t : textures) sdl.push_back(h.canvas->sdlTexture(*t));
    for (auto* t : sdl) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);

    // Per frame: the CPU time of drawing and handing the frame to GL, and separately the time the
    // GL driver then takes to finish it (Mesa rasterizes on the CPU here).
    struct Cost {
        double submit = 0, total = 0;
    };
    auto time = [&](const std::function<void()>& draw) {
        const double f = double(SDL_GetPerformanceFrequency());
        Cost c;
        for (int k = 0; k < frames; ++k) {
            const Uint64 t0 = SDL_GetPerformanceCounter();
            h.video.beginFrame();
            h.canvas->beginFrame();
            draw();
            h.video.present();
            const Uint64 t1 = SDL_GetPerformanceCounter();
            h.video.finish();
            const Uint64 t2 = SDL_GetPerformanceCounter();
            c.submit += 1000.0 * double(t1 - t0) / f;
            c.total += 1000.0 * double(t2 - t0) / f;
        }
        c.submit /= frames;
        c.total /= frames;
        return c;
    };
    auto tree = [&] { stage.draw(*h.canvas); };
    auto bare = [&] {
        for (int i = 0; i < n; ++i) SDL_RenderCopy(h.video.renderer(), sdl[i % 8], nullptr, &rects[i]);
    };
    time(tree);  // warm both paths up
    time(bare);
    const Cost t = time(tree), b = time(bare);
    std::printf("draw %d pictures, display tree: submit %.3f ms/frame, with raster %.3f ms/frame\n", n, t.submit,
                t.total);
    std::printf("draw %d pictures, bare SDL: submit %.3f ms/frame, with raster %.3f ms/frame\n", n, b.submit,
                b.total);
    std::printf("draw overhead ratio (tree / bare SDL, %d pictures, submit): %.2f\n", n, t.submit / b.submit);
    std::printf("draw overhead ratio (tree / bare SDL, %d pictures, with raster): %.2f\n", n, t.total / b.total);
}

} // namespace

int main(int argc, char** argv) {
    bool smoke = false;
    for (int i = 1; i < argc; ++i) smoke |= std::string(argv[i]) == "--smoke";
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i)
        if (std::string(argv[i]) != "--smoke") rest.push_back(argv[i]);
    int rc = int(rest.size());
    benchmark::Initialize(&rc, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    printOverheadRatio(1000, smoke ? 3 : 120);
    benchmark::Shutdown();
    return 0;
}
