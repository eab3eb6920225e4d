// The more-apps page: the gate before a page's first store window, the cells' 2 s veil, the
// spinner's one loop, the entrance and exit, and what the page takes with it when it goes.
#include <gtest/gtest.h>

#include "game/common/Classes/MoreAppsConfig.h"
#include "game/common/Classes/MoreAppsPage.h"
#include "game/common/Classes/MoreAppsSlider.h"
#include "game/common/Classes/Parental.h"
#include "tests/game/common/parents_fixture.h"

namespace {

using game::MoreAppsPage::Page;

// Holds a page whose entrance is over and counts what it reports. The time of onHide is taken
// inside the listener, so a test can measure the delay itself and not the length of its own wait.
struct PageRun : parentstest::Run {
    std::shared_ptr<Page> page;
    int closes = 0, hides = 0;
    double hiddenAt = -1;
    PageRun() { build(); }
    // Kept apart from the constructor so that a test can drop its page and build a second one in
    // the same run. The counters are not reset by it.
    void build() {
        page = Page::construct(ctx, scene());
        page->group()->addEventListener("onClose", [this](const engine::Event&) { ++closes; });
        page->group()->addEventListener("onHide", [this](const engine::Event&) {
            ++hides;
            hiddenAt = clock.now();
        });
        page->show();
        run(2250);  // the whole entrance
    }
    const std::string& id(std::size_t cell) const { return page->cells()[cell].id; }
    // Cells count from 0 and slides from 1, three cells to a slide: cell 4 gives 4 / 3 + 1 = 2.
    // The slide is brought in first because a cell outside the window could not be touched.
    void cell(std::size_t i, double travel = 0) {
        page->slider().jumpToSlide(static_cast<int>(i / 3) + 1, 0);
        frame();
        slideOn(*page->cells()[i].frame, travel);
    }
    // Needs an open gate. The assertion leaves only this helper, not the test that called it. The
    // gate may be gone once the tap returns, so g is not used after it.
    void answer(bool right) {
        ASSERT_NE(page->gate(), nullptr);
        auto* g = page->gate();
        if (right) tapOn(*g->key(g->question().sum()));
        else tapOn(*g->closeButton());
    }
    std::vector<std::string> stores() const {
        std::vector<std::string> out;
        for (const auto& c : calls())
            if (c.rfind("showStoreWindow", 0) == 0) out.push_back(c);
        return out;
    }
};

TEST(MoreAppsPage, TheFirstStoreWindowOfAPageAsksTheGate) {
    PageRun r;
    r.cell(0);
    ASSERT_NE(r.page->gate(), nullptr) << "the first tap asks";
    r.answer(false);
    EXPECT_EQ(r.page->gate(), nullptr);
    EXPECT_TRUE(r.stores().empty()) << "closing opens nothing";
    EXPECT_FALSE(r.page->passMark());
    r.cell(0);
    ASSERT_NE(r.page->gate(), nullptr) << "and the next tap asks again";
    r.answer(true);
    EXPECT_EQ(r.page->gate(), nullptr);
    EXPECT_EQ(r.stores(), std::vector<std::string>{"showStoreWindow " + r.id(0)}) << "that tap's row, once";
    EXPECT_TRUE(r.page->passMark());
    // Cell 4 is on the second slide, so the pass holds for the whole page and not just for the
    // cell that asked.
    r.cell(4);
    EXPECT_EQ(r.page->gate(), nullptr) << "later taps go straight to the store";
    EXPECT_EQ(r.stores().back(), "showStoreWindow " + r.id(4));
    EXPECT_EQ(r.beneath, 0);
    EXPECT_EQ(r.tapsBeneath, 0);
    // The old page goes before the new one is built, and the recorded calls are emptied, so
    // whatever stores() finds at the end comes from the second page.
    r.page.reset();
    r.native.clear();
    r.build();
    r.cell(1);
    EXPECT_NE(r.page->gate(), nullptr) << "a new page asks again";
    EXPECT_TRUE(r.stores().empty());
}

TEST(MoreAppsPage, ACellRestsTwoSecondsAfterItsStoreWindowAndIgnoresDrags) {
    PageRun r;
    r.cell(0);
    r.answer(true);
    // The answered gate has opened the store for cell 0 and begun its rest; that call is cleared
    // so that only later ones count.
    r.native.clear();
    r.cell(0);
    r.run(1000);
    r.cell(0);
    EXPECT_TRUE(r.stores().empty()) << "the veil is up";
    r.cell(1);
    EXPECT_EQ(r.stores(), std::vector<std::string>{"showStoreWindow " + r.id(1)}) << "other cells answer";
    // 1000 + 1100 = 2100 ms have passed since the store window but only 1100 since the last
    // ignored tap, so a tap under the veil must not start the rest anew.
    r.run(1100);
    r.cell(0);
    EXPECT_EQ(r.stores().size(), 2u) << "after 2000 ms it answers again";
    r.run(2100);
    r.native.clear();
    // Cell 2 has opened nothing yet, so its silence comes from the travel of 10 and not from a
    // veil.
    r.cell(2, 10);
    EXPECT_TRUE(r.stores().empty()) << "a touch that moved 10 is a drag";
}

TEST(MoreAppsPage, ASpinnerTurnsInOneLoopHoweverOftenItsLoaderStarts) {
    PageRun r;
    r.cell(0);
    r.answer(true);
    // 2100 ms outlast the 2000 ms rest, so all nine taps open the store and start the loader
    // again; with the gated first tap that makes ten.
    for (int i = 0; i < 9; ++i) {
        r.run(2100);
        r.cell(0);
    }
    EXPECT_EQ(r.stores().size(), 10u);
    EXPECT_EQ(r.easingx.size(), 1u) << "one turning tween, not ten";
    const double a = r.page->cells()[0].spinner->rotation();
    r.run(500);
    // 500 of 2000 ms is a quarter of a turn, 90 degrees. Loops piled on one another could turn it
    // faster.
    EXPECT_NEAR(r.page->cells()[0].spinner->rotation() - a, 90, 1.5) << "a full turn in 2000 ms";
}

TEST(MoreAppsPage, HideEndsTheCellsAndTheBackButtonAndReportsOnceAfter1500Ms) {
    PageRun r;
    r.tapOn(*r.page->backButton());
    EXPECT_EQ(r.closes, 1);
    const double hidAt = r.clock.now();
    // The test hides the page itself, as an owner would on onClose. The tap on the back button
    // that follows falls into the 1500 ms before onHide.
    r.page->hide();
    r.tapOn(*r.page->backButton());
    EXPECT_EQ(r.closes, 1) << "no second onClose";
    r.cell(0);
    EXPECT_EQ(r.page->gate(), nullptr) << "a cell builds no gate from hide on";
    r.run(2000);
    EXPECT_EQ(r.hides, 1);
    EXPECT_NEAR(r.hiddenAt - hidAt, 1500, 40);
    EXPECT_TRUE(r.stores().empty());
}

TEST(MoreAppsPage, AGateThePageOpenedGoesWithThePage) {
    PageRun r;
    r.cell(0);
    ASSERT_NE(r.page->gate(), nullptr);
    // This pointer keeps the group alive past its page, so that it can still be asked whether it
    // was removed.
    auto gateGroup = r.page->gate()->group();
    r.page.reset();
    EXPECT_TRUE(gateGroup->isRemoved());
    // Time goes on after the page has gone, so a timer or tween left behind would have its chance
    // to act before the checks.
    r.run(1500);
    r.tap(5, 5);
    EXPECT_EQ(r.beneath, 1);
    EXPECT_TRUE(r.stores().empty());
}

TEST(MoreAppsPage, TwoPagesOfThreeAndTheEntrancePlaces) {
    PageRun r;
    ASSERT_EQ(r.page->cells().size(), game::MoreAppsConfig::rows().size());
    EXPECT_EQ(r.page->slider().count(), 2);
    EXPECT_NEAR(r.page->background()->effect().progress, 1, 1e-9) << "the wipe has shown it all";
    EXPECT_NEAR(r.page->backButton()->alpha(), 1, 1e-9);
    EXPECT_NEAR(r.page->slider().group()->alpha(), 1, 1e-9);
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(r.page->figure(i)->isVisible());
    // The rows as the page shows them: a bad one is left out with a line.
    parentstest::Run bad;
    // Of three rows one is left: "../secret" fails by its name and "x9" by its id, which is not
    // all digits.
    auto p = Page::construct(bad.ctx, bad.scene(), {{"app1", "1"}, {"../secret", "2"}, {"app3", "x9"}});
    EXPECT_EQ(p->cells().size(), 1u);
    EXPECT_TRUE(bad.console.contains("../secret"));
}

} // namespace
