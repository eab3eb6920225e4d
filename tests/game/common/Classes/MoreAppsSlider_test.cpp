// The paged slider: its arithmetic, then on a stage its drags, dots, arrows, hidden controls,
// buttons on slides, and an empty list.
#include <gtest/gtest.h>

#include "game/common/Classes/MoreAppsSlider.h"
#include "tests/game/common/parents_fixture.h"

namespace {

namespace S = game::MoreAppsSlider;

// The distance is negative for a drag to the left, which leads to the next slide. The step needs
// more than the sensitivity: with 40, a drag of -40 settles and -41 steps.
TEST(SliderPaging, ReleaseStepsPastTheSensitivityOnly) {
    struct Case { double d; S::Release want; };
    const Case cases[] = {{-41, S::Release::Next}, {-40, S::Release::Settle}, {0, S::Release::Settle},
                          {40, S::Release::Settle}, {41, S::Release::Prev}};
    for (const auto& c : cases) EXPECT_EQ(S::releaseOf(c.d, 40), c.want) << c.d;
}

// Slides count from 1, and a step past either end stays where it is. With no slides at all the
// answer is still 1, not 0.
TEST(SliderPaging, StepsStayWithinTheSlides) {
    struct Case { int current, count, delta, want; };
    const Case cases[] = {{1, 3, -1, 1}, {1, 3, 1, 2}, {3, 3, 1, 3}, {2, 3, -1, 1}, {1, 1, 1, 1}, {1, 0, 1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(S::stepped(c.current, c.count, c.delta), c.want) << c.current << "/" << c.count << " " << c.delta;
}

// With a slide time of 500, one slide away takes 250 and two take 500. From 1 to 4 would be 750
// and from 5 to 1 would be 1000, but both are held at 500.
TEST(SliderPaging, DotJumpTakesHalfASlideTimePerSlideAtMostOne) {
    struct Case { int current, dot; double want; };
    const Case cases[] = {{2, 2, 0}, {1, 2, 250}, {3, 2, 250}, {1, 3, 500}, {1, 4, 500}, {5, 1, 500}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(S::dotJumpTime(c.current, c.dot, 500), c.want) << c.current << "->" << c.dot;
}

// A single slide is the first and the last at once: the previous arrow goes as it does on any
// first slide, but the next arrow stays.
TEST(SliderPaging, ArrowsHideAtTheEndsAndASingleSlideKeepsNext) {
    struct Case { int index, count; bool prev, next; };
    const Case cases[] = {{1, 3, false, true}, {2, 3, true, true}, {3, 3, true, false}, {1, 1, false, true}};
    for (const auto& c : cases) {
        auto a = S::arrowsFor(c.index, c.count);
        EXPECT_EQ(a.prev, c.prev) << c.index << "/" << c.count;
        EXPECT_EQ(a.next, c.next) << c.index << "/" << c.count;
    }
    // Slide 3 has two slide widths to its left, so the strip stands at -(3 - 1) * 496.5 = -993.
    EXPECT_DOUBLE_EQ(S::stripX(3, 496.5), -993);
}

// Puts a slider of plain rectangles on the scene, with a button on slide 1 only, and records the
// reported jumps in order. With no slides, button stays null and must not be touched.
struct SliderRun : parentstest::Run {
    std::shared_ptr<S::Slider> slider;
    std::vector<int> jumps;  // onSlideJump indexes, as dispatched
    std::shared_ptr<engine::Rect> button;  // on slide 1
    int buttonEnds = 0;

    explicit SliderRun(int slides = 3, bool hide = false) {
        // Placed as both owners place it: arrows at the screen's sides, clear of the dots.
        S::Config c;
        c.nextAndPrevRepos = true;
        c.nextX = screen.W - 10;
        c.nextY = c.prevY = screen.H / 2;
        c.prevX = 10;
        for (int i = 0; i < slides; ++i) {
            auto g = display.newGroup();
            auto r = display.newRect(g.get(), 0, 0, 300, 200);
            r->setAnchor(0, 0);
            if (i == 0) {
                button = display.newRect(g.get(), 150, 100, 80, 40);
                button->addEventListener("touch", [this](const engine::Event& e) {
                    const auto* t = e.as<engine::TouchEvent>();
                    if (t && t->phase == engine::TouchPhase::Ended) ++buttonEnds;
                    // The listener does not claim the touch, so the slider gets the release too
                    // and can settle the strip.
                    return false;
                });
            }
            c.images.push_back(g);
        }
        slider = S::Slider::construct(display, ctx.tweens, screen, sound_controls, std::move(c));
        scene().insert(slider->group());
        // The listener can be added only once the slider exists, so a jump reported during
        // construction would not be in the list.
        slider->group()->addEventListener("onSlideJump", [this](const engine::Event& e) {
            jumps.push_back(e.as<S::SlideJump>()->index);
        });
        if (hide) slider->hideControls();
    }
    // A drag of d across the middle of the screen, ended after the strip's tween has run.
    void swipe(double d) {
        const double y = screen.H / 2, x = screen.W / 2;
        drag({x, y}, {x + d, y}, 4);
        // 600 ms outlast the 500 ms that the longest move of the strip takes.
        run(600);
    }
    double stripX() const { return slider->strip()->x(); }
};

TEST(MoreAppsSlider, DragsStepPastTheSensitivityAndEveryReleaseReports) {
    struct Case {
        int from;
        double d;
        int to;
    };
    // The limit is tried from the first, a middle and the last slide. At the ends a long drag
    // outward, 41 from slide 1 or -41 from slide 3, leads back to the same slide.
    const Case cases[] = {{1, -41, 2}, {1, -40, 1}, {1, 40, 1}, {1, 41, 1}, {2, -41, 3}, {2, -40, 2},
                          {2, 40, 2},  {2, 41, 1},  {3, -41, 3}, {3, -40, 3}, {3, 41, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + " by " + std::to_string(c.d));
        SliderRun r;
        r.slider->jumpToSlide(c.from, 0);
        // The jump that set up the case is forgotten, so what is in the list afterwards comes from
        // the drag.
        r.jumps.clear();
        r.swipe(c.d);
        EXPECT_EQ(r.slider->current(), c.to);
        // This has to stop the test, because back() on an empty vector is undefined.
        ASSERT_FALSE(r.jumps.empty()) << "a release always reports";
        EXPECT_EQ(r.jumps.back(), c.to);
        EXPECT_DOUBLE_EQ(r.stripX(), S::stripX(c.to, r.screen.W)) << "settled on its slide";
        EXPECT_TRUE(r.slider->dotActive(c.to));
    }
}

TEST(MoreAppsSlider, DotsJumpInHalfASlideTimePerSlideAndTheCurrentDotAtOnce) {
    SliderRun r(4);
    r.slider->jumpToSlide(2, 0);
    EXPECT_DOUBLE_EQ(r.stripX(), S::stripX(2, r.screen.W)) << "a 0 ms jump is there at once";
    r.jumps.clear();
    r.tapOn(*r.slider->dot(2));
    EXPECT_DOUBLE_EQ(r.stripX(), S::stripX(2, r.screen.W));
    // The current dot moves nothing but still reports its slide, once.
    EXPECT_EQ(r.jumps, std::vector<int>{2});
    r.tapOn(*r.slider->dot(3));  // one away: 250 ms
    r.run(125);
    EXPECT_NE(r.stripX(), S::stripX(3, r.screen.W));
    // 125 + 130 = 255 ms, just past the 250 ms of a jump to the neighbouring slide.
    r.run(130);
    EXPECT_DOUBLE_EQ(r.stripX(), S::stripX(3, r.screen.W));
    r.tapOn(*r.slider->dot(1));  // two away: 500 ms
    // After 300 ms a jump of 250 would be over, so a strip still on its way shows that two slides
    // take longer; 300 + 210 = 510 is just past the 500.
    r.run(300);
    EXPECT_NE(r.stripX(), S::stripX(1, r.screen.W));
    r.run(210);
    EXPECT_DOUBLE_EQ(r.stripX(), S::stripX(1, r.screen.W));
    EXPECT_EQ(r.beneath, 0) << "dots take their touches";
}

TEST(MoreAppsSlider, ArrowsHideAtTheEndsAndHiddenControlsTakeNothing) {
    {
        SliderRun r(3);
        EXPECT_FALSE(r.slider->prevArrow()->isVisible());
        EXPECT_TRUE(r.slider->nextArrow()->isVisible());
        r.tapOn(*r.slider->nextArrow());
        EXPECT_EQ(r.slider->current(), 2);
        EXPECT_TRUE(r.slider->prevArrow()->isVisible());
        r.tapOn(*r.slider->nextArrow());
        EXPECT_EQ(r.slider->current(), 3);
        EXPECT_FALSE(r.slider->nextArrow()->isVisible());
        r.tapOn(*r.slider->prevArrow());
        EXPECT_EQ(r.slider->current(), 2);
    }
    {
        SliderRun r(1);
        EXPECT_TRUE(r.slider->nextArrow()->isVisible()) << "a single slide keeps its next arrow";
    }
    {
        SliderRun r(3, true);
        // On slide 2 of 3 both arrows would normally show, so this jump also checks that moving
        // does not bring hidden controls back.
        r.slider->jumpToSlide(2, 0);
        EXPECT_FALSE(r.slider->controls()->isVisible());
        EXPECT_EQ(r.slider->prevArrow()->alpha(), 0);
        const auto dot = parentstest::Run::centre(*r.slider->dot(3));
        // The hit test shows that the dot is no target, and the tap that nothing else at that
        // place turns the slide: a working dot would lead to 3.
        const auto hits = r.stage.hitTest(dot);
        for (const auto& h : hits) EXPECT_NE(h.get(), r.slider->dot(3).get()) << "a hidden dot is no target";
        r.tap(dot.x, dot.y);
        r.run(600);
        EXPECT_EQ(r.slider->current(), 2);
    }
}

TEST(MoreAppsSlider, AShortTapOnASlidesButtonReachesTheButtonAndSettlesTheStrip) {
    SliderRun r;
    r.jumps.clear();
    // A travel of 5 is below the sensitivity, so the button gets its release and the slider
    // reports slide 1, where it already was.
    r.slideOn(*r.button, 5);
    EXPECT_EQ(r.buttonEnds, 1);
    EXPECT_EQ(r.jumps, std::vector<int>{1});
}

TEST(MoreAppsSlider, AnEmptyListGivesAnEmptySlider) {
    SliderRun r(0);
    EXPECT_EQ(r.slider->count(), 0);
    EXPECT_TRUE(r.jumps.empty());
    // With no slides to go to, the jump, the drag and the tap simply have to come through without
    // a crash.
    r.slider->jumpToSlide(1);
    r.swipe(-80);
    r.tap(10, 10);
    EXPECT_FALSE(r.slider->controls()->isVisible());
}

} // namespace
