// Reading puzzle folders: which file each difficulty opens, how children become pictures and
// dots, what a bad layout does, and the solution rectangle around the reveal.
#include <gtest/gtest.h>

#include "game/comp-assets-layer.h"
#include "game/comp-dots-layer.h"
#include "game/comp-dots-stage.h"
#include "game/globals.h"
#include "game/config.h"
#include "tests/game/test_run.h"

using namespace game::comp_dots_stage;
using Env = gametest::PuzzleRun;


namespace {
// Ends in a slash because the layout's file name is added directly to it.
std::string folder(const std::string& animal) { return "Assets/Images/Farm/Puzzles/" + animal + "/"; }
// readLayout opens a path on disk, while the stage takes the folder relative to the assets, hence
// the two helpers.
std::string onDisk(const std::string& rel) { return game::joinAssetPath(gametest::fixture("puzzle"), rel); }
} // namespace

TEST(PuzzleLayout, EachDifficultyOpensItsOwnFileAndTheBackgroundComesFromTheHardOne) {
    EXPECT_EQ(layoutFile("F/", game::difficultyFromStored("_low")), "F/layout_low.xml");
    EXPECT_EQ(layoutFile("F/", game::difficultyFromStored("")), "F/layout.xml");
    // Only "_low" selects the easy file, and an unknown stored value falls back to the hard one.
    EXPECT_EQ(layoutFile("F/", game::difficultyFromStored("_odd")), "F/layout.xml");
    for (const char* dificulty : {"", "_low"}) {
        Env env(game::difficultyFromStored(dificulty));
        auto stage = DotsStage::construct(env.ctx, env.scene(), folder("Goat"));
        ASSERT_TRUE(stage->playable());
        EXPECT_EQ(stage->dots()->dots().size(), std::string(dificulty) == "_low" ? 4u : 6u) << dificulty;
    }
    EXPECT_EQ(backgroundVariant(gametest::fixture("puzzle"), folder("Goat")), "small");  // layout_low says "big"
    EXPECT_EQ(backgroundVariant(gametest::fixture("puzzle"), folder("Nowhere")), "");
}

TEST(PuzzleLayout, AnyValueOfAssetOrSolutionCountsAndTheLastSolutionWins) {
    // Read directly first, to see the raw records before the stage chooses among them.
    Layout l = readLayout(onDisk(folder("Quirks") + "layout.xml"));
    ASSERT_TRUE(l.ok()) << l.error;
    EXPECT_FALSE(l.hasBg);
    ASSERT_EQ(l.pictures.size(), 3u);
    EXPECT_FALSE(l.pictures[0].isSolution);
    EXPECT_TRUE(l.pictures[1].isSolution);
    EXPECT_TRUE(l.pictures[2].isSolution);
    ASSERT_EQ(l.dots.size(), 3u);
    // The reader keeps fractions, and rounding happens only when the dots are placed.
    EXPECT_EQ(l.dots[0].x, 150.4);
    EXPECT_EQ(l.dots[0].name, "one");
    EXPECT_EQ(l.dots[2].y, 299.5);

    Env env;
    auto stage = DotsStage::construct(env.ctx, env.scene(), folder("Quirks"));
    ASSERT_TRUE(stage->playable());
    auto assets = stage->assets();
    // Three pictures were read and two of them were flagged. The last flagged one is taken out as
    // the solution, which leaves two.
    EXPECT_EQ(assets->pictures().size(), 2u) << "the earlier solution stays a plain picture";
    EXPECT_EQ(stage->getX(), 300);
    EXPECT_EQ(stage->getY(), 200);
    EXPECT_EQ(stage->getWidth(), 320);
    EXPECT_EQ(stage->getHeight(), 300);
    for (auto& p : assets->pictures()) EXPECT_FALSE(p->isVisible());
    EXPECT_FALSE(assets->solution()->isVisible());
    // Building the stage has already shown the silhouette, whereas a pictures layer built alone
    // starts with it hidden.
    EXPECT_TRUE(assets->silhouette()->isVisible());
    // Dots sit at whole units, 5 below their layout y.
    EXPECT_EQ(stage->dots()->dots()[0]->group()->x(), 150);
    // The x of 150.4 rounds to 150, and the y is a rounded 151 plus 5.
    EXPECT_EQ(stage->dots()->dots()[0]->group()->y(), 156);
}

TEST(PuzzleLayout, ABadLayoutSaysWhatIsWrongAndGivesAStageThatNeverCompletes) {
    struct Row { const char* animal; const char* says; };
    const Row rows[] = {{"NoSolution", "no solution picture"},
                        {"OneDot", "fewer than two dots"},
                        {"NoY", "dot 2 has no numeric x or y"},
                        {"Words", "dot 2 has no numeric x or y"},
                        {"Broken", "malformed"},
                        {"Nowhere", "layout.xml"}};
    for (const Row& r : rows) {
        // A fresh run for each row, so the console holds only that layout's message.
        Env env;
        int finished = 0;
        auto stage = DotsStage::construct(env.ctx, env.scene(), folder(r.animal));
        // The stage has a group to listen on even when its layout could not be used.
        stage->group()->addEventListener("onFinished", [&](const engine::Event&) { ++finished; });
        EXPECT_FALSE(stage->playable()) << r.animal;
        std::string printed;
        // Keeps only lines that begin with these words and ends each with a newline, so counting
        // newlines below counts messages.
        for (const auto& line : env.console.lines())
            if (line.find("Puzzle layout") == 0) printed += line + "\n";
        EXPECT_NE(printed.find(folder(r.animal)), std::string::npos) << r.animal << ": " << printed;
        EXPECT_NE(printed.find(r.says), std::string::npos) << r.animal << ": " << printed;
        // One message per bad layout: the first problem is reported once and not repeated.
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << r.animal;
        // Scenes may call these without asking whether the stage is playable, so on a bad layout
        // they must do nothing, touches must be harmless and the size must read 0.
        stage->showDots();
        stage->shakeSolution();
        stage->shakeSolutionLite();
        for (int i = 0; i < 5; ++i) env.tap(100 + i * 80, 100 + i * 60);
        env.run(3000);
        stage->clenup();
        EXPECT_EQ(finished, 0);
        EXPECT_EQ(stage->getWidth(), 0);
    }
}

TEST(PuzzleStage, TheSolutionRectangleStaysPutThroughTheRevealAndTheHop) {
    // Easy, so that four taps are enough to close the figure.
    Env env(game::Difficulty::Easy);
    auto stage = DotsStage::construct(env.ctx, env.scene(), folder("Goat"));
    ASSERT_TRUE(stage->playable());
    // Reads the rectangle afresh on each call, as later checks compare it at different moments.
    auto rect = [&] { return std::vector<double>{stage->getX(), stage->getY(), stage->getWidth(), stage->getHeight()}; };
    const std::vector<double> before{300, 200, 320, 300};
    EXPECT_EQ(rect(), before);
    auto sol = stage->assets()->solution();
    // Taken before the reveal, while the picture still has its first anchor.
    engine::Bounds b0 = sol->contentBounds();
    stage->showDots();
    env.run(2500);
    for (auto p : std::vector<engine::Vec2>{{360, 245}, {560, 245}, {560, 475}, {360, 475}}) env.tap(p.x, p.y);
    ASSERT_TRUE(stage->dots()->closed());
    // The reveal moves the anchor to the bottom centre without moving the picture.
    engine::Bounds b1 = sol->contentBounds();
    EXPECT_NEAR(b1.xMin, b0.xMin, 1e-9);
    EXPECT_NEAR(b1.yMax, b0.yMax, 1e-9);
    EXPECT_EQ(sol->anchorY(), 1);
    EXPECT_EQ(rect(), before);
    // The figure is closed, but the solution waits 1500 ms before it begins to fade in.
    EXPECT_EQ(sol->alpha(), 0);
    // The wait, the 750 ms fade and 100 ms to spare for late frames.
    env.run(1500 + 750 + 100);
    EXPECT_NEAR(sol->alpha(), 1, 1e-9);
    // The silhouette starts to fade later than the solution, so it needs this further time to be
    // gone.
    env.run(500);
    EXPECT_NEAR(stage->assets()->silhouette()->alpha(), 0, 1e-9);
    // The stage moved the pictures above the dots.
    EXPECT_EQ(stage->group()->indexOf(stage->assets()->group().get()), 1);
    stage->assets()->shake2();
    // The hop lasts 2925 ms, and the rest allows for its late steps.
    env.run(3200);
    EXPECT_NEAR(sol->y(), env.screen.H - 70, 1e-9);
    // The picture now stands lower, yet the rectangle is unchanged: it gives the layout's place,
    // not the picture's current one.
    EXPECT_EQ(rect(), before);
}
