// The Android more-apps scene: a banner's tap opens its store page, drags turn pages, and the
// back button and back key return to the landing scene.
#include <gtest/gtest.h>

#include "game/common/comp_backbutton.h"
#include "game/common/comp_slideView_info.h"
#include "game/common/scene-more-apps.h"
#include "tests/game/common/parents_fixture.h"

namespace {

namespace M = game::scene_more_apps;

// Enters the scene in its constructor, so each test starts on the first page with the entry
// already among the recorded changes.
struct MoreAppsRun : parentstest::Run {
    MoreAppsRun() {
        M::registerScene(ctx);
        recordChanges();
        enter(M::kSceneName);
    }
    M::Scene& scene() { return *dynamic_cast<M::Scene*>(scenes.find(M::kSceneName)); }
};

TEST(MoreAppsScene, ABannerTapOpensItsStorePage) {
    struct Case {
        double travel;
        int page;
        bool opens;
    };
    // Slides across a banner, to the right when positive. Nine either way is still a tap, 10 is
    // not one but turns no page, and 41 to the left turns to page 2 and opens nothing.
    const Case cases[] = {{9, 1, true}, {-9, 1, true}, {10, 1, false}, {-41, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.travel);
        MoreAppsRun r;
        const auto& banner = *r.scene().bannerPictures()[0];
        r.slideOn(banner, c.travel);
        // Gives a page turn time to run before the current page is read.
        r.run(450);
        EXPECT_EQ(r.scene().slides().current(), c.page);
        const std::vector<std::string> want = {"openURL market://details?id=" + M::banners()[0].apk};
        EXPECT_EQ(r.calls(), c.opens ? want : std::vector<std::string>{});
    }
}

TEST(MoreAppsScene, ABannerOpensNothingForATouchThatBeganElsewhere) {
    MoreAppsRun r;
    const auto b = r.scene().bannerPictures()[0]->contentBounds();
    const double y = (b.yMin + b.yMax) / 2;
    // The finger lands 20 left of the banner and lifts 2 inside it. A banner that looked only at
    // where the touch ends would take this for a tap.
    r.stage.touch(engine::TouchPhase::Began, b.xMin - 20, y);
    r.stage.touch(engine::TouchPhase::Moved, b.xMin + 2, y);
    r.stage.touch(engine::TouchPhase::Ended, b.xMin + 2, y);
    EXPECT_TRUE(r.calls().empty());
}

TEST(MoreAppsScene, BackButtonSoundsAndLeavesBackKeyLeavesSilentlyAndEveryEntryStartsAtOne) {
    MoreAppsRun r;
    ASSERT_EQ(r.backbutton.size(), 1u);
    // 15 is too far for a tap and 14 is not. The first slide must stay silent too, since the sound
    // goes with the accepted lift and not with the landing.
    r.slideOn(*r.scene().backButton(), 15);
    EXPECT_EQ(r.sound.count("button"), 0);
    r.slideOn(*r.scene().backButton(), 14);
    EXPECT_EQ(r.sound.count("button"), 1) << "it sounds as the finger lifts";
    r.settle();
    EXPECT_EQ(r.scenes.currentSceneName(), "scene-theme-menu");
    EXPECT_EQ(r.backbutton.size(), 0u);
    r.enter(M::kSceneName);
    EXPECT_EQ(r.scene().slides().current(), 1);
    // Leaves the scene on another page than the first, so the final check shows that entering
    // again starts over.
    r.scene().slides().next();
    r.backbutton.onKey("back", "down");
    r.backbutton.onKey("back", "up");
    r.settle();
    EXPECT_EQ(r.scenes.currentSceneName(), "scene-theme-menu");
    // Still the one sound from the button: the back key added none.
    EXPECT_EQ(r.sound.count("button"), 1);
    EXPECT_EQ(r.backbutton.size(), 0u);
    const std::string down = std::to_string(static_cast<int>(engine::SceneEffect::SlideDown));
    EXPECT_EQ(r.changes.back(), "scene-theme-menu " + down + " 400");
    r.run(600);
    r.enter(M::kSceneName);
    EXPECT_EQ(r.scene().slides().current(), 1);
}

} // namespace
