/*
 * Checks the animal tables and the small helper functions beside them. The table tests compare
 * sizes, order and the links between the lists, the photo counts and the cry counts, so a change
 * to one table that forgets another shows up here. The helpers get small inputs with known
 * answers. Those that use chance take a generator with a fixed seed, which makes their outcome
 * repeatable, and those that read files work on the fixture tree or a fresh folder and report
 * trouble to a console with its echo off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "game/globals.h"
#include "tests/engine/data/not_files.h"
#include "tests/game/test_run.h"

namespace {

// Holds the tables to each other. ganimals is the four theme lists one after another, 17 + 19 + 26
// + 19 = 81, so index 17 is the first animal after Farm. A new animal changes its theme's count,
// the total, the positions behind it and, if it has a cry, the sums below.
TEST(AppAnimalTables, ListsCountsAndCries) {
    EXPECT_EQ(game::farm_animals.size(), 17u);
    EXPECT_EQ(game::watter_animals.size(), 19u);
    EXPECT_EQ(game::jungle_animals.size(), 26u);
    EXPECT_EQ(game::grassland_animals.size(), 19u);
    EXPECT_EQ(game::ganimals.size(), 81u);
    // A set drops repeats, so 81 here means that no animal is listed twice.
    EXPECT_EQ(std::set<std::string>(game::ganimals.begin(), game::ganimals.end()).size(), 81u);
    EXPECT_EQ(game::ganimals.front(), "Cow");
    EXPECT_EQ(game::ganimals[17], "Crab") << "Watter follows Farm";
    EXPECT_EQ(game::ganimals.back(), "Yak");
    EXPECT_EQ(game::gimages.size(), 82u);
    // 13 of the 81 animals are silent, which leaves 68 with cries. The 69th entry therefore
    // belongs to a name outside ganimals.
    EXPECT_EQ(game::sounds.size(), 69u);

    const std::set<std::string> silent = {"Crab", "Jellyfish", "Seahorse", "Oyster", "Octopus", "Prawn",
                                          "Starfish", "Squid", "Stingray", "Shark", "Urchin", "Iguana", "Scorpion"};
    // Works in both directions: a silent animal that has cries fails, and so does one without
    // cries that is not in the silent set.
    for (const auto& a : game::ganimals) EXPECT_EQ(game::sounds.count(a) == 0, silent.count(a) == 1) << a;

    struct Case { const char* animal; int photos; int cries; };
    const Case cases[] = {{"Cow", 4, 2}, {"Horse", 5, 3}, {"Turkey", 3, 2}, {"Goldfish", 3, 1},
                          {"Penguin", 5, 1}, {"Nightingale", 3, 2}, {"Gorilla", 4, 3}, {"Zebra", 5, 1},
                          {"Yak", 3, 2}, {"Lion", 4, 3}, {"Shark", 4, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(game::gimages.at(c.animal), c.photos) << c.animal;
        // Asks count() first because at() throws for a missing animal, and Shark is one: it has
        // photos but no cries, so its number is 0.
        EXPECT_EQ(game::sounds.count(c.animal) ? game::sounds.at(c.animal) : 0, c.cries) << c.animal;
    }
    int cries = 0;
    for (const auto& [a, n] : game::sounds) cries += n;
    EXPECT_EQ(cries, 134 + 3);
}

// A name found in no list gets Farm, as the empty one does, so the answer Farm does not prove that
// the animal exists. Theme names are matched by case: "jungle" finds nothing.
TEST(AppAnimalTables, ThemeOfAnimal) {
    struct Case { const char* name; const char* theme; };
    const Case cases[] = {{"Shark", "Watter"}, {"Cow", "Farm"}, {"Bat", "Jungle"}, {"Yak", "Grassland"},
                          {"Lion", "Farm"}, {"", "Farm"}, {"cow", "Farm"}, {"Gorilla", "Jungle"}};
    for (const auto& c : cases) EXPECT_EQ(game::getAnimalTheme(c.name), c.theme) << c.name;
    EXPECT_FALSE(game::getAllAnimalsFromTheme("jungle"));
    // An assertion that ends the test, since the next line dereferences the result.
    ASSERT_TRUE(game::getAllAnimalsFromTheme("Watter"));
    EXPECT_EQ(*game::getAllAnimalsFromTheme("Watter"), game::watter_animals);
}

// The records come theme by theme in the order asked for, and within a theme in the order of its
// map file. Grassland is asked for first and so comes before Farm.
TEST(AppAnimalTables, GetAnimalsReadsMapFilesInOrder) {
    engine::Console console;
    console.setEcho(false);
    auto got = game::getAnimals({"Grassland", "Farm"}, gametest::fixture("app"), console);
    std::vector<std::string> seen;
    for (const auto& r : got) seen.push_back(r.name + "/" + r.theme);
    EXPECT_EQ(seen, (std::vector<std::string>{"Zebra/Grassland", "Bee/Grassland", "Pig/Farm", "Cow/Farm", "Duck/Farm"}));
    // Has to be checked before the second call, which does write to the same console.
    EXPECT_TRUE(console.lines().empty());

    // A broken and a missing map add nothing, say so, and the rest still comes.
    got = game::getAnimals({"Jungle", "Watter", "Farm"}, gametest::fixture("app"), console);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].name, "Pig");
    EXPECT_TRUE(console.contains("Assets/Data/Jungle.xml"));
    EXPECT_TRUE(console.contains("Assets/Data/Watter.xml"));
}

// Six digits give an opaque colour and eight add the alpha; other lengths and digits that are not
// hex give no value. In "ffb400" the middle pair b4 is 180, so green is 180 / 255, and the 80 at
// the end of the longer text is an alpha of 128 / 255.
TEST(AppHelpers, Hex2rgb) {
    struct Case { const char* text; std::optional<game::Color> want; };
    const Case cases[] = {
        {"ffb400", game::Color{1, 180 / 255.0, 0, 1}},
        {"FFB40080", game::Color{1, 180 / 255.0, 0, 128 / 255.0}},
        {"000000", game::Color{0, 0, 0, 1}},
        {"a81959", game::Color{168 / 255.0, 25 / 255.0, 89 / 255.0, 1}},
        {"fff", std::nullopt}, {"gg0000", std::nullopt}, {"", std::nullopt}, {"1234567", std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = game::hex2rgb(c.text);
        // Ends the test on a mismatch, so past the next line both sides hold a value and can be
        // dereferenced.
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.text;
        if (!got) continue;
        const float have[] = {got->r, got->g, got->b, got->a};
        const float want[] = {c.want->r, c.want->g, c.want->b, c.want->a};
        for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(have[i], want[i]) << c.text;
    }
}

// Four elements have 24 orders, and 2000 shuffles give each about 83 chances on average. A shuffle
// that always moved every element could never return the order it began with and would stay below
// 24.
TEST(AppHelpers, ShuffleReachesEveryPermutation) {
    engine::Random random(7);
    std::set<std::vector<int>> seen;
    for (int i = 0; i < 2000; ++i) {
        std::vector<int> a = {1, 2, 3, 4};
        // The vector is shuffled in place and the same object is returned, which the address check
        // proves.
        auto& back = game::shuffle(a, random);
        EXPECT_EQ(&back, &a);
        seen.insert(a);
    }
    EXPECT_EQ(seen.size(), 24u) << "the unchanged order too";

    std::vector<int> none, one = {9};
    // Lengths 0 and 1 have nothing to swap; a loop bound of size minus one in unsigned arithmetic
    // would wrap round on the empty one.
    game::shuffle(none, random);
    game::shuffle(one, random);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector<int>{9});

    // The same seed gives the same order.
    engine::Random r1(99), r2(99);
    std::vector<int> x(10), y(10);
    std::iota(x.begin(), x.end(), 0);
    y = x;
    EXPECT_EQ(game::shuffle(x, r1), game::shuffle(y, r2));
}

TEST(AppHelpers, TablesAndCoin) {
    // A limit above the length leaves the table as it is; it neither pads nor reads past the end.
    EXPECT_EQ(game::table_crop(std::vector<int>{1, 2, 3, 4}, 6), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(game::table_crop(std::vector<int>{1, 2, 3, 4}, 2), (std::vector<int>{1, 2}));
    std::map<std::string, std::string> t = {{"Cow", "moo"}};
    EXPECT_TRUE(game::in_table(std::string("moo"), t));
    EXPECT_FALSE(game::in_table(std::string("Cow"), t)) << "values only, never keys";
    EXPECT_EQ(game::kv_to_indexed(t), std::vector<std::string>{"moo"});

    engine::Random random(3);
    int heads = 0;
    for (int i = 0; i < 10000; ++i) {
        int c = game::coin_toss(random);
        ASSERT_TRUE(c == 1 || c == -1);
        heads += c == 1;
    }
    // The coin is not fair: 1 comes up in about 40 of 100 tosses. Over 10000 tosses the standard
    // deviation is about 0.005, so the margin of 0.03 is some six of them and still rules out a
    // coin at 0.5.
    EXPECT_NEAR(heads / 10000.0, 0.4, 0.03);
}

// An empty name is refused with a message of its own.
TEST(AppHelpers, FileExists) {
    engine::Console console;
    console.setEcho(false);
    EXPECT_TRUE(game::fileExists("Assets/Data/Farm.xml", gametest::fixture("app"), console));
    EXPECT_FALSE(game::fileExists("Assets/Data/Nope.xml", gametest::fixture("app"), console));
    EXPECT_FALSE(game::fileExists("", gametest::fixture("app"), console));
    EXPECT_TRUE(console.contains("fileName is missing"));
    // Only regular files are files: a named pipe neither hangs the call nor counts, nor does a
    // link to a device.
    const std::string dir = gametest::freshDir("file-exists");
    NotFiles odd(dir, ".mp3", 1);
    // Each flag starts at the opposite of its expected value, so a call that never ran cannot pass
    // for a right answer.
    bool pipe = true, zero = true, huge = false;
    // Opening a pipe for reading blocks until someone opens it for writing, so the calls run under
    // the guard.
    EXPECT_TRUE(comesBack(odd.pipe, [&] {
        pipe = game::fileExists("pipe.mp3", dir, console);
        zero = game::fileExists("zero.mp3", dir, console);
        huge = game::fileExists("huge.mp3", dir, console);
    }));
    EXPECT_FALSE(pipe);
    EXPECT_FALSE(zero);
    EXPECT_TRUE(huge);
}

} // namespace
