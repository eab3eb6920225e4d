// Every frame of the washing sheet against the table its picture was packed to.
#include <gtest/gtest.h>

#include "game/Assets/Images/Games/Cleaning/Cleaning.h"
#include "tests/game/Assets/Images/sheet_rows.h"

namespace {

namespace Sheet = Assets::Images::Games::Cleaning::Cleaning;
using sheettest::Row;

// Two rows share most source lines and are read left to right, then down: "bar-blow" is index 2,
// "bar-progress" 3 and "leaf" 33, after the numbered leaves. Inserting or moving a row shifts the
// expected index of those behind it.
TEST(CleaningSheet, EveryFrameAtItsIndexAndRectangle) {
    EXPECT_EQ(Sheet::kPicture, "Assets/Images/Games/Cleaning/Cleaning.png");
    // The table expects 48 frames on a sheet of 439 by 254. Only "bar-sun" is trimmed: its 21 by
    // 24 pixels sit 2 below the top of a 21 by 26 source box, and 2 + 24 fills that box exactly.
    // On screen it therefore measures 26 high, while the other frames measure what they occupy in
    // the sheet.
    sheettest::expectTable(Sheet::getSheet(), Sheet::getFrameIndex, 439, 254, {
        {"bar-base", 2, 2, 296, 14},         {"bar-blow", 413, 202, 22, 23},
        {"bar-progress", 2, 18, 293, 10},    {"bar-rain", 409, 227, 22, 23},
        {"bar-sponge", 312, 222, 20, 22},    {"bar-sun", 268, 224, 21, 24, 0, 2, 21, 26},
        {"bar-target", 205, 237, 15, 15},    {"blow-eff", 300, 2, 69, 24},
        {"blow-p1", 243, 100, 56, 16},       {"blow-p2", 234, 199, 36, 23},
        {"blow-p3", 106, 175, 32, 9},        {"blow", 183, 30, 58, 84},
        {"bubble", 335, 215, 31, 31},        {"foam1", 291, 129, 51, 38},
        {"foam2", 230, 118, 59, 45},         {"foam3", 165, 208, 38, 36},
        {"foam4", 368, 212, 39, 28},         {"foam5", 230, 165, 51, 32},
        {"foam6", 368, 175, 43, 35},         {"foam7", 167, 174, 45, 32},
        {"foam8", 301, 95, 52, 32},          {"foam9", 2, 212, 52, 40},
        {"hairdryer", 2, 30, 86, 90},        {"leaf-001", 298, 28, 47, 65},
        {"leaf-002", 106, 108, 59, 65},      {"leaf-003", 355, 95, 33, 64},
        {"leaf-004", 347, 28, 41, 65},       {"leaf-005", 97, 191, 66, 61},
        {"leaf-006", 283, 169, 50, 51},      {"leaf-007", 390, 111, 43, 62},
        {"leaf-008", 167, 116, 61, 56},      {"leaf-009", 390, 47, 45, 62},
        {"leaf", 69, 122, 35, 67},           {"propeler", 390, 2, 47, 43},
        {"rain-drop1", 371, 2, 12, 20},      {"rain-drop2", 214, 174, 12, 20},
        {"rain", 243, 30, 53, 68},           {"sponge", 2, 122, 65, 88},
        {"stain1", 205, 208, 27, 27},        {"stain2", 413, 175, 22, 25},
        {"stain3", 79, 191, 10, 13},         {"stain4", 222, 237, 15, 15},
        {"stain5", 56, 212, 39, 40},         {"stain6", 335, 169, 31, 44},
        {"stain7", 239, 224, 27, 25},        {"stain8", 291, 222, 19, 24},
        {"sun-tressik", 90, 30, 91, 76},     {"water-hose-btm", 69, 191, 8, 18},
    });
}

} // namespace
