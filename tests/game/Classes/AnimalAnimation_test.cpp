// The mascot on the fixture skeleton: every animation of its sets plays as often as the set says,
// sounds its events while active and reports its end; without its files it still ends.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/Classes/Animal.h"
#include "game/Classes/AnimalAnimation.h"
#include "tests/game/test_run.h"

using namespace game::Classes;
using Env = gametest::PuzzleRun;

namespace {

// Draws until the set gives the wanted entry (the draw is the only random step).
std::shared_ptr<AnimalAnimation> withEntry(Env& env, const std::string& set, const std::string& animation) {
    // Reseeding before each construction makes every attempt a new draw, and the same seeds give
    // the same result on each run. The limit of 499 attempts ends the search if the entry never
    // comes up.
    for (int seed = 1; seed < 500; ++seed) {
        env.random.reseed(static_cast<std::uint64_t>(seed));
        auto a = AnimalAnimation::construct(env.ctx, env.scene(), set);
        if (a->entry().animation == animation) return a;
        // A rejected mascot is cleaned and taken out of the scene, so that the one returned is the
        // only one left there.
        a->clean();
        a->group()->removeSelf();
    }
    // Callers assert on this, so an entry that can't be drawn fails the test by name.
    return nullptr;
}

} // namespace

TEST(Mascot, EveryAnimationOfItsSetsPlaysSoundsAndEnds) {
    for (const char* set : {"puzzle", "waiting"}) {
        for (const auto& e : animationSet(set)) {
            // A new environment for each entry starts the sound counts and the clock afresh.
            Env env;
            auto a = withEntry(env, set, e.animation);
            ASSERT_NE(a, nullptr) << e.animation;
            ASSERT_TRUE(a->animal()->loaded());
            // The group starts 425 below the bottom edge and half that distance, 212.5, from the
            // left.
            EXPECT_EQ(a->group()->x(), 212.5);
            EXPECT_EQ(a->group()->y(), env.screen.H + 425);
            EXPECT_EQ(a->animal()->skeletonGroup()->yScale(), -1);
            EXPECT_EQ(a->animal()->skeletonGroup()->name(), "LEMMIN.json");
            EXPECT_TRUE(env.acts("effect").empty()) << "no sound while the first pose is drawn";
            int ended = 0, finished = 0;
            double finishedAt = -1;
            a->group()->addEventListener("onAnimationEnded", [&](const engine::Event&) { ++ended; });
            a->group()->addEventListener("onAnimationSeqFinished", [&](const engine::Event&) {
                ++finished;
                finishedAt = env.clock.now();
            });
            double start = env.clock.now();
            a->startPuzzleAnimation();
            // 740 ms and the 40 ms below fall on either side of 750, when the rise ends. The
            // animation must be inactive before that point and active after it.
            env.run(740);
            EXPECT_GT(a->group()->y(), env.screen.H - 1) << "still rising";
            EXPECT_FALSE(a->animal()->isAnimationActive());
            env.run(40);
            EXPECT_NEAR(a->group()->y(), env.screen.H, 1e-9);
            EXPECT_TRUE(a->animal()->isAnimationActive());
            env.run(12000);
            EXPECT_EQ(ended, 1) << e.animation;
            EXPECT_EQ(finished, 1) << e.animation;
            EXPECT_EQ(a->animal()->playCounter(), 1);
            // Once finished, the mascot is back where it started, below the edge.
            EXPECT_NEAR(a->group()->y(), env.screen.H + 425, 1e-9);
            // One sound per play, from the animation's own file.
            const std::string file = "Assets/Character/audio/" + e.animation + ".mp3";
            EXPECT_EQ(env.count("effect", file), e.plays) << e.animation;
            // The finish can't come sooner than 2250 ms after the start call, whatever the length
            // of the animation.
            EXPECT_GT(finishedAt - start, 750 + 1000 + 500);
        }
    }
}

TEST(Mascot, TheStandInCharacterPlaysEveryAnimationOfItsSets) {
    const std::string tree = std::string(PW_BINARY_DIR) + "/assets";
    // Skips rather than fails when the build directory has no such tree.
    if (!std::filesystem::exists(tree + "/Assets/Character/LEMMIN.json")) GTEST_SKIP() << "no stand-in tree in " << tree;
    for (const char* set : {"puzzle", "waiting"}) {
        for (const auto& e : animationSet(set)) {
            Env env(game::Difficulty::Hard, false, tree);
            auto animal = Animal::construct(env.ctx, e.animation);
            env.scene().insert(animal->group());
            ASSERT_TRUE(animal->prepareAnimation()) << e.animation;
            // It stands on its origin and stays out of sight 425 below the bottom edge.
            engine::Bounds b = animal->group()->contentBounds();
            // With the skeleton flipped, its feet are the largest y, so they may reach at most 1
            // below the origin.
            EXPECT_LE(b.yMax, 1) << e.animation;
            EXPECT_GT(b.yMin, -425) << e.animation;
            int ended = 0;
            animal->group()->addEventListener("onAnimationEnded", [&](const engine::Event&) { ++ended; });
            animal->setAnimation(e.animation, e.plays);
            animal->playAnimation();
            env.run(30000);
            EXPECT_EQ(ended, 1) << e.animation;
            // At least one sound per play is required; unlike the fixture test, more are accepted.
            EXPECT_GE(env.count("effect", "Assets/Character/audio/" + e.animation + ".mp3"), e.plays) << e.animation;
            animal->clean();
        }
    }
}

TEST(Mascot, TwoPlaysRunTheAnimationTwiceAndEndOnce) {
    Env env;
    auto animal = Animal::construct(env.ctx, "jumping 1");
    env.scene().insert(animal->group());
    ASSERT_TRUE(animal->prepareAnimation());
    int ended = 0;
    double endedAt = -1;
    animal->group()->addEventListener("onAnimationEnded", [&](const engine::Event&) {
        ++ended;
        endedAt = env.clock.now();
    });
    animal->setAnimation("jumping 1", 2);
    double start = env.clock.now();
    animal->playAnimation();
    env.run(5000);
    EXPECT_EQ(ended, 1);
    // The fixture's "jumping 1" lasts 0.4 s: 20 steps of 20 ms per play after the first frame's 0.
    double frames = (endedAt - start) / engine::Clock::kFrameMs;
    // The total is 41 frames. Only the first play has a step of 0; if the second began with one as
    // well, it would be 42.
    EXPECT_NEAR(frames, 2 * 20 + 1, 1e-6);
    EXPECT_FALSE(animal->isAnimationActive());
    EXPECT_EQ(env.count("effect", "Assets/Character/audio/jumping 1.mp3"), 2);
    animal->clean();
    // Called a second time on purpose: cleaning twice has to be harmless.
    animal->clean();
}

TEST(Mascot, TheStepIsFixedWhateverTheFrameTime) {
    Env env;
    auto animal = Animal::construct(env.ctx, "hello");
    env.scene().insert(animal->group());
    ASSERT_TRUE(animal->prepareAnimation());
    int ended = 0;
    animal->group()->addEventListener("onAnimationEnded", [&](const engine::Event&) { ++ended; });
    animal->setAnimation("hello", 1);
    animal->playAnimation();
    // The fixture's "hello" lasts 0.5 s: 25 steps after the first, at 30 frames a second too.
    int frames = 0;
    // The limit keeps the loop from running forever if the end is never reported.
    while (!ended && frames < 100) {
        // Each frame takes 33.3 ms, so an animation following real time would end after about 16
        // frames. Steps of 20 ms need 25 for 0.5 s, plus the first, which makes 26.
        env.clock.advance(1000.0 / 30);
        env.clock.countFrame();
        env.stage.step();
        ++frames;
    }
    EXPECT_EQ(frames, 26);
}

TEST(Mascot, WithoutItsSkeletonTheMascotStillEndsOnTheNextFrame) {
    namespace fs = std::filesystem;
    for (const char* missing : {"LEMMIN.json", "LEMMIN.atlas"}) {
        fs::path root = fs::path(PW_BINARY_DIR) / "test-data" / "puzzle" / "no-skeleton";
        // Both rounds share this folder. Without emptying it, the second would still find the
        // atlas copied by the first, and copy_file would throw on files already there.
        fs::remove_all(root);
        fs::create_directories(root / "Assets/Character");
        for (const char* f : {"LEMMIN.json", "LEMMIN.atlas", "LEMMIN.png"})
            if (std::string(f) != missing)
                fs::copy_file(fs::path(gametest::fixture("puzzle")) / "Assets/Character" / f, root / "Assets/Character" / f);
        Env env(game::Difficulty::Hard, false, root.string());
        auto a = AnimalAnimation::construct(env.ctx, env.scene(), "puzzle");
        EXPECT_FALSE(a->animal()->loaded());
        EXPECT_TRUE(env.console.contains("mascot")) << missing;
        int finished = 0;
        a->group()->addEventListener("onAnimationSeqFinished", [&](const engine::Event&) { ++finished; });
        // The end is reported on the next frame, not during this call, so the count goes from 0 to
        // 1 only after env.frame().
        a->startPuzzleAnimation();
        EXPECT_EQ(finished, 0) << "never from inside the call";
        env.frame();
        EXPECT_EQ(finished, 1) << missing;
        // Running on for 3 seconds shows that the end isn't reported again.
        env.run(3000);
        EXPECT_EQ(finished, 1);
    }
}

TEST(Mascot, AnAnimationTheSkeletonLacksEndsTheSameWay) {
    Env env;
    auto animal = Animal::construct(env.ctx, "moonwalk");
    EXPECT_FALSE(animal->prepareAnimation());
    EXPECT_TRUE(env.console.contains("moonwalk"));
    // Playing and cleaning must get through even though preparing returned false.
    animal->playAnimation();
    env.run(100);
    animal->clean();
}
