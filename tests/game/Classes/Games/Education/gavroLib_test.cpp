// The clock's pie: which wedges are drawn and where their outer points lie.
#include <gtest/gtest.h>

#include <cmath>

#include "game/Classes/Games/Education/gavroLib.h"

namespace gavro = game::Games::Education::gavroLib;

namespace {

TEST(PieChart, WideWedgeOuterPointAngles) {
    // 75 percent: a sweep of 270 degrees from twelve o'clock.
    auto a = gavro::wedgeAngles(-90, 270);
    std::vector<double> want{-90, -45, 22.5, 56.25, 118.125, 180};
    ASSERT_EQ(a.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_DOUBLE_EQ(a[i], want[i]) << i;
    // A sweep up to half a turn has three outer points.
    EXPECT_EQ(gavro::wedgeAngles(-90, 180).size(), 3u);
    EXPECT_EQ(gavro::wedgeAngles(-90, 36).size(), 3u);
    EXPECT_EQ(gavro::wedgeAngles(-90, 180.1).size(), 6u);
}

TEST(PieChart, EmptyValuesGoAndAWholeOneLeavesAHair) {
    std::vector<gavro::Value> values{{0}, {100}, {-3}};
    auto w = gavro::wedges(values, 50);
    ASSERT_EQ(values.size(), 1u);  // the caller's list loses the empty values
    EXPECT_DOUBLE_EQ(values[0].percentage, 99.9);
    ASSERT_EQ(w.size(), 1u);
    ASSERT_EQ(w[0].size(), 7u);  // the centre and six outer points
    EXPECT_DOUBLE_EQ(w[0][0].x, 0);
    EXPECT_DOUBLE_EQ(w[0][0].y, 0);
    // Starts at twelve o'clock on the circle of twice the radius, ends just short of it.
    EXPECT_NEAR(w[0][1].x, 0, 1e-9);
    EXPECT_NEAR(w[0][1].y, -100, 1e-9);
    const auto& last = w[0].back();
    EXPECT_NEAR(std::hypot(last.x, last.y), 100, 1e-9);
    EXPECT_LT(last.x, 0);
    EXPECT_GT(last.x, -1);

    std::vector<gavro::Value> none{{0}};
    EXPECT_TRUE(gavro::wedges(none, 50).empty());
    EXPECT_TRUE(none.empty());
}

TEST(PieChart, WedgesFollowOneAnother) {
    std::vector<gavro::Value> values{{25}, {25}};
    auto w = gavro::wedges(values, 10);
    ASSERT_EQ(w.size(), 2u);
    // The first ends at three o'clock, where the second begins.
    EXPECT_NEAR(w[0].back().x, 20, 1e-9);
    EXPECT_NEAR(w[0].back().y, 0, 1e-9);
    EXPECT_NEAR(w[1][1].x, 20, 1e-9);
    EXPECT_NEAR(w[1].back().y, 20, 1e-9);
}

} // namespace
