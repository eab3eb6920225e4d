// Every frame of the four sheet modules against the tables the pictures were packed to: index,
// packed rectangle, trim and on-screen size. The expected rows are written out here on purpose,
// not derived from the modules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Assets/Images/Fx/FX.h"
#include "game/Assets/Images/Games/Cleaning/Cleaning.h"
#include "game/Assets/Images/Games/Education/Education.h"
#include "game/Assets/Images/interface/GameDialogs.h"

namespace {

// Marks trim values that a row leaves out. It can't be 0, because 0 is a real offset in rows such
// as "ex1".
constexpr int kUntrimmed = -1;

// One expected frame. A row with five values leaves the last four at the marker and means
// untrimmed; a trimmed row must give all four, since only sw is looked at to tell the two apart.
struct Row {
    const char* name;
    // The rectangle as packed in the sheet: left, top, width, height.
    int x, y, w, h;
    // Where the packed pixels begin inside the source box, then the size of that box.
    int sx = kUntrimmed, sy = kUntrimmed, sw = kUntrimmed, sh = kUntrimmed;
};

// Bundles a module's two functions with its expected values. The modules are namespaces and can't
// be passed as values, so function pointers let one loop check them all.
struct Sheet {
    const char* module;
    std::string_view picture;
    const engine::FrameTable& (*table)();
    std::optional<int> (*index)(std::string_view);
    int width, height;
    std::vector<Row> rows;  // in index order, index 1 first
};

// The order of the modules is part of the contract: the picture test below picks them by position,
// 0 to 3. A new module belongs at the end, or those positions have to change too.
const std::vector<Sheet>& sheets() {
    namespace FX = Assets::Images::Fx::FX;
    namespace Cleaning = Assets::Images::Games::Cleaning::Cleaning;
    namespace Education = Assets::Images::Games::Education::Education;
    namespace GameDialogs = Assets::Images::interface::GameDialogs;
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // and the frames' rows stay valid across tests.
    static const std::vector<Sheet> s = {
        {"FX", "Assets/Images/Fx/FX.png", FX::getSheet, FX::getFrameIndex, 1020, 183,
         {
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
         }},
        {"Cleaning", "Assets/Images/Games/Cleaning/Cleaning.png", Cleaning::getSheet, Cleaning::getFrameIndex, 439, 254,
         {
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
         }},
        {"Education", "Assets/Images/Games/Education/Education.png", Education::getSheet, Education::getFrameIndex,
         1007, 591,
         {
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
         }},
        {"GameDialogs", "Assets/Images/interface/GameDialogs.png", GameDialogs::getSheet, GameDialogs::getFrameIndex,
         360, 502,
         {
             {"Completed", 168, 425, 171, 34, 0, 0, 171, 34},
             {"Paused", 168, 461, 112, 27, 0, 0, 112, 27},
             {"btn-play", 299, 2, 59, 61, 0, 0, 59, 61},
             {"btn-replay", 299, 65, 59, 61, 0, 0, 59, 61},
             {"btn-tomenu", 299, 128, 59, 61, 0, 0, 59, 61},
             {"completedBg", 2, 2, 295, 267, 0, 0, 295, 267},
             {"pausedbg", 2, 271, 295, 152, 0, 0, 295, 152},
             {"star-empty", 2, 425, 81, 75, 2, 2, 85, 79},
             {"star-full", 85, 425, 81, 75, 0, 0, 81, 75},
         }},
    };
    return s;
}

// Walks each module's rows and frames side by side. A row at position i is looked up by name, must
// give index i + 1, and that index is then used to fetch the frame whose fields are compared.
TEST(SheetModules, EveryFrameAtItsIndexAndRectangle) {
    for (const Sheet& s : sheets()) {
        // This trace and the one for the row name are added to failure messages, which would
        // otherwise show only numbers from a shared loop.
        SCOPED_TRACE(s.module);
        const engine::FrameTable& t = s.table();
        EXPECT_EQ(t.sheetContentWidth, s.width);
        EXPECT_EQ(t.sheetContentHeight, s.height);
        // The sizes must match before the rows are walked. A mismatch leaves the whole test, so
        // the modules behind it aren't checked in that run.
        ASSERT_EQ(t.frames.size(), s.rows.size());
        EXPECT_EQ(t.frameIndex.size(), s.rows.size());
        for (std::size_t i = 0; i < s.rows.size(); ++i) {
            const Row& r = s.rows[i];
            SCOPED_TRACE(r.name);
            const int index = static_cast<int>(i) + 1;
            // Compares an optional with an int: a missing name is simply unequal and fails here
            // without being dereferenced.
            EXPECT_EQ(s.index(r.name), index);
            const engine::FrameTable::Frame* f = t.frame(index);
            // The pointer is read from the next line on, so a null one has to stop the test.
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->name, r.name);
            EXPECT_EQ(f->x, r.x);
            EXPECT_EQ(f->y, r.y);
            EXPECT_EQ(f->width, r.w);
            EXPECT_EQ(f->height, r.h);
            // "ex1" ends with 0, 0, 75, 74 and expects the flag, although its box equals the
            // packed size; "ex7" has no such values and expects it unset.
            const bool trimmed = r.sw != kUntrimmed;
            EXPECT_EQ(f->trimmed, trimmed);
            if (trimmed) {
                EXPECT_EQ(f->sourceX, r.sx);
                EXPECT_EQ(f->sourceY, r.sy);
                EXPECT_EQ(f->sourceWidth, r.sw);
                EXPECT_EQ(f->sourceHeight, r.sh);
            }
            // On screen a frame takes its untrimmed size.
            EXPECT_EQ(f->screenWidth(), trimmed ? r.sw : r.w);
            EXPECT_EQ(f->screenHeight(), trimmed ? r.sh : r.h);
            // Packed inside the sheet, and a trimmed frame inside its source box.
            EXPECT_LE(f->x + f->width, s.width);
            EXPECT_LE(f->y + f->height, s.height);
            if (trimmed) {
                // For example, the quiz sheet's "bar-base" starts 2 into its box and is 588 wide,
                // so it ends at 590 of 592.
                EXPECT_LE(f->sourceX + f->width, f->sourceWidth);
                EXPECT_LE(f->sourceY + f->height, f->sourceHeight);
            }
        }
    }
}

TEST(SheetModules, PicturesLieAtTheModulePath) {
    // Calls each table function and makes sure that it yields frames at all.
    for (const Sheet& s : sheets()) EXPECT_EQ(s.table().frames.empty(), false) << s.module;
    // The positions follow the order of the list in sheets(); the expected paths are the literals
    // written there.
    EXPECT_EQ(Assets::Images::Fx::FX::kPicture, sheets()[0].picture);
    EXPECT_EQ(Assets::Images::Games::Cleaning::Cleaning::kPicture, sheets()[1].picture);
    EXPECT_EQ(Assets::Images::Games::Education::Education::kPicture, sheets()[2].picture);
    EXPECT_EQ(Assets::Images::interface::GameDialogs::kPicture, sheets()[3].picture);
}

// A lookup must match the whole name with its exact case: "completed" differs from "Completed"
// only in its first letter, and "target-node.png" adds an ending to a real name.
TEST(SheetModules, NamesOutsideATableGiveNoIndex) {
    // Close relatives of real names, and the confetti's "rect", which is drawn, not packed.
    for (const char* name : {"rect", "particle-star-big", "Particle-star", "completed", "target-node.png", ""}) {
        // Each name is tried on all modules, because a near miss in one sheet could still be a hit
        // in another.
        for (const Sheet& s : sheets()) EXPECT_FALSE(s.index(name).has_value()) << s.module << " " << name;
    }
    // Indices start at 1, so 0 lies just before the first frame.
    EXPECT_EQ(sheets()[0].table().frame(0), nullptr);
    // The effects sheet has 12 frames, so 13 is the first index past its end. Both ends give a
    // null pointer.
    EXPECT_EQ(sheets()[0].table().frame(13), nullptr);
}

} // namespace
