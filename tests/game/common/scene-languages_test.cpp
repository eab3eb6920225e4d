// The language scene: two columns of the languages by their own names, a pick that saves the
// language and goes back where the scene was opened from, and one change per back key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/common/comp_backbutton.h"
#include "game/common/scene-languages.h"
#include "tests/game/common/parents_fixture.h"

namespace {

namespace L = game::scene_languages;
namespace fs = std::filesystem;

// An asset tree with a languages list of seven.
std::string tree() {
    const std::string root = gametest::freshDir("languages");
    // An output stream creates the file but not its folders, so they have to exist first.
    fs::create_directories(fs::path(root) / "Assets/Data");
    // Names outside ASCII are written as UTF-8 bytes. The literal for French is split after \xa7
    // because the next letter, a, is a hex digit and would be read as part of the escape; the o
    // after \xb1 is none and needs no split. The stream is a temporary, so the file is flushed and
    // closed when this statement ends, before a scene reads it.
    std::ofstream(fs::path(root) / "Assets/Data/languages.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
           "<key>English</key><string>English</string>\n<key>French</key><string>Fran\xc3\xa7" "ais</string>\n"
           "<key>German</key><string>Deutsch</string>\n<key>Spanish</key><string>Espa\xc3\xb1ol</string>\n"
           "<key>Italian</key><string>Italiano</string>\n<key>Dutch</key><string>Nederlands</string>\n"
           "<key>Polish</key><string>Polski</string>\n</dict></plist>\n";
    return root;
}

gametest::RunOptions withTree() {
    // The usual options with only the asset folder replaced.
    gametest::RunOptions o = parentstest::options();
    o.assets = tree();
    return o;
}

struct LanguagesRun : parentstest::Run {
    // The asset folder is an option of the base run, so the tree must be written before the base
    // is constructed. The constructor's argument is the place for that.
    LanguagesRun() : parentstest::Run(withTree()) {
        L::registerScene(ctx);
        scenes.registerScene(L::kDefaultReturn, [] { return std::make_unique<parentstest::Landing>(); });
        // A second place to return to, different from the default, so that a test can tell a
        // followed coming_from from the fallback.
        scenes.registerScene("scene-settings-return", [] { return std::make_unique<parentstest::Landing>(); });
        recordChanges();
    }
    L::Scene& languages() { return *dynamic_cast<L::Scene*>(scenes.find(L::kSceneName)); }
    void open(engine::Params params = {}) {
        // No effect and no duration, so the opening is recorded as one change and the scene stands
        // after settle().
        scenes.gotoScene(L::kSceneName, {engine::SceneEffect::None, 0, std::move(params)});
        settle();
    }
};

TEST(LanguagesScene, TheListStandsInTwoColumnsWithTheChosenLanguageChecked) {
    LanguagesRun r;
    // The choice is set before the scene opens, because the check mark is read right after
    // opening.
    r.settings.language = "Spanish";
    r.open();
    const auto& e = r.languages().entries();
    ASSERT_EQ(e.size(), 7u);
    struct Place {
        const char* shown;
        double x, y;
    };
    // Rows are 45 apart with five to a column. Entry i stands in column i / 5 and row i % 5:
    // Italiano, i = 4, is at 0, 180 and Polski, i = 6, at 225, 45.
    const Place want[] = {{"English", 0, 0},  {"Fran\xc3\xa7" "ais", 0, 45}, {"Deutsch", 0, 90}, {"Espa\xc3\xb1ol", 0, 135},
                          {"Italiano", 0, 180}, {"Nederlands", 225, 0},        {"Polski", 225, 45}};
    for (std::size_t i = 0; i < e.size(); ++i) {
        EXPECT_EQ(e[i].text->text(), want[i].shown);
        EXPECT_EQ(e[i].text->x(), want[i].x);
        EXPECT_EQ(e[i].text->y(), want[i].y);
    }
    EXPECT_EQ(r.languages().list()->x(), r.screen.CW / 2 + 25);
    // Asserted because the next lines dereference it, and it is null when no entry matches.
    ASSERT_TRUE(r.languages().check());
    EXPECT_EQ(r.languages().check()->x(), -75 - 15);
    // Spanish is the fourth entry, so its row is 3 x 45 = 135, and the check stands level with it.
    EXPECT_EQ(r.languages().check()->y(), 135);
    // The close button stands whole on the screen, 10 above its bottom edge.
    EXPECT_NEAR(r.languages().closeButton()->contentBounds().yMax, r.screen.VH - 10, 1e-9);
}

TEST(LanguagesScene, AStoredLanguageThatIsNoneOfTheListIsCheckedNowhere) {
    LanguagesRun r;
    r.settings.language = "Klingon";
    r.open();
    // A language without an entry gives no check mark rather than one on a default row; the list
    // itself is complete all the same.
    EXPECT_EQ(r.languages().check(), nullptr);
    EXPECT_EQ(r.languages().entries().size(), 7u);
}

TEST(LanguagesScene, APickSavesTheLanguageAndGoesBackWhereItCameFrom) {
    struct Case {
        const char* comingFrom;
        const char* back;
    };
    for (const Case c : {Case{"scene-settings-return", "scene-settings-return"}, Case{nullptr, L::kDefaultReturn}}) {
        SCOPED_TRACE(c.back);
        LanguagesRun r;
        engine::Params p;
        // Without a comingFrom the parameter is left out altogether, not set to an empty name,
        // which is how the default return is reached.
        if (c.comingFrom) p.set("coming_from", std::string(c.comingFrom));
        r.open(p);
        // The third entry, index 2. Its key, German, is saved as language, and the name on show,
        // Deutsch, as language_name.
        const auto& german = *r.languages().entries()[2].text;
        r.tapOn(german);
        r.tapOn(german);  // a second tap while the scene leaves changes nothing more
        EXPECT_EQ(r.settings.language, "German");
        EXPECT_EQ(r.settings.language_name, "Deutsch");
        EXPECT_EQ(r.preference.getString("language"), "German");
        EXPECT_EQ(r.preference.getString("language_name"), "Deutsch");
        // The exact list of writes, in order. A second tap that saved again would add to it, even
        // with the same values.
        EXPECT_EQ(r.acts("pref"), (std::vector<std::string>{"language German", "language_name Deutsch"}));
        r.settle();
        EXPECT_EQ(r.scenes.currentSceneName(), c.back);
        const std::string up = std::to_string(static_cast<int>(engine::SceneEffect::SlideUp));
        EXPECT_EQ(r.changes.back(), std::string(c.back) + " " + up + " 400");
        // One change for opening and one for going back.
        EXPECT_EQ(r.changes.size(), 2u);
        EXPECT_EQ(r.backbutton.size(), 0u);
    }
}

TEST(LanguagesScene, TheBackKeyMakesOneChangeAndEveryKeyIsPrinted) {
    LanguagesRun r;
    engine::Params p;
    p.set("coming_from", std::string("scene-settings-return"));
    r.open(p);
    ASSERT_EQ(r.backbutton.size(), 1u);
    r.stage.key("back", "down");
    r.stage.key("back", "up");
    // The key is sent once through the stage and once straight to the back-button handler. Both
    // may reach the scene, yet only one change may come of it.
    r.backbutton.onKey("back", "down");
    r.backbutton.onKey("back", "up");
    r.settle();
    // coming_from is set in this test but not followed: the back key goes to the default return,
    // sliding down, whereas a pick goes to the scene named there, sliding up.
    EXPECT_EQ(r.scenes.currentSceneName(), L::kDefaultReturn);
    EXPECT_EQ(r.changes.size(), 2u);
    const std::string down = std::to_string(static_cast<int>(engine::SceneEffect::SlideDown));
    EXPECT_EQ(r.changes.back(), std::string(L::kDefaultReturn) + " " + down + " 400");
    EXPECT_EQ(r.quits, 0);
    EXPECT_EQ(r.backbutton.size(), 0u);
    EXPECT_TRUE(r.console.contains("onBackButtonPressed langs"));
}

TEST(LanguagesScene, TheCloseButtonGoesBackAndLeavesTheStackAsItFoundIt) {
    LanguagesRun r;
    // Stands for a function of some earlier scene. It must be the one left when the language scene
    // goes.
    r.backbutton.push([] {});
    r.open();
    ASSERT_EQ(r.backbutton.size(), 2u);
    r.tapOn(*r.languages().closeButton());
    r.settle();
    EXPECT_EQ(r.scenes.currentSceneName(), L::kDefaultReturn);
    EXPECT_EQ(r.backbutton.size(), 1u);
    // Closing without a pick writes no language.
    EXPECT_EQ(r.preference.getString("language"), std::nullopt);
}

} // namespace
