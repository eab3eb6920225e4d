// The more-apps badge: an app icon drawn at random in the circle behind the badge picture, every
// app drawn sooner or later, and the badge's top-left corner on the group's origin.
#include <gtest/gtest.h>

#include <set>

#include "engine/display/shapes.h"
#include "game/common/Classes/MoreApps.h"
#include "game/common/Classes/MoreAppsConfig.h"
#include "tests/game/common/parents_fixture.h"

namespace {

TEST(MoreAppsBadge, AnIconInACircleBehindTheBadgeAndEveryAppDrawnInTurn) {
    std::set<std::string> drawn;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        parentstest::Run run(seed);
        auto badge = game::MoreApps::construct(run.ctx, run.scene());
        ASSERT_EQ(badge->numChildren(), 2u);
        auto* icon = dynamic_cast<engine::RoundedRect*>(badge->child(0).get());
        auto* picture = dynamic_cast<engine::Picture*>(badge->child(1).get());
        ASSERT_TRUE(icon && picture) << "the icon lies behind the badge picture";
        EXPECT_DOUBLE_EQ(icon->width(), 52);
        EXPECT_DOUBLE_EQ(icon->cornerRadius(), 26) << "corners that meet: a circle";
        const auto b = icon->contentBounds();
        EXPECT_NEAR(b.xMin, 3.6, 1e-9);
        EXPECT_NEAR(b.yMin, 3, 1e-9);
        ASSERT_TRUE(icon->fillTexture());
        drawn.insert(icon->fillTexture()->path());
        const auto pb = picture->contentBounds();
        EXPECT_NEAR(pb.xMin, 0, 1e-9);
        EXPECT_NEAR(pb.yMin, 0, 1e-9);
        EXPECT_NEAR(pb.xMax - pb.xMin, 107 * run.screen.globalScale, 1e-9);
    }
    std::set<std::string> all;
    for (const auto& r : game::MoreAppsConfig::rows()) all.insert("common/Images/V2/icons/" + r.name + ".png");
    EXPECT_EQ(drawn, all);
}

} // namespace
