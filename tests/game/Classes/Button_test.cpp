// Image buttons: the pictures and label where they stand, and a sheet button's looks and click
// through each phase of a touch, plain and latching.
#include <gtest/gtest.h>

#include "game/Classes/Button.h"
#include "game/Classes/Text.h"
#include "tests/game/test_run.h"

namespace {

namespace B = game::Button;

// Registers the click under the name "button", which is the key the sound counts below ask for.
gametest::RunOptions withClick() {
    gametest::RunOptions o;
    o.effects = {{"button", "Assets/Sound/Games/button.mp3"}};
    return o;
}

// Names all three frames and leaves the parent unset, so a test that needs the button in the scene
// has to set one or insert the button itself.
B::Options sheetOptions() {
    B::Options o;
    o.off = "btn-play";
    o.on = "btn-replay";
    o.disabled = "btn-tomenu";
    return o;
}

TEST(ImageButtons, APictureAndItsLabelStandWhereTheyShould) {
    gametest::TestRun r;
    B::Options o;
    o.parent = &r.scene();
    o.file_on = "Assets/Images/interface/button-next.png";
    o.w = 134;
    o.h = 130;
    auto plain = B::construct(r.ctx, o);
    EXPECT_EQ(plain->parent(), &r.scene());
    auto pic = std::dynamic_pointer_cast<engine::Picture>(plain->children()[0]);
    EXPECT_EQ(pic->contentBounds().xMin, 0);
    EXPECT_EQ(pic->contentBounds().yMin, 0);
    EXPECT_EQ(pic->width(), 134);
    // Only the label is added to the same options, so both buttons share their size and parent and
    // the picture's numbers still hold for the second.
    o.label = "Next";
    auto labelled = B::constructWithLabel(r.ctx, o);
    auto label = std::dynamic_pointer_cast<game::Text::StyledText>(labelled->children()[1]);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text()->text(), "Next");
    EXPECT_EQ(label->text()->style().size, 20);
    EXPECT_EQ(label->text()->fillColor().r, 1);
    // 67 is half of the picture's width of 134. The y lies half a text height below the middle
    // line: a text 20 high would give (130 + 20) / 2 = 75, with the middle at 65.
    EXPECT_EQ(label->x(), 67);
    EXPECT_EQ(label->y(), (130 + label->text()->height()) / 2);
    // which centres the label on the picture
    const auto t = label->text()->contentBounds();
    EXPECT_NEAR((t.xMin + t.xMax) / 2, 67, 1e-9);
    EXPECT_NEAR((t.yMin + t.yMax) / 2, 65, 1e-9);
}

TEST(ImageButtons, ASheetButtonsLooksAndClickFollowTheTouch) {
    struct Step {
        engine::TouchPhase phase;
        bool onShows;  // after the phase
        int clicks;    // so far
    };
    using P = engine::TouchPhase;
    struct Case {
        const char* what;
        bool latching, silent;
        std::vector<Step> steps;
    };
    // A cancelled touch counts like an ended one: the plain button clicks on it and the latching
    // one switches over. The latching button changes at the first release, not at the press, stays
    // on through a second touch and plays no click.
    const Case cases[] = {
        {"plain", false, false, {{P::Began, true, 0}, {P::Moved, true, 0}, {P::Ended, false, 1}}},
        {"plain, cancelled", false, false, {{P::Began, true, 0}, {P::Cancelled, false, 1}}},
        {"plain, silent", false, true, {{P::Began, true, 0}, {P::Ended, false, 0}}},
        {"latching", true, false, {{P::Began, false, 0}, {P::Ended, true, 0}, {P::Began, true, 0}, {P::Ended, true, 0}}},
        {"latching, cancelled", true, false, {{P::Began, false, 0}, {P::Cancelled, true, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new run for each case starts the click count at zero and the button in its off look.
        gametest::TestRun r(withClick());
        B::Options o = sheetOptions();
        o.parent = &r.scene();
        o.onClickedOver = c.latching;
        o.ignoreSound = c.silent;
        auto b = B::constructFromSheet(r.ctx, o);
        b->setPosition(300, 200);
        EXPECT_TRUE(b->offFrame()->isVisible());
        EXPECT_FALSE(b->onFrame()->isVisible());
        // The touch point is worked out once, from the frame showing before any touch, and serves
        // every step while the two frames swap. Taking it from the content bounds lets it follow
        // the button's position of 300, 200.
        const auto box = b->offFrame()->contentBounds();
        const double x = (box.xMin + box.xMax) / 2, y = (box.yMin + box.yMax) / 2;
        for (const Step& s : c.steps) {
            r.stage.touch(s.phase, x, y);
            EXPECT_EQ(b->onFrame()->isVisible(), s.onShows) << engine::touchPhaseName(s.phase);
            EXPECT_EQ(b->offFrame()->isVisible(), !s.onShows);
            EXPECT_EQ(r.sound.count("button"), s.clicks);
        }
    }
}

TEST(ImageButtons, ASheetButtonScalesAnchorsAndIsDisabledOnlyWithADisabledFrame) {
    gametest::TestRun r(withClick());
    B::Options o = sheetOptions();
    // With sc at 1 the frame still ends up at a scale of 1.35, so sc alone is not the final scale.
    o.sc = 1;
    o.ax = 0.5;
    auto b = B::constructFromSheet(r.ctx, o);
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_DOUBLE_EQ(b->offFrame()->xScale(), 1.35);
    EXPECT_EQ(b->onFrame()->anchorX(), 0.5);
    EXPECT_EQ(b->onFrame()->anchorY(), 0);
    EXPECT_TRUE(b->isEnabled());
    EXPECT_FALSE(b->disabledFrame()->isVisible());
    b->disable();
    EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(b->disabledFrame()->isVisible());
    EXPECT_FALSE(b->offFrame()->isVisible());
    // The flag does not stop the touch handling.
    r.scene().insert(b);
    // The disabled frame is measured because it is the one showing now. The same point is tapped
    // again after clean, where the first tap has already proved that it hits the button.
    const auto box = b->disabledFrame()->contentBounds();
    r.tap((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
    EXPECT_EQ(r.sound.count("button"), 1);
    b->enable();
    EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(b->offFrame()->isVisible());
    EXPECT_FALSE(b->disabledFrame()->isVisible());
    b->clean();
    r.tap((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
    EXPECT_EQ(r.sound.count("button"), 1) << "clean ends the touch handling";

    // Without a name for the disabled frame none is built, and disable then leaves the button
    // enabled.
    o.disabled.clear();
    auto plain = B::constructFromSheet(r.ctx, o);
    plain->disable();
    EXPECT_TRUE(plain->isEnabled());
    EXPECT_EQ(plain->disabledFrame(), nullptr);
}

} // namespace
