/*
 * Steps Transitions by hand against a Clock and checks what the tweens do to the properties of
 * real display objects. A tween made by to, from or wait is advanced only by step, which also
 * calls the start and completion callbacks; cancelling, pausing and resuming work on a tag or on
 * everything. Several tests remove the target at awkward moments, where the tween has to vanish
 * without a callback. The order in which tweens were made decides the order within a step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/timers.h"
#include "engine/anim/transition.h"
#include "engine/core/log.h"
#include "engine/display/shapes.h"

using namespace engine;

namespace {
struct TweenFixture : ::testing::Test {
    Clock clock;
    Console console;
    // Takes the clock and the console, so both are declared before it; unknown easing names are
    // reported to that console.
    Transitions tw{clock, &console};
    std::shared_ptr<Group> root = std::make_shared<Group>();
    std::shared_ptr<Rect> obj = root->insert(std::make_shared<Rect>(10, 10));
    std::vector<std::string> log;
    void SetUp() override { console.setEcho(false); }
    // Moves the time and steps once, however long the time: a large value is one long frame, not
    // many short ones.
    void step(double ms) {
        clock.advance(ms);
        tw.step();
    }
    TweenParams params(std::vector<std::pair<Prop, double>> props, double time, std::string tag = {}) {
        TweenParams p;
        p.props = std::move(props);
        p.time = time;
        p.tag = std::move(tag);
        return p;
    }
};
} // namespace

TEST_F(TweenFixture, InterpolatesWithTheNamedEasing) {
    auto p = params({{Prop::X, 100}, {Prop::Alpha, 0}}, 1000);
    p.easing = "inQuad";
    tw.to(obj, p);
    step(500);
    // inQuad at half time is 0.5 * 0.5 = 0.25, so x has gone 25 of 100 and alpha has fallen from 1
    // to 0.75.
    EXPECT_NEAR(obj->x(), 25, 1e-9);
    EXPECT_NEAR(obj->alpha(), 0.75, 1e-9);
    // Goes 100 ms past the end: the value must stop exactly at the target, and the finished tween
    // must leave the list.
    step(600);
    EXPECT_DOUBLE_EQ(obj->x(), 100);
    EXPECT_EQ(tw.size(), 0u);
}

TEST_F(TweenFixture, DelayThenOnStartThenOnComplete) {
    auto p = params({{Prop::Y, 50}}, 200);
    p.delay = 300;
    p.onStart = [&] { log.push_back("start@" + std::to_string(int(clock.now()))); };
    p.onComplete = [&] { log.push_back("done@" + std::to_string(int(clock.now()))); };
    obj->setY(10);
    tw.to(obj, p);
    step(200);
    EXPECT_TRUE(log.empty());
    obj->setY(20);  // the start value is read when the tween begins, after the delay
    step(100);
    step(100);
    // 100 of the 200 ms have run since the start at 300, so y is halfway from 20 to 50. Had the
    // start value been read in the call to `to`, halfway from 10 would give 30.
    EXPECT_NEAR(obj->y(), 35, 1e-9);
    step(100);
    EXPECT_EQ(log, (std::vector<std::string>{"start@300", "done@500"}));
}

TEST_F(TweenFixture, TimeZeroCompletesAtTheNextStepNotInsideTo) {
    bool done = false;
    auto p = params({{Prop::X, 7}}, 0);
    p.onComplete = [&] { done = true; };
    tw.to(obj, p);
    EXPECT_FALSE(done);
    // Neither the value nor the callback may change inside `to`, so a caller can finish its own
    // setup before completion code runs.
    EXPECT_DOUBLE_EQ(obj->x(), 0);
    step(Clock::kFrameMs);
    EXPECT_TRUE(done);
    EXPECT_DOUBLE_EQ(obj->x(), 7);
}

TEST_F(TweenFixture, FromJumpsThereAndComesBack) {
    obj->setX(40);
    tw.from(obj, params({{Prop::X, 0}}, 100));
    // The given value is applied at once, without waiting for a step, and the value the object had
    // before, 40, becomes the goal.
    EXPECT_DOUBLE_EQ(obj->x(), 0);
    step(50);
    EXPECT_NEAR(obj->x(), 20, 1e-9);
    step(50);
    EXPECT_DOUBLE_EQ(obj->x(), 40);
}

TEST_F(TweenFixture, WaitWithoutPropertiesCompletesOnTime) {
    bool done = false;
    auto p = params({}, 2000);
    p.onComplete = [&] { done = true; };
    // Has no target object and no properties; the tween serves purely as a delay with a completion
    // callback.
    tw.wait(p);
    step(1999);
    EXPECT_FALSE(done);
    step(1);
    EXPECT_TRUE(done);
}

TEST_F(TweenFixture, RemovedTargetEndsSilently) {
    auto child = std::make_shared<Rect>(1, 1);
    auto g = root->insert(std::make_shared<Group>());
    g->insert(child);
    auto p = params({{Prop::X, 100}}, 100);
    p.onComplete = [&] { log.push_back("complete"); };
    p.onCancel = [&] { log.push_back("cancel"); };
    tw.to(child, p);
    step(50);
    g->removeSelf();  // the parent going counts
    step(100);
    // Removal is not a cancel: onCancel stays silent as well as onComplete.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tw.size(), 0u);
}

TEST_F(TweenFixture, PausedTweenOfRemovedTargetIsNotResumed) {
    // Paused behind a menu, then the scene's objects go: resuming must not reach them.
    for (bool stepBetween : {true, false}) {
        SCOPED_TRACE(stepBetween ? "a frame before the resume" : "resumed in the same frame");
        log.clear();
        auto child = root->insert(std::make_shared<Rect>(1, 1));
        auto p = params({{Prop::X, 100}}, 100);
        p.onResume = [&] { log.push_back("resume"); };
        p.onComplete = [&] { log.push_back("complete"); };
        auto id = tw.to(child, p);
        step(50);
        tw.pauseAll();
        child->removeSelf();
        if (stepBetween) step(16);
        // The answer counts resumed tweens, so a tween whose target is gone must not be counted.
        EXPECT_EQ(tw.resumeAll(), 0);
        step(200);
        EXPECT_TRUE(log.empty());
        EXPECT_FALSE(tw.isActive(id));
        EXPECT_EQ(tw.size(), 0u);
    }
}

TEST_F(TweenFixture, TargetRemovedAtAnyStageNeverCompletes) {
    struct Case {
        const char* what;
        double removeAfter;  // ms after the tween was made; < 0: before it was made
    };
    // With a delay of 200 and a duration of 500 the tween would end at 700. Steps are 50 ms apart,
    // so a removal at 650 comes just one step before that end.
    const Case cases[] = {{"before", -1}, {"during the delay", 100}, {"while running", 400}, {"just before the end", 650}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = root->insert(std::make_shared<Group>());
        auto target = g->insert(std::make_shared<Rect>(1, 1));
        std::vector<std::string> heard;
        if (c.removeAfter < 0) target->removeSelf();
        auto p = params({{Prop::Alpha, 0}}, 500);
        p.delay = 200;
        p.onComplete = [&] { heard.push_back("complete"); };
        p.onCancel = [&] { heard.push_back("cancel"); };
        tw.to(target, p);
        Timers timers(clock);
        // Due at 660, it would fire in the step at 700, after the latest removal at 650. It is
        // bound to the same target, so it must stay silent too.
        timers.performWithDelay(660, [&](const TimerEvent&) { heard.push_back("timer"); }, 1, target);
        double elapsed = 0;
        while (elapsed < 1000) {
            step(50);
            elapsed += 50;
            timers.step();
            // Removal comes after both steps of the frame, so the tween and the timer first learn
            // of it in the next frame.
            if (c.removeAfter >= 0 && elapsed >= c.removeAfter && !target->isRemoved()) target->removeSelf();
        }
        EXPECT_TRUE(heard.empty());
        EXPECT_EQ(tw.size(), 0u);
    }
}

TEST_F(TweenFixture, DueTweensStepInStartOrderSoTheLaterWins) {
    tw.to(obj, params({{Prop::X, 100}}, 100));
    tw.to(obj, params({{Prop::X, 50}}, 100));
    step(100);
    // Both tweens write x in this step, 100 first and then 50, so the last write stands.
    EXPECT_DOUBLE_EQ(obj->x(), 50);
    std::vector<int> order;
    for (int i = 0; i < 3; ++i) {
        auto p = params({}, 100);
        p.onComplete = [&order, i] { order.push_back(i); };
        tw.wait(p);
    }
    step(100);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST_F(TweenFixture, CancelByTagPauseAndResume) {
    struct Op {
        const char* what;
        std::function<int(Transitions&)> op;
        // An object left alone reaches 100; one stopped halfway stays at 50.
        double ax, bx, cx;  // x of the three objects after 1000 ms of 1000 ms tweens
    };
    const Op ops[] = {
        {"cancel tag", [](Transitions& t) { return t.cancelTag("ui"); }, 50, 50, 100},
        {"cancel all", [](Transitions& t) { return t.cancelAll(); }, 50, 50, 50},
        {"pause tag", [](Transitions& t) { return t.pauseTag("ui"); }, 50, 50, 100},
        {"pause all", [](Transitions& t) { return t.pauseAll(); }, 50, 50, 50},
    };
    for (const auto& o : ops) {
        SCOPED_TRACE(o.what);
        Transitions t(clock);
        auto a = std::make_shared<Rect>(1, 1), b = std::make_shared<Rect>(1, 1), c = std::make_shared<Rect>(1, 1);
        int cancels = 0;
        for (auto& [obj, tag] : {std::pair{a, "ui"}, std::pair{b, "ui"}, std::pair{c, "other"}}) {
            auto p = params({{Prop::X, 100}}, 1000, tag);
            p.onCancel = [&] { ++cancels; };
            t.to(obj, p);
        }
        clock.advance(500);
        t.step();
        int touched = o.op(t);
        // An expected 100 for the third object means that only the two "ui" tweens were hit;
        // otherwise all three were.
        EXPECT_EQ(touched, o.cx == 100 ? 2 : 3);
        clock.advance(500);
        t.step();
        EXPECT_DOUBLE_EQ(a->x(), o.ax);
        EXPECT_DOUBLE_EQ(b->x(), o.bx);
        EXPECT_DOUBLE_EQ(c->x(), o.cx);
        // True when the text begins with "pause": rfind limited to position 0 can match only at
        // the start.
        bool paused = std::string(o.what).rfind("pause", 0) == 0;
        // onCancel runs once for each cancelled tween, and pausing must not call it.
        EXPECT_EQ(cancels, paused ? 0 : touched);
        if (paused) {
            // Resumed tweens pick up where they stopped: 500 ms still to go.
            t.resumeAll();
            clock.advance(250);
            t.step();
            // The pause came at 500 ms and 250 more have run, so x is at 75; the time spent paused
            // is left out.
            EXPECT_DOUBLE_EQ(a->x(), 75);
            clock.advance(250);
            t.step();
            EXPECT_DOUBLE_EQ(a->x(), 100);
        }
    }
}

TEST_F(TweenFixture, CallbacksMayCancelEverythingAndStartAnew) {
    std::shared_ptr<Rect> other = root->insert(std::make_shared<Rect>(1, 1));
    auto first = params({}, 100);
    first.onComplete = [&] {
        // Runs inside step while the second tween is still waiting for its turn, so the list
        // changes during the walk over it. Had that tween stepped, obj would be at 10 after 100 of
        // 1000 ms.
        tw.cancelAll();
        tw.to(other, params({{Prop::X, 10}}, 0));
    };
    tw.wait(first);
    tw.to(obj, params({{Prop::X, 100}}, 1000));
    step(100);
    EXPECT_DOUBLE_EQ(obj->x(), 0);    // cancelled before it stepped
    EXPECT_DOUBLE_EQ(other->x(), 0);  // the new one starts next step
    step(Clock::kFrameMs);
    EXPECT_DOUBLE_EQ(other->x(), 10);
    EXPECT_DOUBLE_EQ(obj->x(), 0);
}

TEST_F(TweenFixture, UnknownEasingIsReportedOnceWhenMade) {
    auto p = params({{Prop::X, 100}}, 100);
    p.easing = "bogus";
    tw.to(obj, p);
    EXPECT_EQ(console.lines().size(), 1u);
    step(50);
    step(50);
    EXPECT_EQ(console.lines().size(), 1u);
    // The tween still runs to its goal; only the curve was unknown.
    EXPECT_DOUBLE_EQ(obj->x(), 100);
}
