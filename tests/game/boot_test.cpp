// The seams between the theme map and the mini-games, with every scene registered as the program
// registers them: the map's entries open the real games with their parameters, every way back
// leads to the map with its music going on, the back-key stack is as the map left it, and no
// sound of a game plays once it has gone.
#include "game/boot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/Classes/Games/Cleaning/Cleaning.h"
#include "game/Classes/Games/CompletedDialog.h"
#include "game/Scenes/Games/scene-education.h"
#include "game/Scenes/Games/scene-memory.h"
#include "game/Scenes/Games/scene-sorting.h"
#include "game/Scenes/Games/scene-washing.h"
#include "game/common/comp_backbutton.h"
#include "game/comp_parallax.h"
#include "game/scene-main-menu.h"
#include "tests/game/menus_fixture.h"

namespace {

namespace menu = game::scene_main_menu;
namespace quiz = game::scene_education;
namespace washing = game::scene_washing;
namespace memory = game::scene_memory;
namespace sorting = game::scene_sorting;

struct RoadRun : menustest::MenuRun {
    explicit RoadRun(const std::string& theme) {
        settings.game_conf.theme = theme;
        game::registerScenes(ctx);
        scenes.gotoScene(menu::kSceneName);
        run(600);
    }
    menu::Scene* map() { return dynamic_cast<menu::Scene*>(scenes.currentScene()); }
    // Brings the entry into the middle of the screen and taps it.
    void tapEntry(const engine::GroupPtr& entry) {
        map()->landscape().scroller->move(screen.W / 2 - menustest::centre(entry).x, 0);
        const engine::Vec2 c = menustest::centre(entry);
        tap(c.x, c.y);
        run(600);
    }
    void backKey() {
        backbutton.onKey("back", "down");
        backbutton.onKey("back", "up");
        run(600);
    }
    long musicStarts() const {
        return std::count_if(sound.calls.begin(), sound.calls.end(), [](const std::string& c) { return c.rfind("music ", 0) == 0; });
    }
    long musicStops() const { return std::count(sound.calls.begin(), sound.calls.end(), std::string("stopMusic")); }
    // Playings of the mini-games' sounds: their folders, the spoken names and the shared effects
    // that only the games play (the map plays buttons and its wiggling animals' cries).
    long gameSounds() const {
        static const char* kGames[] = {"/Games/", "/Speech/", "Sound/cheer.mp3", "Sound/no.mp3", "Sound/smile.mp3",
                                       "Sound/baloon_pop.mp3"};
        return std::count_if(sound.played.begin(), sound.played.end(), [](const std::string& f) {
            return std::any_of(std::begin(kGames), std::end(kGames), [&f](const char* g) { return f.find(g) != std::string::npos; });
        });
    }
};

enum class Entry { Quiz, Washing, Memory, Sorting };
enum class Way { BackKey, BackButton, Home };

struct Road {
    const char* theme;
    Entry entry;
    Way way;
};

const char* name(Entry e) {
    switch (e) {
    case Entry::Quiz: return "quiz";
    case Entry::Washing: return "washing";
    case Entry::Memory: return "memory";
    case Entry::Sorting: return "sorting";
    }
    return "";
}

TEST(Roads, TheMapsEntriesOpenTheRealGamesAndEveryWayBackFindsTheMapAsItWas) {
    MENUS_NEED_STAND_IN();
    const Road roads[] = {
        {"Farm", Entry::Quiz, Way::BackKey},          {"Jungle", Entry::Quiz, Way::BackButton},
        {"Grassland", Entry::Quiz, Way::Home},        {"Farm", Entry::Washing, Way::BackKey},
        {"Jungle", Entry::Washing, Way::BackButton},  {"Grassland", Entry::Washing, Way::Home},
        {"Watter", Entry::Memory, Way::BackKey},      {"Farm", Entry::Memory, Way::BackButton},
        {"Watter", Entry::Sorting, Way::BackKey},     {"Watter", Entry::Sorting, Way::BackButton},
    };
    for (const Road& r : roads) {
        const std::string what = std::string(r.theme) + " " + name(r.entry) + " way " + std::to_string(static_cast<int>(r.way));
        RoadRun run(r.theme);
        ASSERT_TRUE(run.map()) << what;
        ASSERT_EQ(run.backbutton.size(), 1u) << what;
        ASSERT_EQ(run.musicStarts(), 1) << what;
        const long stops = run.musicStops();
        const std::string carrier = run.map()->badgeAnimal();
        switch (r.entry) {
        case Entry::Quiz: run.tapEntry(run.map()->quizBalloons()); break;
        case Entry::Washing: run.tapEntry(run.map()->badge()); break;
        case Entry::Memory: run.tapEntry(run.map()->memoryIcon()); break;
        case Entry::Sorting: run.tapEntry(run.map()->submarine()); break;
        }

        // Each entry opens the game's own scene, not a stand-in.
        game::Games::CompletedDialog* dialog = nullptr;
        engine::Scene* now = run.scenes.currentScene();
        if (r.entry == Entry::Washing) {
            auto* game = dynamic_cast<washing::Scene*>(now);
            ASSERT_TRUE(game) << what;
            EXPECT_EQ(game->animal(), carrier) << what << ": the animal that carries the badge";
            if (r.way == Way::Home) {
                game->game()->group()->dispatchEvent(engine::Event{"onGameEnd", game::Games::Cleaning::GameEnd{3}});
                dialog = game->dialog();
            }
        } else if (r.entry == Entry::Quiz) {
            auto* game = dynamic_cast<quiz::Scene*>(now);
            ASSERT_TRUE(game) << what;
            if (r.way == Way::Home) {
                run.run(96000);  // the clock, the bursts and the wait before the dialog
                dialog = game->dialog();
            }
        } else if (r.entry == Entry::Memory) {
            ASSERT_TRUE(dynamic_cast<memory::Scene*>(now)) << what;
        } else {
            ASSERT_TRUE(dynamic_cast<sorting::Scene*>(now)) << what;
        }
        EXPECT_EQ(run.backbutton.size(), 1u) << what << ": the game's own go-back function alone";
        run.run(2000);

        switch (r.way) {
        case Way::BackKey: run.backKey(); break;
        case Way::BackButton: run.tap(15 + 33, 15 + 32); break;
        case Way::Home:
            ASSERT_TRUE(dialog) << what;
            run.run(3000);  // the buttons rise
            run.tap(menustest::centre(dialog->home()).x, menustest::centre(dialog->home()).y);
            break;
        }
        run.run(600);
        ASSERT_TRUE(run.map()) << what << ": back on the map";
        EXPECT_EQ(run.backbutton.size(), 1u) << what << ": the stack as the map left it";
        EXPECT_EQ(run.musicStarts(), 1) << what << ": the map's music goes on, not started again";
        EXPECT_EQ(run.musicStops(), stops) << what;
        const long sounds = run.gameSounds();
        run.run(30000);
        EXPECT_EQ(run.gameSounds(), sounds) << what << ": a sound of the game after it went";

        run.backKey();
        EXPECT_EQ(run.scenes.currentSceneName(), "scene-theme-menu") << what << ": the map's function was on top";
    }
}

} // namespace
