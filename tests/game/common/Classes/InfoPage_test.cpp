// The information panel: its three slide buttons and what they ask of the system, the tabs,
// the clipped slide window, and that nothing gets past it.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/common/Classes/InfoPage.h"
#include "game/common/Classes/MoreAppsSlider.h"
#include "tests/game/common/parents_fixture.h"

namespace {

using game::InfoPage::Panel;

// Builds the panel on the scene and lets 1200 ms pass, so the tests that use it meet a panel at
// rest; closed counts its onClose events.
struct PanelRun : parentstest::Run {
    std::shared_ptr<Panel> panel;
    int closed = 0;
    PanelRun() {
        // The settings are filled in before the panel is built, so they are there whenever it
        // reads them. The expected calls in the tests below repeat these strings.
        runSettings.infoRateStoreID = "4242";
        runSettings.makerMailAddress = "parents@maker.invalid";
        runSettings.makerPageAppLink = "fb://page/77";
        runSettings.makerPageWebLink = "https://maker.invalid/page";
        panel = Panel::construct(ctx, scene());
        panel->group()->addEventListener("onClose", [this](const engine::Event&) { ++closed; });
        run(1200);
    }
    // A jump of 0 ms puts the strip in place at once, so after one frame a button's centre can be
    // read and touched where it will stay.
    void show(int slide) {
        panel->slider().jumpToSlide(slide, 0);
        frame();
    }
};

TEST(InfoPanel, SlideButtonsAskTheSystemOnlyForShortTaps) {
    struct Case {
        const char* button;
        int slide;
        double travel;
        std::vector<std::string> calls;
    };
    // The limit for a tap lies between 9 and 10 in either direction: 9 still asks the system, 10
    // and -10 do not. The page button asks twice here because no answer is set for the app link,
    // so the web address follows it.
    const Case cases[] = {
        {"rate", 2, 9, {"showStoreWindow 4242"}},
        {"rate", 2, 10, {}},
        {"mail", 3, 9, {"composeMail parents@maker.invalid Hi! "}},
        {"mail", 3, -10, {}},
        {"page", 3, 9, {"openURL fb://page/77", "openURL https://maker.invalid/page"}},
        {"page", 3, 10, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " moved " + std::to_string(c.travel));
        // A new panel for each case keeps the recorded calls of one case out of the next.
        PanelRun r;
        r.show(c.slide);
        const std::string b = c.button;
        const auto& button = b == "rate" ? r.panel->rateButton() : b == "mail" ? r.panel->mailButton() : r.panel->pageButton();
        r.slideOn(*button, c.travel);
        EXPECT_EQ(r.calls(), c.calls);
        // 600 ms give the strip time to settle. A travel of 10 is too long for the buttons but
        // must still be too short to turn the slide.
        r.run(600);
        EXPECT_EQ(r.panel->slider().current(), c.slide) << "a short touch settles the slider where it was";
        EXPECT_EQ(r.beneath, 0);
    }
}

TEST(InfoPanel, ThePageOpensItsWebAddressOnlyWhenTheAppLinkCannotBeOpened) {
    PanelRun r;
    r.native.answers["fb://page/77"] = true;
    r.show(3);
    r.tapOn(*r.panel->pageButton());
    EXPECT_EQ(r.calls(), std::vector<std::string>{"openURL fb://page/77"});
}

TEST(InfoPanel, ButtonsActOnlyOnTouchesTheySawBeginAndOnlyInTheWindow) {
    PanelRun r;
    // Slide 2 shows: the mail button of slide 3 sticks out right of the window and of the
    // panel, over the backdrop.
    r.show(2);
    const auto window = r.panel->slideWindow()->contentBounds();
    const auto mailBox = r.panel->mailButton()->contentBounds();
    // The point must lie right of the window and of the panel yet still on the button, so the
    // rightmost of the three edges is its left limit. The right limit is the button's edge or the
    // screen's, whichever comes first, and the tap goes halfway between them.
    const double left = std::max({window.xMax, r.panel->panelGroup()->contentBounds().xMax, mailBox.xMin});
    const engine::Vec2 out{(left + std::min(mailBox.xMax, r.screen.W)) / 2, (mailBox.yMin + mailBox.yMax) / 2};
    // If the layout changes and the button no longer sticks out, the test stops here instead of
    // passing on a tap that hits nothing.
    ASSERT_TRUE(mailBox.contains(out) && out.x < r.screen.W) << "the point lies on the clipped button, on screen";
    r.tap(out.x, out.y);
    EXPECT_TRUE(r.calls().empty()) << "what the window clips takes no touch";
    // A touch begun on the panel and ended on the mail button opens nothing.
    r.show(3);
    const auto mail = parentstest::Run::centre(*r.panel->mailButton());
    // The finger goes down near the top of the window, level with the button only in x, so the
    // button sees the move and the release but no beginning.
    r.stage.touch(engine::TouchPhase::Began, mail.x, window.yMin + 4);
    r.stage.touch(engine::TouchPhase::Moved, mail.x, mail.y);
    r.stage.touch(engine::TouchPhase::Ended, mail.x, mail.y);
    EXPECT_TRUE(r.calls().empty());
    // Backdrop and bare panel take their touches.
    r.tap(3, 3);
    auto p = r.panel->panelGroup()->contentBounds();
    r.tap(p.xMin + 12, p.yMax - 12);
    EXPECT_EQ(r.beneath, 0);
}

TEST(InfoPanel, TabsFollowTheSlidesAndJumpToThem) {
    PanelRun r;
    EXPECT_EQ(r.panel->litTab(), 1);
    const double y = parentstest::Run::centre(*r.panel->slideWindow()).y;
    const double x = parentstest::Run::centre(*r.panel->slideWindow()).x;
    // The finger travels 120 to the left, which turns to the next slide; the tab has to follow
    // without being touched itself.
    r.drag({x + 60, y}, {x - 60, y}, 4);
    r.run(600);
    EXPECT_EQ(r.panel->slider().current(), 2);
    EXPECT_EQ(r.panel->litTab(), 2);
    r.tapOn(*r.panel->tab(3));
    r.run(600);
    EXPECT_EQ(r.panel->slider().current(), 3);
    EXPECT_EQ(r.panel->litTab(), 3);
    EXPECT_EQ(r.beneath, 0);
    r.tapOn(*r.panel->closeButton());
    EXPECT_EQ(r.closed, 1);
}

TEST(InfoPanel, NothingGetsPastItInItsFirstFrame) {
    // The plain run is used because PanelRun lets 1200 ms pass, and the first frame would be over.
    parentstest::Run r;
    auto panel = Panel::construct(r.ctx, r.scene());
    r.tap(3, 3);
    r.tap(r.screen.W - 3, r.screen.H - 3);
    EXPECT_EQ(r.beneath, 0);
    EXPECT_EQ(r.tapsBeneath, 0);
    panel.reset();
    // The same spot that gave 0 above now gives 1, which also shows that the counter does notice a
    // touch there.
    r.tap(3, 3);
    EXPECT_EQ(r.beneath, 1) << "and it goes whole";
}

} // namespace
