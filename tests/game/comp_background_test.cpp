// The puzzle backgrounds of the four themes, each variant and fit.
#include <gtest/gtest.h>

#include <cmath>
#include "game/comp_background.h"
#include "game/comp_background_Farm.h"
#include "game/comp_background_Watter.h"
#include "game/comp_cloud_layer.h"
#include "game/comp_windmill.h"
#include "tests/game/test_run.h"

using Env = gametest::PuzzleRun;

namespace {

// Gives an empty string when the object is null, is no Picture or has no texture, so a comparison
// with an expected path fails with a readable message instead of reading through null.
std::string pathOf(const engine::ObjectPtr& o) {
    auto p = std::dynamic_pointer_cast<engine::Picture>(o);
    return p && p->texture() ? p->texture()->path() : std::string{};
}

// Sets the three widths to one value and leaves the height alone, then picks the aspect from their
// ratio, with 1.5 itself counting as wide. At a height of 768, a width of 1024 gives 1.33 and
// "sq", while 1366 gives 1.78 and "wi". The tests call it before they construct a background, so
// that the background is built for the new size.
void widen(Env& env, double W) {
    env.screen.W = env.screen.CW = env.screen.VW = W;
    env.screen.aspect = W / env.screen.H >= 1.5 ? "wi" : "sq";
}

} // namespace

// An unknown or empty variant falls back to a picture of its own theme: "nope" gives Grassland its
// green one and "x" gives Watter the underwater one. The variants "searock" and "iceberg" share
// sea.png and differ in the rock picture laid over it.
TEST(ThemeBackgrounds, EachVariantPicksItsPictureAndAnUnknownOneTheDefault) {
    struct Row { const char* theme; const char* bg; const char* picture; bool clouds; };
    const Row rows[] = {
        {"Farm", "small", "Assets/Images/Farm/backgrounds/big/main-small.png", true},
        {"Farm", "big", "Assets/Images/Farm/backgrounds/big/main.png", true},
        {"Farm", "", "Assets/Images/Farm/backgrounds/big/main.png", true},
        {"Grassland", "yellow", "Assets/Images/Grassland/backgrounds/yellow.png", true},
        {"Grassland", "nope", "Assets/Images/Grassland/backgrounds/green.png", true},
        {"Jungle", "leaf", "Assets/Images/Jungle/backgrounds/leaf.png", true},
        {"Jungle", "big", "Assets/Images/Jungle/backgrounds/big.png", true},
        {"Jungle", "treeupside", "Assets/Images/Jungle/backgrounds/treeupside.png", true},
        {"Jungle", "treetop", "Assets/Images/Jungle/backgrounds/tree-top.png", true},
        {"Jungle", "", "Assets/Images/Jungle/backgrounds/small.png", true},
        {"Watter", "island", "Assets/Images/Watter/backgrounds/Island.png", true},
        {"Watter", "sea", "Assets/Images/Watter/backgrounds/sea.png", true},
        {"Watter", "searock", "Assets/Images/Watter/backgrounds/sea.png", true},
        {"Watter", "iceberg", "Assets/Images/Watter/backgrounds/sea.png", true},
        {"Watter", "low-ground", "Assets/Images/Watter/backgrounds/low-ground.jpg", false},
        {"Watter", "x", "Assets/Images/Watter/backgrounds/underwatter.jpg", false},
    };
    for (const Row& r : rows) {
        // A new Env for each row keeps the transition count after clean() free of anything an
        // earlier background started.
        Env env;
        auto b = game::constructThemeBackground(env.ctx, r.theme, r.bg);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(pathOf(b->image), r.picture) << r.theme << " " << r.bg;
        EXPECT_EQ(b->clouds != nullptr, r.clouds) << r.theme << " " << r.bg;
        EXPECT_EQ(b->dummy != nullptr, r.clouds) << r.theme << " " << r.bg;
        // The last child is drawn in front, so the picture must cover the clouds and the sun, with
        // just the rock allowed before it. With five children the picture has index 4, or 3 when
        // there is a rock.
        EXPECT_EQ(b->group->indexOf(b->image.get()), static_cast<int>(b->group->numChildren()) - 1 -
                                                          (b->rock ? 1 : 0));
        EXPECT_EQ(b->sun != nullptr, std::string(r.theme) == "Farm");
        std::string bg = r.bg;
        EXPECT_EQ(b->rock != nullptr, bg == "searock" || bg == "iceberg");
        if (b->rock) {
            EXPECT_EQ(pathOf(b->rock), std::string("Assets/Images/Watter/backgrounds/") +
                                           (bg == "iceberg" ? "iceberg.png" : "rock.png"));
        }
        b->clean();
        // The transitions are held by the stage and not by the background, so the stage's list is
        // where a leftover would show.
        EXPECT_EQ(env.stage.transitions().size(), 0u) << "clean stops every drift and turn";
    }
    Env env;
    // An unknown theme has no default, unlike an unknown variant: the result is null and the
    // theme's name goes to the console, so callers must check for null.
    EXPECT_EQ(game::constructThemeBackground(env.ctx, "Moon", ""), nullptr);
    EXPECT_TRUE(env.console.contains("Moon"));
}

// The island and the sea grow in proportion to the width: at 1366 the factor is about 1.334, so
// 250 becomes about 333.5. The two deep-water pictures grow by the square of that factor, about
// 1.78, so 768 becomes about 1366.7. At 1024 the factor is 1 and the base heights remain.
TEST(ThemeBackgrounds, WatterPicturesGrowWithTheWidthAsTheirFitsSay) {
    struct Row { const char* bg; double W; double height; };
    const Row rows[] = {{"island", 1024, 768},          {"island", 1366, 768 * 1366 / 1024.0},
                        {"sea", 1024, 250},             {"sea", 1366, 250 * 1366 / 1024.0},
                        {"low-ground", 1024, 768},      {"low-ground", 1366, 768 * std::pow(1366 / 1024.0, 2)},
                        {"", 1366, 768 * std::pow(1366 / 1024.0, 2)}};
    for (const Row& r : rows) {
        Env env;
        widen(env, r.W);
        auto b = game::comp_background_Watter::construct(env.ctx, r.bg);
        // Height and scale are multiplied because the drawn size counts, whichever of the two
        // carries the growth. The width is checked without its scale and must already equal the
        // screen's.
        EXPECT_NEAR(b->image->height() * b->image->yScale(), r.height, 1e-6) << r.bg << " at " << r.W;
        EXPECT_NEAR(b->image->width(), r.W, 1e-9);
    }
}

// The table holds the anchors for the wide screen. At 1024 the plain ones are expected instead:
// 0.5 and 1 for the farm, 0 and 0 for the water.
TEST(ThemeBackgrounds, WideScreensAnchorTheFarmAndTheDeepWaterHigher) {
    struct Row { const char* theme; const char* bg; double ax, ay; };
    const Row rows[] = {{"Farm", "main", 0.5, 0.77}, {"Watter", "low-ground", 0, 0.2}, {"Watter", "", 0, 0.1}};
    for (const Row& r : rows) {
        for (double W : {1024.0, 1366.0}) {
            Env env;
            widen(env, W);
            auto b = game::constructThemeBackground(env.ctx, r.theme, r.bg);
            // The limit of 1100 belongs to this test and just tells its two widths apart.
            const bool wide = W > 1100;
            EXPECT_EQ(b->image->anchorX(), wide ? r.ax : (std::string(r.theme) == "Farm" ? 0.5 : 0)) << r.theme << r.bg;
            EXPECT_EQ(b->image->anchorY(), wide ? r.ay : (std::string(r.theme) == "Farm" ? 1 : 0)) << r.theme << r.bg;
        }
    }
}

TEST(ThemeBackgrounds, TheFarmOnAShortIPhoneLowersTheMillsAndWidensTheSun) {
    for (bool shortPhone : {false, true}) {
        for (const char* bg : {"small", "main"}) {
            Env env;
            // Both flags are switched together while the screen keeps the size it had, so the
            // differences below come from the device alone.
            env.device.isApple = shortPhone;
            env.device.is_iPhone = shortPhone;
            auto b = game::comp_background_Farm::construct(env.ctx, bg);
            const bool small = std::string(bg) == "small";
            ASSERT_EQ(b->windmills.size(), 3u);
            // The phone adds 60 to either starting height: 280 becomes 340 for "small" and 250
            // becomes 310 for "main".
            EXPECT_EQ(b->windmills[0]->group()->y(), (small ? 280 : 250) + (shortPhone ? 60 : 0));
            EXPECT_EQ(b->windmills[1]->group()->x(), env.screen.W / 2 + 80);
            EXPECT_EQ(b->windmills[2]->group()->xScale(), 0.65);
            // The sun grows by 60 in width and 40 in height just when both conditions hold, the
            // phone and the "main" variant. With "small" it keeps its size on the phone too and
            // sits 50 higher.
            EXPECT_EQ(b->sun->width(), shortPhone && !small ? 1084 : 1024);
            EXPECT_EQ(b->sun->height(), shortPhone && !small ? 519 : 479);
            EXPECT_EQ(b->sun->y(), small ? -50 : 0);
            EXPECT_TRUE(env.console.contains(std::string("mode: ") + bg));
        }
    }
}
