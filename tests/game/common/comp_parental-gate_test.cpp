// The multiplication gate: its questions, picks, closing roads and the back-key stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/common/comp_parental-gate.h"
#include "tests/game/test_run.h"

namespace {

using game::comp_parental_gate::Gate;
using game::comp_parental_gate::makeQuestion;

// Both factors lie between 4 and 9 with a not above b, so the products run from 4 x 4 = 16 to 9 x
// 9 = 81. Each seed must offer the right product among four different ones.
TEST(GateQuestion, FourDistinctProductsWithTheRightOneOnEveryButtonOverSeeds) {
    std::set<std::size_t> rightPlaces;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        engine::Random random(seed);
        auto q = makeQuestion(random);
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_GE(q.a, 4);
        ASSERT_LE(q.a, q.b);
        ASSERT_LE(q.b, 9);
        ASSERT_EQ(q.products.size(), 4u);
        ASSERT_EQ(std::set<int>(q.products.begin(), q.products.end()).size(), 4u);
        for (int p : q.products) {
            ASSERT_GE(p, 16);
            ASSERT_LE(p, 81);
        }
        auto right = std::find(q.products.begin(), q.products.end(), q.a * q.b);
        ASSERT_NE(right, q.products.end());
        // Gathers the zero-based places where the right product landed. Over 300 seeds all four
        // must turn up, so a generator that favours or skips one button fails after the loop.
        rightPlaces.insert(static_cast<std::size_t>(right - q.products.begin()));
    }
    EXPECT_EQ(rightPlaces.size(), 4u);
}

// A gate on a running stage, with its two outcomes counted from the events its group sends. The
// listeners capture this, so the run has to stay where it was built.
struct GateRun : gametest::GameplayRun {
    std::shared_ptr<Gate> gate;
    int completes = 0, cancels = 0;
    GateRun() {
        // This goes onto the stack before the gate is built, so the gate's handler lies above it.
        // The size is then 2 with the gate up and 1 once it has gone.
        backbutton.push([] {});  // the owner's own go-back function
        gate = Gate::construct(ctx, scene());
        gate->group()->addEventListener("onComplete", [this](const engine::Event&) { ++completes; });
        gate->group()->addEventListener("onCancel", [this](const engine::Event&) { ++cancels; });
        frame();
    }
    // Buttons count from 1 while the products count from 0, hence the added 1. It reads the
    // present question, so ask again after a wrong pick.
    int rightButton() const {
        auto& p = gate->products();
        return static_cast<int>(std::find(p.begin(), p.end(), gate->a() * gate->b()) - p.begin()) + 1;
    }
    // Steps to the next button round the four: right 2 gives 3, and right 4 gives 4 % 4 + 1 = 1.
    // The result can't equal the right button.
    int wrongButton() const { return rightButton() % 4 + 1; }
    void touchEnd(const engine::ObjectPtr& o) {
        auto c = o->contentBounds();
        tap((c.xMin + c.xMax) / 2, (c.yMin + c.yMax) / 2);
    }
};

TEST(Gate, ShowsItsQuestionAndPushesOneHandler) {
    GateRun r;
    EXPECT_EQ(r.gate->question()->text(),
              std::to_string(r.gate->a()) + " x " + std::to_string(r.gate->b()) + " =");
    EXPECT_EQ(r.backbutton.size(), 2u);
}

TEST(Gate, TheRightPickCompletesAndLaterPicksDoNothing) {
    GateRun r;
    r.touchEnd(r.gate->button(r.rightButton()));
    EXPECT_EQ(r.completes, 1);
    r.touchEnd(r.gate->button(r.wrongButton()));
    r.touchEnd(r.gate->button(r.rightButton()));
    EXPECT_EQ(r.completes, 1);
    EXPECT_FALSE(r.gate->busy());
}

TEST(Gate, AWrongPickMarksTheButtonThenAsksAgainAfter600Ms) {
    GateRun r;
    const int wrong = r.wrongButton();
    r.touchEnd(r.gate->button(wrong));
    EXPECT_TRUE(r.gate->busy());
    r.run(300);
    // a pick while busy is ignored, even the right one
    r.touchEnd(r.gate->button(r.rightButton()));
    EXPECT_EQ(r.completes, 0);
    // 300 and 400 ms make 700, past the 600 at which the gate asks again and takes picks once
    // more.
    r.run(400);
    EXPECT_FALSE(r.gate->busy());
    r.touchEnd(r.gate->button(r.rightButton()));
    EXPECT_EQ(r.completes, 1);
}

struct CloseCase {
    const char* name;
    int how;          // 0 backdrop, 1 close button, 2 back key
    double waitMs;    // when onCancel is due
    // Back-key handlers left once the gate is cleared; 1 is the owner's own.
    std::size_t stackAfterClear;
};

class GateClosing : public ::testing::TestWithParam<CloseCase> {};

TEST_P(GateClosing, CancelsOnceAndLeavesTheOwnersHandler) {
    const CloseCase& c = GetParam();
    GateRun r;
    if (c.how == 0) r.tap(5, 5);
    else if (c.how == 1) r.touchEnd(r.gate->closeButton());
    else r.backbutton.simulate_back();
    // A timed road is checked on both sides of its due time: for the backdrop, nothing at 70 ms
    // and one cancel by 130. The back key has no wait, so its cancel must come from inside
    // simulate_back.
    if (c.waitMs > 0) {
        r.run(c.waitMs - 30);
        EXPECT_EQ(r.cancels, 0);
        r.run(60);
    }
    ASSERT_EQ(r.cancels, 1);
    r.gate->clear();
    r.gate->group()->removeSelf();
    // Time runs on after the gate is removed, so a timer that outlived clear() would show up as a
    // second cancel or a changed stack.
    r.run(200);
    EXPECT_EQ(r.backbutton.size(), c.stackAfterClear);
    EXPECT_EQ(r.cancels, 1);
}

INSTANTIATE_TEST_SUITE_P(Roads, GateClosing,
                         ::testing::Values(CloseCase{"backdrop", 0, 100, 1}, CloseCase{"closeButton", 1, 50, 1},
                                           CloseCase{"backKey", 2, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Gate, TwoQuickClosesGiveOneCancelWhenTheOwnerClearsOnTheFirst) {
    GateRun r;
    // The run's own counter was added first, and this second listener takes the gate down while
    // its onCancel is still being sent.
    r.gate->group()->addEventListener("onCancel", [&r](const engine::Event&) {
        r.gate->clear();
        r.gate->group()->removeSelf();
    });
    r.touchEnd(r.gate->closeButton());
    // One frame is shorter than the close button's 50 ms wait, so the second touch falls while the
    // first close is still pending.
    r.frame();
    r.touchEnd(r.gate->closeButton());
    r.run(300);
    EXPECT_EQ(r.cancels, 1);
    EXPECT_EQ(r.backbutton.size(), 1u);
}

} // namespace
