// Every frame of the effects sheet against the table its picture was packed to.
#include <gtest/gtest.h>

#include "game/Assets/Images/Fx/FX.h"
#include "tests/game/Assets/Images/sheet_rows.h"

namespace {

namespace Sheet = Assets::Images::Fx::FX;
using sheettest::Row;

// Rows stand in index order, so "ex1" must be 1 and "particle-star" 12. A row with nine values
// expects the trimmed flag even when nothing was cut, as in "ex1"; "ex7" gives only five and must
// be untrimmed.
TEST(FXSheet, EveryFrameAtItsIndexAndRectangle) {
    EXPECT_EQ(Sheet::kPicture, "Assets/Images/Fx/FX.png");
    sheettest::expectTable(Sheet::getSheet(), Sheet::getFrameIndex, 1020, 183, {
        {"ex1", 850, 107, 75, 74, 0, 0, 75, 74},
        {"ex2", 850, 2, 107, 103, 0, 0, 107, 103},
        {"ex3", 708, 2, 140, 140, 0, 0, 140, 140},
        {"ex4", 544, 2, 162, 161, 0, 0, 162, 161},
        {"ex5", 183, 2, 177, 175, 0, 0, 177, 175},
        {"ex6", 362, 2, 180, 173, 0, 0, 180, 173},
        {"ex7", 2, 2, 179, 176},
        {"heart", 744, 144, 18, 18},
        {"particle-circle", 708, 144, 34, 34},
        {"particle-cloud", 959, 2, 59, 40},
        {"particle-star-small", 959, 44, 54, 57, 0, 0, 54, 57},
        {"particle-star", 927, 107, 60, 60, 0, 0, 60, 60},
    });
}

TEST(FXSheet, TheStarsAreTwelveAndElevenAndTheBurstStepsComeFirst) {
    // One name is the beginning of the other, so the lookup has to compare whole names; the longer
    // one also has the lower index.
    EXPECT_EQ(Sheet::getFrameIndex("particle-star"), 12);
    EXPECT_EQ(Sheet::getFrameIndex("particle-star-small"), 11);
    EXPECT_EQ(Sheet::getFrameIndex("ex7"), 7);
}

} // namespace
