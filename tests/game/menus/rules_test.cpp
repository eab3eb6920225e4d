// The menus' rules that need no scene: the map file, the swipe hint, the idle wiggle's test, the
// game entries' tables, the landing row's scale, the iOS rate road and the languages tab's helpers.
#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/comp-settings-menu.h"
#include "game/scene-main-menu.h"
#include "game/scene-theme-menu.h"

namespace {

namespace menu = game::scene_main_menu;
namespace landing = game::scene_theme_menu;
namespace settings = game::comp_settings_menu;

// An existing file of the same name is overwritten, so tests that must not disturb each other need
// different names.
std::string writeFile(const std::string& name, const std::string& text) {
    auto dir = std::filesystem::path(PW_BINARY_DIR) / "test-data" / "game_menus";
    std::filesystem::create_directories(dir);
    auto p = dir / name;
    // The unnamed stream is closed at the end of this statement, so the text is on disk before a
    // test opens the path.
    std::ofstream(p) << text;
    return p.string();
}

TEST(MapFile, ReadsChildrenInOrderAndLeavesOutBadOnesWithAMessage) {
    // Cow's extra attribute and Horse's other tag name and inner text do no harm. A row is dropped
    // for a missing name or coordinate, or for a coordinate that is no plain decimal: 12a has a
    // tail, 1e3 an exponent, and Sheep's x is empty.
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
    const auto animals = menu::readMapFile(path, "Assets/Data/Farm.xml", console);
    ASSERT_EQ(animals.size(), 2u);
    EXPECT_EQ(animals[0].name, "Cow");
    EXPECT_DOUBLE_EQ(animals[0].y, 540.5);
    EXPECT_EQ(animals[1].name, "Horse");
    EXPECT_DOUBLE_EQ(animals[1].x, -75);
    for (const char* left : {"(Goat)", "(Dog)", "(no name)", "(Pig)", "(Sheep)"})
        EXPECT_TRUE(console.contains(left)) << left;
}

TEST(MapFile, MissingOrBrokenFileGivesNoAnimalsAndSaysSo) {
    // A missing file and a document cut off inside a tag end the same way. The message carries the
    // second argument, not the path on disk.
    for (const std::string& path : {std::string("/nonexistent/Farm.xml"), writeFile("broken.xml", "<animals><animal")}) {
        engine::Console console;
        console.setEcho(false);
        EXPECT_TRUE(menu::readMapFile(path, "Assets/Data/Farm.xml", console).empty()) << path;
        EXPECT_TRUE(console.contains("Assets/Data/Farm.xml could not be read")) << path;
    }
}

TEST(SwipeHint, RuncountTable) {
    // A stored null or text counts as no runs yet, so the hint shows and 1 is stored. From 1 to 4
    // it shows and the count goes up by one; the 4 becomes 5, which ends it. An empty store means
    // that nothing is to be written, as for 0, negative and fractional numbers.
    struct Case {
        nlohmann::json stored;
        bool show;
        std::optional<int> store;
    } cases[] = {
        {nullptr, true, 1}, {"abc", true, 1}, {1, true, 2},        {4, true, 5},
        {5, false, {}},     {0, false, {}},   {7, false, {}},       {-1, false, {}},
        {2.5, false, {}},
    };
    for (const auto& c : cases) {
        const auto d = menu::swipeHint(c.stored);
        EXPECT_EQ(d.show, c.show) << c.stored.dump();
        EXPECT_EQ(d.store, c.store) << c.stored.dump();
    }
}

TEST(IdleWiggle, QualifiesOnlyStrictlyInsideTheView) {
    // The rows fit s < x and x + width < s + 1024. With s = 0 and width 100, x = 923 ends at 1023
    // and qualifies, while 924 ends exactly on the edge and doesn't.
    struct Case {
        double s, x, width;
        bool qualifies;
    } cases[] = {
        {0, 0, 100, false},    {0, -10, 100, false},  {0, 1, 100, true},     {0, 923, 100, true},
        {0, 924, 100, false},  {500, 500, 100, false}, {500, 501, 100, true}, {500, 1424, 100, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(menu::qualifiesForWiggle(c.s, c.x, c.width, 1024), c.qualifies) << c.s << " " << c.x;
}

TEST(GameEntries, PlacesAndShowerCandidatesByTheme) {
    EXPECT_FALSE(menu::entryPlaces("Farm").submarine);
    EXPECT_EQ(menu::entryPlaces("Grassland").quiz.x, 500);
    EXPECT_EQ(menu::entryPlaces("Jungle").memory.x, 1800);
    // Asserted, because the next line dereferences the optional.
    ASSERT_TRUE(menu::entryPlaces("Watter").submarine);
    EXPECT_EQ(menu::entryPlaces("Watter").submarine->y, 500);

    // Table order, not the order of the shown animals; animals not shown are no candidates.
    const auto jungle = menu::showerCandidates({"Squirrel", "Bat", "Deer"});
    ASSERT_EQ(jungle.size(), 2u);
    EXPECT_EQ(jungle[0].animal, "Deer");
    EXPECT_TRUE(jungle[0].mirrored);
    EXPECT_EQ(jungle[0].dx, 50);
    EXPECT_EQ(jungle[0].dy, -50);
    EXPECT_TRUE(menu::showerCandidates({"Crab", "Whale"}).empty());
    // Ten animals go in and nine come out: one of them has no row in the table.
    EXPECT_EQ(menu::showerCandidates({"Cow", "Horse", "Goat", "Dog", "Pig", "Donkey", "Sheep", "Mouse", "Camel",
                                      "Ostrich"}).size(),
              9u);
}

// From 1.8 up the height decides: (768 - 220) / 520, about 1.054. From 1.5 up to 1.8 it is the
// width less 350, about 1.074, and below 1.5 the width less 120, about 1.313. The ratio is passed
// apart from the size, so one screen size can reach all three branches.
TEST(Landing, RowScaleByAspectRatio) {
    const double rowW = 961, rowH = 520;
    struct Case {
        double ratio, want;
    } cases[] = {
        {1.8, (768 - 220) / rowH}, {2.1, (768 - 220) / rowH}, {1.79, (1382 - 350) / rowW},
        {1.5, (1382 - 350) / rowW}, {1.49, (1382 - 120) / rowW},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(landing::rowScale(c.ratio, 1382, 768, rowW, rowH), c.want) << c.ratio;
}

// Versions compare as numbers, part by part: as text, 9.3.5 would sort after 10.3 and take the
// wrong road. Review starts at 10.3, and a version that can't be read falls to Popup.
TEST(Landing, IosRateRoadByVersion) {
    using R = landing::RateRoad;
    struct Case {
        const char* version;
        R road;
    } cases[] = {
        {"10.3", R::Review}, {"11.0", R::Review}, {"10.3.1", R::Review}, {"17.2", R::Review}, {"10.2.1", R::Popup},
        {"9.3.5", R::Popup}, {"", R::Popup},       {"abc", R::Popup},     {"9", R::Popup},
    };
    for (const auto& c : cases) EXPECT_EQ(landing::iosRateRoad(c.version), c.road) << c.version;
}

TEST(Landing, TitlesAndTheirSize) {
    EXPECT_EQ(landing::global_titles().size(), 31u);
    EXPECT_EQ(landing::titleFor("Japanese"), "Pindlewick");
    EXPECT_EQ(landing::titleFor("Klingon"), "Pindlewick");
    EXPECT_EQ(landing::titleSize("Japanese"), 40);
    EXPECT_EQ(landing::titleSize("French"), 60);
}

TEST(LanguagesTab, RowTextLowerCaseRuleAndIndicator) {
    EXPECT_EQ(settings::languageRowText("English", "English"), "English");
    // The literal is split after \xa7 because a hex escape takes in all hex digits that follow,
    // and the a of "ais" is one.
    EXPECT_EQ(settings::languageRowText("French", "Fran\xc3\xa7" "ais"), "French (Fran\xc3\xa7" "ais)");
    for (const char* l : {"Arabic", "Japanese", "Thai", "Hindi", "Bengali"}) EXPECT_TRUE(settings::hidesLowerCase(l));
    EXPECT_FALSE(settings::hidesLowerCase("Russian"));

    EXPECT_DOUBLE_EQ(*settings::indicatorTop(4, 0, 450), 4);
    // The offset counts by its size, not its sign: 90 * 335 / 450 = 67, so the indicator stands at
    // 71 for both -90 and 90.
    EXPECT_DOUBLE_EQ(*settings::indicatorTop(4, -90, 450), 4 + 90 * 335.0 / 450);
    EXPECT_DOUBLE_EQ(*settings::indicatorTop(4, 90, 450), 4 + 90 * 335.0 / 450);  // an overscroll at the top
    EXPECT_FALSE(settings::indicatorTop(4, 0, 0));
    // NaN fails every ordered comparison, so a test for height <= 0 alone would let it through.
    EXPECT_FALSE(settings::indicatorTop(4, 10, std::nan("")));
}

} // namespace
