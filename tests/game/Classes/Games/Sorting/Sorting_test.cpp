// One set of the sorting game on the stand-in tree: the panels' size and masks, a card dropped on
// its own panel staying in the column, on the other one shaking it and going back, outside going
// back silently, and twelve cards ending the set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Classes/Games/Sorting/Sorting.h"
#include "game/globals.h"
#include "tests/game/Classes/Games/games_run.h"

namespace {

namespace S = game::Games::Sorting;

// The cases stand close on either side of each limit: 1.499 still gives 0.8 while 1.5 gives 1, and
// the step to 1.1 comes after 1.9 and no later than 1.95.
TEST(SortingPanels, TheSizeFactorFollowsTheScreensLength) {
    const struct {
        double aspectRatio, k;
    } cases[] = {{4.0 / 3.0, 0.8}, {1.499, 0.8}, {1.5, 1}, {16.0 / 9.0, 1}, {1.9, 1}, {1.95, 1.1}, {2.0, 1.1}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(S::panelFactor(c.aspectRatio), c.k) << c.aspectRatio;
}

TEST(SortingPanels, TheMaskFollowsThePicturesInUseAndLiesOverThePicture) {
    PW_NEED_STAND_IN();
    // The mask's scale is 1.6 divided by the content scale, 1.6 / 2 = 0.8 for the second case, so
    // either file covers the same picture.
    const struct {
        double contentScale;
        const char* file;
        double maskScale;
    } cases[] = {{1, "Assets/Images/Games/Sorting/mask.png", 1.6}, {2, "Assets/Images/Games/Sorting/mask-hd.png", 0.8}};
    for (const auto& c : cases) {
        gamestest::GamesRun run;
        // Has to come before the panel is built, as the panel picks its mask file by the content
        // scale; a new run for each case keeps the scales apart.
        run.textures.setContentScale(c.contentScale);
        auto panel = S::ImagePanel::construct(run.ctx, "Farm", S::Side::Left);
        for (const auto& p : {panel->picture(), panel->highlight()}) {
            ASSERT_TRUE(p->mask());
            EXPECT_EQ(p->mask()->path(), c.file);
            EXPECT_DOUBLE_EQ(p->maskScaleX(), c.maskScale);
            // Over the whole picture: the mask's natural size times its scale is the picture's.
            EXPECT_NEAR(p->mask()->width() * p->maskScaleX(), p->width(), 1);
            EXPECT_NEAR(p->maskX(), p->width() / 2, 1e-9);
        }
        EXPECT_EQ(panel->highlight()->blendMode(), engine::BlendMode::Screen);
        EXPECT_DOUBLE_EQ(panel->highlight()->alpha(), 0);
        // On the left panel the picture sits at the holder's right and the column at its left.
        EXPECT_DOUBLE_EQ(panel->picture()->x(), 662 * 0.8 - 548 * 0.8 + 1.5);
        EXPECT_DOUBLE_EQ(panel->column()->x(), 3);
        auto right = S::ImagePanel::construct(run.ctx, "Watter", S::Side::Right);
        EXPECT_DOUBLE_EQ(right->picture()->x(), -1);
        // Mirrors the left panel: a column 68 wide at 529.6 - 68 - 3 = 458.6 ends 3 short of the
        // holder's right edge, as the left one starts 3 in.
        EXPECT_DOUBLE_EQ(right->column()->x(), 662 * 0.8 - 68 - 3);
        EXPECT_DOUBLE_EQ(right->group()->xScale(), 0.8);
    }
}

struct SortingSet : ::testing::Test {
    gamestest::GamesRun run{3};
    std::unique_ptr<S::Sorting> set;
    int solved = 0, hidden = 0;

    // Returns only when the panels are in and the first card has grown, so a test may drop the
    // card at once.
    void build(std::vector<S::Item> items) {
        set = S::Sorting::construct(run.ctx, std::move(items), "Farm", "Watter");
        run.scene().insert(set->group());
        set->group()->addEventListener("onSolved", [this](const engine::Event&) {
            ++solved;
            return false;
        });
        set->group()->addEventListener("onHidden", [this](const engine::Event&) {
            ++hidden;
            return false;
        });
        set->show(600);
        run.run(1700 + 650);  // the panels, then the first card grown
    }
    // The themes take turns, so the first card is a farm animal and the second a water one, and
    // each column ends with six. The tests count on this order.
    static std::vector<S::Item> twelve() {
        std::vector<S::Item> items;
        for (int i = 0; i < 6; ++i) {
            items.push_back({game::farm_animals[static_cast<std::size_t>(i)], "Farm"});
            items.push_back({game::watter_animals[static_cast<std::size_t>(i)], "Watter"});
        }
        return items;
    }
    // Finds a panel by theme, so the tests need not know its side; a name that is not the left
    // panel's gives the right one.
    S::ImagePanel& panelOf(const std::string& theme) { return set->left().name() == theme ? set->left() : set->right(); }
    // Needs a card in play, since card() is null when there is none.
    void dropOn(S::ImagePanel& panel) {
        run.drag(gamestest::centre(*set->card()->group()), gamestest::centre(*panel.group()));
    }
};

TEST_F(SortingSet, ARightDropShrinksTheCardIntoStarsAndLinesTheAnimalUpInTheColumn) {
    PW_NEED_STAND_IN();
    build(twelve());
    const double W = run.screen.W, H = run.screen.H;
    // The left panel ends 10 short of the middle, the right one begins 10 past it.
    EXPECT_NEAR(set->left().group()->contentBounds().xMax, W / 2 - 10, 1e-6);
    EXPECT_DOUBLE_EQ(set->right().group()->x(), W / 2 + 10);
    EXPECT_NEAR(set->left().group()->y(), 20, 1e-6);
    S::DragNode* card = set->card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->animal(), game::farm_animals[0]);
    EXPECT_NEAR(card->group()->x(), W / 2, 1e-6);
    // The card's home lies half its height plus 5 above the lower edge of the screen.
    EXPECT_NEAR(card->group()->y(), H - S::kCardHeight / 2 - 5, 1e-6);
    EXPECT_EQ(run.sound.count("item_name"), 1) << "its name, once grown";
    S::ImagePanel& farm = panelOf("Farm");
    // Holds the group itself, because the card goes away after a right drop and the group must
    // still be there to be asked whether it was removed.
    const engine::GroupPtr cardGroup = card->group();
    dropOn(farm);
    // The number starts at 1 and moves on at the drop, ahead of the card's shrinking and the
    // stars.
    EXPECT_EQ(set->itemNumber(), 2u);
    EXPECT_EQ(run.overlays.waits.size(), 1u) << "touches wait 2000 ms for the next card";
    run.run(420);
    EXPECT_EQ(run.sound.count("fireworks-pop"), 1);
    run.run(120);
    EXPECT_TRUE(cardGroup->isRemoved());
    EXPECT_EQ(run.sound.count("star"), 1);
    const auto placed = gametest::pictures(*farm.column());
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_DOUBLE_EQ(placed[0]->y(), 6);
    // The animal is drawn at a tenth of its size and centred on the column's 68, then moved 20 to
    // the right: a picture 300 wide would lie at (68 - 30) / 2 + 20 = 39.
    EXPECT_DOUBLE_EQ(placed[0]->x(), (68 - placed[0]->width() * 0.1) / 2 + 20);
    run.run(600);
    EXPECT_NEAR(placed[0]->alpha(), 1, 1e-6);
    // Long enough for the 2000 of waiting to end and the next card to come in.
    run.run(2000);
    ASSERT_NE(set->card(), nullptr);
    EXPECT_EQ(set->card()->animal(), game::watter_animals[0]);
    EXPECT_TRUE(run.overlays.waits.empty());
}

TEST_F(SortingSet, AWrongDropShakesThePanelAndSendsTheCardBackWhileOneOutsideOnlyGoesBack) {
    PW_NEED_STAND_IN();
    build(twelve());
    S::DragNode* card = set->card();
    S::ImagePanel& watter = panelOf("Watter");
    const double x0 = watter.group()->x();
    dropOn(watter);
    EXPECT_EQ(run.sound.count("no"), 1);
    // Stops in the middle of the shake, where the panel must be off its place; the 400 after it
    // let both the shake and the card's way back finish.
    run.run(160);
    EXPECT_NE(watter.group()->x(), x0) << "shaking";
    run.run(400);
    EXPECT_NEAR(watter.group()->x(), x0, 1e-6);
    EXPECT_NEAR(card->group()->x(), card->ox, 1e-6);
    EXPECT_NEAR(card->group()->y(), card->oy, 1e-6);
    // A wrong drop does not use up the card: the number stays at 1 and the column stays empty.
    EXPECT_EQ(set->itemNumber(), 1u);
    EXPECT_TRUE(gametest::pictures(*watter.column()).empty());
    // Let go in the empty middle of the screen: back home without a word.
    run.drag(gamestest::centre(*card->group()), {run.screen.W / 2, 420});
    run.run(400);
    // Still the one from the wrong panel before, so this drop made no sound of refusal.
    EXPECT_EQ(run.sound.count("no"), 1);
    EXPECT_NEAR(card->group()->y(), card->oy, 1e-6);
    EXPECT_EQ(set->card(), card);
}

TEST_F(SortingSet, TwelveRightDropsSolveTheSetAndHidingItEndsIt) {
    PW_NEED_STAND_IN();
    build(twelve());
    for (int i = 0; i < 12; ++i) {
        ASSERT_NE(set->card(), nullptr);
        EXPECT_EQ(solved, 0);
        // The card's name() is its theme, not its animal, so this is its own panel each time.
        dropOn(panelOf(set->card()->name()));
        // Covers the 2000 in which touches wait and then the next card's growing; a shorter run
        // could start the next drag too early.
        run.run(2000 + 900);
    }
    EXPECT_EQ(solved, 1);
    for (S::ImagePanel* p : {&set->left(), &set->right()}) {
        const auto placed = gametest::pictures(*p->column());
        ASSERT_EQ(placed.size(), 6u);
        // Starts at the second animal, as each is measured from the one above: with a drawn height
        // of 30, one at 6 puts the next at 6 + 30 + 5 = 41.
        for (std::size_t i = 1; i < placed.size(); ++i)
            EXPECT_NEAR(placed[i]->y(), placed[i - 1]->y() + placed[i - 1]->height() * 0.1 + 5, 1e-6);
    }
    set->hide(1500);
    run.run(2500);
    // onHidden does not come when the 1500 given to hide are over but between 2500 and 2700, and
    // then only once.
    EXPECT_EQ(hidden, 0);
    run.run(200);
    EXPECT_EQ(hidden, 1);
    EXPECT_NEAR(set->right().group()->alpha(), 0, 1e-6);
    // The panel leaves upwards, ending 50 above its resting place at 20.
    EXPECT_NEAR(set->right().group()->y(), 20 - 50, 1e-6);
}

} // namespace
