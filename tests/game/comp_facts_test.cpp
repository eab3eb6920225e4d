// The animal facts: captions, photo addresses and the cry, from the facts file.
#include <gtest/gtest.h>

#include "engine/app/options.h"
#include "game/comp_cache.h"
#include "game/comp_facts.h"
#include "tests/game/test_run.h"

namespace {

using game::comp_facts::Facts;

// The image base has to be set before Facts::construct runs, because without it the list of photo
// addresses is empty.
struct FactsRun : gametest::GameplayRun {
    explicit FactsRun(std::string root = gametest::fixture("gameplay")) : gametest::GameplayRun(std::move(root)) {
        runSettings.imageStoreBase = "https://img.example";
    }
};

TEST(Facts, ListsByKindAndThePhotosAreAlwaysTheRemoteAddresses) {
    struct Case {
        std::string root, animal;
        std::vector<std::string> text;
        std::size_t videos;
        bool cry;
    };
    const std::string broken = gametest::fixture("gameplay") + "/broken";
    const std::vector<Case> cases = {
        {gametest::fixture("gameplay"), "Horse",
         {"Horses sleep standing up.", "A baby horse is a foal.", "Horses love apples."}, 1, true},
        // unknown kinds, non-text contents and records that are not objects are skipped
        {gametest::fixture("gameplay"), "Cow", {"Cows have best friends.", "Cows drink a bathtub of water a day."}, 0, true},
        {gametest::fixture("gameplay"), "Crab", {}, 0, false},      // an entry that is not a list
        {gametest::fixture("gameplay"), "Dolphin", {}, 0, true},    // no entry
        {broken, "Horse", {}, 0, true},                           // a file cut short
        {gametest::fixture("gameplay") + "/nowhere", "Horse", {}, 0, true},  // no file
    };
    // The last three cases show that missing or unreadable facts leave the captions and videos
    // empty without stopping the build. Photos and cry do not hang on a readable entry: Horse
    // keeps both even where there is no file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root + " " + c.animal);
        FactsRun r(c.root);
        auto f = Facts::construct(r.ctx, c.animal);
        EXPECT_EQ(f->text, c.text);
        EXPECT_EQ(f->video.size(), c.videos);
        // Compares with the cache's own list, so both parts must agree on the addresses. The line
        // below keeps two empty lists from passing as equal.
        EXPECT_EQ(f->image, game::comp_cache::photoAddresses(r.ctx, c.animal));
        EXPECT_FALSE(f->image.empty());
        EXPECT_EQ(f->hasSounds(), c.cry);
        EXPECT_FALSE(f->hasVideo());
    }
}

// The answer is no even though Horse has one video in its list, and the count goes to the console.
// Code that needs to know whether there are videos must look at `video` itself.
TEST(Facts, HasVideoPrintsTheCountAndSaysNo) {
    FactsRun r;
    auto f = Facts::construct(r.ctx, "Horse");
    EXPECT_FALSE(f->hasVideo());
    EXPECT_TRUE(r.console.contains("hasVideo 1"));
}

TEST(Facts, ABrokenFileIsNamedOnTheConsole) {
    FactsRun r(gametest::fixture("gameplay") + "/broken");
    // The result is dropped on purpose, as the console line is the sole point here: a file that
    // cannot be parsed is named there and construct still returns.
    Facts::construct(r.ctx, "Horse");
    EXPECT_TRUE(r.console.contains("facts.json"));
}

} // namespace
