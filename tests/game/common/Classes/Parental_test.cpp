// The addition gate: its questions on the seeded source, what a right key, a wrong key and the
// close button do, and that no touch gets past it to what lies beneath.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "game/Classes/Text.h"
#include "game/common/Classes/Parental.h"
#include "tests/game/common/parents_fixture.h"

namespace {

using game::Parental::Gate;
using game::Parental::newQuestion;

// The smallest sum is 3 + 2 = 5 and the largest 5 + 4 = 9, so the answer is always on a key. Three
// values of a with three of b make nine pairs, and 2000 questions are plenty to meet them all.
TEST(ParentalQuestion, EveryAnswerIsAKeyAndTheSeedDecidesTheQuestions) {
    std::set<std::pair<int, int>> pairs;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random random(seed);
        for (int i = 0; i < 10; ++i) {
            auto q = newQuestion(random);
            ASSERT_GE(q.sum(), game::Parental::kFirstKey);
            ASSERT_LE(q.sum(), game::Parental::kLastKey);
            ASSERT_GE(q.sum(), 5) << "keys 1 to 4 are never the answer";
            pairs.insert({q.a, q.b});
        }
    }
    EXPECT_EQ(pairs.size(), 9u) << "every a in 3..5 with every b in 2..4";
    // The generator made in this call lives until the whole expression ends, long enough for its
    // question to be read as text.
    EXPECT_EQ(newQuestion(*std::make_unique<engine::Random>(3)).text(), [] {
        engine::Random r(3);
        return newQuestion(r).text();
    }()) << "one seed, one question";
    // There are only nine questions, so two seeds may well begin with the same one. Eight in a row
    // tell the seeds apart.
    auto sequence = [](std::uint64_t seed) {
        engine::Random r(seed);
        std::string s;
        for (int i = 0; i < 8; ++i) s += newQuestion(r).text();
        return s;
    };
    EXPECT_EQ(sequence(11), sequence(11));
    EXPECT_NE(sequence(11), sequence(12));
}

// Builds the gate and counts its two events, but lets no time pass, so a test starts in the first
// frame and runs 1200 ms itself when it wants the entrance over. The seed goes to the base run
// before the gate is built.
struct GateRun : parentstest::Run {
    std::shared_ptr<Gate> gate;
    int correct = 0, closed = 0;
    explicit GateRun(std::uint64_t seed = 7) : parentstest::Run(seed) {
        gate = Gate::construct(ctx, scene());
        gate->group()->addEventListener("onCorrect", [this](const engine::Event&) { ++correct; });
        gate->group()->addEventListener("onClose", [this](const engine::Event&) { ++closed; });
    }
    int right() const { return gate->question().sum(); }
    // A key that exists but is not the answer: for 7 it is 8, and for 9, which has no key after
    // it, it is 1, never a sum. The question is read at each call because a wrong key leads to a
    // new one.
    int wrong() const { return right() == 9 ? 1 : right() + 1; }
    void key(int d) { tapOn(*gate->key(d)); }
};

TEST(ParentalGate, KeysCloseButtonAndWhatLiesBeneath) {
    struct Case {
        const char* name;
        std::function<void(GateRun&)> act;
        int correct, closed;
    };
    const double corner = 5;
    const Case cases[] = {
        {"the right key after the entrance", [](GateRun& r) { r.run(1200); r.key(r.right()); }, 1, 0},
        {"the right key in the first frame", [](GateRun& r) { r.key(r.right()); }, 1, 0},
        {"every key that is wrong when it is pressed, each after the cooldown before",
         [](GateRun& r) {
             r.run(1200);
             for (int d = 1; d <= 9; ++d) {
                 // The question changes after each wrong key, so the right key is looked up again
                 // in each pass and skipped; pressing it would count as correct.
                 if (d == r.right()) continue;
                 r.key(d);
                 // 1050 ms outlast the cooldown of one second, so the next key is really judged
                 // and not just ignored.
                 r.run(1050);
             }
         },
         0, 0},
        {"the right key during the cooldown", [](GateRun& r) { r.run(1200); r.key(r.wrong()); r.run(500); r.key(r.right()); }, 0, 0},
        {"the close button during the cooldown", [](GateRun& r) { r.run(1200); r.key(r.wrong()); r.run(500); r.tapOn(*r.gate->closeButton()); }, 0, 0},
        {"the right key after the cooldown", [](GateRun& r) { r.run(1200); r.key(r.wrong()); r.run(1050); r.key(r.right()); }, 1, 0},
        {"the backdrop in the first frame", [corner](GateRun& r) { r.tap(corner, corner); }, 0, 0},
        {"the backdrop after the entrance", [corner](GateRun& r) { r.run(1200); r.tap(corner, corner); }, 0, 0},
        {"the bare panel", [](GateRun& r) { r.run(1200); auto p = r.gate->panel()->contentBounds(); r.tap(p.xMin + 4, p.yMax - 4); }, 0, 0},
        {"a second finger while the first is down",
         [corner](GateRun& r) {
             r.run(1200);
             auto k = GateRun::centre(*r.gate->key(r.right()));
             // Finger 0 rests on the backdrop while finger 1 presses and releases the right key;
             // as long as the first is down, the second must not answer.
             r.stage.touch(engine::TouchPhase::Began, corner, corner, 0);
             r.stage.touch(engine::TouchPhase::Began, k.x, k.y, 1);
             r.stage.touch(engine::TouchPhase::Ended, k.x, k.y, 1);
             r.stage.touch(engine::TouchPhase::Ended, corner, corner, 0);
         },
         0, 0},
        {"the close button in the first frame", [](GateRun& r) { r.tapOn(*r.gate->closeButton()); }, 0, 1},
        {"a touch begun on one key and ended on the right one",
         [](GateRun& r) {
             r.run(1200);
             // Both centres are read before the first touch. The key under the release decides, so
             // this counts as correct, unlike the buttons of the information panel, which need to
             // see the touch begin.
             auto a = GateRun::centre(*r.gate->key(r.wrong())), b = GateRun::centre(*r.gate->key(r.right()));
             r.stage.touch(engine::TouchPhase::Began, a.x, a.y);
             r.stage.touch(engine::TouchPhase::Moved, b.x, b.y);
             r.stage.touch(engine::TouchPhase::Ended, b.x, b.y);
         },
         1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own gate, with the same seed and so the same first question.
        GateRun r;
        c.act(r);
        EXPECT_EQ(r.correct, c.correct);
        EXPECT_EQ(r.closed, c.closed);
        EXPECT_EQ(r.beneath, 0) << "nothing beneath the gate saw a touch";
        EXPECT_EQ(r.tapsBeneath, 0) << "nor a tap";
    }
}

TEST(ParentalGate, AWrongKeyShakesBlocksForASecondAndAsksAgain) {
    GateRun r(21);
    r.run(1200);
    const double restX = r.gate->restX();
    EXPECT_DOUBLE_EQ(r.gate->panelGroup()->x(), restX);
    EXPECT_DOUBLE_EQ(r.gate->panelGroup()->y(), r.gate->restY());
    const std::string first = r.gate->question().text();
    r.key(r.wrong());
    // The shake is sampled at two points: 10 left of rest after 250 ms and 10 right after 500 ms.
    r.run(250);
    EXPECT_NEAR(r.gate->panelGroup()->x(), restX - 10, 0.5);
    r.run(250);
    EXPECT_NEAR(r.gate->panelGroup()->x(), restX + 10, 0.5);
    // 250 + 250 + 400 = 900 ms, still inside the cooldown; the next 150 lead to 1050, past its
    // end.
    r.run(400);
    EXPECT_EQ(r.gate->question().text(), first) << "the question stays through the cooldown";
    r.run(150);
    EXPECT_NEAR(r.gate->panelGroup()->x(), restX, 0.5);
    // The new question may happen to be the same sum again, so the test does not ask for a
    // different one. It counts the texts, to catch an old one left behind, and compares the one
    // shown with the gate's question.
    int texts = 0;
    for (const auto& o : r.gate->panelGroup()->children())
        if (dynamic_cast<game::Text::StyledText*>(o.get())) ++texts;
    EXPECT_EQ(texts, 1) << "exactly one question on the panel";
    EXPECT_EQ(r.gate->questionText()->text()->text(), r.gate->question().text());
    EXPECT_EQ(r.correct + r.closed, 0);
    r.tap(5, 5);
    EXPECT_EQ(r.beneath, 0);
}

TEST(ParentalGate, LaidOutAsDrawnTwiceTheSizeAndCentred) {
    GateRun r;
    r.run(1200);
    // Keys read 1 2 3 / 4 5 6 / 7 8 9 from the top, 6 apart.
    auto k1 = GateRun::centre(*r.gate->key(1)), k2 = GateRun::centre(*r.gate->key(2)), k4 = GateRun::centre(*r.gate->key(4));
    // A key is 48.5 wide and 49.5 high, and the panel is drawn at twice its size: 2 * 54.5 = 109
    // from column to column and 2 * 55.5 = 111 from row to row.
    EXPECT_NEAR(k2.x - k1.x, 2 * (48.5 + 6), 0.01);
    EXPECT_NEAR(k4.y - k1.y, 2 * (49.5 + 6), 0.01);
    auto b = r.gate->panelGroup()->contentBounds();
    EXPECT_NEAR((b.xMin + b.xMax) / 2, r.screen.W / 2, 1);
    EXPECT_GE(b.yMin, 0);
    EXPECT_LE(b.yMax, r.screen.H);
    auto close = r.gate->closeButton()->contentBounds(), panel = r.gate->panel()->contentBounds();
    EXPECT_GT(close.xMax, panel.xMax) << "the close button sticks out past the corner";
    EXPECT_NEAR(r.gate->backdrop()->alpha(), 0.6, 1e-6);
}

TEST(ParentalGate, DroppedMidEntranceOrMidCooldownNothingRunsOnAndTheBlockerGoes) {
    {
        GateRun r;
        r.run(300);
        // 300 ms is in the middle of the entrance. The 1500 that follow reach past its end, so a
        // tween still holding the gate would show itself.
        r.gate.reset();
        r.run(1500);
        r.tap(5, 5);
        EXPECT_EQ(r.beneath, 1) << "the gate went whole";
    }
    {
        GateRun r;
        r.run(1200);
        r.key(r.wrong());
        r.run(200);
        r.gate.reset();
        // The tap comes before any time has passed, so the blocker has to go together with the
        // gate and not a frame later.
        r.tap(5, 5);
        EXPECT_EQ(r.beneath, 1) << "its blocker went with it";
        r.run(1500);
        // The gate went 200 ms into its cooldown, and the wait for the rest of it must have been
        // taken back.
        EXPECT_EQ(r.overlays.waits.size(), 0u);
    }
    {
        // Removed with whatever held it, while the gate object lives on.
        GateRun r;
        r.run(1200);
        r.key(r.wrong());
        r.gate->group()->removeSelf();
        // The cooldown would end within this time, while the gate object still exists but its
        // group is off the stage; that end must neither crash nor bring the blocker back.
        r.run(1500);
        r.tap(5, 5);
        EXPECT_EQ(r.beneath, 1);
    }
}

} // namespace
