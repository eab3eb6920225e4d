// The pagers' arithmetic: what a release does, clamped steps, dot jump times, arrow visibility
// and the slide view's places.
#include <gtest/gtest.h>

#include "game/common/Classes/MoreAppsSlider.h"
#include "game/common/comp_slideView_info.h"

namespace {

namespace S = game::MoreAppsSlider;
namespace V = game::comp_slideView_info;

// A drag of exactly 40 either way still settles; 41 is the first whole distance that turns the
// slide. A negative distance leads to Next, a positive one to Prev.
TEST(SliderPaging, ReleaseStepsPastTheSensitivityOnly) {
    struct Case { double d; S::Release want; };
    const Case cases[] = {{-41, S::Release::Next}, {-40, S::Release::Settle}, {0, S::Release::Settle},
                          {40, S::Release::Settle}, {41, S::Release::Prev}};
    for (const auto& c : cases) EXPECT_EQ(S::releaseOf(c.d, 40), c.want) << c.d;
}

TEST(SliderPaging, StepsStayWithinTheSlides) {
    // Slides are numbered from 1. In the last row the count is 0, so the lower bound must win over
    // the upper one: a step forward from 1 gives 1, not slide 0.
    struct Case { int current, count, delta, want; };
    const Case cases[] = {{1, 3, -1, 1}, {1, 3, 1, 2}, {3, 3, 1, 3}, {2, 3, -1, 1}, {1, 1, 1, 1}, {1, 0, 1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(S::stepped(c.current, c.count, c.delta), c.want) << c.current << "/" << c.count << " " << c.delta;
}

TEST(SliderPaging, DotJumpTakesHalfASlideTimePerSlideAtMostOne) {
    struct Case { int current, dot; double want; };
    // With a slide time of 500 each slide crossed costs 250, whichever the direction. From 1 to 4
    // would be 750 and from 5 to 1 would be 1000, so both are cut to 500. A jump to the current
    // dot takes no time.
    const Case cases[] = {{2, 2, 0}, {1, 2, 250}, {3, 2, 250}, {1, 3, 500}, {1, 4, 500}, {5, 1, 500}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(S::dotJumpTime(c.current, c.dot, 500), c.want) << c.current << "->" << c.dot;
}

TEST(SliderPaging, ArrowsHideAtTheEndsAndASingleSlideKeepsNext) {
    struct Case { int index, count; bool prev, next; };
    const Case cases[] = {{1, 3, false, true}, {2, 3, true, true}, {3, 3, true, false}, {1, 1, false, true}};
    for (const auto& c : cases) {
        auto a = S::arrowsFor(c.index, c.count);
        EXPECT_EQ(a.prev, c.prev) << c.index << "/" << c.count;
        EXPECT_EQ(a.next, c.next) << c.index << "/" << c.count;
    }
    // Slide 1 sits at 0, so slide 3 puts the strip two slide widths to the left: -(3 - 1) * 496.5
    // = -993.
    EXPECT_DOUBLE_EQ(S::stripX(3, 496.5), -993);
}

TEST(SlideViewPaging, PlacesAndBar) {
    auto p = V::placesFor(1366, 1366);
    EXPECT_DOUBLE_EQ(p.centred, 0);
    // The two parked places mirror each other about the centre: -(683 + 20 + 683) = -1386 and 2049
    // + 20 - 683 = 1386.
    EXPECT_DOUBLE_EQ(p.parkedLeft, -(683 + 20 + 683));
    EXPECT_DOUBLE_EQ(p.parkedRight, 1.5 * 1366 + 20 - 683);
    // Seven dots from 64 to 208, 24 apart, and the next arrow at 268.
    EXPECT_DOUBLE_EQ(V::dotX(1), 64);
    EXPECT_DOUBLE_EQ(V::dotX(7), 208);
    EXPECT_DOUBLE_EQ(V::nextArrowX(7), 268);
}

TEST(SlideViewPaging, ReleaseTurnsOnlyWhereThereIsAPage) {
    // The distance limit is built into this releaseOf, unlike the slider's. A long enough drag
    // still settles when it points past page 1 or past page 7.
    struct Case { double d; int index, count; V::Release want; };
    const Case cases[] = {{-40, 1, 7, V::Release::Settle}, {-41, 1, 7, V::Release::Next},
                          {-41, 7, 7, V::Release::Settle}, {41, 1, 7, V::Release::Settle},
                          {41, 2, 7, V::Release::Prev},   {40, 2, 7, V::Release::Settle}};
    for (const auto& c : cases) EXPECT_EQ(V::releaseOf(c.d, c.index, c.count), c.want) << c.d << " on " << c.index;
}

} // namespace
