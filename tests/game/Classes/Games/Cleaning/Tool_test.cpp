/*
 * Runs the same checks over four tools, each built by its own factory and put in a group of the
 * scene. Tests wait past the first 700 ms, when a new tool ignores touches, then send touches at
 * its origin. Counters tally the picked, onMoved and released events, while the recorded sound
 * calls show whether the loop started and stopped.
 */
#include "game/Classes/Games/Cleaning/Tool.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/Classes/Games/Cleaning/Rain.h"
#include "game/Classes/Games/Cleaning/Sponge.h"
#include "game/Classes/Games/Cleaning/Sun.h"
#include "game/Classes/Games/Cleaning/Wind.h"
#include "tests/game/Classes/Games/Cleaning/washing_run.h"

namespace {

namespace C = game::Games::Cleaning;
using washtest::Counter;
using washtest::WashingRun;

// One row per tool: the name ends the test's name, the loop is the sound played while the tool is
// held, and the gate is the period in milliseconds in which just the first move is reported.
struct ToolCase {
    const char* name;
    std::function<std::unique_ptr<C::Tool>(game::Context&)> make;
    const char* loop;
    double gate;
};

const ToolCase kTools[] = {
    {"Wind", [](game::Context& c) { return C::Wind::construct(c); }, "wind", 500},
    {"Sponge", [](game::Context& c) { return C::Sponge::construct(c); }, "sponge-loop", 500},
    {"Rain", [](game::Context& c) { return C::Rain::construct(c); }, "rain", 200},
    {"Sun", [](game::Context& c) { return C::Sun::construct(c); }, "sun", 500},
};

// Members are destroyed in reverse order, so the tool goes before the run whose context it was
// built from.
struct WashingTool : ::testing::TestWithParam<ToolCase> {
    WashingRun run;
    std::unique_ptr<C::Tool> tool;
    engine::GroupPtr game = run.display.newGroup(&run.scene());
    WashingTool() {
        tool = GetParam().make(run.ctx);
        game->insert(tool->group());
        tool->group()->setPosition(800, 500);
        tool->explodeIn();
    }
};

// Grows in, answers touches from 700 ms, follows the finger 20 units up and to the left, reports
// the first move of each gate period, plays its loop while held and stops it on release.
TEST_P(WashingTool, PickUpMovesThroughTheGateAndRelease) {
    const ToolCase& c = GetParam();
    Counter picked(*tool->group(), "picked"), moved(*tool->group(), "onMoved"), released(*tool->group(), "released");
    run.run(600);
    engine::Vec2 at = WashingRun::origin(*tool);
    run.down(at);
    run.up(at);
    EXPECT_EQ(picked.n, 0) << "too early";
    run.run(150);
    ASSERT_TRUE(tool->answersTouches());
    // Pressed 3 right of and 4 below the origin, to show that this offset is kept through the
    // drag.
    run.down({at.x + 3, at.y + 4});
    EXPECT_EQ(picked.n, 1);
    EXPECT_TRUE(tool->held());
    ASSERT_EQ(run.loops(c.loop), 1);
    auto loopId = run.sound.last();
    run.move({at.x - 100, at.y - 50});
    EXPECT_EQ(moved.n, 1) << "the first move reports";
    // With the origin at 800, 500 the finger moves to 700, 450; less the offset and the 20 units,
    // the tool lands at 677, 426.
    EXPECT_NEAR(tool->group()->x(), at.x - 100 - 3 - 20, 1e-9);
    EXPECT_NEAR(tool->group()->y(), at.y - 50 - 4 - 20, 1e-9);
    run.frames(2);
    run.move({at.x - 110, at.y - 50});
    EXPECT_EQ(moved.n, 1) << "within the gate the tool follows without reporting";
    EXPECT_NEAR(tool->group()->x(), at.x - 110 - 3 - 20, 1e-9);
    // A whole gate period on top of the two frames puts the next move beyond the period the first
    // one opened, so it reports again.
    run.run(c.gate);
    run.move({at.x - 120, at.y - 50});
    EXPECT_EQ(moved.n, 2);
    run.up({at.x - 120, at.y - 50});
    EXPECT_EQ(released.n, 1);
    EXPECT_FALSE(tool->held());
    EXPECT_TRUE(run.stopped(loopId));
    run.move({at.x, at.y});
    EXPECT_EQ(moved.n, 2) << "a move that belongs to no pick-up does nothing";
}

// A touch the system takes away ends the hold as a lift does, and a pick-up whose end was lost
// never leaves its loop playing under the next one.
TEST_P(WashingTool, ACancelledTouchOrALostEndLeavesNoLoopPlaying) {
    const ToolCase& c = GetParam();
    Counter released(*tool->group(), "released");
    run.run(750);
    engine::Vec2 at = WashingRun::origin(*tool);
    run.down(at);
    auto first = run.sound.last();
    run.cancel(at);
    EXPECT_EQ(released.n, 1);
    EXPECT_FALSE(tool->held());
    EXPECT_TRUE(run.stopped(first));
    EXPECT_FALSE(tool->loopPlaying());

    run.down(at);
    auto second = run.sound.last();
    // The end of this touch never reaches the tool: the next one begins on it again.
    engine::TouchEvent again;
    again.x = at.x;
    again.y = at.y;
    // Sent straight to the group and not through the stage, so the tool sees a second beginning
    // with no end between.
    tool->group()->dispatchEvent(engine::Event{"touch", again});
    EXPECT_TRUE(run.stopped(second)) << "the earlier loop is stopped before the new one starts";
    // Two loops came from the touches through the stage and the third from the event sent
    // directly.
    EXPECT_EQ(run.loops(c.loop), 3);
}

TEST_P(WashingTool, WithSoundsOffNothingLoopsAndTheToolStillWorks) {
    run.sound_controls.disable_sounds();
    Counter picked(*tool->group(), "picked"), released(*tool->group(), "released");
    run.run(750);
    engine::Vec2 at = WashingRun::origin(*tool);
    run.down(at);
    run.up(at);
    EXPECT_EQ(picked.n, 1);
    EXPECT_EQ(released.n, 1);
    EXPECT_EQ(run.loops(GetParam().loop), 0);
}

// No release will come once the tool is destroyed, so its destruction has to stop the loop. The id
// is read first, while the pick-up's playing is still the latest.
TEST_P(WashingTool, GoneWhileHeldItsLoopStops) {
    run.run(750);
    engine::Vec2 at = WashingRun::origin(*tool);
    run.down(at);
    auto id = run.sound.last();
    tool.reset();
    EXPECT_TRUE(run.stopped(id));
}

TEST_P(WashingTool, StoppedEventsTakeNoMoreTouches) {
    Counter picked(*tool->group(), "picked");
    run.run(750);
    // Called after the 750 ms wait, when the tool would otherwise answer, so the zero count comes
    // from this call and not from a touch made too early.
    tool->stopEvents();
    run.down(WashingRun::origin(*tool));
    EXPECT_EQ(picked.n, 0);
}

// The row's name closes the test's name, as in
// FourTools/WashingTool.GoneWhileHeldItsLoopStops/Rain, which shows at once which tool failed.
INSTANTIATE_TEST_SUITE_P(FourTools, WashingTool, ::testing::ValuesIn(kTools),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
