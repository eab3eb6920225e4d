/*
 * Checks how texts and letters are looked up in string tables loaded from a fixture folder.
 * construct() fills the tables for the current language and letter case, so the tests call it
 * again after changing either. The mode is different: get() reads it from the settings at each
 * call, and a change shows without rebuilding. A key that is in no table comes back unchanged.
 */
#include <gtest/gtest.h>

#include "game/common/comp_localization.h"
#include "game/config.h"
#include "game/settings.h"
#include "tests/game/test_run.h"

namespace {

struct AppStrings : ::testing::Test {
    engine::Console console;
    game::Settings settings;  // what the string tables read
    // Declared last, so it is destroyed before the settings and the console it was built with.
    std::unique_ptr<game::Localization> loc;
    void SetUp() override {
        console.setEcho(false);
        loc = std::make_unique<game::Localization>(settings, console, gametest::fixture("app"));
    }
};

TEST_F(AppStrings, GetInBothModes) {
    loc->construct();
    struct Case { const char* mode; const char* key; const char* want; };
    // The upper-case table has 12 letters, so in Alphabets mode 12 gives L and 13 falls through to
    // itself. Mode makes no difference to words. Keys are matched as they stand: " 7 " keeps its
    // blanks.
    const Case cases[] = {
        {"Numbers", "12", "12"},      {"Alphabets", "12", "L"},   {"Numbers", "3", "3"},
        {"Alphabets", "3", "C"},      {"Alphabets", "13", "13"},  {"Numbers", "cow", "Cow"},
        {"Alphabets", "cow", "Cow"},  {"Numbers", "farm", "Farm"}, {"Numbers", "aquatic", "Aquatic"},
        {"Numbers", "nothing here", "nothing here"}, {"Numbers", " 7 ", " 7 "}, {"Alphabets", "", ""},
        {"Numbers", "ABC", "ABC"},
    };
    for (const auto& c : cases) {
        // The result is dereferenced without a check, so each mode name in the table has to be one
        // that modeFromStored knows.
        settings.game_conf.mode = *game::modeFromStored(c.mode);
        EXPECT_EQ(loc->get(std::string(c.key)), c.want) << c.mode << " " << c.key;
    }
    settings.game_conf.mode = game::Mode::Numbers;
    // Given a number, get() answers with either a number or a text. It stays a number in Numbers
    // mode and also when no letter belongs to it, as with 40.
    auto n = loc->get(12.0);
    ASSERT_TRUE(std::holds_alternative<double>(n)) << "a number comes back as the number";
    EXPECT_EQ(std::get<double>(n), 12.0);
    settings.game_conf.mode = game::Mode::Alphabets;
    EXPECT_EQ(std::get<std::string>(loc->get(2.0)), "B");
    auto missing = loc->get(40.0);
    ASSERT_TRUE(std::holds_alternative<double>(missing));
    EXPECT_EQ(std::get<double>(missing), 40.0);
}

TEST_F(AppStrings, LetterCaseCountsAndLanguageChange) {
    settings.game_conf.mode = game::Mode::Alphabets;
    loc->construct();
    EXPECT_EQ(loc->get_alphabet_count(), 12);
    settings.game_conf.display = game::LetterCase::Lower;
    loc->construct();
    // The lower-case table is shorter, with 5 letters. It replaces the upper-case one instead of
    // being laid over it, so 12 now has no letter.
    EXPECT_EQ(loc->get_alphabet_count(), 5);
    EXPECT_EQ(loc->get("2"), "b");
    EXPECT_EQ(loc->get("12"), "12") << "the upper-case table is gone";

    const auto list = loc->the_lang_list();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "English");
    EXPECT_EQ(list[1].name, "French");
    EXPECT_EQ(list[1].value, "Français");

    settings.language = "French";
    settings.game_conf.display = game::LetterCase::Upper;
    loc->construct();
    EXPECT_EQ(loc->get("cow"), "Vache");
    EXPECT_EQ(loc->get("farm"), "Ferme");
    EXPECT_EQ(loc->get("aquatic"), "aquatic") << "every English text replaced";
    EXPECT_EQ(loc->get_alphabet_count(), 3);
    EXPECT_EQ(loc->get("1"), "É");
    // The language list must not grow when construct() runs again; entries added at each run would
    // show here as a longer list.
    EXPECT_EQ(loc->the_lang_list().size(), list.size());
    EXPECT_EQ(loc->get_lang_code(), std::optional<std::string>("fr"));
}

TEST_F(AppStrings, LaterFilesWinAndMissingFilesAddNothing) {
    loc->construct();
    // "farm" is in the animals file and in the further texts: the later file wins.
    EXPECT_EQ(loc->get("farm"), "Farm");
    // No tables exist under this name. The English ones loaded before must still be dropped, so
    // "cow" comes back as the key and no letters are left, while the console names the language.
    settings.language = "Nowhere";
    settings.game_conf.mode = game::Mode::Alphabets;
    loc->construct();
    EXPECT_EQ(loc->get_alphabet_count(), 0);
    EXPECT_EQ(loc->get("3"), "3");
    EXPECT_EQ(loc->get("cow"), "cow");
    EXPECT_TRUE(console.contains("Nowhere")) << "a missing table is named on the console";
    EXPECT_EQ(loc->get_lang_code(), std::nullopt);
    loc->dispose();
}

} // namespace
