#pragma once
// The check shared by the sheet modules' table tests: every frame at its index, its packed
// rectangle, its trim and its on-screen size, against rows written out from the tables the
// pictures were packed to (never derived from the modules).
#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "engine/sheet/frame_table.h"

namespace sheettest {

constexpr int kUntrimmed = -1;

struct Row {
    const char* name;
    int x, y, w, h;
    int sx = kUntrimmed, sy = kUntrimmed, sw = kUntrimmed, sh = kUntrimmed;
};

inline void expectTable(const engine::FrameTable& t, std::optional<int> (*index)(std::string_view), int width,
                        int height, const std::vector<Row>& rows) {
    EXPECT_EQ(t.sheetContentWidth, width);
    EXPECT_EQ(t.sheetContentHeight, height);
    ASSERT_EQ(t.frames.size(), rows.size());
    EXPECT_EQ(t.frameIndex.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.name);
        const int at = static_cast<int>(i) + 1;
        EXPECT_EQ(index(r.name), at);
        const engine::FrameTable::Frame* f = t.frame(at);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->name, r.name);
        EXPECT_EQ(f->x, r.x);
        EXPECT_EQ(f->y, r.y);
        EXPECT_EQ(f->width, r.w);
        EXPECT_EQ(f->height, r.h);
        const bool trimmed = r.sw != kUntrimmed;
        EXPECT_EQ(f->trimmed, trimmed);
        if (trimmed) {
            EXPECT_EQ(f->sourceX, r.sx);
            EXPECT_EQ(f->sourceY, r.sy);
            EXPECT_EQ(f->sourceWidth, r.sw);
            EXPECT_EQ(f->sourceHeight, r.sh);
            EXPECT_LE(f->sourceX + f->width, f->sourceWidth);
            EXPECT_LE(f->sourceY + f->height, f->sourceHeight);
        }
        // On screen a frame takes its untrimmed size.
        EXPECT_EQ(f->screenWidth(), trimmed ? r.sw : r.w);
        EXPECT_EQ(f->screenHeight(), trimmed ? r.sh : r.h);
        EXPECT_LE(f->x + f->width, width);
        EXPECT_LE(f->y + f->height, height);
    }
    // Close relatives of real names, and the confetti's "rect", which is drawn, not packed.
    for (const char* name : {"rect", "particle-star-big", "Particle-star", "completed", "target-node.png", ""})
        EXPECT_FALSE(index(name).has_value()) << name;
    EXPECT_EQ(t.frame(0), nullptr);
    EXPECT_EQ(t.frame(static_cast<int>(rows.size()) + 1), nullptr);
}

} // namespace sheettest
