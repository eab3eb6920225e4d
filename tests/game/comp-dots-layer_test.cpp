// The dot-to-dot game on the fixture goat: dots popping in, joining them in order with the
// spoken labels, wrong dots, the closing and the completion's timing.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/comp-dots-layer.h"
#include "game/comp-dots-stage.h"
#include "game/config.h"
#include "tests/game/test_run.h"

using game::comp_dots_stage::DotsStage;
using Env = gametest::PuzzleRun;

namespace {

const char* kGoat = "Assets/Images/Farm/Puzzles/Goat/";

// Layout centres of the fixture's dots (the dot sits 5 below its layout y).
const std::vector<engine::Vec2> kHard{{360, 245}, {560, 245}, {600, 365}, {540, 475}, {380, 475}, {330, 365}};
// The easy layout has four dots at the corners of a rectangle, while the hard one has six.
const std::vector<engine::Vec2> kEasy{{360, 245}, {560, 245}, {560, 475}, {360, 475}};

// Ties the effect names to files. The tests look these effects up in the log by file path, not by
// name.
void registerEffects(Env& env) {
    env.sound_controls.prepare_effect({{"no", "Assets/Sound/no.mp3"},
                                            {"UhOh", "Assets/Sound/effects/UhOh.mp3"},
                                            {"dot-appear", "Assets/Sound/dot-appear.mp3"},
                                            {"cheer", "Assets/Sound/cheer.mp3"}});
}

// One game on a run, with the count and clock time of its two events. The dot layer reports the
// closing of the figure, and the stage reports the end of the whole completion later. The
// listeners hold this object's address, so a Game must not be copied or moved while events can
// still arrive.
struct Game {
    Env& env;
    std::shared_ptr<DotsStage> stage;
    int completes = 0, finishes = 0;
    double closedAt = -1, finishedAt = -1;

    explicit Game(Env& e, const char* folder = kGoat) : env(e) {
        registerEffects(env);
        stage = DotsStage::construct(env.ctx, env.scene(), folder);
        // A bad layout gives a stage that is not playable, so the dot layer is used only after
        // this check.
        if (stage->playable())
            stage->dots()->group()->addEventListener("onDotGameComplete", [this](const engine::Event&) {
                ++completes;
                closedAt = env.clock.now();
            });
        stage->group()->addEventListener("onFinished", [this](const engine::Event&) {
            ++finishes;
            finishedAt = env.clock.now();
        });
    }
    // Long enough for six dots: the last waits 60 * 5 + 50 * 6 = 600 ms before it grows. Touches
    // come after this, when the dots have their full size.
    void showAndWait() {
        stage->showDots();
        env.run(2500);
    }
    // Drags from each dot to the next one, the last drag ending on the last dot.
    void joinAll(const std::vector<engine::Vec2>& pts) {
        // Six points make five drags, and the game adds the closing line itself. Writing the bound
        // as i + 1 keeps an empty list from wrapping below zero.
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) env.drag(pts[i], pts[i + 1]);
    }
    // Keeps only effects from the speech folder, in the order played, so pops, wrong-dot sounds
    // and the cheer do not disturb a comparison.
    std::vector<std::string> spoken() const {
        std::vector<std::string> out;
        for (const auto& f : env.acts("effect"))
            if (f.find("Assets/Sound/Speech/") == 0) out.push_back(f);
        return out;
    }
};

// Letters are spoken from numbered files too: mode "Alphabets" with k = 26 is the file for Z. The
// language part is fixed, so it fits only runs left in English.
std::string speech(const std::string& mode, int k) {
    return "Assets/Sound/Speech/" + mode + "/English/" + std::to_string(k) + ".mp3";
}

} // namespace

TEST(DotsGame, DotsPopInOneAfterAnotherThenTheFirstInvitesATouch) {
    Env env;
    Game g(env);
    auto& dots = g.stage->dots()->dots();
    ASSERT_EQ(dots.size(), 6u);
    for (auto& d : dots) EXPECT_FALSE(d->group()->isVisible());
    g.stage->showDots();
    env.frame();
    // Visibility comes on for all the dots in the first frame. What staggers them is the scale,
    // which starts at 0.01.
    for (auto& d : dots) EXPECT_TRUE(d->group()->isVisible());
    // Dot i waits 60 (i - 1) + 50 i ms: at 100 ms the first is growing, the second not yet.
    env.run(100);
    // The first dot waits 50 ms and the second 60 + 100 = 160 ms, so a little past 100 ms they
    // differ.
    EXPECT_GT(dots[0]->group()->xScale(), 0.05);
    EXPECT_NEAR(dots[1]->group()->xScale(), 0.01, 1e-9);
    env.run(2400);
    for (auto& d : dots) EXPECT_NEAR(d->group()->xScale(), 1.0, 1e-9);
    // One pop sound for each of the six dots.
    EXPECT_EQ(env.count("effect", "Assets/Sound/dot-appear.mp3"), 6);
    EXPECT_TRUE(dots[0]->isWoobleing);
    EXPECT_FALSE(dots[1]->isWoobleing);
}

TEST(DotsGame, JoiningInOrderDrawsLinesClosesOnceAndFinishesOnTime) {
    Env env;
    Game g(env);
    g.showAndWait();
    auto layer = g.stage->dots();
    g.joinAll(kHard);
    EXPECT_TRUE(layer->closed());
    EXPECT_EQ(g.completes, 1);
    // The count includes the line the game draws by itself when the last dot is reached.
    EXPECT_EQ(layer->lines().size(), 6u) << "five joins and the closing line";
    EXPECT_EQ(layer->rubberBand(), nullptr);
    EXPECT_FALSE(layer->playing());
    for (auto& d : layer->dots()) EXPECT_FALSE(d->isActive);
    // The closing line runs from the last dot back to the first; it and the glow lie at the back.
    auto closing = layer->lines().back();
    ASSERT_NE(layer->polygon(), nullptr);
    EXPECT_EQ(layer->group()->indexOf(layer->polygon().get()), 0);
    EXPECT_EQ(layer->group()->indexOf(closing.get()), 1);
    EXPECT_NEAR(closing->x(), kHard.back().x, 1e-9);

    std::vector<std::string> want;
    // Five drags speak six labels, because touching the first dot speaks its own.
    for (int k = 1; k <= 6; ++k) want.push_back(speech("Numbers", k));
    EXPECT_EQ(g.spoken(), want);

    // After closing nothing a finger does changes the figure.
    auto linesBefore = layer->lines().size();
    auto spokenBefore = g.spoken().size();
    for (auto p : kHard) env.tap(p.x, p.y);
    env.drag(kHard[0], kHard[3]);
    EXPECT_EQ(layer->lines().size(), linesBefore);
    EXPECT_EQ(g.spoken().size(), spokenBefore);
    EXPECT_EQ(layer->rubberBand(), nullptr);

    // Finishing takes 1500 ms, 50 ms more per dot and a last 400 ms, which is 2200 ms for six
    // dots. The extra 1000 ms leave time for a wrongly repeated event to be counted.
    env.run(1500 + 50 * 6 + 400 + 1000);
    ASSERT_EQ(g.finishes, 1);
    double expected = 1500 + 50 * 6 + 400;
    EXPECT_GE(g.finishedAt - g.closedAt, expected - 1e-6);
    // The event comes on the first frame at or past its time, so it may be up to one frame late
    // but not early.
    EXPECT_LE(g.finishedAt - g.closedAt, expected + engine::Clock::kFrameMs + 1e-6);
    EXPECT_EQ(env.count("effect", "Assets/Sound/cheer.mp3"), 1);
    // Dots shrink back to the scale they popped in from, which is 0.01 and not 0, while the lines
    // go by fading.
    for (auto& d : layer->dots()) EXPECT_NEAR(d->group()->xScale(), 0.01, 1e-9);
    for (auto& l : layer->lines()) EXPECT_NEAR(l->alpha(), 0, 1e-9);
    // Touches on the places of the vanished dots, and three more seconds, must not raise either
    // event again.
    for (auto p : kHard) env.tap(p.x, p.y);
    env.run(3000);
    EXPECT_EQ(g.finishes, 1);
    EXPECT_EQ(g.completes, 1);
}

TEST(DotsGame, TappingTheDotsInTurnWorksAsWellAsDragging) {
    Env env;
    Game g(env);
    g.showAndWait();
    // The first tap starts the figure, and a tap on the next dot counts as reaching it even though
    // the finger was lifted in between.
    for (auto p : kHard) env.tap(p.x, p.y);
    EXPECT_TRUE(g.stage->dots()->closed());
    EXPECT_EQ(g.completes, 1);
    EXPECT_EQ(g.stage->dots()->lines().size(), 6u);
}

TEST(DotsGame, AWrongDotShakesWithItsSoundAndAFarTouchDoesNotReach) {
    Env env;
    Game g(env);
    g.showAndWait();
    auto layer = g.stage->dots();
    auto& third = layer->dots()[2];
    // Before the start only a shake: the figure has not begun.
    env.tap(kHard[2].x, kHard[2].y);
    // 200 ms is in the middle of the wiggle, where the shape is away from its resting x.
    env.run(200);
    EXPECT_NE(third->shapeGroup()->x(), 0);
    auto effects = env.acts("effect");
    EXPECT_TRUE(std::find_if(effects.begin(), effects.end(), [](const std::string& f) {
                    return f == "Assets/Sound/no.mp3" || f == "Assets/Sound/effects/UhOh.mp3";
                }) != effects.end());
    env.run(600);
    EXPECT_NEAR(third->shapeGroup()->x(), 0, 1e-9) << "the wiggle ends where it began";
    EXPECT_FALSE(layer->playing());

    // A touch that slides onto the first dot does not start the game.
    env.drag({100, 100}, kHard[0]);
    EXPECT_FALSE(layer->playing());
    // The dot is not used up by being slid onto, so the next touch that begins on it can still
    // start the game.
    EXPECT_TRUE(layer->dots()[0]->isActive);

    // This touch begins on the first dot, which starts the game, and ends on the second, which
    // makes the first line.
    env.drag(kHard[0], kHard[1]);
    ASSERT_TRUE(layer->playing());
    ASSERT_EQ(layer->lines().size(), 1u);
    // A dot further ahead shakes and is not joined.
    env.tap(kHard[4].x, kHard[4].y);
    EXPECT_EQ(layer->lines().size(), 1u);
    env.run(130);
    EXPECT_NE(layer->dots()[4]->shapeGroup()->x(), 0);
    // A touch anywhere draws the rubber band from the current dot; lifting removes it.
    env.stage.touch(engine::TouchPhase::Began, 900, 700);
    // The touch phases are sent one at a time, since a whole tap would lift the finger before the
    // band could be looked at.
    ASSERT_NE(layer->rubberBand(), nullptr);
    // The band starts at the second dot, which became the current one when it was joined.
    EXPECT_NEAR(layer->rubberBand()->x(), kHard[1].x, 1e-9);
    env.stage.touch(engine::TouchPhase::Ended, 900, 700);
    EXPECT_EQ(layer->rubberBand(), nullptr);
}

TEST(DotsGame, ReachingNeedsTheFingerStrictlyInsideTheNextDotAsDrawn) {
    Env env;
    Game g(env);
    g.showAndWait();
    auto layer = g.stage->dots();
    env.tap(kHard[0].x, kHard[0].y);
    ASSERT_TRUE(layer->playing());
    // Taken after the dots have popped in, because the reach follows the drawn box, and a dot
    // still growing would have a smaller one.
    engine::Bounds b = layer->dots()[1]->group()->contentBounds();
    const double midY = (b.yMin + b.yMax) / 2;
    // The edges are tried first: a tap that does reach the dot joins it, and the empty list could
    // no longer be checked.
    env.tap(b.xMax, midY);
    env.tap(b.xMin, midY);
    EXPECT_TRUE(layer->lines().empty()) << "the box's edge is not inside";
    // Half a unit inside the right edge is enough.
    env.tap(b.xMax - 0.5, midY);
    EXPECT_EQ(layer->lines().size(), 1u);
}

TEST(DotsGame, TheNextDotHintsAfterEightQuietSeconds) {
    Env env;
    Game g(env);
    g.showAndWait();
    auto layer = g.stage->dots();
    env.drag(kHard[0], kHard[1]);
    // 7900 ms falls just short of the eight seconds, and the next 200 ms carry the wait past them.
    env.run(7900);
    EXPECT_FALSE(layer->dots()[2]->isWoobleing);
    env.run(200);
    EXPECT_TRUE(layer->dots()[2]->isWoobleing);
    env.drag(kHard[1], kHard[2]);
    EXPECT_FALSE(layer->dots()[2]->isWoobleing) << "reaching it stops the hint";
    EXPECT_NEAR(layer->dots()[2]->shapeGroup()->xScale(), 1, 1e-9);
    // Reaching a dot starts the wait afresh, so 7900 ms later the fourth dot is still quiet
    // although over fifteen seconds have passed since the first join.
    env.run(7900);
    EXPECT_FALSE(layer->dots()[3]->isWoobleing);
}

// The labels shown and the files spoken, for a table of settings.
struct LabelCase {
    // The stored form: empty for hard, "_low" for easy.
    const char* dificulty;
    // Also the name of the speech folder, which is why the test hands it to speech() unchanged.
    const char* mode;
    const char* order;
    const char* display;
    // As shown on the dots, from the first dot to the last.
    std::vector<std::string> labels;
    // The numbers of the speech files expected, where a letter counts by its place in the
    // alphabet.
    std::vector<int> spoken;
};

class DotsLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(DotsLabels, ShowAndSpeakTheLabelsOfTheSettings) {
    const LabelCase& c = GetParam();
    Env env(game::difficultyFromStored(c.dificulty));
    // The three settings are put in place before anything is built, since the labels and the dots
    // are made from them.
    env.settings.game_conf.mode = *game::modeFromStored(c.mode);
    // A word that is not a known order still gives a value here: the "sideways" row plays exactly
    // like "begining".
    env.settings.game_conf.order = *game::orderFromStored(c.order);
    env.settings.game_conf.display = *game::displayFromStored(c.display);
    // The label tables depend on the mode and the letter case, so they are rebuilt before the dots
    // take their texts.
    env.localization.construct();
    Game g(env);
    auto layer = g.stage->dots();
    std::vector<std::string> labels;
    for (auto& d : layer->dots()) labels.push_back(d->label()->text());
    EXPECT_EQ(labels, c.labels);
    g.showAndWait();
    // The points must belong to the layout this difficulty opens, or the drags would miss the
    // dots.
    g.joinAll(std::string(c.dificulty) == "_low" ? kEasy : kHard);
    std::vector<std::string> want;
    for (int k : c.spoken) want.push_back(speech(c.mode, k));
    EXPECT_EQ(g.spoken(), want);
    EXPECT_EQ(g.completes, 1);
}

// The order "end" differs by difficulty. Hard counts down, from 6 to 1 or from Z to U. Easy counts
// up to the last value, from 17 to 20 or from w to z.
INSTANTIATE_TEST_SUITE_P(
    Settings, DotsLabels,
    ::testing::Values(
        LabelCase{"", "Numbers", "begining", "upper", {"1", "2", "3", "4", "5", "6"}, {1, 2, 3, 4, 5, 6}},
        LabelCase{"", "Numbers", "end", "upper", {"6", "5", "4", "3", "2", "1"}, {6, 5, 4, 3, 2, 1}},
        LabelCase{"_low", "Numbers", "begining", "upper", {"1", "2", "3", "4"}, {1, 2, 3, 4}},
        LabelCase{"_low", "Numbers", "end", "upper", {"17", "18", "19", "20"}, {17, 18, 19, 20}},
        LabelCase{"", "Alphabets", "begining", "upper", {"A", "B", "C", "D", "E", "F"}, {1, 2, 3, 4, 5, 6}},
        LabelCase{"", "Alphabets", "end", "upper", {"Z", "Y", "X", "W", "V", "U"}, {26, 25, 24, 23, 22, 21}},
        LabelCase{"", "Alphabets", "begining", "lower", {"a", "b", "c", "d", "e", "f"}, {1, 2, 3, 4, 5, 6}},
        LabelCase{"_low", "Alphabets", "end", "lower", {"w", "x", "y", "z"}, {23, 24, 25, 26}},
        LabelCase{"_low", "Alphabets", "begining", "lower", {"a", "b", "c", "d"}, {1, 2, 3, 4}},
        LabelCase{"", "Numbers", "sideways", "upper", {"1", "2", "3", "4", "5", "6"}, {1, 2, 3, 4, 5, 6}}));

TEST(DotsSpeech, EasyCountingUpToTwentyOverMoreDotsSpeaksNothingForZeroAndBelow) {
    Env env(game::Difficulty::Easy);
    env.settings.game_conf.order = game::Order::End;
    // Marks these two speech files as not there, by the end of their paths.
    env.sound.absent = {"/English/0.mp3", "/English/-1.mp3"};
    Game g(env, "Assets/Images/Farm/Puzzles/Many/");
    auto layer = g.stage->dots();
    ASSERT_EQ(layer->dots().size(), 22u);
    // Counting up to 20 over 22 dots begins at 20 - 22 + 1 = -1.
    EXPECT_EQ(layer->dots()[0]->label()->text(), "-1");
    EXPECT_EQ(layer->dots()[1]->label()->text(), "0");
    EXPECT_EQ(layer->dots()[21]->label()->text(), "20");
    g.showAndWait();
    std::vector<engine::Vec2> pts;
    // The positions come from the dots themselves, so this test needs no table of the layout's
    // points.
    for (auto& d : layer->dots()) pts.push_back({d->group()->x(), d->group()->y()});
    // These taps reach the labels -1, 0 and 1. That draws two lines, but only the 1 has a file to
    // speak.
    for (std::size_t i = 0; i < 3; ++i) env.tap(pts[i].x, pts[i].y);
    EXPECT_EQ(g.spoken(), std::vector<std::string>{speech("Numbers", 1)});
    EXPECT_EQ(layer->lines().size(), 2u);
}

TEST(DotsLabelNumbers, FollowTheModeOrderAndDifficulty) {
    using game::comp_dots_layer::labelNumber;
    struct Row { const char* mode; const char* order; bool hard; long long n, C; std::vector<long long> want; };
    // Easy rows with "end" finish on the last value: ten labels begin at 20 - 10 + 1 = 11 for
    // numbers and 26 - 10 + 1 = 17 for letters. Hard rows start from the top and count down, from
    // 10 or from 26.
    const Row rows[] = {
        {"Numbers", "end", true, 10, 26, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {"Numbers", "end", false, 10, 26, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        {"Alphabets", "end", true, 10, 26, {26, 25, 24, 23, 22, 21, 20, 19, 18, 17}},
        {"Alphabets", "end", false, 10, 26, {17, 18, 19, 20, 21, 22, 23, 24, 25, 26}},
        {"Numbers", "end", false, 22, 26, {-1, 0, 1, 2}},  // the first four of 22
        {"Alphabets", "begining", false, 3, 26, {1, 2, 3}},
    };
    for (const Row& r : rows) {
        std::vector<long long> got;
        for (long long i = 1; i <= static_cast<long long>(r.want.size()); ++i)
            got.push_back(labelNumber(i, r.n, *game::modeFromStored(r.mode), *game::orderFromStored(r.order), r.hard, r.C));
        EXPECT_EQ(got, r.want) << r.mode << " " << r.order << " hard=" << r.hard << " n=" << r.n;
    }
}

TEST(DotsGeometry, RadiusAndCentre) {
    using namespace game::comp_dots_layer;
    // The flags act independently: a false first one adds 3 to the base of 22, and a true second
    // one adds 3 more.
    EXPECT_EQ(dotRadius(true, false), 22);
    EXPECT_EQ(dotRadius(false, false), 25);
    EXPECT_EQ(dotRadius(true, true), 25);
    EXPECT_EQ(dotRadius(false, true), 28);
    // Both coordinates round to whole units with halves going up, and then y moves down by 5: 20.5
    // becomes 21 and then 26, while 20.4 becomes 20 and then 25.
    EXPECT_EQ(dotCentre(10.5, 20.5).x, 11);
    EXPECT_EQ(dotCentre(10.5, 20.5).y, 26);
    EXPECT_EQ(dotCentre(10.49, 20.4).x, 10);
    EXPECT_EQ(dotCentre(10.49, 20.4).y, 25);
}

TEST(DotsTeardown, CleaningMidCompletionStopsEveryTimerAndEvent) {
    Env env;
    Game g(env);
    g.showAndWait();
    g.joinAll(kHard);
    ASSERT_EQ(g.completes, 1);
    env.run(1560);  // the first bursts have begun
    std::size_t children = env.scene().numChildren();
    // Cleaning comes 1560 ms after the closing, with the finish due at 2200 ms, so the completion
    // is caught with work still pending.
    g.stage->clenup();
    auto before = env.stage.timers().size();
    // Runs well past the time the finish would have come.
    env.run(5000);
    EXPECT_EQ(g.finishes, 0) << "no completion reported for removed dots";
    EXPECT_LE(env.stage.timers().size(), before);
    EXPECT_EQ(env.stage.timers().size(), 0u);
    EXPECT_FALSE(env.console.contains("Object Missing"));
    (void)children;
    // The display objects are removed, but the stage and its list of dots can still be read
    // through the pointers held here.
    for (auto& d : g.stage->dots()->dots()) EXPECT_TRUE(d->group()->isRemoved());
}
