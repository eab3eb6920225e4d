/*
 * Drives App from outside: frames are run by hand, input goes in as stage touches or as events
 * pushed to SDL's queue, and results come back through listeners, logs, recorded draw calls or
 * pixels read from the frame. Null mode serves where no real pixels are read, Headless mode
 * renders them, and Window mode runs on SDL's offscreen driver. Pushed events and posted work take
 * effect only at the next frame, so each check follows a frame call. The viewport links the parts:
 * its scale turns content units into pixels for drawing and touches alike.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/app/app.h"
#include "engine/app/device.h"
#include "engine/app/script.h"
#include "engine/app/script_runner.h"
#include "engine/display/touch.h"
#include "engine/render/video.h"

namespace {

// Shared starting options: a fixed seed keeps random draws repeatable, and the assets come from
// the fixtures folder. PW_SOURCE_DIR has to be a string literal, since it is joined with the path
// when compiled.
engine::Options optionsFor(const std::string& device) {
    engine::Options o;
    o.headless = true;
    o.device = device;
    o.seed = 5;
    o.assetsDir = PW_SOURCE_DIR "/tests/fixtures";
    return o;
}

// What the probes' listeners write into. They hold it by reference, so it must still exist
// whenever a touch can reach them.
struct TouchLog {
    std::vector<engine::TouchEvent> touches;
    int taps = 0;
};

// A hit-testable rect at content (x, y), top-left anchored, recording what reaches it.
std::shared_ptr<engine::Rect> probe(engine::App& app, double x, double y, double w, double h, TouchLog& log) {
    auto r = app.display().newRect(app.stage().sceneLayer().get(), x, y, w, h);
    r->setAnchor(0, 0);
    // Set again after the anchor, so that (x, y) is the top-left corner the tests calculate with.
    r->setPosition(x, y);
    r->setName("probe");
    r->addEventListener("touch", [&log](const engine::Event& e) {
        // The event is copied into the log, so its coordinates can be read after the dispatch is
        // over.
        if (auto* t = e.as<engine::TouchEvent>()) log.touches.push_back(*t);
        return true;
    });
    r->addEventListener("tap", [&log](const engine::Event&) {
        ++log.taps;
        return true;
    });
    return r;
}

} // namespace

// One content-to-pixel transform for drawing and touches, letterboxed left and top, on every
// device profile and for content areas narrower and wider than the screen.
TEST(Letterbox, EveryDeviceProfileMapsDrawingAndTouchesAlike) {
    for (const auto& profile : engine::deviceProfiles()) {
        // The pair of zeros leaves the app's own content area in place; the other two are set
        // explicitly.
        for (const auto& content : {std::pair{0.0, 0.0}, std::pair{1024.0, 768.0}, std::pair{1536.0, 768.0}}) {
            SCOPED_TRACE(profile.name + " content " + std::to_string(content.first));
            engine::App app(optionsFor(profile.name));
            app.console().setEcho(false);
            ASSERT_TRUE(app.init(engine::App::RenderMode::Null));
            if (content.first > 0) app.setContentArea(content.first, content.second);
            const auto& vp = app.stage().viewport();
            const double cw = vp.contentWidth(), ch = vp.contentHeight();
            const int pw = vp.pixelWidth(), ph = vp.pixelHeight();
            // The frame keeps the device's aspect.
            EXPECT_NEAR(double(pw) / ph, double(profile.pixelWidth) / profile.pixelHeight, 0.01);
            // The smaller ratio wins, so the whole content fits. As an example, 1024x768 in a
            // 1280x720 frame gives min(1.25, 0.9375) = 0.9375: the content is 960 wide and fills
            // the height, leaving a band of 320 on the right.
            const double s = std::min(pw / cw, ph / ch);
            EXPECT_NEAR(vp.scale(), s, 1e-9);
            // Content fills one side exactly and never spills over the other.
            EXPECT_LE(cw * s, pw + 1e-6);
            EXPECT_LE(ch * s, ph + 1e-6);
            EXPECT_TRUE(std::abs(cw * s - pw) < 1e-6 || std::abs(ch * s - ph) < 1e-6);

            // A square at the content's bottom-right corner: drawn there, touched there.
            TouchLog log;
            // Reaches from 40 to 10 units before the corner on both axes, which gives the four
            // edges expected below.
            probe(app, cw - 40, ch - 40, 30, 30, log);
            engine::NullCanvas canvas(pw, ph);
            app.stage().draw(canvas);
            ASSERT_FALSE(canvas.calls.empty());
            // The probe was added last, so its quad is the last draw call.
            const auto& quad = canvas.calls.back().vertices;
            double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
            for (const auto& v : quad) {
                minX = std::min<double>(minX, v.x);
                minY = std::min<double>(minY, v.y);
                maxX = std::max<double>(maxX, v.x);
                maxY = std::max<double>(maxY, v.y);
            }
            EXPECT_NEAR(minX, (cw - 40) * s, 0.6);
            EXPECT_NEAR(minY, (ch - 40) * s, 0.6);
            EXPECT_NEAR(maxX, (cw - 10) * s, 0.6);
            EXPECT_NEAR(maxY, (ch - 10) * s, 0.6);

            // The middle of the probe: 40 - 30 / 2 = 25 units before the corner, turned into
            // pixels with the same scale as the drawing.
            const double px = (cw - 25) * s, py = (ch - 25) * s;
            app.stage().touchPixels(engine::TouchPhase::Began, px, py);
            app.stage().touchPixels(engine::TouchPhase::Ended, px, py);
            ASSERT_EQ(log.touches.size(), 2u);
            EXPECT_NEAR(log.touches[0].x, cw - 25, 1e-6);
            EXPECT_NEAR(log.touches[0].y, ch - 25, 1e-6);
            // Began and Ended at one place count as a tap besides being two touches.
            EXPECT_EQ(log.taps, 1);
            // The letterbox band beyond the content is no part of the square.
            log.touches.clear();
            // Only some combinations leave a band on the right; where it is 2 pixels or less,
            // there is no room to touch one pixel beyond the content.
            if (pw > cw * s + 2) {
                app.stage().touchPixels(engine::TouchPhase::Began, cw * s + 1, py);
                app.stage().touchPixels(engine::TouchPhase::Ended, cw * s + 1, py);
                EXPECT_TRUE(log.touches.empty());
            }
        }
    }
}

TEST(FrameLoop, HeadlessFramesAreExactSixtiethsAndQueueWaitsForTheFrame) {
    engine::App app(optionsFor("ipad"));
    app.console().setEcho(false);
    ASSERT_TRUE(app.init(engine::App::RenderMode::Null));
    std::vector<double> hookTimes;
    app.addFrameHook([&](double now) { hookTimes.push_back(now); });
    std::atomic<bool> ran{false};
    // The join makes sure that the post has finished, so the check after it cannot pass merely
    // because the thread had not run yet.
    std::thread([&] { app.mainQueue().post([&] { ran = true; }); }).join();
    EXPECT_FALSE(ran);  // never from the posting thread
    app.frame();
    EXPECT_TRUE(ran);
    // Together with the frame above this makes 60 frames of 1000 / 60 ms, which is 1000 ms. The
    // frames must not be rounded to 16 or 17 ms, or the sum would drift.
    for (int i = 0; i < 59; ++i) app.frame();
    EXPECT_NEAR(app.clock().now(), 1000.0, 1e-9);
    EXPECT_EQ(app.clock().frame(), 60u);
    ASSERT_EQ(hookTimes.size(), 60u);
    // The hook gets the time after the clock has advanced, so the first value is one frame and not
    // 0.
    EXPECT_NEAR(hookTimes.front(), 1000.0 / 60, 1e-9);
}

TEST(FrameLoop, SameSeedSameDraws) {
    // Two different devices on purpose: the draws depend on the seed alone. No init is needed for
    // this.
    engine::App a(optionsFor("ipad")), b(optionsFor("nook"));
    EXPECT_EQ(a.random().next(), b.random().next());
}

TEST(FrameLoop, SceneChangesAreLoggedWithEffectAndTime) {
    engine::App app(optionsFor("ipad"));
    app.console().setEcho(false);
    ASSERT_TRUE(app.init(engine::App::RenderMode::Null));
    struct Plain : engine::Scene {};
    app.scenes().registerScene("one", [] { return std::make_unique<Plain>(); });
    app.scenes().registerScene("two", [] { return std::make_unique<Plain>(); });
    app.scenes().gotoScene("one");
    app.frame();
    engine::GotoOptions o;
    o.effect = engine::SceneEffect::SlideUp;
    o.time = 300;
    app.scenes().gotoScene("two", o);
    // 30 frames are 500 ms, enough for the 300 ms effect to run to its end.
    for (int i = 0; i < 30; ++i) app.frame();
    // find gives a position, so 0 or more means that the line is in the log. A plain gotoScene is
    // logged with the effect "none" and time 0.
    EXPECT_GE(app.actlog().find("scene one none 0"), 0);
    EXPECT_GE(app.actlog().find("scene two slideUp 300"), 0);
}

// The window: the left button is the one finger, Escape and Backspace the back key. Runs on SDL's
// offscreen driver so no display is needed.
TEST(WindowInput, MouseIsOneFingerAndEscapeBackspaceAreBack) {
    // Has to come before init, because SDL reads the driver name when its video part starts.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::App app(optionsFor("ipad"));
    app.console().setEcho(false);
    ASSERT_TRUE(app.init(engine::App::RenderMode::Window));
    TouchLog log;
    probe(app, 100, 100, 200, 200, log);
    std::vector<std::string> keys;
    app.stage().runtime().addEventListener("key", [&](const engine::Event& e) {
        if (auto* k = e.as<engine::KeyEvent>()) keys.push_back(k->keyName + " " + k->phase);
        return true;
    });
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(app.video()->window(), &ww, &wh);
    app.video()->frameSize(ow, oh);
    const double s = app.stage().viewport().scale() * ow / ww;  // window points per content unit

    // Takes content coordinates and queues a mouse event at the matching window point. Motion
    // events carry the mask of held buttons and button events the button itself, so only one of
    // the two parameters matters in a call. SDL wants whole numbers, hence the tolerance of 1 in
    // the checks.
    auto mouse = [&](Uint32 type, Uint8 button, double cx, double cy, Uint32 held = SDL_BUTTON_LMASK) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.state = held;
            e.motion.x = int(std::lround(cx * s));
            e.motion.y = int(std::lround(cy * s));
            e.motion.windowID = SDL_GetWindowID(app.video()->window());
        } else {
            e.button.button = button;
            e.button.x = int(std::lround(cx * s));
            e.button.y = int(std::lround(cy * s));
            e.button.windowID = SDL_GetWindowID(app.video()->window());
        }
        SDL_PushEvent(&e);
    };
    // Queues a key event; a repeat other than 0 marks the ones a keyboard sends while the key is
    // held.
    auto key = [&](Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    };

    mouse(SDL_MOUSEMOTION, 0, 150, 150, 0);           // no button held: no finger
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 150, 150);  // only the left button is a finger
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 150, 160);
    mouse(SDL_MOUSEMOTION, 0, 170, 180);
    mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 170, 180);
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_ESCAPE, 1);  // held down: no second press
    key(SDL_KEYUP, SDLK_ESCAPE);
    key(SDL_KEYDOWN, SDLK_BACKSPACE);
    key(SDL_KEYUP, SDLK_BACKSPACE);
    key(SDL_KEYDOWN, SDLK_a);
    // One frame works through the whole queue in order.
    app.frame(16);

    // Of the five mouse events, the motion without a button and the right button leave no trace;
    // the rest are one finger going down, moving and lifting.
    ASSERT_EQ(log.touches.size(), 3u);
    EXPECT_EQ(log.touches[0].phase, engine::TouchPhase::Began);
    EXPECT_NEAR(log.touches[0].x, 150, 1);
    EXPECT_NEAR(log.touches[0].y, 160, 1);
    EXPECT_EQ(log.touches[1].phase, engine::TouchPhase::Moved);
    EXPECT_NEAR(log.touches[1].x, 170, 1);
    EXPECT_EQ(log.touches[2].phase, engine::TouchPhase::Ended);
    // The last event still knows where the finger came down.
    EXPECT_NEAR(log.touches[2].xStart, 150, 1);
    // Two presses with their releases: the repeated Escape adds nothing, and the letter key is not
    // reported at all.
    EXPECT_EQ(keys, (std::vector<std::string>{"back down", "back up", "back down", "back up"}));

    // A button let go outside the window: the next motion without it lifts the finger.
    log.touches.clear();
    mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 120, 120);
    mouse(SDL_MOUSEMOTION, 0, 130, 130, 0);
    mouse(SDL_MOUSEMOTION, 0, 140, 140, 0);
    app.frame(16);
    // The first motion without the button ends the touch; the second finds no finger down and adds
    // nothing.
    ASSERT_EQ(log.touches.size(), 2u);
    EXPECT_EQ(log.touches[1].phase, engine::TouchPhase::Ended);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    app.frame(16);
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(app.runWindow(), 0);  // returns at once once quit was asked
}

TEST(Startup, MissingAssetFolderOrLogIsReportedAndTheRunGoesOn) {
    auto o = optionsFor("ipad");
    o.assetsDir = "/nonexistent/pw-assets";
    // Folders cannot be created under /proc, so opening this log fails whatever rights the test
    // runs with.
    o.logFile = "/proc/pw-no-such-dir/act.log";
    engine::App app(o);
    app.console().setEcho(false);
    ASSERT_TRUE(app.init(engine::App::RenderMode::Null));
    EXPECT_TRUE(app.console().contains("assets: no folder /nonexistent/pw-assets"));
    EXPECT_TRUE(app.console().contains("log: cannot write /proc/pw-no-such-dir/act.log"));
    // Without a file the log still keeps its lines in memory, so they can be searched.
    app.actlog().act("probe", "still kept");
    EXPECT_GE(app.actlog().find("still kept"), 0);
}

TEST(Startup, TextRasterizerCanBeSwappedAfterInit) {
    // A rasterizer with a fixed answer: the odd size of 77 by 11 shows in the text object that
    // this one was asked.
    struct Fixed : engine::TextRasterizer {
        engine::Vec2 measure(const std::string&, const engine::TextStyle&) override { return {77, 11}; }
        engine::Image render(const std::string&, const engine::TextStyle&, double) override {
            return engine::Image(1, 1);
        }
    };
    engine::App app(optionsFor("ipad"));
    app.console().setEcho(false);
    ASSERT_TRUE(app.init(engine::App::RenderMode::Null));
    engine::Display& display = app.display();  // held across the swap, as callers do
    // The reference above must stay valid and must use the new rasterizer. Replacing the Display,
    // or leaving it with the old rasterizer, would break callers that hold it.
    app.setTextRasterizer(std::make_shared<Fixed>());
    auto t = display.newText(nullptr, "hello", 0, 0, engine::TextStyle{});
    EXPECT_EQ(t->width(), 77);
    EXPECT_EQ(t->height(), 11);
}

// The real renderer puts the content at the top left and leaves the rest of the frame black.
TEST(Letterbox, HeadlessFrameShowsContentTopLeft) {
    struct Case {
        const char* device;
        double cw, ch;
    };
    const Case cases[] = {{"android-wide", 1024, 768}, {"ipad", 1024, 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        engine::App app(optionsFor(c.device));
        app.console().setEcho(false);
        ASSERT_TRUE(app.init(engine::App::RenderMode::Headless));
        app.setContentArea(c.cw, c.ch);
        // Placed by its centre and as large as the content area, so it covers the content exactly;
        // nothing else in the frame is lit.
        auto r = app.display().newRect(app.stage().sceneLayer().get(), c.cw / 2, c.ch / 2, c.cw, c.ch);
        r->setFillColor(1, 1, 1);
        app.frame();
        engine::Image img;
        std::string error;
        ASSERT_TRUE(app.video()->readFrame(img, error)) << error;
        const double s = app.stage().viewport().scale();
        const int right = int(c.cw * s), bottom = int(c.ch * s);
        // One channel is enough, since the rect is white and the rest black.
        auto at = [&](int x, int y) { return int(img.at(x, y)[0]); };
        EXPECT_EQ(at(1, 1), 255);
        // Samples stay 2 pixels away from the computed edge on either side, so rounding of the
        // edge cannot decide the result.
        EXPECT_EQ(at(right - 2, bottom - 2), 255);
        if (right + 2 < img.w) {
            EXPECT_EQ(at(right + 2, 1), 0);
        }
        if (bottom + 2 < img.h) {
            EXPECT_EQ(at(1, bottom + 2), 0);
        }
        EXPECT_TRUE(right + 2 < img.w || bottom + 2 < img.h);  // each case has a band
    }
}

namespace {

// Records the type of every "system" event the App sends.
std::shared_ptr<std::vector<std::string>> listenSystem(engine::App& app) {
    // Shared between the listener and the caller, so the list can still be read after the App is
    // gone.
    auto seen = std::make_shared<std::vector<std::string>>();
    app.stage().runtime().addEventListener("system", [seen](const engine::Event& e) {
        const auto* s = e.as<engine::SystemEvent>();
        seen->push_back(s ? s->type : "(no payload)");
    });
    return seen;
}

using Types = std::vector<std::string>;

} // namespace

TEST(SystemEvents, WindowEventsMeanSuspendAndResume) {
    // A null pointer stands for window events that must not become a system event.
    const std::pair<int, const char*> cases[] = {
        {SDL_WINDOWEVENT_FOCUS_GAINED, "applicationResume"}, {SDL_WINDOWEVENT_RESTORED, "applicationResume"},
        {SDL_WINDOWEVENT_FOCUS_LOST, "applicationSuspend"},  {SDL_WINDOWEVENT_MINIMIZED, "applicationSuspend"},
        {SDL_WINDOWEVENT_SHOWN, nullptr},                    {SDL_WINDOWEVENT_SIZE_CHANGED, nullptr},
        {SDL_WINDOWEVENT_CLOSE, nullptr},
    };
    for (const auto& [id, want] : cases) {
        const char* got = engine::systemEventForWindow(id);
        // EXPECT_STREQ takes two null pointers as equal, so the rows without an event need no
        // separate check.
        EXPECT_STREQ(got, want) << "window event " << id;
    }
}

// Start once at the first frame, each suspend and resume only as a change of state, exit once at
// the quit request and nothing after it.
TEST(SystemEvents, TheRunsOrderHolds) {
    engine::App app(optionsFor("android-phone"));
    app.console().setEcho(false);
    ASSERT_TRUE(app.init(engine::App::RenderMode::Null));
    auto seen = listenSystem(app);
    EXPECT_TRUE(seen->empty()) << "nothing before the first frame";
    app.frame();
    // A second frame must not send the start again.
    app.frame();
    EXPECT_EQ(*seen, Types{"applicationStart"});

    app.dispatchSystemEvent("applicationResume");  // not suspended: nothing to resume
    app.dispatchSystemEvent("applicationSuspend");
    app.dispatchSystemEvent("applicationSuspend");
    EXPECT_TRUE(app.suspended());
    app.dispatchSystemEvent("applicationResume");
    app.dispatchSystemEvent("applicationResume");
    // The start has already been sent at the first frame, so asking for it by hand is ignored as
    // well.
    app.dispatchSystemEvent("applicationStart");
    app.dispatchSystemEvent("applicationOpen");  // not an event of ours
    EXPECT_FALSE(app.suspended());
    EXPECT_EQ(*seen, (Types{"applicationStart", "applicationSuspend", "applicationResume"}));

    app.requestQuit(0);
    // The second request changes the status but sends no second exit.
    app.requestQuit(2);
    // After the exit even a real change of state is no longer passed on.
    app.dispatchSystemEvent("applicationSuspend");
    EXPECT_EQ(*seen, (Types{"applicationStart", "applicationSuspend", "applicationResume", "applicationExit"}));
    EXPECT_EQ(app.exitStatus(), 2);
}

TEST(SystemEvents, ARunEndingWithoutQuitStillExits) {
    // Declared outside the block because the exit is sent while the App is being destroyed, and
    // the list is read after that.
    std::shared_ptr<std::vector<std::string>> seen;
    {
        engine::App app(optionsFor("ipad"));
        app.console().setEcho(false);
        ASSERT_TRUE(app.init(engine::App::RenderMode::Null));
        seen = listenSystem(app);
        app.frame();
    }
    EXPECT_EQ(*seen, (Types{"applicationStart", "applicationExit"}));
}

// The window's focus and minimizing reach the listeners, on SDL's offscreen driver.
TEST(SystemEvents, TheWindowsFocusSuspendsAndResumes) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    engine::App app(optionsFor("android-tablet"));
    app.console().setEcho(false);
    ASSERT_TRUE(app.init(engine::App::RenderMode::Window));
    auto seen = listenSystem(app);
    app.frame(16);
    auto window = [&](Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.windowID = SDL_GetWindowID(app.video()->window());
        SDL_PushEvent(&e);
    };
    // Minimizing a window usually brings both events. The second finds the app suspended already,
    // so the listeners hear of one suspend; the two events on the way back likewise give one
    // resume.
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_MINIMIZED);
    app.frame(16);
    EXPECT_EQ(*seen, (Types{"applicationStart", "applicationSuspend"}));
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    app.frame(16);
    EXPECT_EQ(*seen, (Types{"applicationStart", "applicationSuspend", "applicationResume"}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    app.frame(16);
    // The exit goes out in the same frame that reads the quit event.
    EXPECT_EQ(seen->back(), "applicationExit");
}

namespace {

// An offscreen-driver window of the device's shape whose content area has another shape, so the
// frame has a letterbox bar.
std::unique_ptr<engine::App> windowApp(engine::Options o, double cw, double ch) {
    // Comes before init for the same reason as in the mouse test: the driver is chosen when SDL's
    // video starts.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto app = std::make_unique<engine::App>(std::move(o));
    app->console().setEcho(false);
    // Null tells the caller that no window could be opened; each test asserts on it before going
    // on.
    if (!app->init(engine::App::RenderMode::Window)) return nullptr;
    app->setContentArea(cw, ch);
    return app;
}

std::shared_ptr<engine::Rect> colourRect(engine::App& app, const char* name, double x, double y, double w, double h,
                                         float r, float g, float b) {
    auto rect = app.display().newRect(app.stage().sceneLayer().get(), x, y, w, h);
    // Anchor first, then the position, so that x and y mean the top-left corner.
    rect->setAnchor(0, 0);
    rect->setPosition(x, y);
    rect->setFillColor(r, g, b);
    rect->setName(name);
    return rect;
}

} // namespace

// The content area letterboxed in a window of another shape: a mascot standing over the bottom
// edge and a cloud drifting over the right edge show inside the content area and nowhere in the bar.
TEST(Letterbox, TheWindowsBarsStayBlackWhateverIsPlacedBeyondTheContent) {
    struct Case {
        const char* device;
        double cw, ch;
    };
    const Case cases[] = {{"ipad", 1366, 768}, {"android-wide", 1024, 768}, {"iphone", 1024, 768}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        auto app = windowApp(optionsFor(c.device), c.cw, c.ch);
        ASSERT_TRUE(app);
        // 120 of its 400 units stand inside the content and 280 hang below it. The cloud has 150
        // of its 500 inside and 350 to the right, so whichever side the bar is on, one of them
        // would reach into it.
        colourRect(*app, "mascot", 200, c.ch - 120, 180, 400, 1, 0, 0);
        colourRect(*app, "cloud", c.cw - 150, 100, 500, 120, 0, 1, 0);
        app->frame(16);
        engine::Image img;
        std::string error;
        ASSERT_TRUE(app->video()->readFrame(img, error)) << error;
        const engine::PixelRect inside = app->stage().viewport().contentPixels();
        const double s = app->stage().viewport().scale();
        // Without a bar the loop below would look at no pixels and pass without testing anything.
        ASSERT_TRUE(inside.w < img.w || inside.h < img.h) << "each case has a bar";
        int lit = 0;
        // The content starts at the top-left corner, so a pixel belongs to the bar when it is past
        // the content's width or height; no offset is needed. A pixel counts once if any of its
        // colour channels is not 0.
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x)
                if (x >= inside.w || y >= inside.h) lit += img.at(x, y)[0] || img.at(x, y)[1] || img.at(x, y)[2];
        EXPECT_EQ(lit, 0) << "lit pixels in the letterbox bar";
        // Both are drawn where they lie inside the content area.
        auto px = [&](double x, double y) { return img.at(int(x * s), int(y * s)); };
        // Halfway across the mascot, 200 + 180 / 2 = 290, and 10 units above the content's bottom
        // edge: red. The next sample does the same for the cloud at the right edge: green.
        EXPECT_EQ(px(290, c.ch - 10)[0], 255);
        EXPECT_EQ(px(c.cw - 10, 160)[1], 255);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        app->frame(16);
    }
}

// After each resize the mouse lands on what is drawn under it, through the one viewport; what
// stands beyond the content area is neither drawn nor touched.
TEST(WindowInput, ResizingKeepsTouchesWhereTheyAreDrawn) {
    auto app = windowApp(optionsFor("ipad"), 1024, 768);
    ASSERT_TRUE(app);
    TouchLog inside, over;
    // Its centre is at 600 + 60 = 660 and 300 + 45 = 345, the content point expected after each
    // resize.
    probe(*app, 600, 300, 120, 90, inside);
    probe(*app, 100, 700, 100, 300, over);  // over the bottom edge
    SDL_Window* window = app->video()->window();
    // Takes window points, not content units, because the test works out itself where things are
    // drawn. The frame at its end delivers both events.
    auto click = [&](double wx, double wy) {
        for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = int(std::lround(wx));
            e.button.y = int(std::lround(wy));
            e.button.windowID = SDL_GetWindowID(window);
            SDL_PushEvent(&e);
        }
        app->frame(16);
    };
    // The sizes put the bar on different sides: 1280x600 leaves it on the right, 700x900 and
    // 500x500 below, and 1024x768 has the content's own shape and leaves none.
    for (auto [w, h] : {std::pair{1280, 600}, std::pair{700, 900}, std::pair{500, 500}, std::pair{1024, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        SDL_SetWindowSize(window, w, h);
        // The new size reaches the viewport during a frame, so nothing may be measured before it.
        app->frame(16);
        const auto& vp = app->stage().viewport();
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        app->video()->frameSize(ow, oh);
        ASSERT_EQ(vp.pixelWidth(), ow);
        ASSERT_EQ(vp.pixelHeight(), oh);
        // Where the first probe is drawn, in pixels, and so in window points.
        engine::NullCanvas canvas(ow, oh);
        app->stage().draw(canvas);
        ASSERT_GE(canvas.calls.size(), 2u);
        double sx = 0, sy = 0;
        // Averages the corners to get the middle of the quad. calls[0] is the first probe, since
        // it was added first.
        for (const auto& v : canvas.calls[0].vertices) {
            sx += v.x / canvas.calls[0].vertices.size();
            sy += v.y / canvas.calls[0].vertices.size();
        }
        // Mouse events count in window points and drawing in pixels; the two can differ on dense
        // displays.
        const double toPoints = double(ww) / ow;
        inside.touches.clear();
        click(sx * toPoints, sy * toPoints);
        ASSERT_EQ(inside.touches.size(), 2u);
        // The click is rounded to a whole point. At 500x500 the scale is about 0.49, so half a
        // point is already about 1 content unit.
        EXPECT_NEAR(inside.touches[0].x, 660, 1.5);
        EXPECT_NEAR(inside.touches[0].y, 345, 1.5);
        EXPECT_EQ(inside.taps, 1);
        // Taps are counted for one size at a time, so the next round starts from 0 again.
        inside.taps = 0;
        // The edge probe answers inside the content area, and not in the bar below it.
        over.touches.clear();
        // 740 lies between the probe's top at 700 and the content's bottom at 768, in the part
        // that is visible.
        click(150 * vp.scale() * toPoints, 740 * vp.scale() * toPoints);
        EXPECT_EQ(over.touches.size(), 2u);
        over.touches.clear();
        // Needs a bar below the content. At 1280x600 the content fills the height and this is
        // skipped; at 700x900 it ends near 525, and the click lands 3 pixels lower.
        if (vp.contentPixels().h + 4 < oh) {
            click(150 * vp.scale() * toPoints, (vp.contentPixels().h + 3) * toPoints);
            // The rect itself goes on down to 1000, so only the limit of the content area can keep
            // this click from it.
            EXPECT_TRUE(over.touches.empty());
        }
    }
}

// --fullscreen opens the window in SDL's desktop fullscreen and F11 switches it back and forth;
// the letterbox follows the new size.
TEST(WindowInput, FullscreenFlagAndF11ReachTheWindow) {
    auto parsed = engine::parseOptions({"--fullscreen", "--device", "android-wide"});
    ASSERT_EQ(parsed.error, "");
    auto o = optionsFor("android-wide");
    o.headless = false;
    // Just the parsed flag is taken over, so the seed and the fixtures folder stay those of the
    // other tests.
    o.fullscreen = parsed.options.fullscreen;
    auto app = windowApp(o, 1536, 768);
    ASSERT_TRUE(app);
    SDL_Window* window = app->video()->window();
    const auto fullscreen = [&] {
        // SDL's desktop fullscreen value is made of more than one bit and includes the ordinary
        // fullscreen bit. A test for not 0 would therefore accept the other mode too; the whole
        // mask has to match.
        return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    };
    EXPECT_TRUE(fullscreen());
    EXPECT_TRUE(app->video()->fullscreen());
    auto key = [&](Uint32 type, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = SDLK_F11;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    };
    std::vector<std::string> keys;
    app->stage().runtime().addEventListener("key", [&](const engine::Event&) {
        keys.push_back("key");
        return true;
    });
    // The window opens in fullscreen, so the first press leaves it.
    const std::vector<bool> want = {false, true, false};
    for (bool on : want) {
        key(SDL_KEYDOWN);
        // If the repeat counted as a press, the two switches would cancel out and the state would
        // not change.
        key(SDL_KEYDOWN, 1);  // held down: one switch
        key(SDL_KEYUP);
        app->frame(16);
        EXPECT_EQ(fullscreen(), on);
        int ow = 0, oh = 0;
        app->video()->frameSize(ow, oh);
        const auto& vp = app->stage().viewport();
        EXPECT_EQ(vp.pixelWidth(), ow);
        EXPECT_EQ(vp.pixelHeight(), oh);
        // The content keeps its 1536x768 units in both states; only the scale follows the frame.
        EXPECT_NEAR(vp.scale(), std::min(ow / 1536.0, oh / 768.0), 1e-9);
    }
    EXPECT_TRUE(keys.empty()) << "F11 is no back key";

    // Headless has no window to change.
    engine::App headless(optionsFor("ipad"));
    headless.console().setEcho(false);
    ASSERT_TRUE(headless.init(engine::App::RenderMode::Headless));
    // The false answer says that nothing was switched, and the state stays false after it.
    EXPECT_FALSE(headless.video()->setFullscreen(true));
    EXPECT_FALSE(headless.video()->fullscreen());
}
