/*
 * Drives a headless App with short scripts and checks what the scene, the virtual clock, the
 * console and the written files show afterwards. Each test passes its text through the fixture's
 * run, which parses it and plays it on one App that lives for the whole test, so clock, console
 * and scene carry over from one run to the next. Input reaches a probe scene, whose listeners note
 * it in a Seen record owned by the fixture. Tests that add objects to the scene first run a short
 * script, because the scene is made during a run's opening frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/app/app.h"
#include "engine/app/script.h"
#include "engine/app/script_runner.h"
#include "engine/display/touch.h"

namespace {

// A scene with one hit-testable rect that records the touches, taps and keys it sees, and the
// parameters it was entered with.
struct Seen {
    std::vector<std::pair<engine::TouchPhase, double>> touches;  // phase, clock ms
    std::vector<engine::Vec2> moves;
    int taps = 0;
    std::vector<std::string> keys;
    engine::Params params;
};

// Holds references to the App and to a Seen that belong to the fixture, so both must outlive the
// scene. Its notes stay readable after the scene is gone.
class ProbeScene : public engine::Scene {
public:
    ProbeScene(engine::App& app, Seen& seen) : app_(app), seen_(seen) {}
    void createScene(const engine::SceneEvent& e) override {
        seen_.params = e.params;
        // The rect is centred on 200, 200 and is 200 on a side, so it covers 100 to 300 both ways.
        // The taps, drags and expected bounds in the tests below rest on these numbers.
        auto r = app_.display().newRect(view().get(), 200, 200, 200, 200);
        r->setName("pad");
        r->addEventListener("touch", [this](const engine::Event& ev) {
            const auto* t = ev.as<engine::TouchEvent>();
            seen_.touches.emplace_back(t->phase, app_.clock().now());
            if (t->phase == engine::TouchPhase::Moved) seen_.moves.push_back({t->x, t->y});
            return true;
        });
        r->addEventListener("tap", [this](const engine::Event&) {
            ++seen_.taps;
            return true;
        });
        keyListener_ = app_.stage().runtime().addEventListener("key", [this](const engine::Event& ev) {
            const auto* k = ev.as<engine::KeyEvent>();
            seen_.keys.push_back(k->keyName + " " + k->phase);
            return true;
        });
    }
    // The key listener sits on the runtime, not on the scene's view, and captures this. It has to
    // be removed by hand, or a later key would call into a destroyed scene.
    void destroyScene(const engine::SceneEvent&) override { app_.stage().runtime().removeEventListener(keyListener_); }

private:
    engine::App& app_;
    Seen& seen_;
    engine::ListenerId keyListener_ = 0;
};

class Driver : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Options o;
        o.headless = true;
        o.assetsDir = PW_SOURCE_DIR "/tests/fixtures";
        app = std::make_unique<engine::App>(o);
        app->console().setEcho(false);
        // With the null renderer, scripts run without pixels, which is why the screenshot test
        // below expects an error.
        ASSERT_TRUE(app->init(engine::App::RenderMode::Null));
        app->scenes().registerScene("probe", [this] { return std::make_unique<ProbeScene>(*app, seen); });
        // The same scene class under a second name, with a Seen of its own, so a test can tell
        // which of the two was entered.
        app->scenes().registerScene("other", [this] { return std::make_unique<ProbeScene>(*app, other); });
        app->scenes().gotoScene("probe");
        dir = std::filesystem::temp_directory_path() / ("pw-driver-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // Members are destroyed in reverse order, so without this the App, declared first, would
        // outlive seen and other, to which its scenes hold references.
        app.reset();
        std::filesystem::remove_all(dir);
    }
    // Files that a script writes under a relative path land in dir. The result is the run's
    // status: a pass, a failed expectation, a script error or the game's own quit code.
    int run(const std::string& text) { return engine::runScript(*app, engine::parseScript(text), dir.string()); }

    std::unique_ptr<engine::App> app;
    Seen seen, other;
    std::filesystem::path dir;
};

} // namespace

TEST_F(Driver, TapIsBeganThenEndedOnTheNextFrame) {
    ASSERT_EQ(run("tap 200 200\ntap 10 10\n"), engine::kScriptPassed);
    ASSERT_EQ(seen.touches.size(), 2u);  // the second tap missed the pad
    EXPECT_EQ(seen.touches[0].first, engine::TouchPhase::Began);
    EXPECT_EQ(seen.touches[1].first, engine::TouchPhase::Ended);
    // Exactly one frame lies between the two phases: 1000 / 60, about 16.67 ms on the virtual
    // clock.
    EXPECT_NEAR(seen.touches[1].second - seen.touches[0].second, 1000.0 / 60, 1e-9);
    EXPECT_EQ(seen.taps, 1);
}

TEST_F(Driver, TapOnFindsTheTopmostShowingObjectOfItsName) {
    ASSERT_EQ(run("frames 1\n"), engine::kScriptPassed);
    ASSERT_NE(app->scenes().currentScene(), nullptr);
    auto* view = app->scenes().currentScene()->view().get();
    auto hidden = app->display().newRect(view, 600, 600, 50, 50);
    hidden->setName("pad");  // drawn above the pad, but hidden: not it
    hidden->setVisible(false);
    ASSERT_EQ(run("tap-on pad\n"), engine::kScriptPassed);
    // Had the hidden rect been chosen, the tap would have gone to 600, 600, outside the pad, and
    // the count would still be 0.
    EXPECT_EQ(seen.taps, 1);
    EXPECT_EQ(run("tap-on nothing-here\n"), engine::kScriptExpectFailed);
    EXPECT_TRUE(app->console().contains("tap-on nothing-here failed"));
    // Centred on -300 and 50 wide, it spans -325 to -275, wholly left of the screen. It is visible
    // and has a name, so only its place can make the command fail.
    auto away = app->display().newRect(view, -300, 200, 50, 50);
    away->setName("away");
    EXPECT_EQ(run("tap-on away\n"), engine::kScriptExpectFailed);
    EXPECT_TRUE(app->console().contains("tap-on away failed: it lies off the screen"));
}

TEST_F(Driver, DragMovesAcrossTheFramesOfItsTime) {
    ASSERT_EQ(run("drag 120 200 280 200 100\n"), engine::kScriptPassed);
    // 100 ms is 6 frames: six moves in even steps, ending on the end point.
    ASSERT_EQ(seen.moves.size(), 6u);
    // 160 units over six frames is about 26.67 a step, so x runs 146.67, 173.33 and so on to 280.
    // The start point belongs to the Began touch and is not among the moves.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(seen.moves[i].x, 120 + 160.0 * (i + 1) / 6, 1e-9);
    EXPECT_EQ(seen.touches.back().first, engine::TouchPhase::Ended);
    // Began comes on one frame, the six moves on the next six and Ended on the one after, so seven
    // frames, about 116.7 ms, lie between first and last.
    EXPECT_NEAR(seen.touches.back().second - seen.touches.front().second, 7 * 1000.0 / 60, 1e-9);
}

TEST_F(Driver, DragOnAndAlongGoFromMiddleToMiddleOfNamedObjects) {
    ASSERT_EQ(run("frames 1\n"), engine::kScriptPassed);
    auto* view = app->scenes().currentScene()->view().get();
    // Three numbered spots in a row, and a fourth hidden: the row ends at the last one shown.
    std::vector<engine::Vec2> began;
    for (int k = 1; k <= 4; ++k) {
        auto r = app->display().newRect(view, 100.0 * k, 500, 40, 40);
        r->setName("spot " + std::to_string(k));
        r->setVisible(k < 4);
        r->addEventListener("touch", [&began](const engine::Event& ev) {
            const auto* t = ev.as<engine::TouchEvent>();
            if (t->phase == engine::TouchPhase::Began) began.push_back({t->x, t->y});
            return false;
        });
    }
    // The quotes keep the trailing space in the prefix, to which the command adds 1, 2, 3 and so
    // on.
    ASSERT_EQ(run("drag-along \"spot \" 50\n"), engine::kScriptPassed);
    // Three visible spots make two drags, from 1 to 2 and from 2 to 3, so touches begin at x 100
    // and 200 and none begins at 300.
    ASSERT_EQ(began.size(), 2u);
    EXPECT_EQ(began[0].x, 100);
    EXPECT_EQ(began[1].x, 200);
    // Emptied so that the next check counts the touches of drag-on alone.
    began.clear();
    ASSERT_EQ(run("drag-on \"spot 3\" pad 50\n"), engine::kScriptPassed);
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0].x, 300);
    EXPECT_NEAR(seen.moves.back().x, 200, 1e-9);  // it ended on the pad's middle
    // In turn: a prefix that matches nothing, a start that is hidden, and an end that does not
    // exist.
    for (const char* bad : {"drag-along \"none \" 50\n", "drag-on \"spot 4\" pad 50\n", "drag-on pad none 50\n"})
        EXPECT_EQ(run(bad), engine::kScriptExpectFailed) << bad;
}

TEST_F(Driver, DragIntoViewSwipesAWideStripUntilTheObjectStandsInTheMiddle) {
    ASSERT_EQ(run("frames 1\n"), engine::kScriptPassed);
    auto* view = app->scenes().currentScene()->view().get();
    const double w = app->stage().viewport().contentWidth();
    // A strip three screens wide that follows the finger sideways, as a map does.
    auto strip = app->display().newGroup(view);
    // The ground spans 0 to 3w and 650 to 750 in height, so a finger at height 700 always has it
    // underneath until the strip has moved by more than two screens.
    auto ground = app->display().newRect(strip.get(), 1.5 * w, 700, 3 * w, 100);
    // Far starts at 2.5w. To reach the middle half of the screen, the strip must move left by
    // 1.75w to 2.25w, more than one swipe within the screen can give, so the command has to repeat
    // itself.
    auto far = app->display().newRect(strip.get(), 2.5 * w, 700, 40, 40);
    far->setName("far");
    double lastX = 0;
    ground->addEventListener("touch", [&](const engine::Event& ev) {
        const auto* t = ev.as<engine::TouchEvent>();
        // Began only sets the reference point. After that the strip moves by the finger's step:
        // from x 500 to 460 it goes 40 to the left. Without the check, the first touch would jump
        // by the distance from the previous swipe.
        if (t->phase != engine::TouchPhase::Began) strip->setX(strip->x() + t->x - lastX);
        lastX = t->x;
        return true;
    });
    ASSERT_EQ(run("drag-into-view far 700\n"), engine::kScriptPassed);
    // Far is 40 wide, so its middle is 20 right of its left edge.
    const double x = far->contentBounds().xMin + 20;
    EXPECT_GE(x, w / 4);
    EXPECT_LE(x, w * 3 / 4);
    // Something nothing brings on screen fails, saying so.
    auto stuck = app->display().newRect(view, 5 * w, 100, 40, 40);
    stuck->setName("stuck");
    EXPECT_EQ(run("drag-into-view stuck 700\n"), engine::kScriptExpectFailed);
    EXPECT_TRUE(app->console().contains("drag-into-view stuck failed: it never came into view"));
}

TEST_F(Driver, ScrollIntoViewScrollsTheListThatHoldsTheObject) {
    ASSERT_EQ(run("frames 1\n"), engine::kScriptPassed);
    auto* view = app->scenes().currentScene()->view().get();
    // A list of twenty rows, four of which show at a time.
    auto list = app->display().newScrollView(view, 500, 100, 200, 160);
    for (int k = 1; k <= 20; ++k) {
        // Rows are 40 apart, with row k centred at 40k - 20 in the content. Row 15 is at 580, far
        // below the 160 that show, so the list has to scroll.
        auto row = app->display().newRect(list->content().get(), 100, 40.0 * k - 20, 180, 36);
        row->setName("row " + std::to_string(k));
    }
    ASSERT_EQ(run("scroll-into-view \"row 15\"\n"), engine::kScriptPassed);
    // If the row is not found, y stays 0 and the first check below fails.
    double y = 0;
    for (const auto& c : list->content()->children())
        if (c->name() == "row 15") y = (c->contentBounds().yMin + c->contentBounds().yMax) / 2;
    // The list shows heights 100 to 260, and the row's middle must land in the middle half of
    // that, 140 to 220.
    EXPECT_GE(y, 100 + 160 / 4.0);
    EXPECT_LE(y, 100 + 160 * 3 / 4.0);
    EXPECT_EQ(run("scroll-into-view pad\n"), engine::kScriptExpectFailed);
    EXPECT_TRUE(app->console().contains("scroll-into-view pad failed: it lies in no scroll view"));
}

TEST_F(Driver, WaitLogRunsFramesUntilANewLineComes) {
    ASSERT_EQ(run("frames 1\n"), engine::kScriptPassed);
    app->actlog().act("download", "late ok 200");  // an earlier one does not end the wait
    const double start = app->clock().now();
    // The awaited line is logged 500 ms from now on the virtual clock, so it can come only if the
    // wait keeps running frames.
    app->stage().timers().performWithDelay(500, [this](const engine::TimerEvent&) { app->actlog().act("download", "late ok 200"); });
    ASSERT_EQ(run("wait-log late ok 200\nexpect-log late ok\n"), engine::kScriptPassed);
    // Had the earlier line counted, the run would have ended after a frame or so, well short of
    // 500 ms.
    EXPECT_GE(app->clock().now() - start, 500.0);
    EXPECT_LT(app->clock().now() - start, 600.0);  // and no longer than it takes
}

TEST_F(Driver, WaitAndFramesStepTheVirtualClock) {
    struct Case {
        const char* script;
        double ms;
    };
    // Waits last whole frames, rounded up: 1 ms costs one frame, 16.67 ms, while 100 ms is exactly
    // 6 frames and 1000 ms is 60.
    const Case cases[] = {{"wait 0", 0}, {"wait 1", 1000.0 / 60}, {"wait 100", 100}, {"wait 1000", 1000},
                          {"frames 3", 50}, {"frames 0", 0}};
    for (const auto& c : cases) {
        // The clock is not reset between runs, so each case is measured from its own start.
        const double before = app->clock().now();
        ASSERT_EQ(run(c.script), engine::kScriptPassed);
        // Each run has its first frame before the first command.
        EXPECT_NEAR(app->clock().now() - before, c.ms + 1000.0 / 60, 1e-6) << c.script;
    }
}

TEST_F(Driver, KeyBackIsDownThenUp) {
    ASSERT_EQ(run("key back\n"), engine::kScriptPassed);
    // The script ends with this command, so the up phase must also come before the run returns.
    EXPECT_EQ(seen.keys, (std::vector<std::string>{"back down", "back up"}));
}

TEST_F(Driver, GotoEntersWithParametersAndExpectsCheck) {
    ASSERT_EQ(run("goto other level=3 theme=Watter\nexpect-scene other\nexpect-log scene other none 0\n"),
              engine::kScriptPassed);
    // The values are looked up in other and not in seen, so they show that the second scene was
    // the one entered. Level is read as a number and theme as text.
    EXPECT_EQ(other.params.num("level"), 3);
    EXPECT_EQ(other.params.str("theme"), "Watter");
    // An unknown scene is a script error, a different status from an expectation that fails.
    EXPECT_EQ(run("goto nowhere\n"), engine::kScriptError);
    EXPECT_TRUE(app->console().contains("script line 1: goto: no scene named nowhere"));
}

TEST_F(Driver, OverlayShowsOverTheSceneWithItsParameters) {
    // The expect-scene line shows that an overlay leaves the current scene as it was; the
    // overlay's name is kept apart.
    ASSERT_EQ(run("frames 1\noverlay other level=2\nexpect-scene probe\n"), engine::kScriptPassed);
    EXPECT_EQ(app->scenes().overlayName(), "other");
    EXPECT_EQ(other.params.num("level"), 2);
    EXPECT_EQ(run("overlay nowhere\n"), engine::kScriptError);
    EXPECT_TRUE(app->console().contains("script line 1: overlay: no scene named nowhere"));
}

TEST_F(Driver, FailedExpectStopsTheRunAndNamesTheLine) {
    EXPECT_EQ(run("frames 1\n\nexpect-scene other\ntap 200 200\n"), engine::kScriptExpectFailed);
    EXPECT_TRUE(app->console().contains("script line 3: expect-scene other failed: the scene is probe"));
    EXPECT_TRUE(seen.touches.empty());  // nothing after the failed line ran
    EXPECT_EQ(run("# nothing\nexpect-log no such act\n"), engine::kScriptExpectFailed);
    EXPECT_TRUE(app->console().contains("script line 2: expect-log failed"));
    // An unknown command gives the script error status, unlike the failed expectations above.
    EXPECT_EQ(run("wait 10\nfly away\n"), engine::kScriptError);
    EXPECT_TRUE(app->console().contains("line 2: unknown command 'fly'"));
}

TEST_F(Driver, QuitEndsTheRunAndSoDoesTheGame) {
    EXPECT_EQ(run("quit\ntap 200 200\n"), engine::kScriptPassed);
    EXPECT_TRUE(seen.touches.empty());
    // The hook runs with the frames and asks to quit once the clock is past 100 ms. The code 7
    // then comes back as the run's result in place of a script status.
    app->addFrameHook([this](double now) {
        if (now > 100) app->requestQuit(7);
    });
    EXPECT_EQ(run("wait 5000\ntap 200 200\n"), 7);
    EXPECT_TRUE(seen.touches.empty());
    // The wait of 5000 ms was cut short by the quit and not played to its end.
    EXPECT_LT(app->clock().now(), 200);
}

TEST_F(Driver, TreeWritesTheDisplayTreeAndScreenshotNeedsARenderer) {
    ASSERT_EQ(run("tree out/tree.json\n"), engine::kScriptPassed);
    // SetUp makes only dir, so the out folder must have been made by the tree command.
    std::ifstream in(dir / "out" / "tree.json");
    ASSERT_TRUE(in);
    auto j = nlohmann::json::parse(in);
    // root > scene layer > the probe scene's view > the pad
    const nlohmann::json* pad = nullptr;
    // A std::function, because the lambda calls itself. The pointer it leaves in pad leads into j,
    // which must stay alive and unchanged while pad is used.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& n) {
        if (n.value("name", "") == "pad") pad = &n;
        if (n.contains("children"))
            for (const auto& c : n["children"]) walk(c);
    };
    walk(j);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ((*pad)["type"], "rect");
    EXPECT_EQ((*pad)["visible"], true);
    EXPECT_EQ((*pad)["alpha"], 1.0);
    // The pad is centred on 200 and 200 wide and high, so its edges lie at 100 and 300 both ways.
    EXPECT_EQ((*pad)["bounds"], nlohmann::json::array({100.0, 100.0, 300.0, 300.0}));
    EXPECT_EQ(run("screenshot shot.png\n"), engine::kScriptError);
    EXPECT_TRUE(app->console().contains("screenshot shot.png failed"));
}

TEST_F(Driver, TreeWritesTextThatIsNotUtf8WithTheBadBytesReplaced) {
    // A name from a damaged string table or asset path: the tree is still written, and readable.
    ASSERT_EQ(run("frames 0\n"), engine::kScriptPassed);  // the probe scene is made
    auto* view = app->scenes().currentScene()->view().get();
    // Neither 0xff nor 0xfe can occur anywhere in UTF-8, so these are two separate bad bytes.
    app->display().newRect(view, 10, 10, 5, 5)->setName("bad \xff\xfe name");
    // These are the first two bytes of a three-byte character whose last byte is missing.
    app->display().newText(view, "cut \xe2\x82", 10, 10, engine::TextStyle{});
    ASSERT_EQ(run("tree bad.json\n"), engine::kScriptPassed);
    std::ifstream in(dir / "bad.json");
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    auto j = nlohmann::json::parse(written);  // valid UTF-8, or this throws
    // The bytes ef bf bd are the replacement character U+FFFD. Each of the two bad bytes gets one,
    // while the cut-off character below gets one for both its bytes.
    EXPECT_NE(written.find("bad \xef\xbf\xbd\xef\xbf\xbd name"), std::string::npos);
    EXPECT_NE(written.find("cut \xef\xbf\xbd"), std::string::npos);
}

// The answer comes from the parsed script alone, with no App, so it can be known before a renderer
// is chosen. One screenshot among other commands is enough.
TEST(ScriptPixels, OnlyScreenshotsNeedARenderer) {
    EXPECT_FALSE(engine::scriptNeedsPixels(engine::parseScript("tap 1 2\ntree t.json\nwait 5\n")));
    EXPECT_TRUE(engine::scriptNeedsPixels(engine::parseScript("tap 1 2\nscreenshot a.png\n")));
}
