/*
 * Drives the tween engine by hand on a stepped clock. A test fills Options, hands them to the
 * engine, then calls the frame helpers, which advance the clock and dispatch an enterFrame event.
 * It then checks property values, the order and time of callbacks, and how many tweens the engine
 * still holds. Making a tween moves nothing by itself, except through from(), so values change and
 * callbacks run while frames are pumped. Engine, clock and console are shared through the fixture,
 * and the console collects the warning that tells of a vanished target.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/transition.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/display/display_object.h"
#include "engine/display/shapes.h"
#include "engine/display/touch.h"
#include "game/common/comp_easingx.h"
#include "game/context.h"
#include "tests/game/test_run.h"

namespace {

using engine::Prop;
using game::comp_easingx::Engine;
using game::comp_easingx::Options;
using game::comp_easingx::TweenRef;

// The full text of the warning. One test compares whole console lines with it, so it must match
// what the engine prints character for character.
constexpr const char* kMissing = "Transition Warning: Object Missing. Cancelling transition.";

// A frame pump on a hand-stepped clock, as the stage drives the game.
struct TweenFixture : ::testing::Test {
    // These members are initialised in the order they are declared. The engine is built from the
    // dispatcher, the clock and the console, so it has to stay below all three, and it is also
    // destroyed before them.
    engine::Clock clock;
    engine::Console console;
    engine::EventDispatcher frames;
    Engine tweens{frames, clock, console};
    engine::GroupPtr root = std::make_shared<engine::Group>();
    std::uint64_t frameNo = 0;

    TweenFixture() { console.setEcho(false); }

    // The clock moves before the event goes out, so the event's time and clock.now() agree for
    // code running in the frame. Swapping the two would make tweens see the previous frame's time.
    void frame(double ms) {
        clock.advance(ms);
        engine::FrameEvent fe;
        fe.time = clock.now();
        fe.frame = ++frameNo;
        frames.dispatchEvent(engine::Event{"enterFrame", fe});
    }
    // The trailing underscore keeps the name apart from the dispatcher `frames`, since one struct
    // cannot hold both under the same name.
    void frames_(int n, double ms) {
        for (int i = 0; i < n; ++i) frame(ms);
    }
    // The object gets a parent and a second owner in root, so it stays alive when a test drops its
    // own pointer. Tests about unowned or parentless objects build theirs directly instead.
    std::shared_ptr<engine::Rect> rect() { return root->insert(std::make_shared<engine::Rect>(100, 50)); }
};

// `option` is the end value, or with `delta` the amount added to `start`. `at` has to be a
// multiple of 100, because the loop below only stops on such times.
struct ValueCase {
    const char* easing;
    Prop prop;
    double start, option;
    bool delta;
    double time, delay;
    double at;       // ms after the tween was made (100 ms frames)
    double expect;
};

TEST_F(TweenFixture, ValuesAtChosenFrames) {
    // Expected values come from the easing applied to the elapsed fraction. For outQuad at 200 of
    // 500 ms the fraction is 0.4, eased to 1 - 0.6 * 0.6 = 0.64, so alpha goes from 1 to 0.36. For
    // inCubic the 200 ms delay is taken off first: at 300 ms the fraction is 100/400, its cube is
    // 0.015625, and 1 + 2 * 0.015625 = 1.03125. With delta, rotation goes from 10 to 100, so a
    // third of the way is 40.
    const ValueCase cases[] = {
        {"linear", Prop::X, 0, 100, false, 1000, 0, 300, 30},
        {"linear", Prop::X, 50, 0, false, 1000, 0, 500, 25},        // an end value of 0 counts
        {"linear", Prop::X, 50, 0, false, 1000, 0, 1000, 0},
        {"outQuad", Prop::Alpha, 1, 0, false, 500, 0, 200, 0.36},
        {"inCubic", Prop::XScale, 1, 3, false, 400, 200, 200, 1},   // still waiting
        {"inCubic", Prop::XScale, 1, 3, false, 400, 200, 300, 1.03125},
        {"linear", Prop::Rotation, 10, 90, true, 900, 0, 300, 40},
        {"outQuart", Prop::Y, -20, 80, false, 1000, 0, 500, -20 + 100 * 0.9375},
        {"inOutQuad", Prop::Width, 100, 300, false, 800, 0, 200, 125},
        {"nosuchEasing", Prop::Height, 50, 150, false, 1000, 0, 400, 90},  // linear
        {"", Prop::MaskRotation, 0, 45, false, 900, 0, 300, 15},
        {"inQuad", Prop::YScale, 2, -1, true, 1000, 500, 1000, 1.75},
        {"outElastic", Prop::MaskX, 0, 10, false, 1000, 0, 1000, 10},
    };
    // The clock is not reset between cases. This works because a tween counts its time from the
    // moment it was made, not from zero.
    for (const auto& c : cases) {
        auto r = rect();
        r->set(c.prop, c.start);
        Options o;
        o.props = {{c.prop, c.option}};
        o.delta = c.delta;
        o.transition = c.easing;
        o.time = c.time;
        o.delay = c.delay;
        tweens.to(r, o);
        for (double t = 100; t <= c.at; t += 100) frame(100);
        EXPECT_NEAR(r->get(c.prop), c.expect, 1e-9) << c.easing << " " << engine::propName(c.prop) << " at " << c.at;
        // Many cases stop before their tween is over, for example at 300 of 1000 ms. Cancelling
        // keeps the leftovers from running on during the next case.
        tweens.cancelAll();
    }
}

TEST_F(TweenFixture, PropertiesOutsideTheListAreIgnoredAndTheLastValueWins) {
    auto r = rect();
    Options o;
    // X stands twice, with 10 and then 40, and the later entry decides. EffectProgress is asked to
    // reach 1 but stays at 0, without disturbing the properties around it.
    o.props = {{Prop::X, 10}, {Prop::EffectProgress, 1}, {Prop::X, 40}};
    o.time = 100;
    tweens.to(r, o);
    frame(100);
    EXPECT_EQ(r->x(), 40);
    EXPECT_EQ(r->get(Prop::EffectProgress), 0);
}

// Even with no duration, to() neither sets values nor calls back. Both happen in the next frame,
// with the end value in place before onComplete looks at the object.
TEST_F(TweenFixture, TimeZeroEndsAtTheFirstFrameAfterward) {
    auto r = rect();
    int completed = 0;
    Options o;
    o.props = {{Prop::X, 70}};
    o.time = 0;
    o.onComplete = [&](engine::DisplayObject& obj) {
        ++completed;
        EXPECT_EQ(obj.x(), 70);
    };
    tweens.to(r, o);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(r->x(), 0);
    frame(16);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.size(), 0u);
}

// onStart belongs to the first frame after the tween is made, not to the end of the delay: it
// fires at 100 ms although the delay lasts 1000. At 1100 ms, 100 of the 500 ms have passed, so
// alpha is 1 - 0.2 = 0.8.
TEST_F(TweenFixture, DelayAndOnStart) {
    auto r = rect();
    std::vector<double> startedAt;
    Options o;
    o.props = {{Prop::Alpha, 0}};
    o.time = 500;
    o.delay = 1000;
    o.onStart = [&](engine::DisplayObject&) { startedAt.push_back(clock.now()); };
    tweens.to(r, o);
    frame(100);
    ASSERT_EQ(startedAt, std::vector<double>{100});
    frames_(9, 100);  // 1000 ms: the delay is just over, nothing changed yet
    EXPECT_EQ(r->alpha(), 1);
    frame(100);
    EXPECT_NEAR(r->alpha(), 0.8, 1e-9);
    EXPECT_EQ(startedAt.size(), 1u);
}

TEST_F(TweenFixture, AWaitWithoutPropertiesIsATimer) {
    auto g = root->insert(std::make_shared<engine::Group>());
    std::vector<double> doneAt;
    Options o;
    o.time = 2000;
    o.onComplete = [&](engine::DisplayObject&) { doneAt.push_back(clock.now()); };
    tweens.to(g, o);
    // 2000 ms are 120 frames of 1000/60 ms. Running 200 goes well past the end, so a second
    // onComplete would show up as a second entry.
    for (int i = 0; i < 200; ++i) frame(1000.0 / 60);
    ASSERT_EQ(doneAt.size(), 1u);
    EXPECT_GE(doneAt[0], 2000);
    EXPECT_LT(doneAt[0], 2000 + 1000.0 / 60);
}

TEST_F(TweenFixture, AWholeNumberOfFramesEndsOnItsLastFrame) {
    // Frame times are sums of 1000/60 ms: a run of whole frames can fall short of its length by a
    // rounding, which must not cost a frame (the celebration chains such steps).
    struct Case { int startFrame; double time; int frames; };
    // `startFrame` changes how much rounding the clock has already gathered when the tween is
    // made. `frames` is time * 60 / 1000, for example 1500 ms = 90 frames.
    const Case cases[] = {{0, 1500, 90}, {90, 1000, 60}, {150, 300, 18}, {168, 4500, 270}, {437, 750, 45}};
    for (const auto& c : cases) {
        engine::Clock fresh;
        engine::EventDispatcher ticks;
        engine::Console quiet;
        quiet.setEcho(false);
        // Each case has its own clock and engine, so the start frame is exact and the rounding
        // does not depend on the cases before it.
        Engine e(ticks, fresh, quiet);
        auto tick = [&] {
            fresh.advance(1000.0 / 60);
            ticks.dispatchEvent(engine::Event{"enterFrame", engine::FrameEvent{fresh.now(), 0}});
        };
        for (int i = 0; i < c.startFrame; ++i) tick();
        auto g = root->insert(std::make_shared<engine::Group>());
        int done = -1, n = 0;
        Options o;
        o.time = c.time;
        // `n` is raised before the tick, so `done` holds the number of the frame that ended the
        // tween, counted from 1. It stays -1 if the end never came.
        o.onComplete = [&](engine::DisplayObject&) { done = n; };
        e.to(g, o);
        // Five frames more than needed are run, so a late end is reported with its real frame
        // number instead of as -1.
        while (n < c.frames + 5) {
            ++n;
            tick();
        }
        EXPECT_EQ(done, c.frames) << c.time << " from frame " << c.startFrame;
    }
}

TEST_F(TweenFixture, OnFracFiresOnceAtTheFirstFrameReachingIt) {
    auto r = rect();
    std::vector<std::pair<double, double>> fired;  // clock, x seen
    Options o;
    o.props = {{Prop::X, 1200}};
    o.time = 1200;
    // A quarter of 1200 ms is 300 ms. Frames of 70 ms land on 280 and 350, so 350 is the first one
    // at or past the fraction. X moves one unit per millisecond and therefore still reads 280 in
    // the callback.
    o.onFrac = Options::Frac{0.25, [&](engine::DisplayObject& obj) { fired.emplace_back(clock.now(), obj.x()); }};
    tweens.to(r, o);
    frames_(20, 70);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].first, 350);
    // Called before that frame's values are set: the object still shows the frame before.
    EXPECT_EQ(fired[0].second, 280);
}

TEST_F(TweenFixture, OnFracBeyondOneNeverFiresAndASkippedOneFiresAtTheEnd) {
    std::vector<std::string> log;
    auto a = rect();
    Options never;
    never.props = {{Prop::X, 10}};
    never.time = 1000;
    // A fraction of 1.5 lies past the end of the tween, which finishes at 1, so this callback has
    // no frame to fire in.
    never.onFrac = Options::Frac{1.5, [&](engine::DisplayObject&) { log.push_back("never"); }};
    tweens.to(a, never);

    auto b = rect();
    Options late;
    late.props = {{Prop::X, 10}};
    late.time = 1000;
    // 990 ms falls between the frames at 900 and 1000, so the fraction is first reached in the
    // frame that ends the tween. There the final values are already set: x reads 10, not the 9 of
    // the frame before. onFrac still comes ahead of onComplete.
    late.onFrac = Options::Frac{0.99, [&](engine::DisplayObject& obj) { log.push_back("frac x=" + std::to_string(int(obj.x()))); }};
    late.onComplete = [&](engine::DisplayObject&) { log.push_back("complete"); };
    tweens.to(b, late);
    frames_(12, 100);
    EXPECT_EQ(log, (std::vector<std::string>{"frac x=10", "complete"}));
}

TEST_F(TweenFixture, CancelFromInsideACallback) {
    auto r = rect();
    // Declared before the callbacks because they capture it by reference. It is filled when to()
    // returns, which is in time since callbacks first run in a later frame.
    TweenRef t;
    bool completed = false;
    Options o;
    o.props = {{Prop::X, 100}};
    o.time = 1000;
    o.onFrac = Options::Frac{0.3, [&](engine::DisplayObject&) { tweens.cancel(t); }};
    o.onComplete = [&](engine::DisplayObject&) { completed = true; };
    t = tweens.to(r, o);
    // The third frame reaches 0.3 and cancels from within the callback. That frame still writes x
    // = 30, and nothing moves after it.
    frames_(3, 100);
    double frozen = r->x();
    EXPECT_NEAR(frozen, 30, 1e-9);  // the frame of the fraction still sets its values
    frames_(10, 100);
    EXPECT_EQ(r->x(), frozen);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.size(), 0u);
    // The handle outlives the tween, so it can still be passed to cancel() and asked whether it
    // runs.
    tweens.cancel(t);  // twice: nothing
    EXPECT_FALSE(t->running());
}

// Unlike a cancel from onFrac, one from onStart also stops the values of that same frame. With a
// time of 0 this frame would otherwise have set x to 100 and completed.
TEST_F(TweenFixture, CancelFromOnStartEndsTheTweenAtOnce) {
    auto r = rect();
    TweenRef t;
    bool completed = false;
    Options o;
    o.props = {{Prop::X, 100}};
    o.time = 0;
    o.onStart = [&](engine::DisplayObject&) { tweens.cancel(t); };
    o.onComplete = [&](engine::DisplayObject&) { completed = true; };
    t = tweens.to(r, o);
    frame(100);
    EXPECT_EQ(r->x(), 0);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.size(), 0u);
}

TEST_F(TweenFixture, CancelAllFromOnCompleteStopsLaterTweensAndANewOneStartsNextFrame) {
    auto a = rect();
    auto b = rect();
    auto c = rect();
    Options first;
    first.props = {{Prop::X, 10}};
    first.time = 100;
    int cStarted = 0;
    // Cancelling everything and adding a tween here happens while the engine is in the middle of
    // its frame. The engine has to cope with its set of tweens changing during that pass.
    first.onComplete = [&](engine::DisplayObject&) {
        tweens.cancelAll();
        Options fresh;
        fresh.props = {{Prop::Y, 100}};
        fresh.time = 100;
        fresh.onStart = [&](engine::DisplayObject&) { ++cStarted; };
        tweens.to(c, fresh);
    };
    tweens.to(a, first);
    Options second;
    second.props = {{Prop::X, 100}};
    second.time = 200;
    tweens.to(b, second);
    // Had the second tween had its turn, b would stand at 50 after 100 of its 200 ms. The one
    // tween left is the fresh one, which waits for the next frame and, being 100 ms long, starts
    // and ends there.
    frame(100);
    EXPECT_EQ(a->x(), 10);
    EXPECT_EQ(b->x(), 0);  // made after the first: cancelled before its turn in this frame
    EXPECT_EQ(cStarted, 0);
    EXPECT_EQ(tweens.size(), 1u);
    frame(100);
    EXPECT_EQ(cStarted, 1);
    EXPECT_EQ(c->y(), 100);
    EXPECT_EQ(b->x(), 0);
}

// Tweens run in the order they were made and each writes its own value outright. At half time the
// first sets 50, then the second overwrites it with -50; the two are not added up.
TEST_F(TweenFixture, LaterTweenOfTheSamePropertyWinsTheFrame) {
    auto r = rect();
    Options up, down;
    up.props = {{Prop::X, 100}};
    down.props = {{Prop::X, -100}};
    up.time = down.time = 1000;
    tweens.to(r, up);
    tweens.to(r, down);
    frame(500);
    EXPECT_NEAR(r->x(), -50, 1e-9);
}

TEST_F(TweenFixture, RemovedTargetEndsSilentlyWithOneWarning) {
    auto group = root->insert(std::make_shared<engine::Group>());
    auto r = group->insert(std::make_shared<engine::Rect>(10, 10));
    bool completed = false;
    Options o;
    o.props = {{Prop::X, 100}};
    o.time = 1000;
    o.onComplete = [&](engine::DisplayObject&) { completed = true; };
    tweens.to(r, o);
    frames_(2, 100);
    // The test still holds r, so the object itself lives on. The engine has to notice that it was
    // taken out of the display tree, not that its memory is gone.
    group->removeSelf();  // the parent goes: so does the tween's object
    frames_(15, 100);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.size(), 0u);
    int warnings = 0;
    // Adds 1 for each exact match. The 15 frames after the removal must give a single warning, not
    // one per frame.
    for (const auto& l : console.lines()) warnings += (l == kMissing);
    EXPECT_EQ(warnings, 1);
}

TEST_F(TweenFixture, ObjectFreedMidTweenEndsSilently) {
    // Declared outside the inner block because the callback keeps a reference to it, and the tween
    // may outlive that block.
    bool completed = false;
    {
        // Put in no group, so the test's pointer is its only owner besides whatever the engine
        // holds. The warning after the block shows that the engine does not keep its target alive.
        auto r = std::make_shared<engine::Rect>(10, 10);
        Options o;
        o.props = {{Prop::X, 100}};
        o.onComplete = [&](engine::DisplayObject&) { completed = true; };
        tweens.to(r, o);
        frame(100);
    }
    frames_(10, 100);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(console.contains(kMissing));
}

// Having no parent is not a sign of removal in itself. An object that was never in a group is
// tweened to its end without a warning.
TEST_F(TweenFixture, AnObjectInNoGroupIsNotRemoved) {
    auto loose = std::make_shared<engine::Rect>(10, 10);
    Options o;
    o.props = {{Prop::Alpha, 0.5}};
    o.time = 100;
    tweens.to(loose, o);
    frame(100);
    EXPECT_EQ(loose->alpha(), 0.5);
    EXPECT_FALSE(console.contains(kMissing));
}

// from() puts the object at the given value at once and tweens it back to where it was. To do so
// it rewrites the caller's options, so using the same options again would describe the way back,
// not the first request.
TEST_F(TweenFixture, FromShowsTheGivenValueAtOnceAndComesBack) {
    auto r = rect();
    Options o;
    o.props = {{Prop::Alpha, 0}};
    o.time = 1000;
    tweens.from(r, o);
    EXPECT_EQ(r->alpha(), 0);
    EXPECT_EQ(o.props[0].second, 1);  // the options now hold the way back
    frame(500);
    EXPECT_NEAR(r->alpha(), 0.5, 1e-9);
    frame(500);
    EXPECT_EQ(r->alpha(), 1);

    auto d = rect();
    d->setX(10);
    Options delta;
    delta.props = {{Prop::X, 30}};
    delta.delta = true;
    delta.time = 100;
    tweens.from(d, delta);
    // With delta the given value is an offset from the present one: 10 + 30 = 40 at once, then
    // back to 10.
    EXPECT_EQ(d->x(), 40);
    frame(100);
    EXPECT_EQ(d->x(), 10);
}

TEST_F(TweenFixture, PauseHoldsAndResumeGoesOnWithoutAJump) {
    auto r = rect();
    Options o;
    o.props = {{Prop::X, 100}};
    o.time = 1000;
    auto t = tweens.to(r, o);
    frames_(3, 100);
    tweens.pause(t);
    // These 2000 ms are longer than the whole tween. If paused time counted, x would jump to 100
    // on resuming; instead it goes on from 30 to 40 in one frame.
    frames_(20, 100);
    EXPECT_NEAR(r->x(), 30, 1e-9);
    tweens.resume(t);
    frame(100);
    EXPECT_NEAR(r->x(), 40, 1e-9);
    tweens.pauseAll();
    frame(100);
    EXPECT_NEAR(r->x(), 40, 1e-9);
    tweens.resumeAll();
    frame(100);
    EXPECT_NEAR(r->x(), 50, 1e-9);
}

// A paused tween is passed over in each frame, including the check for a removed target. It
// therefore stays in the engine's count until the first frame after it is resumed.
TEST_F(TweenFixture, APausedTweenNoticesRemovalOnlyOnceResumed) {
    auto r = rect();
    Options o;
    o.props = {{Prop::X, 100}};
    auto t = tweens.to(r, o);
    tweens.pause(t);
    r->removeSelf();
    frames_(5, 100);
    EXPECT_FALSE(console.contains(kMissing));
    EXPECT_EQ(tweens.size(), 1u);
    tweens.resume(t);
    frame(100);
    EXPECT_TRUE(console.contains(kMissing));
    EXPECT_EQ(tweens.size(), 0u);
}

TEST_F(TweenFixture, TheTwoTweenKindsDoNotCancelEachOther) {
    // Runs on the same clock and console as the fixture's engine but keeps its own tweens, so
    // cancelAll() on one must leave the other's alone.
    engine::Transitions transitions(clock, &console);
    auto a = rect();
    auto b = rect();
    Options o;
    o.props = {{Prop::X, 100}};
    o.time = 1000;
    tweens.to(a, o);
    engine::TweenParams p;
    p.props = {{Prop::X, 100}};
    p.time = 1000;
    transitions.to(b, p);
    // The fixture's engine is driven by the frame event, while this one is stepped by hand. The
    // clock has already moved when step() runs, so both see the same time.
    auto step = [&](double ms) {
        frame(ms);
        transitions.step();
    };
    step(100);
    transitions.cancelAll();
    step(100);
    EXPECT_NEAR(a->x(), 20, 1e-9);
    double bFrozen = b->x();
    transitions.to(b, p);
    tweens.cancelAll();
    step(100);
    EXPECT_NEAR(a->x(), 20, 1e-9);
    EXPECT_GT(b->x(), bFrozen);
}

// A sequence is the chain of onComplete callbacks it replaces: each step made and begun in the
// frame the one before it ends, calls in between, and nothing after a cancel or a removal.
TEST_F(TweenFixture, ASequenceRunsItsStepsOneAfterAnotherWithFreshOptions) {
    auto r = rect();
    std::vector<std::string> log;
    double madeAt = -1;
    Options a;
    a.props = {{Prop::X, 100}};
    a.time = 200;
    game::comp_easingx::Sequence seq;
    seq.then(r, a)
        .call([&] { log.push_back("call at " + std::to_string(static_cast<int>(clock.now()))); })
        .then(r, [&] {
            madeAt = clock.now();
            Options b;
            b.props = {{Prop::Y, r->x()}};  // read when the step begins
            b.time = 100;
            return b;
        })
        .call([&] { log.push_back("end"); });
    auto playing = tweens.play(seq);
    EXPECT_EQ(tweens.size(), 1u) << "calls make no tweens";
    frames_(2, 100);
    EXPECT_EQ(log, std::vector<std::string>{"call at 200"});
    EXPECT_EQ(madeAt, 200) << "in the frame the first step ended";
    EXPECT_TRUE(playing->running());
    frames_(2, 100);
    EXPECT_DOUBLE_EQ(r->y(), 100);
    EXPECT_EQ(log.back(), "end");
    EXPECT_FALSE(playing->running());
    EXPECT_EQ(tweens.size(), 0u);
}

TEST_F(TweenFixture, ACancelledOrOrphanedSequenceRunsNothingMore) {
    auto r = rect();
    int calls = 0;
    Options o;
    o.props = {{Prop::X, 10}};
    o.time = 100;
    game::comp_easingx::Sequence seq;
    // A call after each move turns `calls` into a progress mark: 1 after the first move, 2 after
    // the second.
    seq.then(r, o).call([&] { ++calls; }).then(r, o).call([&] { ++calls; });
    auto playing = tweens.play(seq);
    tweens.cancel(playing);
    frames_(5, 100);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens.size(), 0u);

    // Held by a scope: ended with it.
    {
        engine::Scope scope;
        // The same sequence is played again after its first playing was cancelled, and it starts
        // from its first step.
        tweens.play(scope, seq);
        frames_(1, 100);
        EXPECT_EQ(calls, 1);
    }
    frames_(5, 100);
    EXPECT_EQ(calls, 1);

    // Its object removed mid-way: the chain stops as a chain of callbacks did.
    console.clear();
    // `calls` stands at 1 from the part above, so the first finished step makes it 2. The object
    // then goes during the second step, whose call must not follow.
    tweens.play(seq);
    frames_(1, 100);
    EXPECT_EQ(calls, 2);
    r->removeSelf();
    frames_(5, 100);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(console.contains(kMissing));
}

TEST_F(TweenFixture, ARepeatingSequenceGoesOnUntilCancelled) {
    auto r = rect();
    int rounds = 0;
    Options out, back;
    out.props = {{Prop::XScale, 2}};
    out.time = 100;
    back.props = {{Prop::XScale, 1}};
    back.time = 100;
    game::comp_easingx::Sequence seq;
    seq.then(r, out).then(r, back).call([&] { ++rounds; }).repeat();
    auto playing = tweens.play(seq);
    // One round is two moves of 100 ms, so six frames make three rounds.
    frames_(6, 100);
    EXPECT_EQ(rounds, 3);
    EXPECT_TRUE(playing->running());
    tweens.cancel(playing);
    frames_(4, 100);
    EXPECT_EQ(rounds, 3);
    // Calls alone never spin for ever.
    game::comp_easingx::Sequence calls;
    calls.call([&] { ++rounds; }).repeat();
    // Without a tween in it a round takes no time, so repeating would never return. The calls run
    // once, raising the count from 3 to 4 within play(), and the sequence ends despite repeat().
    EXPECT_FALSE(tweens.play(calls)->running());
    EXPECT_EQ(rounds, 4);
}

TEST(TweenContext, TheRunsContextTweensOnItsOneEngine) {
    gametest::MotionRun run;
    auto r = std::make_shared<engine::Rect>(1, 1);
    Options o;
    o.props = {{Prop::X, 5}};
    auto t = run.ctx.easingx.to(r, o);
    ASSERT_NE(t, nullptr);
    // Compares addresses: the context must refer to the run's own engine, not to a copy. That is
    // why the count read through one name follows tweens made and cancelled through the other.
    EXPECT_EQ(&run.ctx.easingx, &run.easingx);
    EXPECT_EQ(run.easingx.size(), 1u);
    run.ctx.easingx.cancel(t);
    EXPECT_EQ(run.easingx.size(), 0u);
}

} // namespace
