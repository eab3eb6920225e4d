#include "game/Classes/Games/Cleaning/Pony.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/display/display.h"
#include "tests/game/Classes/Games/Cleaning/washing_run.h"

namespace {

using game::Games::Cleaning::Item;
using game::Games::Cleaning::Pony;
using game::Games::Cleaning::Progress;
using washtest::Counter;
using washtest::WashingRun;

struct WashedAnimal : ::testing::Test {
    WashingRun run;
    std::unique_ptr<Pony> pony = Pony::construct(run.ctx, "Cow");
    // A sensor over the whole screen, so every item lies under it.
    std::shared_ptr<engine::Rect> everywhere = run.display.newRect(&run.scene(), 512, 384, 4000, 4000);
    std::vector<double> progress;
    engine::Subscription onProgress = pony->group()->listen("onProgress", [this](const engine::Event& e) {
        if (const auto* p = e.as<Progress>()) progress.push_back(p->value);
    });

    WashedAnimal() {
        run.scene().insert(pony->group());
        pony->group()->setPosition(409.6, 460.8);
    }
    // Checks until the kind is gone: one item per check, the end event only at the check after.
    void wipe(Item kind, const char* endEvent) {
        Counter end(*pony->group(), endEvent);
        int before = pony->remaining(kind);
        for (int i = 1; i <= before; ++i) {
            pony->check(kind, *everywhere);
            ASSERT_EQ(pony->remaining(kind), before - i);
            ASSERT_EQ(end.n, 0) << "no end event in the call that took the last item";
        }
        if (before > 0) {
            EXPECT_DOUBLE_EQ(progress.back(), 1.0) << "progress reaches 1 on the last item";
        }
        pony->check(kind, *everywhere);
        EXPECT_EQ(end.n, 1);
        pony->check(kind, *everywhere);
        EXPECT_EQ(end.n, 1) << "the end event goes once";
    }
};

// The four kinds one after the other, as the four stages take them off.
TEST_F(WashedAnimal, EveryKindGoesOneItemPerCheckAndEndsOnce) {
    EXPECT_EQ(pony->remaining(Item::Leaves), 15);
    EXPECT_EQ(pony->remaining(Item::Stains), 8);
    wipe(Item::Leaves, "onLeavesEnd");
    wipe(Item::Stains, "onDirtEnd");
    EXPECT_EQ(pony->remaining(Item::Foam), 40) << "every wiped stain gives five pieces of foam";
    EXPECT_EQ(pony->total(Item::Foam), 40);
    wipe(Item::Foam, "onFoamEnd");
    int drops = pony->remaining(Item::Drops);
    EXPECT_GE(drops, 0);
    EXPECT_LE(drops, 40);
    EXPECT_EQ(pony->total(Item::Drops), drops);
    wipe(Item::Drops, "onDropsEnd");
    run.run(6000);
    EXPECT_EQ(pony->group()->numChildren(), 1u) << "leaves, foam and steam remove themselves; only the picture stays";
}

TEST_F(WashedAnimal, ASensorAwayFromEveryItemTakesNothing) {
    auto far = run.display.newRect(&run.scene(), -500, -500, 10, 10);
    pony->checkCollisionWithLeaves(*far);
    EXPECT_EQ(pony->remaining(Item::Leaves), 15);
    EXPECT_TRUE(progress.empty());
}

// While the tool is held: the first item 2000 ms + the period after the pick-up, then one each
// period, the first of the set's order; never an end event.
TEST_F(WashedAnimal, TimedHelpTakesTheFirstItemsOnItsClockAndNeverEnds) {
    Counter end(*pony->group(), "onLeavesEnd");
    engine::ObjectPtr first = pony->items(Item::Leaves).front();
    pony->startTimedAction(Item::Leaves, 1000);
    run.run(2960);
    EXPECT_EQ(pony->remaining(Item::Leaves), 15);
    run.run(60);
    EXPECT_EQ(pony->remaining(Item::Leaves), 14);
    EXPECT_EQ(std::count(pony->items(Item::Leaves).begin(), pony->items(Item::Leaves).end(), first), 0);
    run.run(1000);
    EXPECT_EQ(pony->remaining(Item::Leaves), 13);
    pony->stopTimedAction();
    run.run(5000);
    EXPECT_EQ(pony->remaining(Item::Leaves), 13);
    // A new start waits its 2000 ms again, and keeps the period it was given before.
    pony->startTimedAction(Item::Leaves);
    run.run(2960);
    EXPECT_EQ(pony->remaining(Item::Leaves), 13);
    run.run(60);
    EXPECT_EQ(pony->remaining(Item::Leaves), 12);
    run.run(13000);
    EXPECT_EQ(pony->remaining(Item::Leaves), 0);
    EXPECT_EQ(end.n, 0);
    EXPECT_TRUE(pony->timedHelpRunning()) << "it runs on, idle, until stopped";
}

TEST_F(WashedAnimal, NoDropsEndsTheLastStageAtTheFirstCheck) {
    Counter end(*pony->group(), "onDropsEnd");
    pony->checkCollisionWithRain(*everywhere);
    EXPECT_EQ(end.n, 1);
    EXPECT_TRUE(progress.empty()) << "the bar stays at 0";
}

TEST(WashedAnimalHops, TheCryAndThreeHopsBackToWhereItStood) {
    WashingRun run;
    auto pony = Pony::construct(run.ctx, "Cow");
    run.scene().insert(pony->group());
    pony->group()->setPosition(100, 200);
    pony->happy();
    ASSERT_EQ(run.sound.count("object_sound"), 1);
    EXPECT_EQ(run.sound.names["object_sound"].rfind("Assets/Sound/Sounds/Cow", 0), 0u);
    run.run(700);
    EXPECT_LT(pony->group()->y(), 200.5);
    run.run(900);
    EXPECT_DOUBLE_EQ(pony->group()->y(), 200);
    EXPECT_DOUBLE_EQ(pony->group()->x(), 100);
    EXPECT_DOUBLE_EQ(pony->group()->rotation(), 0);
}

} // namespace
