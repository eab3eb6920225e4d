/*
 * Plays the washing game with simulated touches and stepped time, checking the order of its four
 * tools, the gaps between them, the finale and what falls silent when the game is left early. The
 * fixture builds the game, puts its group in the scene and collects the score carried by the end
 * event. Its helpers press the running tool, wait until the stage's items are gone, then move and
 * release, since a release without a move does not close the stage. Expected moments are bracketed
 * by one check shortly before and one shortly after.
 */
#include "game/Classes/Games/Cleaning/Cleaning.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "game/Classes/Games/Cleaning/Pony.h"
#include "game/Classes/Games/Cleaning/ProgressIndicator.h"
#include "game/Classes/Games/Cleaning/Rain.h"
#include "game/Classes/Games/Cleaning/Sheets.h"
#include "game/Classes/Games/Cleaning/Sponge.h"
#include "game/Classes/Games/Cleaning/Sun.h"
#include "game/Classes/Games/Cleaning/Wind.h"
#include "tests/game/Classes/Games/Cleaning/washing_run.h"

namespace {

namespace C = game::Games::Cleaning;
using washtest::Counter;
using washtest::WashingRun;

// The order of the members matters: the game is built from the run's context, and the listener
// needs both the game's group and the score list. Destruction goes the other way, so the
// subscription ends before what it uses.
struct WashingGame : ::testing::Test {
    WashingRun run;
    std::unique_ptr<C::Cleaning> game = C::Cleaning::construct(run.ctx, "Cow");
    std::vector<int> scores;
    engine::Subscription onEnd = game->group()->listen("onGameEnd", [this](const engine::Event& e) {
        if (const auto* g = e.as<C::GameEnd>()) scores.push_back(g->score);
    });
    WashingGame() { run.scene().insert(game->group()); }

    // Stages count from 1 and the table from 0, so stage 4 reads entry 3. Call it only while a
    // stage is being played, because stage() stands at 5 once the game has ended.
    C::Item items() const { return C::kStages[static_cast<std::size_t>(game->stage() - 1)].items; }
    // Holds the running tool still until the timed help has taken every item of the stage.
    engine::Vec2 holdUntilClean() {
        run.run(750);
        C::Tool* tool = game->tool();
        // The fatal ASSERT macros need a function returning void, so the missing tool is reported
        // here and the helper leaves by hand on the next line.
        EXPECT_NE(tool, nullptr);
        if (!tool) return {};
        engine::Vec2 at = WashingRun::origin(*tool);
        run.down(at);
        // The limit of 3600 frames makes a stage that is never cleaned fail at the check below
        // instead of looping forever.
        for (int i = 0; i < 60 * 60 && game->pony().remaining(items()) > 0; ++i) run.frame();
        EXPECT_EQ(game->pony().remaining(items()), 0);
        // The touch is still down at this point, and the caller has to release it.
        return at;
    }
    // The whole stage: held clean, one move to end it, the release that closes it.
    void playStage() {
        engine::Vec2 at = holdUntilClean();
        run.move({at.x + 2, at.y});
        run.up({at.x + 2, at.y});
    }
};

TEST_F(WashingGame, FourStagesInOrderThenTheFireworksAndTheEnd) {
    const std::type_info* tools[] = {&typeid(C::Wind), &typeid(C::Sponge), &typeid(C::Rain), &typeid(C::Sun)};
    const char* icons[] = {"bar-blow", "bar-sponge", "bar-rain", "bar-sun"};
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(game->stage(), k);
        ASSERT_NE(game->tool(), nullptr);
        C::Tool& tool = *game->tool();
        // Applied to a reference, typeid gives the class of the actual object, which tells the
        // tools apart behind their common base.
        EXPECT_EQ(typeid(tool), *tools[k - 1]);
        EXPECT_EQ(game->bar().icon()->sheetFrame(), C::washingSheet(run.ctx)->frameIndex(icons[k - 1]).value_or(-1));
        if (k == 1) {
            // Emptied by the timed help while held still, then let go without a move: an
            // ordinary release, and the tool stays.
            engine::Vec2 at = holdUntilClean();
            run.up(at);
            // Longer than the 2700 ms after which a closed stage would have given way to the next,
            // so an unchanged stage proves that this release did not close it.
            run.run(3000);
            ASSERT_EQ(game->stage(), 1);
            ASSERT_EQ(game->tool(), &tool);
            run.down(at);
            run.move({at.x + 2, at.y});
            run.up({at.x + 2, at.y});
        } else {
            playStage();
        }
        if (k < 4) {
            // 2680 ms falls just before the change at 2700 ms, and the 40 ms below carry the time
            // past it to 2720.
            run.run(2680);
            EXPECT_EQ(game->tool(), nullptr) << "the tool goes 700 ms after the release";
            EXPECT_EQ(game->stage(), k);
            run.run(40);
            EXPECT_EQ(game->stage(), k + 1) << "the next tool comes 2700 ms after the release";
        }
    }
    // Same bracket for the end: no score 9180 ms after the last release, and exactly one 40 ms
    // later.
    run.run(9180);
    EXPECT_TRUE(scores.empty());
    EXPECT_EQ(run.sound.count("fireworks-pop"), 10);
    run.run(40);
    EXPECT_EQ(scores, std::vector<int>{3});
    EXPECT_EQ(game->stage(), 5);
    // At least one rather than exactly one, since the first tool is pressed twice.
    for (const char* loop : {"wind", "sponge-loop", "rain", "sun"}) EXPECT_GE(run.loops(loop), 1) << loop;
    EXPECT_EQ(run.sound.count("appear"), 4);
    EXPECT_EQ(run.sound.count("vanish"), 4);
    EXPECT_EQ(run.sound.count("leaf-detach"), 15);
}

TEST_F(WashingGame, LeavingInTheGapDropsTheNextStage) {
    playStage();
    // At 1000 ms the old tool has gone and the next is not due until 2700 ms, so clean meets a
    // game with only a pending change.
    run.run(1000);
    game->clean();
    run.run(10000);
    EXPECT_EQ(game->stage(), 1);
    EXPECT_EQ(game->tool(), nullptr);
}

TEST_F(WashingGame, LeavingDuringTheFinaleDropsTheRestOfItAndTheEnd) {
    for (int k = 1; k <= 4; ++k) {
        playStage();
        // No wait follows the fourth stage, so the times below count from its release.
        if (k < 4) run.run(2710);
    }
    run.run(4700 + 500);
    int bursts = run.sound.count("fireworks-pop");
    EXPECT_GE(bursts, 1);
    EXPECT_LT(bursts, 10);
    game->clean();
    run.run(10000);
    EXPECT_EQ(run.sound.count("fireworks-pop"), bursts);
    EXPECT_TRUE(scores.empty());
}

TEST_F(WashingGame, LeavingWithTheToolHeldStopsItsLoop) {
    run.run(750);
    run.down(WashingRun::origin(*game->tool()));
    ASSERT_EQ(run.loops("wind"), 1);
    // Taken before clean, while the wind loop is still the latest sound played, so that this very
    // playback can be checked afterwards.
    auto loop = run.sound.last();
    game->clean();
    EXPECT_TRUE(run.stopped(loop));
    std::size_t plays = run.sound.plays.size();
    run.run(20000);
    EXPECT_EQ(run.sound.plays.size(), plays) << "nothing sounds any more: no timed help, no leaves flying";
}

TEST_F(WashingGame, ItsElevenEffectsAndWhereThingsStand) {
    const char* S = "Assets/Images/Games/Cleaning/Sounds/";
    const std::pair<const char*, const char*> effects[] = {
        {"appear", "appear.mp3"},           {"vanish", "vanish.mp3"},       {"wind", "wind.wav"},
        {"leaf-detach", "leaf-detach.mp3"}, {"sponge-loop", "sponge-loop.mp3"}, {"bubble-pop", "bubble-pop.mp3"},
        {"rain", "rain.wav"},               {"sun", "sun.wav"},             {"water_fire1", "water_fire1.mp3"},
        {"water_fire2", "water_fire2.mp3"}, {"Star", "Star.mp3"}};
    for (const auto& [name, file] : effects) EXPECT_EQ(run.sound.names[name], std::string(S) + file) << name;
    EXPECT_FALSE(run.sound_controls.isRegistered("aplause"));
    const game::Screen& s = run.screen;
    EXPECT_DOUBLE_EQ(game->pony().group()->x(), 0.4 * s.W);
    EXPECT_DOUBLE_EQ(game->pony().group()->y(), 0.6 * s.H);
    EXPECT_DOUBLE_EQ(game->bar().group()->xScale(), 2);
    EXPECT_DOUBLE_EQ(game->bar().group()->y(), 30);
    EXPECT_DOUBLE_EQ(game->tool()->group()->x(), 0.8 * s.W);
}

} // namespace
