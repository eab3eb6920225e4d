// Every frame of the quiz sheet against the table its picture was packed to.
#include <gtest/gtest.h>

#include "game/Assets/Images/Games/Education/Education.h"
#include "tests/game/Assets/Images/sheet_rows.h"

namespace {

namespace Sheet = Assets::Images::Games::Education::Education;
using sheettest::Row;

// Trimmed and untrimmed frames are mixed here. "bar-base" is packed as 588 by 24 but must report
// 592 by 28 on screen, while "bar-progress" has no trim values and keeps 585 by 20.
TEST(EducationSheet, EveryFrameAtItsIndexAndRectangle) {
    EXPECT_EQ(Sheet::kPicture, "Assets/Images/Games/Education/Education.png");
    sheettest::expectTable(Sheet::getSheet(), Sheet::getFrameIndex, 1007, 591, {
        {"answer-node", 443, 220, 206, 197, 2, 1, 208, 199},
        {"bar-base", 2, 422, 588, 24, 2, 2, 592, 28},
        {"bar-position", 867, 2, 38, 39, 2, 1, 42, 43},
        {"bar-progress", 2, 448, 585, 20},
        {"bar-target", 186, 470, 29, 28, 0, 1, 29, 30},
        {"clockArrow", 126, 511, 13, 55},
        {"clockBase", 857, 395, 148, 148},
        {"equals", 126, 470, 58, 39},
        {"false-answer", 661, 199, 204, 194},
        {"progress-star", 857, 545, 36, 33},
        {"question-node", 443, 2, 216, 216},
        {"sound-icon", 2, 470, 122, 99},
        {"target-node", 661, 2, 204, 195, 2, 2, 208, 199},
        {"true-answer", 651, 395, 204, 194},
        {"true-false-question-node", 2, 2, 439, 418, 3, 2, 443, 422},
    });
}

// The packed rectangle is 204 by 195 with an offset of 2 on both axes, which leaves 2 on the far
// sides too: 2 + 204 + 2 = 208 and 2 + 195 + 2 = 199. Code that lays out by the packed size would
// come out 4 short.
TEST(EducationSheet, TheSlotMeasuresItsUntrimmedSize) {
    const auto* slot = Sheet::getSheet().frame(*Sheet::getFrameIndex("target-node"));
    EXPECT_EQ(slot->screenWidth(), 208);
    EXPECT_EQ(slot->screenHeight(), 199);
}

} // namespace
