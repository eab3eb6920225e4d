/*
 * Checks the values the game works out before its first scene: the content area derived from a
 * screen's pixels, and the settings and language read from the preference store. The screen tests
 * are tables of sizes or ratios with their expected results and need no store. The store tests
 * share a fixture with a preference file in a fresh folder; they write raw values, call open() to
 * stand for a restart, load, and then compare the settings, the console messages and what is still
 * stored. Loading repairs the settings in memory and leaves damaged stored values as they are.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/prefs/preferences.h"
#include "tests/game/test_run.h"
#include "engine/app/device.h"
#include "game/common/comp_device.h"
#include "game/common/comp_localization.h"
#include "game/config.h"

namespace {

// One screen: its sides in pixels, whether it counts as an iPhone, and the content width and
// height expected in content units.
struct AreaCase {
    const char* what;
    int pxLong, pxShort;
    bool iPhoneClass;
    int cw, ch;
};

// The rows show the rule: the height is 768 and the width follows the ratio, rounded up, so
// 1920x1080 gives 1365.33 and thus 1366. If that width would fall below 1024, or 1152 for the
// iPhone class, the width is held there and the height grows instead: 1280x1024 would give 960, so
// it becomes 1024 by 819.2, rounded up to 820.
TEST(AppConfig, ContentAreaForScreens) {
    const AreaCase cases[] = {
        {"iPad 4:3", 2048, 1536, false, 1024, 768},
        {"5:4 screen", 1280, 1024, false, 1024, 820},
        {"16:10 tablet", 1280, 800, false, 1229, 768},
        {"16:9 phone", 1920, 1080, false, 1366, 768},
        {"2:1 phone", 2160, 1080, false, 1536, 768},
        {"iPhone class 3:2", 960, 640, true, 1152, 768},
        {"iPhone class 4:3", 1024, 768, true, 1152, 864},
        {"iPhone class 16:9", 1334, 750, true, 1367, 768},
        {"other 3:2 keeps its shape", 960, 640, false, 1152, 768},
    };
    for (const auto& c : cases) {
        game::Screen ctx;
        game::configureScreen(ctx, c.pxLong, c.pxShort, c.iPhoneClass);
        EXPECT_EQ(ctx.CW, c.cw) << c.what;
        EXPECT_EQ(ctx.CH, c.ch) << c.what;
        EXPECT_EQ(ctx.VW, ctx.CW) << c.what;
        EXPECT_EQ(ctx.OX, 0) << c.what;
        // No offsets and VW equal to CW: the content area starts at the origin and fills the
        // screen, with no bars at the sides.
        EXPECT_EQ(ctx.OY, 0) << c.what;
        // The whole screen in content units: the content area up to the rounding of its side.
        EXPECT_NEAR(ctx.W, ctx.CW, 1.0) << c.what;
        // W and H are not rounded up as CW and CH are, so they may differ by less than one unit,
        // as 1365.33 and 1366 do.
        EXPECT_NEAR(ctx.H, ctx.CH, 1.0) << c.what;
    }
    // A portrait-sized report gives the same area: the ratio is long over short.
    game::Screen portrait;
    // The sides come in the other order, yet the width is still 1366. Without sorting them the
    // ratio would be 0.5625.
    game::configureScreen(portrait, 1080, 1920, false);
    EXPECT_EQ(portrait.CW, 1366);
    EXPECT_NEAR(portrait.aspectRatio, 1920.0 / 1080.0, 1e-12);
}

// Runs the real device profiles through the same two steps, Device and then configureScreen, so
// the iPhone class comes from the model here and not from the table. The tall flag is not the same
// as the wide aspect: iphone-classic is "wi" without being tall.
TEST(AppConfig, ContentAreaForEachDeviceProfile) {
    struct Case { const char* profile; int cw, ch; const char* aspect; bool tall; };
    const Case cases[] = {
        {"ipad", 1024, 768, "sq", false},          {"iphone", 1367, 768, "wi", true},
        {"iphone-classic", 1152, 768, "wi", false}, {"android-phone", 1366, 768, "wi", true},
        {"android-tablet", 1229, 768, "wi", true},  {"android-wide", 1536, 768, "wi", true},
        {"kindle-fire", 1229, 768, "wi", true},     {"nook", 1311, 768, "wi", true},
    };
    // Stops the test when a profile is added without a row; the loop below walks the rows and
    // would not notice it.
    ASSERT_EQ(std::size(cases), engine::deviceProfiles().size()) << "a new profile needs its row here";
    for (const auto& c : cases) {
        const engine::DeviceProfile* p = engine::findDevice(c.profile);
        ASSERT_NE(p, nullptr) << c.profile;
        // Device takes the short side first and the long side second, whichever way round the
        // profile lists them.
        game::Device device({p->model, std::min(p->pixelWidth, p->pixelHeight), std::max(p->pixelWidth, p->pixelHeight)});
        game::Screen ctx;
        game::configureScreen(ctx, p->pixelWidth, p->pixelHeight, device.is_iPhone);
        EXPECT_EQ(ctx.CW, c.cw) << c.profile;
        EXPECT_EQ(ctx.CH, c.ch) << c.profile;
        EXPECT_EQ(ctx.aspect, c.aspect) << c.profile;
        EXPECT_EQ(device.isTall, c.tall) << c.profile;
    }
}

// Pins the edges of two separate rules. The aspect turns from "sq" to "wi" at exactly 1.5, so
// 1.4999 is still square. IsiPhone() needs both the iOS platform and a long screen: 1.9 is not
// enough and 2.0 is, but 2.0 on Android is not.
TEST(AppConfig, AspectAndIsiPhoneBoundaries) {
    struct Case { double r; const char* platform; const char* aspect; bool isiPhone; };
    const Case cases[] = {
        {4.0 / 3, "iOS", "sq", false},  {1.4999, "iOS", "sq", false}, {1.5, "iOS", "wi", false},
        {1.9, "iOS", "wi", false},      {2.0, "iOS", "wi", true},     {2.0, "Android", "wi", false},
        {2.1667, "iOS", "wi", true},
    };
    for (const auto& c : cases) {
        game::Screen ctx;
        // Sets the two fields directly, without configureScreen(), so a ratio such as 1.4999 can
        // be tried that no pixel size has to produce.
        ctx.platform = c.platform;
        ctx.aspectRatio = c.r;
        EXPECT_EQ(game::aspectOf(c.r), c.aspect) << c.r;
        EXPECT_EQ(ctx.IsiPhone(), c.isiPhone) << c.r << " " << c.platform;
    }
}

// Gives a test its own store, in a folder named after the test, plus the settings and the console
// that the load functions write to.
struct AppStore : ::testing::Test {
    engine::Console console;
    std::string dir;
    std::unique_ptr<engine::Preferences> prefs;
    game::Settings ctx;

    void SetUp() override {
        console.setEcho(false);
        dir = gametest::freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        open();
    }
    // Stands for a restart of the game: the stored values stay, the settings in memory go back to
    // their defaults. The old store is released first, because make_unique would otherwise open
    // the same file while the old one still had it open. ctx is assigned in place, so it keeps its
    // address for objects that were given it earlier.
    void open() {
        prefs.reset();
        prefs = std::make_unique<engine::Preferences>(dir + "/prefs.db", console);
        ctx = game::Settings{};
    }
};

// Two starts on one store. The first finds nothing and saves its defaults; the second finds a full
// table and must not write. In both, the theme in memory is Grassland whatever the store says, and
// the colours come from color_index.
TEST_F(AppStore, FirstStartSavesDefaultsAndLaterStartsKeepThem) {
    game::loadSettings(ctx, *prefs, console);
    const nlohmann::json saved = prefs->get("config");
    // The whole table is compared, so a field saved in addition, such as the colours, would fail
    // here. Jungle is what gets saved although Grassland is what gets used.
    EXPECT_EQ(saved, nlohmann::json::parse(R"({"theme":"Jungle","mode":"Numbers","display":"upper",
        "order":"begining","easymode":4,"hardmode":1,"dificulty":"_low","shape":1,"color_index":1})"));
    EXPECT_EQ(ctx.game_conf.theme, "Grassland");
    EXPECT_EQ(ctx.game_conf.colors().dot_color, (game::Color{1, 0, 0}));
    EXPECT_EQ(ctx.game_conf.colors().text_color, (game::Color{1, 1, 1}));
    EXPECT_TRUE(prefs->get("solved_puzzles").is_null()) << "empty progress is not saved";
    EXPECT_EQ(ctx.solved_puzzles.size(), 4u);
    // The four themes exist as empty entries, so at() works before a puzzle has been solved.
    for (const char* t : {"Farm", "Grassland", "Jungle", "Watter"}) EXPECT_TRUE(ctx.solved_puzzles.at(t).empty());
    EXPECT_TRUE(ctx.animal_list.empty());

    // A later start: the stored table wins, but theme and colours are set again and not saved.
    prefs->set("config", nlohmann::json::parse(R"({"theme":"Farm","mode":"Alphabets","display":"lower",
        "order":"end","easymode":2,"hardmode":5,"dificulty":"","shape":3,"color_index":4,
        "dot_color":[0.1,0.2,0.3],"text_color":[1,1,1]})"));
    prefs->set("solved_puzzles", nlohmann::json::parse(R"({"Farm":{"Cow":1},"Jungle":{}})"));
    // Read back from the store rather than kept from the literal, so the later comparison is
    // between two reads of the same kind.
    const nlohmann::json before = prefs->get("config");
    open();
    // Puts something into the list, since an empty list after loading would otherwise not show
    // that loading clears it.
    ctx.animal_list = {"left over"};
    game::loadSettings(ctx, *prefs, console);
    EXPECT_EQ(ctx.game_conf.theme, "Grassland");
    EXPECT_EQ(ctx.game_conf.mode, game::Mode::Alphabets);
    EXPECT_EQ(ctx.game_conf.display, game::LetterCase::Lower);
    EXPECT_EQ(ctx.game_conf.order, game::Order::End);
    EXPECT_EQ(ctx.game_conf.easymode, 2);
    EXPECT_EQ(ctx.game_conf.hardmode, 5);
    // An empty string is a valid stored difficulty and means Hard; the default is stored as
    // "_low".
    EXPECT_EQ(ctx.game_conf.dificulty, game::Difficulty::Hard);
    EXPECT_EQ(ctx.game_conf.shape, 3);
    EXPECT_EQ(ctx.game_conf.colors().dot_color, (game::Color{1, 1, 0})) << "yellow dots from set 4";
    EXPECT_EQ(ctx.game_conf.colors().line_color, (game::Color{1, 1, 0}));
    EXPECT_EQ(ctx.game_conf.colors().text_color, (game::Color{0, 0, 0})) << "black text from set 4";
    EXPECT_EQ(ctx.game_conf.colors().border_color, (game::Color{0, 0, 0, 0.2f}));
    EXPECT_EQ(prefs->get("config"), before) << "nothing of the start is saved";
    EXPECT_TRUE(ctx.animal_list.empty());
    EXPECT_EQ(ctx.solved_puzzles.at("Farm").at("Cow"), 1);
    EXPECT_TRUE(console.lines().empty());
}

// Damage is handled field by field: a bad field takes its default and is named on the console, and
// its good neighbours keep their stored values. The rows cover a number out of range (7, 0), a
// missing field, a wrong type ("2" in quotes, 3.5, null), an unknown word, and a store entry that
// is no table, where all nine fields fall back.
TEST_F(AppStore, DamagedConfigFieldsTakeTheirDefaults) {
    struct Case { const char* stored; std::vector<std::string> badFields; };
    const Case cases[] = {
        {R"({"theme":"Farm","mode":"Alphabets","display":"lower","order":"end","easymode":2,
             "hardmode":3,"dificulty":"","shape":2,"color_index":7})", {"color_index"}},
        {R"({"theme":"Farm","mode":"Alphabets","order":"end","easymode":2,"hardmode":3,
             "dificulty":"","shape":2,"color_index":2})", {"display"}},
        {R"({"theme":"Farm","mode":5,"display":"lower","order":"end","easymode":"2","hardmode":3.5,
             "dificulty":"_low","shape":0,"color_index":2})", {"mode", "easymode", "hardmode", "shape"}},
        {R"({"theme":"Farm","mode":"Alphabets","display":"lower","order":"end","easymode":2,
             "hardmode":3,"dificulty":"../x","shape":2,"color_index":null})", {"dificulty", "color_index"}},
        {R"("not a table")", {"theme", "mode", "display", "order", "easymode", "hardmode",
                               "dificulty", "shape", "color_index"}},
    };
    const game::GameConf defaults;
    for (const auto& c : cases) {
        const nlohmann::json stored = nlohmann::json::parse(c.stored);
        prefs->set("config", stored);
        open();
        // Clears what earlier rows reported, or an old message could satisfy the check for this
        // row's field names.
        console.clear();
        game::loadSettings(ctx, *prefs, console);
        const auto& g = ctx.game_conf;
        // Tells whether this row lists the field as damaged, and so which side of the comparisons
        // below applies.
        auto isBad = [&](const std::string& f) {
            for (const auto& b : c.badFields) if (b == f) return true;
            return false;
        };
        // The order of the choice matters: the stored value is looked at only for a good field. On
        // a damaged one value() can throw, for a wrong type or a stored entry that is no object,
        // and the optional could be empty.
        EXPECT_EQ(g.mode, isBad("mode") ? defaults.mode : *game::modeFromStored(stored.value("mode", ""))) << c.stored;
        EXPECT_EQ(g.display, isBad("display") ? defaults.display : *game::displayFromStored(stored.value("display", "")))
            << c.stored;
        EXPECT_EQ(g.dificulty, isBad("dificulty") ? defaults.dificulty
                                                   : game::difficultyFromStored(stored.value("dificulty", "?")))
            << c.stored;
        // Where these fields are good the rows store 2 in them, which is why a plain 2 is enough
        // as the expected value.
        EXPECT_EQ(g.easymode, isBad("easymode") ? defaults.easymode : 2) << c.stored;
        EXPECT_EQ(g.shape, isBad("shape") ? defaults.shape : 2) << c.stored;
        EXPECT_EQ(g.color_index, isBad("color_index") ? 1 : 2) << c.stored;
        // The colours must follow the corrected index. In the first row the stored 7 becomes 1, so
        // the dots are those of set 1.
        EXPECT_EQ(g.colors().dot_color, game::dotColorSet(g.color_index).dot_color) << c.stored;
        // The quotes are part of the search: they keep "mode" from being found inside "easymode"
        // or "hardmode".
        for (const auto& f : c.badFields)
            EXPECT_TRUE(console.contains("\"" + f + "\"")) << c.stored << " should name " << f;
        EXPECT_EQ(prefs->get("config"), stored) << "the stored table is left as it was";
    }
}

// A list where a table is expected counts as no progress: the four themes start empty, the console
// names the entry, and the stored list is not overwritten.
TEST_F(AppStore, DamagedProgressIsReportedAndStartsEmpty) {
    prefs->set("solved_puzzles", nlohmann::json::parse(R"([1,2,3])"));
    game::loadSettings(ctx, *prefs, console);
    EXPECT_EQ(ctx.solved_puzzles.size(), 4u);
    EXPECT_TRUE(console.contains("solved_puzzles"));
    EXPECT_EQ(prefs->get("solved_puzzles"), nlohmann::json::parse("[1,2,3]"));
}

// A stored language counts only if it is a string in the languages list; otherwise both language
// and name become English and a message follows. Nothing stored gives English without a message. A
// listed language without a stored name is kept, with an empty name.
TEST_F(AppStore, LanguageFromStoreOnlyWhenListed) {
    game::Localization loc(ctx, console, gametest::fixture("app"));
    struct Case { nlohmann::json language, name; const char* wantLanguage; const char* wantName; bool message; };
    const Case cases[] = {
        {nullptr, nullptr, "English", "English", false},
        {"French", "Français", "French", "Français", false},
        {"French", nullptr, "French", "", false},
        {"../../etc", "x", "English", "English", true},
        {"Klingon", "tlhIngan", "English", "English", true},
        {42, "x", "English", "English", true},
    };
    for (const auto& c : cases) {
        open();
        // null in the table means that the entry is not stored at all, which is a different case
        // from storing a bad value.
        if (!c.language.is_null()) prefs->set("language", c.language);
        if (!c.name.is_null()) prefs->set("language_name", c.name);
        console.clear();
        game::loadLanguage(ctx, *prefs, loc, console);
        EXPECT_EQ(ctx.language, c.wantLanguage) << c.language;
        EXPECT_EQ(ctx.language_name, c.wantName) << c.language;
        EXPECT_EQ(console.contains("languages list"), c.message) << c.language;
        // Start each case on a fresh store.
        dir = gametest::freshDir(std::string("lang") + std::to_string(&c - cases));
    }
}

} // namespace
