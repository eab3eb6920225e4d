// The pictures layer's animations of the revealed solution: their lengths, where they leave the
// picture, one at a time, and how often each is drawn.
#include <gtest/gtest.h>

#include <map>

#include "game/comp-assets-layer.h"
#include "tests/game/test_run.h"

using game::comp_assets_layer::AssetsLayer;
using Env = gametest::PuzzleRun;

namespace {

// The solution's own images come from this folder, and the trailing slash matters because file
// names are joined straight onto it.
const char* kGoat = "Assets/Images/Farm/Puzzles/Goat/";

// Brings a layer to the state the shakes start from. The record flagged true becomes the solution
// and the other stays a plain picture. The 2500 ms let the reveal finish, so no fade or anchor
// change is still under way when a test measures.
std::shared_ptr<AssetsLayer> revealed(Env& env) {
    std::vector<game::comp_assets_layer::PictureRecord> recs{{40, 30, "extra", false}, {310, 210, "Goat", true}};
    auto layer = AssetsLayer::construct(env.display, env.easingx, env.random, env.screen, recs, kGoat);
    env.scene().insert(layer->group());
    layer->show_shadow();
    layer->show_solution();
    env.run(2500);
    return layer;
}

// Milliseconds until the running animation lets go of the picture.
double untilStill(Env& env, AssetsLayer& layer) {
    // Time counts from this call, not from the start of the animation, so a caller that has
    // already run a frame adds it back. The 20000 ms cap makes an animation that never ends fail
    // the length checks instead of hanging the run.
    double start = env.clock.now();
    while (layer.isShaking && env.clock.now() - start < 20000) env.frame();
    return env.clock.now() - start;
}

} // namespace

TEST(AssetsLayer, EachAnimationRunsItsLengthAndLeavesThePictureAsItFoundIt) {
    // Each step ends on the first frame at or past its time, so a chain runs late by up to a
    // frame per step.
    struct Row { const char* name; void (AssetsLayer::*shake)(); double ms; int steps; };
    const Row rows[] = {{"wobble", &AssetsLayer::shake1, 2000, 5},
                        {"shiver", &AssetsLayer::shake3, 1205, 9},
                        {"leaf", &AssetsLayer::shake4, 7550, 6}};
    for (const Row& r : rows) {
        Env env;
        auto layer = revealed(env);
        auto sol = layer->solution();
        // Read after the reveal, because the reveal moves the anchor and with it the meaning of x
        // and y.
        const double x = sol->x(), y = sol->y();
        engine::Bounds b0 = sol->contentBounds();
        (layer.get()->*r.shake)();
        ASSERT_TRUE(layer->isShaking) << r.name;
        env.frame();
        // One frame ran before the measuring began, so its length is added.
        double took = untilStill(env, *layer) + engine::Clock::kFrameMs;
        EXPECT_GE(took, r.ms - 1e-6) << r.name;
        // The wobble, with 5 steps, may take from 2000 ms up to 2000 ms plus six frames.
        EXPECT_LE(took, r.ms + (r.steps + 1) * engine::Clock::kFrameMs) << r.name;
        EXPECT_NEAR(sol->rotation(), 0, 1e-9) << r.name;
        EXPECT_NEAR(sol->xScale(), 1, 1e-9) << r.name;
        EXPECT_NEAR(sol->yScale(), 1, 1e-9) << r.name;
        EXPECT_NEAR(sol->x(), x, 1e-9) << r.name;
        EXPECT_NEAR(sol->y(), y, 1e-9) << r.name;
        // Bottom centre is the anchor the reveal leaves, and the next animation starts from it.
        EXPECT_EQ(sol->anchorX(), 0.5);
        EXPECT_EQ(sol->anchorY(), 1) << r.name;
        engine::Bounds b1 = sol->contentBounds();
        EXPECT_NEAR(b1.xMin, b0.xMin, 1e-6) << r.name;
        EXPECT_NEAR(b1.yMin, b0.yMin, 1e-6) << r.name;
        // The plain pictures stay hidden after the reveal, and an unchanged x of 40 shows that
        // only the solution was moved.
        for (auto& p : layer->pictures()) {
            EXPECT_FALSE(p->isVisible());
            EXPECT_EQ(p->x(), 40);
        }
    }
}

TEST(AssetsLayer, TheHopLeavesThePictureLowAndTheNextStartsFromThere) {
    Env env;
    auto layer = revealed(env);
    auto sol = layer->solution();
    layer->shake2();
    env.frame();
    double took = untilStill(env, *layer) + engine::Clock::kFrameMs;
    EXPECT_GE(took, 2925 - 1e-6);
    EXPECT_LE(took, 2925 + 8 * engine::Clock::kFrameMs);
    EXPECT_NEAR(sol->y(), env.screen.H - 70, 1e-9);
    // The wobble returns the picture to where it found it, which after a hop is the low place and
    // not the layout's.
    layer->shake1();
    untilStill(env, *layer);
    EXPECT_NEAR(sol->y(), env.screen.H - 70, 1e-9);
}

TEST(AssetsLayer, ARequestDuringAnAnimationIsIgnoredNotQueued) {
    Env env;
    auto layer = revealed(env);
    layer->shake1();
    env.run(500);
    layer->shake4();
    layer->shakeSolution();
    // 500 of the wobble's 2000 ms are gone, so about 1500 remain. Had the leaf taken over, some
    // 7550 ms would pass.
    double rest = untilStill(env, *layer);
    EXPECT_LT(rest, 1600);
    // A queued animation would have begun within these 100 ms.
    env.run(100);
    EXPECT_FALSE(layer->isShaking) << "nothing was queued";
}

TEST(AssetsLayer, TheLiteSetNeverDrawsTheLeafAndTheFullOneDrawsItTwiceInFive) {
    Env env;
    auto layer = revealed(env);
    // Tells the animations apart by length alone: 1205, 2000, 2925 and 7550 ms. The limits lie
    // between these with room for the late frames of a chain.
    auto kind = [&](double ms) {
        if (ms > 7000) return "leaf";
        if (ms > 2500) return "hop";
        if (ms > 1600) return "wobble";
        return "shiver";
    };
    std::map<std::string, int> lite, full;
    // Each draw runs to its end before the next request, since a request during an animation is
    // ignored and would not count as a draw.
    for (int i = 0; i < 60; ++i) {
        layer->shakeSolutionLite();
        ++lite[kind(untilStill(env, *layer))];
    }
    for (int i = 0; i < 200; ++i) {
        layer->shakeSolution();
        ++full[kind(untilStill(env, *layer))];
    }
    EXPECT_EQ(lite.count("leaf"), 0u);
    EXPECT_GT(lite["wobble"], 5);
    EXPECT_GT(lite["hop"], 5);
    EXPECT_GT(lite["shiver"], 5);
    // Two in five of 200 draws is 80, and the bounds allow 25 to either side for chance.
    EXPECT_GT(full["leaf"], 55);
    EXPECT_LT(full["leaf"], 105);
    EXPECT_GT(full["wobble"], 20);
}

TEST(AssetsLayer, TheSilhouetteSitsAboveTheSolutionAndFadesAQuarterSecondLater) {
    Env env;
    std::vector<game::comp_assets_layer::PictureRecord> recs{{310, 210, "Goat", true}};
    auto layer = AssetsLayer::construct(env.display, env.easingx, env.random, env.screen, recs, kGoat);
    env.scene().insert(layer->group());
    auto g = layer->group();
    EXPECT_GT(g->indexOf(layer->silhouette().get()), g->indexOf(layer->solution().get()));
    EXPECT_EQ(layer->silhouette()->blendMode(), engine::BlendMode::Multiply);
    EXPECT_NEAR(layer->silhouette()->alpha(), 0.2, 1e-9);
    EXPECT_FALSE(layer->silhouette()->isVisible());
    // The corner reported lies 10 less than the record on both axes: 310, 210 gives 300, 200.
    EXPECT_EQ(layer->get_solution_xy().x, 300);
    EXPECT_EQ(layer->get_solution_xy().y, 200);
    layer->show_shadow();
    layer->show_solution();
    // At 1600 ms the solution has begun to show while the silhouette is untouched. At 1850 ms the
    // silhouette is fading too.
    env.run(1600);
    EXPECT_GT(layer->solution()->alpha(), 0);
    EXPECT_NEAR(layer->silhouette()->alpha(), 0.2, 1e-9);
    env.run(250);
    EXPECT_LT(layer->silhouette()->alpha(), 0.2);
}
