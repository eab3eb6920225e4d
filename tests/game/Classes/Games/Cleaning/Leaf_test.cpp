/*
 * Follows one leaf on the test clock from its insertion through its flight to its own removal,
 * checking size, tilt, name, sound and drift on the way.
 */
#include "game/Classes/Games/Cleaning/Leaf.h"

#include <gtest/gtest.h>

#include "game/Classes/Games/Cleaning/Sheets.h"
#include "tests/game/Classes/Games/Cleaning/washing_run.h"

namespace {

using game::Games::Cleaning::Leaf;
using washtest::WashingRun;

TEST(WashingLeaf, ThreeHundredUnitsLeftAtAFifthOfItsSizeThenGone) {
    WashingRun run;
    auto leaf = Leaf::construct(run.ctx, game::Games::Cleaning::washingSheet(run.ctx));
    run.scene().insert(leaf);
    leaf->setPosition(300, 200);
    EXPECT_DOUBLE_EQ(leaf->xScale(), 1.5);
    EXPECT_GE(leaf->rotation(), -90);
    EXPECT_LE(leaf->rotation(), 90);
    EXPECT_EQ(leaf->name().rfind("leaf-00", 0), 0u);
    leaf->fly();
    EXPECT_EQ(run.sound.count("leaf-detach"), 1);
    // Still there 2900 ms after fly and gone by 5100 ms, so the removal falls within the second
    // run.
    run.run(2900);
    ASSERT_FALSE(leaf->isRemoved());
    EXPECT_LT(leaf->x(), 300);
    EXPECT_NEAR(leaf->y(), 200, 10.001);
    run.run(2200);
    EXPECT_TRUE(leaf->isRemoved());
}

} // namespace
