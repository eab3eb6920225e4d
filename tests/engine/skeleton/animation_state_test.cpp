/*
 * Plays animations on a small skeleton in chosen time steps, then checks which events and
 * completions are heard, when, and how the bones and slots end up posed. Rig loads a fixture and
 * logs the callbacks; its frame method moves time, applies the animation and recomputes the world
 * transforms. Some tests change the track from inside a callback, where the entry being reported
 * is replaced in the middle of a step. The last test builds its own tiny skeleton from text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/skeleton/animation_state.h"

using namespace engine::skel;

namespace {

const std::string kDir = std::string(PW_SOURCE_DIR) + "/tests/fixtures/skeleton/";

// Loading can fail partway; the constructor then returns with state still null, so the tests check
// state before using it.
struct Rig {
    engine::Console console;
    std::shared_ptr<SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
    std::vector<std::string> log;  // "<ms> <what>" in the order heard
    double t = 0;                  // seconds stepped so far

    Rig() {
        console.setEcho(false);
        auto atlas = Atlas::load(kDir + "mini.atlas", &console);
        if (!atlas) return;
        SkeletonReader reader(std::make_shared<Atlas>(*atlas), &console);
        data = reader.readFile(kDir + "mini.json");
        if (!data) return;
        skeleton = std::make_unique<Skeleton>(data);
        auto sd = std::make_shared<AnimationStateData>(data);
        state = std::make_unique<AnimationState>(sd, &console);
        // Handlers add up: a test that registers its own leaves this log running. The callbacks
        // capture this, so a Rig must not be moved.
        state->onEvent([this](TrackEntry& e, const SkeletonEvent& ev) {
            log.push_back(stamp() + " event " + e.animationName() + " " + ev.name() +
                          (ev.stringValue.empty() ? "" : ":" + ev.stringValue));
        });
        state->onComplete([this](TrackEntry& e) { log.push_back(stamp() + " complete " + e.animationName()); });
    }
    // Rounds instead of truncating, because repeated additions of 0.02 may land just under the
    // wanted millisecond.
    std::string stamp() const { return std::to_string(static_cast<int>(std::lround(t * 1000))); }
    // The mascot's way: update, apply, pose.
    void frame(double dt) {
        // t moves first so that callbacks raised below are stamped with the new time. The world
        // transform comes last because it is worked out from the local pose that apply sets.
        t += dt;
        state->update(dt);
        state->apply(*skeleton);
        skeleton->updateWorldTransform();
    }
};

} // namespace

TEST(AnimationState, EventsFireAtTheirTimesThenCompleteOnce) {
    Rig r;
    ASSERT_TRUE(r.state) << (r.console.lines().empty() ? "" : r.console.lines().back());
    r.state->setAnimation(1, "wave", false);
    // A step of 0 fires the key at time 0; without it that event would be stamped 20.
    r.frame(0);
    for (int i = 0; i < 60; ++i) r.frame(0.02);
    // A key exactly at the end still fires, and before the completion. The remaining 200 ms show
    // that nothing fires again.
    std::vector<std::string> want = {"0 event wave snd_hi", "500 event wave step:left", "1000 event wave step:right",
                                     "1000 complete wave"};
    EXPECT_EQ(r.log, want);
}

TEST(AnimationState, ListenerMaySetAnimationInsideComplete) {
    Rig r;
    ASSERT_TRUE(r.state);
    int plays = 0;
    r.state->onComplete([&](TrackEntry& e) {
        // The first two completions start the animation again and the third doesn't, so three
        // plays end by 600 ms and the last 200 ms of stepping stay silent.
        if (++plays < 3) r.state->setAnimation(e.track, "hop", false);
    });
    r.state->setAnimation(1, "hop", false);
    r.frame(0);
    for (int i = 0; i < 40; ++i) r.frame(0.02);
    // A replay starts at time 0 where it was set: its time-0 event comes on the next frame and it
    // lasts its full 200 ms; every play ends once.
    std::vector<std::string> want = {"0 event hop snd_hi", "200 complete hop", "220 event hop snd_hi",
                                     "400 complete hop", "420 event hop snd_hi", "600 complete hop"};
    EXPECT_EQ(r.log, want);
    EXPECT_EQ(plays, 3);
}

TEST(AnimationState, ReplacedEntrySaysNothingMore) {
    Rig r;
    ASSERT_TRUE(r.state);
    r.state->onEvent([&](TrackEntry& e, const SkeletonEvent& ev) {
        if (ev.name() == "step") r.state->setAnimation(e.track, "hop", false);
    });
    r.state->setAnimation(1, "wave", false);
    r.frame(0);
    // The handler swaps the track at the first "step", so the second one and the completion are
    // dropped though the same step crossed them. The new "hop" hasn't had a frame yet, so its
    // time-0 event is missing from the log too.
    r.frame(1.0);  // one step crosses "step" at 0.5, "step" at 1 and the end
    EXPECT_EQ(r.log, (std::vector<std::string>{"0 event wave snd_hi", "1000 event wave step:left"}));
    ASSERT_NE(r.state->current(1), nullptr);
    EXPECT_EQ(r.state->current(1)->animationName(), "hop");
}

TEST(AnimationState, LoopingEntryCompletesAtEachLoopEnd) {
    Rig r;
    ASSERT_TRUE(r.state);
    r.state->setAnimation(0, "hop", true);
    r.frame(0);
    for (int i = 0; i < 25; ++i) r.frame(0.02);  // 0.5 s: two loop ends
    // Unlike a replay set from a listener, a loop sends its time-0 event in the frame where the
    // pass ended, after the completion: 200, not 220.
    std::vector<std::string> want = {"0 event hop snd_hi", "200 complete hop", "200 event hop snd_hi",
                                     "400 complete hop", "400 event hop snd_hi"};
    EXPECT_EQ(r.log, want);
}

TEST(AnimationState, QueuedAnimationFollowsAndClearStops) {
    Rig r;
    ASSERT_TRUE(r.state);
    r.state->setAnimation(0, "hop", false);
    r.state->addAnimation(0, "wave", false);
    r.frame(0);
    for (int i = 0; i < 15; ++i) r.frame(0.02);
    ASSERT_NE(r.state->current(0), nullptr);
    EXPECT_EQ(r.state->current(0)->animationName(), "wave");
    // The queued entry starts in the frame where the first one ends, so its time-0 event shares
    // the 200 stamp.
    EXPECT_EQ(r.log, (std::vector<std::string>{"0 event hop snd_hi", "200 complete hop", "200 event wave snd_hi"}));
    r.state->clearTracks();
    r.log.clear();
    // 1.2 s is longer than "wave", so an entry still running would have been heard.
    for (int i = 0; i < 60; ++i) r.frame(0.02);
    EXPECT_TRUE(r.log.empty());
    EXPECT_EQ(r.state->current(0), nullptr);
}

TEST(AnimationState, UnknownAnimationIsReportedAndKeepsTrack) {
    Rig r;
    ASSERT_TRUE(r.state);
    r.state->setAnimation(1, "wave", false);
    // A failed call returns null and leaves the playing entry in place.
    EXPECT_EQ(r.state->setAnimation(1, "no such", false), nullptr);
    EXPECT_TRUE(r.console.contains("no animation \"no such\""));
    ASSERT_NE(r.state->current(1), nullptr);
    EXPECT_EQ(r.state->current(1)->animationName(), "wave");
}

TEST(AnimationState, TimelinesInterpolateAndPoseTheBones) {
    Rig r;
    ASSERT_TRUE(r.state);
    r.state->setAnimation(0, "wave", false);
    r.frame(0.25);
    const auto& head = r.skeleton->bones()[2];
    EXPECT_NEAR(head.rotation, 22.5, 1e-9);  // a quarter of the way to 90
    EXPECT_NEAR(head.x, 2.0, 1e-9);          // halfway to the stepped key
    r.frame(0.5);                            // t = 0.75: the stepped key holds 4
    EXPECT_NEAR(head.x, 4.0, 1e-9);
    EXPECT_NEAR(head.rotation, 67.5, 1e-9);
    // World: hip at (0, 10), head 20 above it.
    engine::Vec2 o = head.world.apply({0, 0});
    EXPECT_NEAR(o.x, 4.0, 1e-9);
    EXPECT_NEAR(o.y, 30.0, 1e-9);
    // A rotated bone turns counter-clockwise in y-up space: its x axis points up-left at 67.5.
    engine::Vec2 ax = head.world.apply({1, 0});
    // Taking the origin away leaves the axis as a pure direction of length 1.
    EXPECT_NEAR(ax.x - o.x, std::cos(67.5 * M_PI / 180), 1e-9);
    EXPECT_NEAR(ax.y - o.y, std::sin(67.5 * M_PI / 180), 1e-9);
    // The head slot was hidden at 0.75.
    EXPECT_EQ(r.skeleton->slots()[1].attachment, nullptr);
    r.frame(1.0);  // past the end: last pose holds
    EXPECT_NEAR(head.rotation, 90.0, 1e-9);
    EXPECT_NEAR(head.x, 8.0, 1e-9);
}

TEST(AnimationState, AttachmentTimelineSwapsRegions) {
    Rig r;
    ASSERT_TRUE(r.state);
    r.state->setAnimation(0, "wave", false);
    r.frame(0.6);
    const Slot& head = r.skeleton->slots()[1];
    ASSERT_NE(head.attachment, nullptr);
    EXPECT_EQ(head.attachment->name, "blink");
    // Clearing is followed by a step of 0 so that apply runs once with no entry and the setup
    // attachment comes back.
    r.state->clearTrack(0);
    r.frame(0);  // back to the setup pose
    ASSERT_NE(head.attachment, nullptr);
    EXPECT_EQ(head.attachment->name, "head");
}

TEST(AnimationState, TinyLoopsAndHugeStepsStayBounded) {
    engine::Console console;
    console.setEcho(false);
    auto atlas = Atlas::parse("p.png\nsize: 4, 4\n", "t.atlas", &console);
    ASSERT_TRUE(atlas);
    SkeletonReader reader(std::make_shared<Atlas>(*atlas), &console);
    // The only key is at 1e-300, which makes the loop that long: a step of 1 s spans about 1e300
    // loop ends.
    auto data = reader.readText(R"({"bones": [{"name": "r"}], "events": {"e": {}},
        "animations": {"blink": {"events": [{"time": 1e-300, "name": "e"}]}}})", "t.json");
    ASSERT_TRUE(data) << console.lines().back();
    Skeleton sk(data);
    AnimationState state(std::make_shared<AnimationStateData>(data), &console);
    int completes = 0;
    state.onComplete([&](TrackEntry&) { ++completes; });
    state.setAnimation(0, "blink", true);
    // Infinity and NaN are fed in too. The calls must return, and the completions over these five
    // steps stay between 1 and 3000 instead of one for each loop end crossed.
    for (double dt : {0.0, 1.0, 1e300, std::numeric_limits<double>::infinity(), std::nan("")}) {
        state.update(dt);
        state.apply(sk);
    }
    EXPECT_GT(completes, 0);
    EXPECT_LE(completes, 3000);
}
