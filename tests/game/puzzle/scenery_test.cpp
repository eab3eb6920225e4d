// The puzzle backgrounds of the four themes, the map scroller, the clouds and the windmills.
#include <gtest/gtest.h>

#include <cmath>

#include "game/comp_background.h"
#include "game/comp_background_Farm.h"
#include "game/comp_background_Watter.h"
#include "game/comp_cloud_layer.h"
#include "game/comp_parallax.h"
#include "game/comp_windmill.h"
#include "tests/game/test_run.h"

using Env = gametest::PuzzleRun;

namespace {

// A null object, an object that is not a Picture and a picture without a texture all give an empty
// string, so comparing the result with a path fails with a readable message instead of crashing
// the run.
std::string pathOf(const engine::ObjectPtr& o) {
    auto p = std::dynamic_pointer_cast<engine::Picture>(o);
    return p && p->texture() ? p->texture()->path() : std::string{};
}

// Call this before a background is built, since its pictures are sized and anchored during
// construction. The height stays as it is: with a height of 768, a width of 1366 gives 1.78 and so
// "wi", while 1024 gives 1.33 and "sq".
void widen(Env& env, double W) {
    env.screen.W = env.screen.CW = env.screen.VW = W;
    env.screen.aspect = W / env.screen.H >= 1.5 ? "wi" : "sq";
}

} // namespace

// Rows such as Farm with an empty name, Grassland "nope" and Watter "x" exercise the fallback: the
// name matches no variant, yet a complete background must come back.
TEST(ThemeBackgrounds, EachVariantPicksItsPictureAndAnUnknownOneTheDefault) {
    // The `clouds` flag is checked against two members, clouds and dummy, which must be present or
    // absent together. In the table just the two .jpg pictures of Watter go without them.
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
        // A fresh run for each row keeps the transition count at the end of the loop body down to
        // what this one background started.
        Env env;
        auto b = game::constructThemeBackground(env.ctx, r.theme, r.bg);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(pathOf(b->image), r.picture) << r.theme << " " << r.bg;
        EXPECT_EQ(b->clouds != nullptr, r.clouds) << r.theme << " " << r.bg;
        EXPECT_EQ(b->dummy != nullptr, r.clouds) << r.theme << " " << r.bg;
        // The highest index is the front, so the picture must be the frontmost child, or the one
        // just behind when a rock lies over it. With five children that is index 4, or index 3
        // with a rock.
        EXPECT_EQ(b->group->indexOf(b->image.get()), static_cast<int>(b->group->numChildren()) - 1 -
                                                          (b->rock ? 1 : 0));
        EXPECT_EQ(b->sun != nullptr, std::string(r.theme) == "Farm");
        std::string bg = r.bg;
        // The variants "sea", "searock" and "iceberg" share sea.png, so the rock and its picture
        // are what tell them apart.
        EXPECT_EQ(b->rock != nullptr, bg == "searock" || bg == "iceberg");
        if (b->rock)
            EXPECT_EQ(pathOf(b->rock), std::string("Assets/Images/Watter/backgrounds/") +
                                           (bg == "iceberg" ? "iceberg.png" : "rock.png"));
        b->clean();
        EXPECT_EQ(env.stage.transitions().size(), 0u) << "clean stops every drift and turn";
    }
    // An unknown theme has no default, unlike an unknown variant: the result is null and the
    // console message carries the theme's name, so a caller has to check the pointer.
    Env env;
    EXPECT_EQ(game::constructThemeBackground(env.ctx, "Moon", ""), nullptr);
    EXPECT_TRUE(env.console.contains("Moon"));
}

// Two growth rules are told apart here. The island and the sea grow in proportion to the width, so
// 250 becomes about 333.5 at 1366. The low ground and the default grow with the square of the
// ratio, so 768 becomes about 1366.7.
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
        // The height is compared as drawn, with the scale multiplied in, while the width is
        // compared unscaled.
        EXPECT_NEAR(b->image->height() * b->image->yScale(), r.height, 1e-6) << r.bg << " at " << r.W;
        EXPECT_NEAR(b->image->width(), r.W, 1e-9);
    }
}

TEST(ThemeBackgrounds, WideScreensAnchorTheFarmAndTheDeepWaterHigher) {
    // The anchors in a row are those of the wide screen. The narrow ones depend on the theme alone
    // and are worked out in the checks: 0.5 and 1 for the Farm, 0 and 0 for Watter.
    struct Row { const char* theme; const char* bg; double ax, ay; };
    const Row rows[] = {{"Farm", "main", 0.5, 0.77}, {"Watter", "low-ground", 0, 0.2}, {"Watter", "", 0, 0.1}};
    for (const Row& r : rows) {
        for (double W : {1024.0, 1366.0}) {
            Env env;
            widen(env, W);
            auto b = game::constructThemeBackground(env.ctx, r.theme, r.bg);
            // Any limit between the two tested widths would do, as it just picks which set of
            // anchors applies.
            const bool wide = W > 1100;
            EXPECT_EQ(b->image->anchorX(), wide ? r.ax : (std::string(r.theme) == "Farm" ? 0.5 : 0)) << r.theme << r.bg;
            EXPECT_EQ(b->image->anchorY(), wide ? r.ay : (std::string(r.theme) == "Farm" ? 1 : 0)) << r.theme << r.bg;
        }
    }
}

// The four combinations show that the two adjustments are separate: the first mill moves down on
// the phone for both pictures, while the sun grows on the phone with "main" and keeps its size
// with "small".
TEST(ThemeBackgrounds, TheFarmOnAShortIPhoneLowersTheMillsAndWidensTheSun) {
    for (bool shortPhone : {false, true}) {
        for (const char* bg : {"small", "main"}) {
            Env env;
            env.device.isApple = shortPhone;
            env.device.is_iPhone = shortPhone;
            auto b = game::comp_background_Farm::construct(env.ctx, bg);
            const bool small = std::string(bg) == "small";
            ASSERT_EQ(b->windmills.size(), 3u);
            // On the phone 60 is added to either base, giving 340 for "small" and 310 for "main".
            EXPECT_EQ(b->windmills[0]->group()->y(), (small ? 280 : 250) + (shortPhone ? 60 : 0));
            EXPECT_EQ(b->windmills[1]->group()->x(), env.screen.W / 2 + 80);
            EXPECT_EQ(b->windmills[2]->group()->xScale(), 0.65);
            // The sun gains 60 in width and 40 in height, from 1024 by 479 to 1084 by 519.
            EXPECT_EQ(b->sun->width(), shortPhone && !small ? 1084 : 1024);
            EXPECT_EQ(b->sun->height(), shortPhone && !small ? 519 : 479);
            EXPECT_EQ(b->sun->y(), small ? -50 : 0);
            EXPECT_TRUE(env.console.contains(std::string("mode: ") + bg));
        }
    }
}

// Moves are relative and are cut off at the ends. The far end is 1024 + 90 - 3000 = -1886, so the
// second step of -1000 stops there instead of reaching -2000, and the large step back stops at 0.
TEST(Parallax, TheWatterMapStopsAtBothEnds) {
    Env env;
    auto animals = env.display.newGroup();
    auto land = game::comp_parallax::buildLandscape(env.ctx, "Watter", animals);
    auto& s = *land.scroller;
    s.move(-1000, 0);
    EXPECT_EQ(s.getX(), -1000);
    s.move(-1000, 0);
    EXPECT_EQ(s.getX(), 1024 + 90 - 3000);
    s.move(5000, 0);
    EXPECT_EQ(s.getX(), 0);
    EXPECT_EQ(s.layers().front().group->y(), 0);
    // A taller screen pushes the whole map down by the extra height, so its lower edge stays on
    // the screen's.
    EXPECT_EQ(s.group()->y(), env.screen.H - 768);
    land.clean();
}

// Layers are listed in the order they were added, but their groups are stacked the other way
// round: layer 0 has the highest child index and the last layer has index 0. Inserting a layer in
// a landscape therefore shifts both numberings.
TEST(Parallax, LayersFollowAtTheirSpeedsAndTheFirstAddedIsInFront) {
    Env env;
    auto animals = env.display.newGroup();
    auto farm = game::comp_parallax::buildLandscape(env.ctx, "Farm", animals);
    auto& s = *farm.scroller;
    s.move(-100, 0);
    const auto& L = s.layers();
    ASSERT_EQ(L.size(), 7u);
    EXPECT_EQ(L[1].group->x(), -100);  // animals
    EXPECT_EQ(L[3].group->x(), -50);   // hills at half speed
    EXPECT_EQ(L[5].group->x(), -20);   // clouds at a fifth
    EXPECT_EQ(L[6].group->x(), 0);     // the sky never moves
    auto g = s.group();
    EXPECT_EQ(g->indexOf(L[0].group.get()), static_cast<int>(g->numChildren()) - 1) << "base in front";
    EXPECT_EQ(g->indexOf(L[1].group.get()), static_cast<int>(g->numChildren()) - 2);
    EXPECT_EQ(g->indexOf(L[6].group.get()), 0);
    EXPECT_EQ(farm.windmills.size(), 5u);
    farm.clean();

    Env env2;
    auto jungle = game::comp_parallax::buildLandscape(env2.ctx, "Jungle", env2.display.newGroup());
    jungle.scroller->move(-100, 0);
    // This layer runs faster than the scroller, at 1.3 times its movement, so it passes by as
    // something nearer than the map. The product is not exact in floating point, hence the
    // tolerance.
    EXPECT_NEAR(jungle.scroller->layers()[2].group->x(), -130, 1e-9);
    jungle.clean();
}

TEST(Parallax, RepeatedLayersMakeTheirCopiesOnce) {
    Env env;
    auto watter = game::comp_parallax::buildLandscape(env.ctx, "Watter", env.display.newGroup());
    const auto& sea = watter.scroller->layers()[4];
    ASSERT_EQ(sea.copies.size(), 4u);
    // Here i counts the pictures with the original as number 1, so the copies are 2 to 5 and stand
    // at 1024, 2048, 3072 and 4096.
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(sea.copies[i - 2]->x(), 1024.0 * (i - 1));
    EXPECT_EQ(watter.scroller->layers()[5].copies.size(), 1u);
    watter.clean();

    auto jungle = game::comp_parallax::buildLandscape(env.ctx, "Jungle", env.display.newGroup());
    const auto& grass = jungle.scroller->layers()[4];
    ASSERT_EQ(grass.copies.size(), 6u);
    // The two places are 491.2 apart, a spacing that is not a whole number, so they are compared
    // with a tolerance.
    EXPECT_NEAR(grass.copies[0]->x(), 291.2, 1e-9);
    EXPECT_NEAR(grass.copies[1]->x(), 782.4, 1e-9);
    EXPECT_EQ(grass.group->indexOf(grass.copies.back().get()), 0) << "copies lie behind";
    jungle.clean();

    // A scene built by hand, without a landscape, shows that the "vertical" value of `repeated`
    // makes no copies at all.
    game::comp_parallax::SceneOptions so;
    so.width = 2000;
    so.height = 768;
    so.bottom = 768;
    auto p = game::comp_parallax::Parallax::newScene(env.display, env.screen, so);
    game::comp_parallax::LayerOptions lo;
    lo.image = "x.png";
    lo.width = 100;
    lo.height = 10;
    lo.speed = 1;
    lo.repeated = "vertical";
    EXPECT_TRUE(p->newLayer(lo).copies.empty());
}

TEST(Clouds, PicturesPlacesAndDriftTimes) {
    // The index is not the number in the file name: 1 gives cloud2, and 5 comes round to cloud1.
    EXPECT_EQ(game::comp_cloud_layer::cloudPicture(1), "Assets/Images/Farm/main-menu/animated/cloud2.png");
    EXPECT_EQ(game::comp_cloud_layer::cloudPicture(5), "Assets/Images/Farm/main-menu/animated/cloud1.png");
    Env env;
    // Four clouds over a width of 1000 get a slot of 250 each. A cloud starts at random within the
    // first 100 of its slot and between 0 and 200 in height, so the checks below are ranges.
    auto clouds = game::comp_cloud_layer::CloudLayer::construct(env.display, env.stage.transitions(), env.random, 4, 1000, 200);
    env.scene().insert(clouds->group());
    ASSERT_EQ(clouds->clouds().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        auto& c = clouds->clouds()[i];
        EXPECT_GE(c->x(), 250.0 * i);
        EXPECT_LE(c->x(), 250.0 * i + 100);
        EXPECT_GE(c->y(), 0);
        EXPECT_LE(c->y(), 200);
    }
    // The first cloud starts at most 100 in: it drifts off within 2000 + 40 x0 ms.
    auto first = clouds->clouds()[0];
    double x0 = first->x();
    double w = first->width();
    // The two runs bracket the end of the drift. This one stops 50 ms before 2000 + 30 x0, when
    // the cloud must still be on its way. The next brings the total to 50 ms past 2000 + 40 x0.
    // For x0 = 100 that means 4950 ms and then 6050 ms.
    env.run(2000 + 30 * x0 - 50);
    EXPECT_GT(first->x(), -2 * w);
    EXPECT_LT(first->x(), x0);
    env.run(10 * x0 + 100);
    EXPECT_GT(first->x(), 1000) << "it came back on the right";
    clouds->pause();
    double x = first->x();
    env.run(500);
    // Exact equality is meant: a paused cloud may not creep at all, and after resuming it goes on
    // leftwards from where it stood.
    EXPECT_EQ(first->x(), x);
    clouds->resume();
    env.run(500);
    EXPECT_LT(first->x(), x);
    clouds->clearTimers();
    EXPECT_EQ(env.stage.transitions().size(), 0u);
}

// The period is given in seconds. Half of it has passed after 1500 ms, which is 180 degrees. After
// 4500 ms the propeller is one and a half turns in and must read 180 again, not 540, so each turn
// starts over from zero.
TEST(Windmill, ThePropellerTurnsOncePerPeriodForEver) {
    Env env;
    auto w = game::comp_windmill::Windmill::generate(env.display, env.stage.transitions(), 3);
    env.scene().insert(w->group());
    EXPECT_EQ(w->propeller()->x(), 2);
    EXPECT_EQ(w->propeller()->y(), -50);
    env.run(1500);
    // At 120 degrees a second, 7 degrees is about 58 ms of leeway for running in whole frames. The
    // later check allows twice that, as the overrun can add up over more than one turn.
    EXPECT_NEAR(w->propeller()->rotation(), 180, 7);
    env.run(3000);
    EXPECT_NEAR(w->propeller()->rotation(), 180, 14);
    w->clearTimer();
    double r = w->propeller()->rotation();
    env.run(1000);
    EXPECT_EQ(w->propeller()->rotation(), r);
}
