/*
 * Drives Timers with a hand-moved Clock, so that each test decides exactly how much time passes
 * before a step. Advancing the clock alone fires nothing; due timers run only inside step, and
 * their callbacks append to a shared log that the tests compare. The cases cover due times,
 * repeats, order within one step, pausing, cancelling, and timers tied to a display object that is
 * removed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/timers.h"
#include "engine/display/shapes.h"

using namespace engine;

namespace {
struct TimerFixture : ::testing::Test {
    Clock clock;
    // Built from the clock, so it has to be declared after it.
    Timers timers{clock};
    std::vector<std::string> log;
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(Clock::kFrameMs);
            timers.step();
        }
    }
    Timers::Fn note(std::string what) {
        // The event's count is appended to the label, so the third firing of "three" is logged as
        // "three3".
        return [this, what](const TimerEvent& e) { log.push_back(what + std::to_string(e.count)); };
    }
};
} // namespace

TEST_F(TimerFixture, FiresAtTheFirstFrameAtOrPastTheDelay) {
    timers.performWithDelay(500, note("a"));
    frames(29);  // 483 ms
    EXPECT_TRUE(log.empty());
    frames(1);  // 500 ms on the dot, after rounding
    EXPECT_EQ(log, std::vector<std::string>{"a1"});
    frames(60);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(TimerFixture, IterationsAndForever) {
    timers.performWithDelay(100, note("three"), 3);
    auto forever = timers.performWithDelay(100, note("f"), 0);
    clock.advance(1000);  // one long frame fires each timer once, not ten times
    timers.step();
    EXPECT_EQ(log, (std::vector<std::string>{"three1", "f1"}));
    for (int i = 0; i < 5; ++i) {
        clock.advance(100);
        timers.step();
    }
    // Counting the long frame, six steps have passed, but the timer was given 3 iterations and
    // stops there; 0 iterations means no limit.
    EXPECT_EQ(std::count(log.begin(), log.end(), "three3"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "three4"), 0);
    EXPECT_TRUE(timers.isActive(forever));
    EXPECT_TRUE(timers.cancel(forever));
    EXPECT_FALSE(timers.cancel(forever));
}

TEST_F(TimerFixture, DueTimersRunInStartOrderAndNewOnesWait) {
    timers.performWithDelay(300, note("late-start-"));
    clock.advance(0);
    timers.performWithDelay(100, [this](const TimerEvent&) {
        log.push_back("early");
        timers.performWithDelay(0, note("child"));
    });
    clock.advance(400);
    timers.step();
    // Start order decides, not due time: the timer due at 300 runs before the one due at 100. The
    // child has no delay, yet it waits for the next step because it was made during this one.
    EXPECT_EQ(log, (std::vector<std::string>{"late-start-1", "early"}));
    clock.advance(Clock::kFrameMs);
    timers.step();
    EXPECT_EQ(log.back(), "child1");
}

TEST_F(TimerFixture, PauseKeepsTheRemainingTime) {
    auto id = timers.performWithDelay(1000, note("t"));
    clock.advance(400);
    timers.step();
    EXPECT_TRUE(timers.pause(id));
    clock.advance(5000);
    timers.step();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(timers.resume(id));
    // 400 of the 1000 ms were used before the pause, so 600 remain after it; the 5000 ms spent
    // paused do not count.
    clock.advance(599);
    timers.step();
    EXPECT_TRUE(log.empty());
    clock.advance(1);
    timers.step();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(TimerFixture, TimerOfRemovedObjectEndsSilently) {
    auto g = std::make_shared<Group>();
    auto r = g->insert(std::make_shared<Rect>(1, 1));
    auto id = timers.performWithDelay(100, note("gone"), 0, r);
    // Removes the object in the middle of the step, after "gone1" has been logged and before
    // "free" runs.
    timers.performWithDelay(100, [&](const TimerEvent&) { r->removeSelf(); });
    timers.performWithDelay(100, note("free"), 0);
    clock.advance(100);
    timers.step();
    EXPECT_EQ(log, (std::vector<std::string>{"gone1", "free1"}));
    clock.advance(100);
    timers.step();
    EXPECT_EQ(log.back(), "free2");
    EXPECT_FALSE(timers.isActive(id));
}

TEST_F(TimerFixture, PausedTimerOfRemovedObjectEndsToo) {
    auto g = std::make_shared<Group>();
    auto r = g->insert(std::make_shared<Rect>(1, 1));
    auto id = timers.performWithDelay(100, note("ghost"), 0, r);
    ASSERT_TRUE(timers.pause(id));
    r->removeSelf();
    frames(1);
    // A step drops the timer even though it is paused, so it does not linger until a resume.
    EXPECT_FALSE(timers.isActive(id));
    EXPECT_EQ(timers.size(), 0u);
    EXPECT_FALSE(timers.resume(id));
    frames(30);
    EXPECT_TRUE(log.empty());
}

TEST_F(TimerFixture, CancellingAnotherTimerFromACallbackStopsIt) {
    TimerId second = 0;
    // The id is captured by reference because it is assigned only afterwards. Both timers are due
    // in the same step, and the first one started cancels the second before its turn.
    timers.performWithDelay(100, [&](const TimerEvent&) { timers.cancel(second); });
    second = timers.performWithDelay(100, note("second"));
    clock.advance(100);
    timers.step();
    EXPECT_TRUE(log.empty());
}
