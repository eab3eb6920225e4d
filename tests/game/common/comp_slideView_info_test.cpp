// The slide view: its places and releases, then on a stage drags and swipes, the arrows' tap
// test, the bar's layout, and slides' own buttons seeing the touches the drag area also takes.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/common/comp_slideView_info.h"
#include "tests/game/common/parents_fixture.h"

namespace {

namespace V = game::comp_slideView_info;

// With slide and screen both 1366 wide the parked places mirror each other: -(683 + 20 + 683) =
// -1386 and 2049 + 20 - 683 = 1386. A neighbour therefore stands one full width and a gap of 20
// away.
TEST(SlideViewPaging, PlacesAndBar) {
    auto p = V::placesFor(1366, 1366);
    EXPECT_DOUBLE_EQ(p.centred, 0);
    EXPECT_DOUBLE_EQ(p.parkedLeft, -(683 + 20 + 683));
    EXPECT_DOUBLE_EQ(p.parkedRight, 1.5 * 1366 + 20 - 683);
    // Seven dots from 64 to 208, 24 apart, and the next arrow at 268.
    EXPECT_DOUBLE_EQ(V::dotX(1), 64);
    EXPECT_DOUBLE_EQ(V::dotX(7), 208);
    EXPECT_DOUBLE_EQ(V::nextArrowX(7), 268);
}

// The distance must exceed 40, so 40 itself settles. A negative distance asks for the next page
// and a positive one for the previous, and at the first or last page a turn that leads nowhere
// settles too.
TEST(SlideViewPaging, ReleaseTurnsOnlyWhereThereIsAPage) {
    struct Case { double d; int index, count; V::Release want; };
    const Case cases[] = {{-40, 1, 7, V::Release::Settle}, {-41, 1, 7, V::Release::Next},
                          {-41, 7, 7, V::Release::Settle}, {41, 1, 7, V::Release::Settle},
                          {41, 2, 7, V::Release::Prev},   {40, 2, 7, V::Release::Settle}};
    for (const auto& c : cases) EXPECT_EQ(V::releaseOf(c.d, c.index, c.count), c.want) << c.d << " on " << c.index;
}

// A slide view on the parents' stage, lying over the catcher, so beneath counts the touches that
// neither the view nor its slides took. Slides are numbered from 1, as in current() and the
// onSlide index.
struct ViewRun : parentstest::Run {
    std::shared_ptr<V::SlideView> view;
    std::vector<int> slides;  // onSlide indexes
    std::shared_ptr<engine::Rect> child;  // a button on slide 1 that lets touches through
    int childEnds = 0;

    explicit ViewRun(int count = 3) {
        // The effect is registered under the name the view plays, so that the recorded sounds can
        // be counted by it.
        sound_controls.prepare_effect({{"swipe", "Assets/Sound/swipe.mp3"}});
        std::vector<engine::ObjectPtr> list;
        for (int i = 0; i < count; ++i) {
            auto g = display.newGroup();
            auto r = display.newRect(g.get(), 0, 0, screen.W, screen.H);
            r->setAnchor(0, 0);
            r->setAlpha(0);
            if (i == 0) {
                child = display.newRect(g.get(), screen.W / 2, screen.H / 2, 200, 100);
                // Returning false lets the touch go on to the drag area after the button has seen
                // it. With true, a drag begun on the button could not turn the slide.
                child->addEventListener("touch", [this](const engine::Event& e) {
                    const auto* t = e.as<engine::TouchEvent>();
                    if (t && t->phase == engine::TouchPhase::Ended) ++childEnds;
                    return false;
                });
            }
            list.push_back(g);
        }
        V::Options o;
        o.shownav = o.showpage = true;
        view = V::SlideView::construct(display, ctx.tweens, screen, sound_controls, std::move(list), o, {}, 0, 70);
        scene().insert(view->view());
        view->view()->addEventListener("onSlide", [this](const engine::Event& e) {
            slides.push_back(e.as<V::SlideChange>()->index);
        });
    }
    void swipe(double d) {
        const double y = screen.H / 3, x = screen.W / 2;
        drag({x, y}, {x + d, y}, 4);
        // Time for the slide's movement to end, so that expectParked reads places at rest.
        run(450);
    }
    // The current slide centred and its neighbours parked.
    void expectParked() {
        const auto& p = view->places();
        // Only the current slide and its direct neighbours are checked, clamped to 1 and 3. The
        // upper bound fits the default run of three slides, not the one with seven.
        for (int i = std::max(1, view->current() - 1); i <= std::min(3, view->current() + 1); ++i) {
            const double want = i == view->current() ? p.centred : i < view->current() ? p.parkedLeft : p.parkedRight;
            EXPECT_NEAR(view->view()->child(static_cast<std::size_t>(i))->x(), want, 1e-6) << "slide " << i;
        }
    }
};

TEST(SlideView, SwipesTurnPastFortyAndSettleOtherwise) {
    struct Case {
        int from;
        double d;
        int to;
        int swipes;
    };
    const Case cases[] = {{1, -40, 1, 0}, {1, -41, 2, 1}, {1, 41, 1, 0}, {2, 41, 1, 1}, {3, -41, 3, 0}, {2, 40, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + " by " + std::to_string(c.d));
        ViewRun r;
        // Reaching the starting slide with next() sends onSlide events, which are cleared before
        // the swipe. It plays no swipe sound, since the case from slide 3 still expects a count of
        // 0.
        for (int i = 1; i < c.from; ++i) r.view->next();
        r.run(450);
        r.slides.clear();
        r.swipe(c.d);
        EXPECT_EQ(r.view->current(), c.to);
        EXPECT_EQ(r.sound.count("swipe"), c.swipes);
        EXPECT_EQ(r.slides.size(), static_cast<std::size_t>(c.swipes)) << "a settle reports nothing";
        r.expectParked();
    }
}

TEST(SlideView, ArrowsStepOnTapsUnder15AndHideAtTheEnds) {
    ViewRun r;
    EXPECT_FALSE(r.view->prevArrow()->isVisible());
    // The finger's travel decides: 15 to the side is no longer a tap and leaves slide 1, while 14
    // still counts and steps to slide 2.
    r.slideOn(*r.view->nextArrow(), 15);
    EXPECT_EQ(r.view->current(), 1);
    r.slideOn(*r.view->nextArrow(), 14);
    EXPECT_EQ(r.view->current(), 2);
    EXPECT_EQ(r.slides, std::vector<int>{2});
    r.run(450);
    r.tapOn(*r.view->nextArrow());
    EXPECT_EQ(r.view->current(), 3);
    EXPECT_FALSE(r.view->nextArrow()->isVisible());
    EXPECT_TRUE(r.view->prevArrow()->isVisible());
    EXPECT_TRUE(r.view->dotActive(3));
    EXPECT_FALSE(r.view->dotActive(1));
    // Even the slide of 15 that stepped nothing was taken by the view and did not fall through.
    EXPECT_EQ(r.beneath, 0);
}

TEST(SlideView, SevenDotsAndTheBarBelowTheMiddle) {
    ViewRun r(7);
    EXPECT_DOUBLE_EQ(r.view->nextArrow()->x(), 268);
    // The 70 is the last argument given to construct. It comes off the screen height before
    // halving, and the bar stands 330 below that middle.
    EXPECT_DOUBLE_EQ(r.view->bar()->y(), (r.screen.H - 70) / 2 + 330);
}

TEST(SlideView, ASlidesButtonSeesItsTapWhileTheDragAreaTakesTheTouch) {
    ViewRun r;
    // A travel of 5 is far below the 40 that turns a page, so the button hears one end and the
    // view stays on slide 1.
    r.slideOn(*r.child, 5);
    EXPECT_EQ(r.childEnds, 1);
    EXPECT_EQ(r.beneath, 0) << "the drag area takes every phase";
    EXPECT_EQ(r.view->current(), 1);
}

} // namespace
