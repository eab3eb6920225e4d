// Every frame of the game-dialog sheet against the table its picture was packed to.
#include <gtest/gtest.h>

#include "game/Assets/Images/interface/GameDialogs.h"
#include "tests/game/Assets/Images/sheet_rows.h"

namespace {

namespace Sheet = Assets::Images::interface::GameDialogs;
using sheettest::Row;

// All nine frames carry trim values, so each must be flagged as trimmed, although only
// "star-empty" lost a border: 81 by 75 packed, 85 by 79 on screen.
TEST(GameDialogsSheet, EveryFrameAtItsIndexAndRectangle) {
    EXPECT_EQ(Sheet::kPicture, "Assets/Images/interface/GameDialogs.png");
    sheettest::expectTable(Sheet::getSheet(), Sheet::getFrameIndex, 360, 502, {
        {"Completed", 168, 425, 171, 34, 0, 0, 171, 34},
        {"Paused", 168, 461, 112, 27, 0, 0, 112, 27},
        {"btn-play", 299, 2, 59, 61, 0, 0, 59, 61},
        {"btn-replay", 299, 65, 59, 61, 0, 0, 59, 61},
        {"btn-tomenu", 299, 128, 59, 61, 0, 0, 59, 61},
        {"completedBg", 2, 2, 295, 267, 0, 0, 295, 267},
        {"pausedbg", 2, 271, 295, 152, 0, 0, 295, 152},
        {"star-empty", 2, 425, 81, 75, 2, 2, 85, 79},
        {"star-full", 85, 425, 81, 75, 0, 0, 81, 75},
    });
}

// Indices start at 1, and case matters: "Completed" is the title, while "completedBg" is a
// separate frame at index 6.
TEST(GameDialogsSheet, TheTitleComesFirst) { EXPECT_EQ(Sheet::getFrameIndex("Completed"), 1); }

} // namespace
