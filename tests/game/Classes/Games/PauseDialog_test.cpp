// The pause dialog: its three buttons rise after the fade and report their sections.
#include <gtest/gtest.h>

#include "game/Classes/Games/PauseDialog.h"
#include "game/Classes/Games/CompletedDialog.h"
#include "tests/game/Classes/Games/games_run.h"

using gamestest::centre;
using gamestest::GamesRun;

namespace {

TEST(PauseDialog, ButtonsRiseAfterTheFadeAndReportTheirSections) {
    PW_NEED_STAND_IN();
    GamesRun run;
    auto dialog = game::Games::PauseDialog::construct(run.ctx);
    run.scene().insert(dialog->group());
    std::vector<std::string> selected;
    dialog->group()->addEventListener("onButtonSelected", [&](const engine::Event& e) {
        if (const auto* s = e.as<game::Games::ButtonSelected>()) selected.push_back(s->section);
    });
    dialog->show();
    run.until(380);
    EXPECT_EQ(run.sound.count("button-appearing"), 0);
    run.until(1300);
    EXPECT_EQ(run.sound.count("button-appearing"), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(dialog->button(i)->alpha(), 1);
        const engine::Vec2 c = centre(*dialog->button(i));
        run.tap(c.x, c.y);
    }
    EXPECT_EQ(selected, (std::vector<std::string>{"Home", "Replay", "Resume"}));
    EXPECT_EQ(run.sound.count("button"), 3);
    // The row of buttons is centred on the panel, which sits at 0.6 of the free height.
    const engine::Bounds first = dialog->button(0)->contentBounds(), last = dialog->button(2)->contentBounds();
    EXPECT_NEAR((first.xMin + last.xMax) / 2, 512, 1);
}

} // namespace
