// The Android parents' scene: its four pages, their tap areas and what they open, the tabs, the
// page sizes by screen shape, and the two ways back to the landing scene.
#include <gtest/gtest.h>

#include "game/common/comp_backbutton.h"
#include "game/common/scene-parents.h"
#include "tests/game/common/parents_fixture.h"

namespace {

namespace P = game::scene_parents;

struct ParentsRun : parentstest::Run {
    // The addresses and names are set before the scene is registered and entered. The publisher's
    // name has spaces and an ampersand so that its encoding shows in the store search, as
    // Zorvik%20%26%20Co.
    ParentsRun() {
        runSettings.makerMailAddress = "parents@maker.invalid";
        runSettings.makerPublisherName = "Zorvik & Co";
        runSettings.makerPageAppLink = "fb://page/77";
        runSettings.makerPageWebLink = "https://maker.invalid/page";
        P::registerScene(ctx);
        recordChanges();
        enter(P::kSceneName);
    }
    P::Scene& scene() { return *dynamic_cast<P::Scene*>(scenes.find(P::kSceneName)); }
    // The centre of a tap area of page i, on screen.
    engine::Vec2 area(int page, std::size_t a) {
        // Pages count from 1 and areas from 0, so page 4 with area 1 is the second area of the
        // last page.
        const auto& spec = P::pages()[static_cast<std::size_t>(page - 1)].areas[a];
        // Areas are given in the picture group's own coordinates. Converting through the group
        // takes in its position and scale, and it works for a hidden page as well, which
        // HiddenPagesTakeNoTaps needs.
        return scene().pictureGroup(page)->localToContent({spec.x, spec.y});
    }
    void show(int page) { tapOn(*scene().tab(page)); }
};

TEST(ParentsScene, EveryTapAreaLogsItsEventAndOpensItsWay) {
    struct Case {
        int page;
        std::size_t area;
        const char* item;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {1, 0, "Parents Mail Open", {"composeMail parents@maker.invalid Hi! "}},
        {2, 0, "Parents Rate Open", {"openURL market://details?id=com.zorvik.apk.Pindlewick"}},
        {3, 0, "Parents Store Page Open", {"openURL market://search?q=pub:Zorvik%20%26%20Co"}},
        {4, 0, "Parents Mail Open", {"composeMail parents@maker.invalid Hi! "}},
        {4, 1, "Parents Facebook Page Open", {"openURL fb://page/77", "openURL https://maker.invalid/page"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        ParentsRun r;
        // The whole record is compared, so entering the scene logs this single event. After the
        // tap only the last entry is checked.
        EXPECT_EQ(r.acts("analytics"),
                  std::vector<std::string>{"select_content content_type=scene_enter item_id=Parents Show"});
        r.show(c.page);
        ASSERT_TRUE(r.scene().page(c.page)->isVisible());
        auto at = r.area(c.page, c.area);
        // The page has to be on show first, as hidden pages take no taps.
        r.tap(at.x, at.y);
        EXPECT_EQ(r.calls(), c.calls);
        EXPECT_EQ(r.acts("analytics").back(), std::string("select_content content_type=scene_enter item_id=") + c.item);
    }
}

TEST(ParentsScene, HiddenPagesTakeNoTaps) {
    ParentsRun r;
    EXPECT_EQ(r.scene().currentTab(), 1);
    // Page 2's rate area, off every area of page 1.
    auto rate = r.area(2, 0);
    // Page 1 is showing, so this lands where page 2 would react if hiding were only a matter of
    // looks.
    r.tap(rate.x, rate.y);
    EXPECT_TRUE(r.calls().empty());
    r.show(3);
    // Going to page 3 and back checks that a page is hidden again once it has been shown.
    r.show(1);
    EXPECT_TRUE(r.scene().page(1)->isVisible());
    EXPECT_FALSE(r.scene().page(3)->isVisible());
    EXPECT_EQ(r.scene().currentTab(), 1);
}

TEST(ParentsScene, PagesAreTheScreensWidthLessTheirMarginHiddenAreasIncluded) {
    struct Case {
        double aspectRatio, W;
        double infoWidth;
    };
    // The margin is 380 at the shape of 2.0 and 280 at the other two, giving widths of 1156, 1086
    // and 744.
    const Case cases[] = {{2.0, 1536, 1536 - 380}, {1.78, 1366, 1366 - 280}, {4.0 / 3, 1024, 1024 - 280}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aspectRatio);
        // A plain run, because ParentsRun enters the scene in its constructor, before the screen's
        // shape could be changed.
        parentstest::Run r;
        r.screen.aspectRatio = c.aspectRatio;
        r.screen.W = c.W;
        P::registerScene(r.ctx);
        r.enter(P::kSceneName);
        auto& s = *dynamic_cast<P::Scene*>(r.scenes.find(P::kSceneName));
        EXPECT_NEAR(s.pictureGroup(1)->contentBounds().width(), c.infoWidth, 1e-6);
    }
}

TEST(ParentsScene, BackButtonAndBackKeyLeaveOnceAndTheStackIsAsFound) {
    {
        ParentsRun r;
        ASSERT_EQ(r.backbutton.size(), 1u);
        // Drops the entry change, so the exact comparison below covers leaving alone.
        r.changes.clear();
        r.slideOn(*r.scene().backButton(), 15);
        r.settle();
        EXPECT_EQ(r.scenes.currentSceneName(), P::kSceneName) << "a slide of 15 is no tap";
        EXPECT_EQ(r.sound.count("button"), 1) << "it sounds as the finger lands";
        // One less than the slide that was refused, so the limit for a tap lies between 14 and 15.
        r.slideOn(*r.scene().backButton(), 14);
        r.settle();
        EXPECT_EQ(r.scenes.currentSceneName(), "scene-theme-menu");
        EXPECT_EQ(r.changes, std::vector<std::string>{"scene-theme-menu " +
                                                      std::to_string(static_cast<int>(engine::SceneEffect::SlideDown)) +
                                                      " 400"});
        EXPECT_EQ(r.backbutton.size(), 0u);
    }
    {
        ParentsRun r;
        r.backbutton.onKey("back", "down");
        r.backbutton.onKey("back", "up");
        r.settle();
        EXPECT_EQ(r.scenes.currentSceneName(), "scene-theme-menu");
        EXPECT_EQ(r.backbutton.size(), 0u);
        // The back key is used up by the scene's go-back function and doesn't end the app.
        EXPECT_EQ(r.quits, 0);
    }
    {
        // Left some other way: its go-back function goes too.
        ParentsRun r;
        r.enter("scene-theme-menu");
        EXPECT_EQ(r.backbutton.size(), 0u);
    }
    {
        // The key and then the button, before the change runs: one way back, nothing else popped.
        parentstest::Run r;
        // Two functions of others lie beneath. If the key and the button each took one off, a
        // single function would remain instead of two.
        r.backbutton.push([] {});
        r.backbutton.push([] {});
        P::registerScene(r.ctx);
        r.enter(P::kSceneName);
        ASSERT_EQ(r.backbutton.size(), 3u);
        auto& s = *dynamic_cast<P::Scene*>(r.scenes.find(P::kSceneName));
        r.backbutton.onKey("back", "down");
        r.backbutton.onKey("back", "up");
        // Tapped before settle(), while the change asked for by the key is still pending.
        r.slideOn(*s.backButton(), 0);
        r.settle();
        EXPECT_EQ(r.scenes.currentSceneName(), "scene-theme-menu");
        EXPECT_EQ(r.backbutton.size(), 2u);
    }
}

} // namespace
