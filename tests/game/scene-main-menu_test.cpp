// The theme map: its map file, the animals and entries it builds, taps that start one scene
// change, the drag within the map's ends, the swipe hint's count, the idle wiggle's rhythm and
// what ends with the scene.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/Classes/AnimalAnimation.h"
#include "game/comp_parallax.h"
#include "game/scene-main-menu.h"
#include "tests/game/menus_fixture.h"

namespace {

namespace fs = std::filesystem;
namespace menu = game::scene_main_menu;

// The directory is named after the file, so files of different names do not meet. The stream is a
// temporary that is destroyed at the end of its statement, which closes the file before the path
// is handed back for reading.
std::string writeFile(const std::string& name, const std::string& text) {
    const std::string dir = gametest::freshDir("map-file-" + name);
    const std::string p = dir + "/" + name;
    std::ofstream(p) << text;
    return p;
}

// The element's name does not matter and neither do further attributes or text, so the "beast" is
// read like an "animal". A name and two plain decimal numbers are required: "12a", "1e3", an empty
// value and a missing attribute each drop that one entry and leave the rest.
TEST(MapFile, ReadsChildrenInOrderAndLeavesOutBadOnesWithAMessage) {
    const std::string path = writeFile("map.xml",
                                       "<?xml version=\"1.0\"?>\n<animals>\n"
                                       "  <animal name=\"Cow\" x=\"620\" y=\"540.5\" extra=\"1\"/>\n"
                                       "  <!-- a comment -->\n"
                                       "  <beast name=\"Horse\" x=\"-75\" y=\"520\">text</beast>\n"
                                       "  <animal name=\"Goat\" x=\"12a\" y=\"500\"/>\n"
                                       "  <animal name=\"Dog\" x=\"1e3\" y=\"500\"/>\n"
                                       "  <animal x=\"10\" y=\"500\"/>\n"
                                       "  <animal name=\"Pig\" x=\"10\"/>\n"
                                       "  <animal name=\"Sheep\" x=\"\" y=\"1\"/>\n"
                                       "</animals>\n");
    engine::Console console;
    console.setEcho(false);
    // The second argument is the name used in messages, kept apart from the path that is opened.
    const auto animals = menu::readMapFile(path, "Assets/Data/Farm.xml", console);
    ASSERT_EQ(animals.size(), 2u);
    EXPECT_EQ(animals[0].name, "Cow");
    EXPECT_DOUBLE_EQ(animals[0].y, 540.5);
    EXPECT_EQ(animals[1].name, "Horse");
    EXPECT_DOUBLE_EQ(animals[1].x, -75);
    // Each message carries the animal's name in brackets, or "(no name)" where that is what is
    // missing, so a mistake in a map file can be traced to its entry.
    for (const char* left : {"(Goat)", "(Dog)", "(no name)", "(Pig)", "(Sheep)"})
        EXPECT_TRUE(console.contains(left)) << left;
}

// A file that breaks off part way is refused as a whole, with the same message as one that is not
// there.
TEST(MapFile, MissingOrBrokenFileGivesNoAnimalsAndSaysSo) {
    for (const std::string& path : {std::string("/nonexistent/Farm.xml"), writeFile("broken.xml", "<animals><animal")}) {
        engine::Console console;
        console.setEcho(false);
        EXPECT_TRUE(menu::readMapFile(path, "Assets/Data/Farm.xml", console).empty()) << path;
        EXPECT_TRUE(console.contains("Assets/Data/Farm.xml could not be read")) << path;
    }
}

// Nothing stored and a value that is not a number both count as a first run: the hint shows and 1
// is stored. From 1 to 4 it shows and the count goes up by one. At 5 it stops, and 0, negative,
// larger and fractional numbers are left alone too.
TEST(SwipeHint, RuncountTable) {
    struct Case {
        nlohmann::json stored;
        bool show;
        // Empty means that the preference is not written, which is different from writing the old
        // value back.
        std::optional<int> store;
    } cases[] = {
        {nullptr, true, 1}, {"abc", true, 1}, {1, true, 2},   {4, true, 5},  {5, false, {}},
        {0, false, {}},     {7, false, {}},   {-1, false, {}}, {2.5, false, {}},
    };
    for (const auto& c : cases) {
        const auto d = menu::swipeHint(c.stored);
        EXPECT_EQ(d.show, c.show) << c.stored.dump();
        EXPECT_EQ(d.store, c.store) << c.stored.dump();
    }
}

// The view reaches from s to s + 1024, and an animal touching either edge does not qualify. A
// width of 100 at x = 923 ends at 1023 and is inside, while at 924 it ends at 1024 and is out.
// Scrolled to 500, the right edge is 1524, so 1424 fails.
TEST(IdleWiggle, QualifiesOnlyStrictlyInsideTheView) {
    struct Case {
        double s, x, width;
        bool qualifies;
    } cases[] = {
        {0, 0, 100, false},   {0, -10, 100, false},   {0, 1, 100, true},     {0, 923, 100, true},
        {0, 924, 100, false}, {500, 500, 100, false}, {500, 501, 100, true}, {500, 1424, 100, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(menu::qualifiesForWiggle(c.s, c.x, c.width, 1024), c.qualifies) << c.s << " " << c.x;
}

TEST(GameEntries, PlacesAndShowerCandidatesByTheme) {
    // The submarine is optional, so it is tested for presence before its place is read. The Farm
    // has none and Watter has one.
    EXPECT_FALSE(menu::entryPlaces("Farm").submarine);
    EXPECT_EQ(menu::entryPlaces("Grassland").quiz.x, 500);
    EXPECT_EQ(menu::entryPlaces("Jungle").memory.x, 1800);
    ASSERT_TRUE(menu::entryPlaces("Watter").submarine);
    EXPECT_EQ(menu::entryPlaces("Watter").submarine->y, 500);
    // Table order, not the order of the shown animals; animals not shown are no candidates.
    const auto jungle = menu::showerCandidates({"Squirrel", "Bat", "Deer"});
    // The size is asserted first, because the element checks below would read past the end of a
    // shorter list.
    ASSERT_EQ(jungle.size(), 2u);
    EXPECT_EQ(jungle[0].animal, "Deer");
    EXPECT_TRUE(jungle[0].mirrored);
    EXPECT_EQ(jungle[0].dx, 50);
    EXPECT_EQ(jungle[0].dy, -50);
    EXPECT_TRUE(menu::showerCandidates({"Crab", "Whale"}).empty());
}

// A tree of its own: a Farm map file written by the test, beside links to the stand-in tree's
// files, the Horse's map picture left out.
struct MapTree {
    std::string root;
    // Tests change the map file without touching the shared tree. The links come first because
    // they also create the Assets/Data folder that the new file goes into.
    MapTree(const std::string& name, const std::string& farmXml) {
        root = gametest::freshDir("map-tree-" + name);
        link(menustest::standIn(), root, "");
        // Farm.xml was left out of the links, so this creates a real file. Had it been linked, the
        // write would go through the link and overwrite the shared tree's map.
        std::ofstream(fs::path(root) / "Assets/Data/Farm.xml") << farmXml;
    }
    // Links every entry but the two left out, going down only into the folders that hold them.
    static void link(const fs::path& from, const fs::path& to, const std::string& rel) {
        // These paths are relative to the root with forward slashes, as `rel` is empty at the top
        // and ends in a slash further down. The comparison depends on that form.
        static const std::string kOut[] = {"Assets/Data/Farm.xml", "Assets/Images/Farm/main-menu/objects/Horse.png"};
        for (const auto& e : fs::directory_iterator(from)) {
            const std::string r = rel + e.path().filename().string();
            bool holds = false, out = false;
            for (const auto& o : kOut) {
                out = out || o == r;
                // The slash keeps a folder from matching on part of a name: "Assets/Data/" begins
                // the first path, whereas a folder "Assets/Da" would not.
                holds = holds || o.rfind(r + "/", 0) == 0;
            }
            if (out) continue;
            if (holds) {
                // A folder that holds an omitted file has to be a real one, since a link to it
                // would bring the omitted file back. Other folders are linked whole, without going
                // into them.
                fs::create_directories(to / e.path().filename());
                link(e.path(), to / e.path().filename(), r + "/");
            } else {
                fs::create_symlink(e.path(), to / e.path().filename());
            }
        }
    }
};

struct MapRun : menustest::MenuRun {
    // The theme is set before the change of scene because the map is built on entry, so a test
    // that needs other settings or preferences at that point cannot use this type. The bare scenes
    // stand where home and an animal lead.
    explicit MapRun(const std::string& theme = "Farm", std::string assets = menustest::standIn())
        : MenuRun(std::move(assets)) {
        settings.game_conf.theme = theme;
        menu::registerScene(ctx);
        for (const char* s : {"scene-theme-menu", "scene-main-gameplay"})
            scenes.registerScene(s, [] { return std::make_unique<engine::Scene>(); });
        scenes.gotoScene(menu::kSceneName);
        run(100);
    }
    menu::Scene* map() { return dynamic_cast<menu::Scene*>(scenes.find(menu::kSceneName)); }
    // Null when the map shows no animal of that name, for example one whose entry was left out.
    std::shared_ptr<menu::MapAnimalView> animal(const std::string& name) {
        for (const auto& a : map()->animals())
            if (a->scene == name) return a;
        return nullptr;
    }
    engine::Vec2 at(const std::shared_ptr<menu::MapAnimalView>& a) { return menustest::centre(a->image); }
    // No move is sent between the two phases, so the distance is judged from where the finger came
    // down and where it was lifted.
    void touch(engine::Vec2 from, engine::Vec2 to) {
        stage.touch(engine::TouchPhase::Began, from.x, from.y);
        stage.touch(engine::TouchPhase::Ended, to.x, to.y);
        run(50);
    }
};

// The Horse lacks a picture and the Goat has a bad number. Both are left out with a message, and
// the animals that remain keep the file's order on the map.
TEST(ThemeMap, SkipsWhatItCannotShowAndShufflesWhatItShows) {
    MENUS_NEED_STAND_IN();
    MapTree tree("skips", "<animals>\n"
                          "  <animal name=\"Cow\" x=\"200\" y=\"560\"/>\n"
                          "  <animal name=\"Horse\" x=\"400\" y=\"400\"/>\n"
                          "  <animal name=\"Goat\" x=\"abc\" y=\"500\"/>\n"
                          "  <animal name=\"Dog\" x=\"600\" y=\"330\"/>\n"
                          "  <animal name=\"Pig\" x=\"700\" y=\"650\"/>\n"
                          "</animals>\n");
    MapRun r("Farm", tree.root);
    EXPECT_TRUE(r.console.contains("Assets/Images/Farm/main-menu/objects/Horse.png NOT FOUND"));
    EXPECT_TRUE(r.console.contains("(Goat)"));
    std::vector<std::string> shown;
    for (const auto& a : r.map()->animals()) shown.push_back(a->scene);
    EXPECT_EQ(shown, (std::vector<std::string>{"Cow", "Dog", "Pig"}));
    // The list for the puzzles is shuffled, so a sorted copy is compared: the same animals must be
    // in it, in whatever order.
    auto list = r.settings.animal_list;
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<std::string>{"Cow", "Dog", "Pig"}));
    EXPECT_TRUE(r.map()->badge());
    EXPECT_NE(std::find(shown.begin(), shown.end(), r.map()->badgeAnimal()), shown.end());
    // The picture's centre on the file's place, anchored at its bottom centre.
    auto cow = r.animal("Cow");
    EXPECT_EQ(cow->group->y(), 560);
    EXPECT_EQ(cow->image->anchorY(), 1);
    EXPECT_DOUBLE_EQ(cow->image->y(), cow->image->height() / 2);

    MapTree none("none", "<animals");
    MapRun empty("Farm", none.root);
    EXPECT_TRUE(empty.map()->animals().empty());
    EXPECT_TRUE(empty.settings.animal_list.empty());
    EXPECT_FALSE(empty.map()->badge()) << "no candidate, no badge";
    // Long enough for the turns at 5000 and 10000 ms, which must pass without an animal to choose
    // from.
    empty.run(11000);  // the idle wiggle finds nothing and goes on
    EXPECT_EQ(empty.count("map", "wiggle Cow"), 0);
    EXPECT_GT(empty.easingx.size(), 0u) << "its waits go on";
}

// Two touch targets lie on the same point and the memory icon wins: the animal does not get the
// touch, so neither its sound nor its scene starts.
TEST(ThemeMap, OneTapStartsOneSceneChangeWhereAnEntryLiesOverAnAnimal) {
    MENUS_NEED_STAND_IN();
    // The cow stands under the memory icon (400, 70).
    MapTree tree("overlap", "<animals>\n  <animal name=\"Cow\" x=\"400\" y=\"200\"/>\n</animals>\n");
    MapRun r("Farm", tree.root);
    r.tap(400, 200);
    r.run(600);
    EXPECT_EQ(r.scenes.currentSceneName(), menu::kMemoryScene);
    EXPECT_EQ(r.sound.count("Animal-touch"), 0);
    EXPECT_FALSE(r.console.contains("ignored"));
}

// The limits are exclusive: under 20 for an animal in either direction and under 10 for an icon. A
// vertical distance does not count for an animal, as a touch that slides 40 down still opens it.
TEST(ThemeMap, TapsActWithinTheirDistances) {
    MENUS_NEED_STAND_IN();
    struct Case {
        double dx, dy;
        bool opens;
    } animal[] = {{19, 0, true}, {-19, 0, true}, {20, 0, false}, {0, 40, true}};
    for (const auto& c : animal) {
        // Each case needs a map of its own, because a tap that succeeds leaves the scene. The 600
        // ms give the change time to finish before the name is read.
        MapRun r;
        auto cow = r.animal("Cow");
        ASSERT_TRUE(cow);
        const engine::Vec2 p = r.at(cow);
        r.touch(p, {p.x + c.dx, p.y + c.dy});
        r.run(600);
        EXPECT_EQ(r.scenes.currentSceneName() == "scene-main-gameplay", c.opens) << c.dx << "," << c.dy;
        EXPECT_EQ(r.sound.count("Animal-touch"), c.opens ? 1 : 0);
    }
    for (double dx : {9.0, 10.0}) {
        MapRun r;
        const engine::Vec2 p = menustest::centre(r.map()->memoryIcon());
        r.touch(p, {p.x + dx, p.y});
        r.run(600);
        EXPECT_EQ(r.scenes.currentSceneName() == menu::kMemoryScene, dx < 10) << dx;
    }
}

TEST(ThemeMap, TheShowerBadgeOpensTheWashingGameForItsAnimalOnly) {
    MENUS_NEED_STAND_IN();
    MapRun r;
    ASSERT_TRUE(r.map()->badge());
    const std::string carrier = r.map()->badgeAnimal();
    EXPECT_FALSE(r.map()->submarine());
    r.tap(menustest::centre(r.map()->badge()).x, menustest::centre(r.map()->badge()).y);
    r.run(600);
    EXPECT_EQ(r.scenes.currentSceneName(), menu::kWashingScene);
    // The badge lies on its animal, so a touch passed on would also play the animal's sound and
    // ask for the puzzle.
    EXPECT_EQ(r.sound.count("Animal-touch"), 0) << "the badge takes its touches";

    // The sea theme is the reverse of the Farm: it has a submarine and no badge.
    MapRun sea("Watter");
    EXPECT_TRUE(sea.map()->submarine());
    EXPECT_FALSE(sea.map()->badge());
    sea.run(3100);
    // Bubbles rise from the submarine: hidden until their delay has passed.
    auto sub = std::dynamic_pointer_cast<engine::Group>(sea.map()->submarine());
    const auto kids = sub->children();
    // Children are picked out by name, which for a bubble is the path of its picture.
    long bubbles = std::count_if(kids.begin(), kids.end(),
                                 [](const engine::ObjectPtr& o) { return o->name() == "Assets/Images/bubble.png"; });
    EXPECT_GE(bubbles, 3);
}

TEST(ThemeMap, TheDragKeepsTheMapWithinItsEndsAndRemovesTheHint) {
    MENUS_NEED_STAND_IN();
    MapRun r;
    ASSERT_TRUE(r.map()->hint()) << "the first entry shows the hint";
    // Nothing was stored before, so the first entry counts as run 1.
    EXPECT_EQ(r.preference.get("runcount"), 1);
    auto& scroller = *r.map()->landscape().scroller;
    // With a CW of 1024 the far end lies at 1024 + 90 - 2128 = -1014. Four drags of 800 ask for
    // 3200, far more than that, so the map must rest exactly on its end, and the same holds on the
    // way back to 0.
    for (int i = 0; i < 4; ++i) r.drag({900, 150}, {100, 150});
    EXPECT_FALSE(r.map()->hint());
    EXPECT_DOUBLE_EQ(scroller.getX(), r.screen.CW + 90 - 2128);
    for (int i = 0; i < 4; ++i) r.drag({100, 150}, {900, 150});
    EXPECT_DOUBLE_EQ(scroller.getX(), 0);
    // A touch that begins on the home button and slides onto the map moves nothing.
    r.drag({100, 150}, {500, 150});
    const double x = scroller.getX();
    // The finger comes down on the button, so the moves that follow belong to that touch even
    // though they pass over the map.
    r.stage.touch(engine::TouchPhase::Began, 50, 700);
    r.stage.touch(engine::TouchPhase::Moved, 300, 300);
    r.stage.touch(engine::TouchPhase::Moved, 600, 300);
    r.stage.touch(engine::TouchPhase::Ended, 600, 300);
    EXPECT_DOUBLE_EQ(scroller.getX(), x);
}

// Turns come at 5000, 10000 and 15000 ms, and the 60 ms on top leave room for whole frames. At the
// second turn the cow is out of view: nothing is logged, but the next turn must still be set, or
// the wiggle at 15000 would never come.
TEST(ThemeMap, TheIdleWiggleKeepsItsRhythmWithNoAnimalInView) {
    MENUS_NEED_STAND_IN();
    MapTree tree("rhythm", "<animals>\n  <animal name=\"Cow\" x=\"200\" y=\"560\"/>\n</animals>\n");
    MapRun r("Farm", tree.root);
    r.until(5000 + 60);
    EXPECT_EQ(r.count("map", "wiggle Cow"), 1) << "the first wiggle 5000 ms after the build";
    r.drag({900, 150}, {100, 150});  // the cow out of view
    r.until(10000 + 60);
    EXPECT_EQ(r.count("map", "wiggle Cow"), 1);
    r.drag({100, 150}, {900, 150});
    r.until(15000 + 60);
    EXPECT_EQ(r.count("map", "wiggle Cow"), 2) << "the rhythm went on";
}

TEST(ThemeMap, NothingItStartedActsOnceItIsLeft) {
    MENUS_NEED_STAND_IN();
    MapRun r;
    r.tap(53, r.screen.H - 58);  // home
    r.run(600);
    EXPECT_EQ(r.scenes.currentSceneName(), "scene-theme-menu");
    // The idle waits run on this engine, so none may be left in it after the change.
    EXPECT_EQ(r.easingx.size(), 0u);
    // Counting the log after the scene has gone makes the check cover all kinds of entries, not
    // just the wiggles.
    const auto acts = r.actlog.lines().size();
    r.run(30000);  // past the mascot's latest rise and many wiggles
    EXPECT_EQ(r.actlog.lines().size(), acts);
    EXPECT_EQ(r.sound.count("character_sound"), 0);
}

TEST(ThemeMap, RuncountOnEveryEntryAndTheBackKey) {
    MENUS_NEED_STAND_IN();
    struct Case {
        nlohmann::json stored;
        bool hint;
        nlohmann::json after;
    } cases[] = {{nullptr, true, 1}, {4, true, 5}, {5, false, 5}, {0, false, 0}};
    for (const auto& c : cases) {
        // The run is put together by hand instead of with MapRun, which enters the map in its
        // constructor. The stored count has to be in place before that entry.
        menustest::MenuRun run;
        run.settings.game_conf.theme = "Jungle";
        if (!c.stored.is_null()) run.preference.set("runcount", c.stored);
        menu::registerScene(run.ctx);
        run.scenes.registerScene("scene-theme-menu", [] { return std::make_unique<engine::Scene>(); });
        run.scenes.gotoScene(menu::kSceneName);
        run.run(100);
        auto* map = dynamic_cast<menu::Scene*>(run.scenes.find(menu::kSceneName));
        ASSERT_TRUE(map);
        EXPECT_EQ(static_cast<bool>(map->hint()), c.hint) << c.stored.dump();
        // The counts 5 and 0 show no hint and must come out unchanged.
        EXPECT_EQ(run.preference.get("runcount"), c.after) << c.stored.dump();
        // The map holds a single back function, and the simulated key uses it to lead to the theme
        // menu.
        EXPECT_EQ(run.backbutton.size(), 1u);
        run.backbutton.simulate_back();
        run.run(600);
        EXPECT_EQ(run.scenes.currentSceneName(), "scene-theme-menu");
    }
}

} // namespace
