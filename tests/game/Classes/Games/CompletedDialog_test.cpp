// The end-of-game dialog: the stars it fills and when, its backdrop that keeps every touch from
// the game beneath, and its buttons' reports.
#include <gtest/gtest.h>

#include "game/Classes/Games/CompletedDialog.h"
#include "tests/game/Classes/Games/games_run.h"

using gamestest::centre;
using gamestest::GamesRun;
using gamestest::Underneath;

namespace {

struct Shown {
    GamesRun run;
    std::unique_ptr<game::Games::CompletedDialog> dialog;
    std::vector<std::string> selected;
    explicit Shown(int stars, double W = 1024) {
        run.screen.W = W;
        dialog = game::Games::CompletedDialog::construct(run.ctx, stars);
        run.scene().insert(dialog->group());
        dialog->group()->addEventListener("onButtonSelected", [this](const engine::Event& e) {
            if (const auto* s = e.as<game::Games::ButtonSelected>()) selected.push_back(s->section);
        });
        dialog->show();
    }
};

TEST(CompletedDialog, StarsAreClampedAndFillOneAfterAnother) {
    PW_NEED_STAND_IN();
    struct Case {
        int given, shown;
    };
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{5, 3}}) {
        SCOPED_TRACE(c.given);
        Shown s(c.given);
        EXPECT_EQ(s.dialog->stars(), c.shown);
        EXPECT_EQ(s.run.sound.count("ending"), 1);
        // Star i starts to fill at 1000 + 200 i ms, with its sound.
        for (int i = 1; i <= 3; ++i) {
            s.run.until(1000 + 200 * i - 20);
            EXPECT_EQ(s.run.sound.count("star"), std::min(i - 1, c.shown));
            EXPECT_DOUBLE_EQ(s.dialog->fullStar(i - 1)->alpha(), 0);
            s.run.until(1000 + 200 * i + 20);
            EXPECT_EQ(s.run.sound.count("star"), std::min(i, c.shown));
            EXPECT_EQ(s.dialog->fullStar(i - 1)->alpha() > 0, i <= c.shown);
        }
        s.run.until(3000);
        for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(s.dialog->fullStar(i)->alpha(), i < c.shown ? 1 : 0);
    }
}

TEST(CompletedDialog, NothingBeneathIsTouchedAndButtonsReportOnlyOnceRisen) {
    PW_NEED_STAND_IN();
    GamesRun run;
    Underneath game(run, 1024, 768);
    auto dialog = game::Games::CompletedDialog::construct(run.ctx, 2);
    run.scene().insert(dialog->group());
    std::vector<std::string> selected;
    dialog->group()->addEventListener("onButtonSelected", [&](const engine::Event& e) {
        if (const auto* s = e.as<game::Games::ButtonSelected>()) selected.push_back(s->section);
    });
    // Transparent and not yet shown: already nothing beneath takes a touch.
    run.tap(20, 20);
    EXPECT_EQ(game.touches, 0);
    dialog->show();
    const engine::Vec2 home = centre(*dialog->home()), replay = centre(*dialog->replay());
    run.until(2100);  // Home rises from 2200 ms
    run.tap(home.x, home.y);
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(game.touches, 0);
    run.until(2900);
    run.tap(home.x, home.y - 40 * 2);  // risen: its place is 40 units (doubled by the panel) higher
    run.tap(replay.x, replay.y - 40 * 2);
    run.tap(replay.x, replay.y - 40 * 2);
    EXPECT_EQ(selected, (std::vector<std::string>{"Home", "Replay", "Replay"})) << "every touch end reports";
    EXPECT_EQ(run.sound.count("button"), 3);
    EXPECT_EQ(run.sound.count("button-appearing"), 2);
    EXPECT_EQ(game.touches, 0);
}

TEST(CompletedDialog, ThePanelIsCentredWithEverythingInsideIt) {
    PW_NEED_STAND_IN();
    for (double W : {1024.0, 1366.0}) {
        SCOPED_TRACE(W);
        Shown s(3, W);
        s.run.until(3000);
        const engine::Bounds panel = s.dialog->panelPicture()->contentBounds();
        // The panel group is centred as measured, leaning stars included: a few units off.
        EXPECT_NEAR((panel.xMin + panel.xMax) / 2, W / 2, 10);
        EXPECT_NEAR((panel.yMin + panel.yMax) / 2, 768 / 2, 10);
        EXPECT_NEAR(panel.width(), 590, 1) << "the panel is drawn at twice its size";
        for (int i = 0; i < 3; ++i) {
            const engine::Bounds star = s.dialog->fullStar(i)->contentBounds();
            // A leaning star's box may poke out by a corner.
            EXPECT_GE(star.xMin, panel.xMin - 5);
            EXPECT_LE(star.xMax, panel.xMax + 5);
        }
        for (const auto& b : {s.dialog->home(), s.dialog->replay()}) {
            const engine::Bounds r = b->contentBounds();
            EXPECT_GE(r.xMin, panel.xMin);
            EXPECT_LE(r.xMax, panel.xMax);
            EXPECT_LE(r.yMax, panel.yMax);
        }
    }
}

} // namespace
