/*
 * Starts the game on a headless App and checks what the start leaves behind: the order of its
 * steps, the services handed to the scenes, and how these answer frames, keys and system events.
 * boot() writes preset values, builds the App, starts the game and runs two frames; from then on a
 * test moves time forward by calling app->frame(). Much of the evidence is read from the action
 * log, by position where order matters and by counting lines where repeats do. The App keeps the
 * run, so the run pointer is good only as long as that App lives.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/app/app.h"
#include "engine/physics/physics.h"
#include "game/Classes/Util/Overlay.h"
#include "game/common/comp_backbutton.h"
#include "game/common/comp_easingx.h"
#include "game/common/comp_sound-control.h"
#include "game/main.h"
#include "tests/game/test_run.h"

namespace {

// A whole start-up on a headless App with no renderer, on the fixture tree.
struct AppStartup : ::testing::Test {
    std::string data;
    std::string settingsFile;
    std::unique_ptr<engine::App> app;
    // Points into what the App keeps and is not owned here.
    game::Run* run = nullptr;

    // The folder carries the test's name and starts fresh, so a first start really finds no stored
    // values.
    void SetUp() override { data = gametest::freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name()); }

    // Preset values are written to the store before the start.
    void boot(const std::string& device, const std::vector<std::pair<std::string, nlohmann::json>>& preset = {}) {
        // The pointer is cleared before the App goes, since the run it points to goes with it.
        // Releasing the old App here also closes its store before the block below opens the same
        // file.
        run = nullptr;
        app.reset();
        // The inner scope closes this store again before the App opens the file for itself.
        // Without presets no file is made, and the game sees a first start.
        if (!preset.empty()) {
            engine::Console c;
            c.setEcho(false);
            engine::Preferences p(data + "/preferences.db", c);
            for (const auto& [k, v] : preset) p.set(k, v);
        }
        engine::Options o;
        o.headless = true;
        o.nullRender = true;
        o.device = device;
        o.assetsDir = gametest::fixture("app");
        o.dataDir = data;
        o.settingsFile = settingsFile;
        app = std::make_unique<engine::App>(o);
        app->console().setEcho(false);
        ASSERT_TRUE(app->init(engine::App::RenderMode::Null));
        // The start's part ends with the change to the landing scene; a bare one stands for it.
        run = &game::start(*app, [this](game::Context&) {
            app->scenes().registerScene("scene-theme-menu", [] { return std::make_unique<engine::Scene>(); });
        });
        // The change to the landing scene is carried out by the frames and not inside start(), so
        // the tests begin after two of them.
        app->frame();
        app->frame();
    }
    // Position of the first log line that contains the text, or -1 if there is none.
    long at(const std::string& text) const { return app->actlog().find(text); }
};

// Compares positions in the action log, which must rise from step to step. The steps depend on
// each other: the content area is known before the settings are read, and the landing scene comes
// last, when the services stand.
TEST_F(AppStartup, OrderOfAFirstStartOnAndroid) {
    boot("android-phone");
    const char* order[] = {
        "startup device PW-Phone", "startup content 1366x768 aspect=wi", "pref config ", "startup settings first-start",
        "startup language English", "native setStatusBar hidden", "native setImmersiveMode immersiveSticky",
        "startup effects 26", "pref sound on", "startup backbutton", "scene scene-theme-menu",
    };
    long last = -1;
    for (const char* step : order) {
        long i = at(step);
        EXPECT_GT(i, last) << step << " out of order or missing";
        // A missing step does not move the mark, so it fails once and the steps after it are still
        // measured against the last one found.
        if (i >= 0) last = i;
    }
    EXPECT_EQ(at("pref music"), -1) << "music stays unsaved until a track starts";
    EXPECT_EQ(at("pref solved_puzzles"), -1);
    EXPECT_EQ(app->scenes().currentSceneName(), "scene-theme-menu");

    auto& ctx = run->ctx;
    EXPECT_EQ(ctx.screen.CW, 1366);
    EXPECT_EQ(app->stage().viewport().contentWidth(), 1366);
    EXPECT_EQ(ctx.settings.game_conf.theme, "Grassland");
    EXPECT_EQ(ctx.settings.sound, "on");
    EXPECT_TRUE(ctx.sound_controls.has_sound_enabled());
    for (const auto& [name, path] : game::startup_effects) {
        // The fixture tree holds two of the 26 sounds. The other 24 must be reported by path, and
        // the start must go through all the same.
        const bool inFixture = name == "Button" || name == "cheer";
        EXPECT_EQ(app->console().contains(path), !inFixture) << name << ": a missing sound is named on the console";
    }
    EXPECT_EQ(game::startup_effects.size(), 26u);
    EXPECT_FALSE(ctx.device.isConnected) << "no probe host by default";
    // The context refers to the run's own store; a copy would have a different address.
    EXPECT_EQ(&ctx.store, &run->store);
    EXPECT_EQ(ctx.backbutton.size(), 0u);
}

// Follows effects through the mixer in game time. An effect's end is reported from a later frame,
// never from inside the call that started it, and an unregistered name gives neither a sound nor
// an end.
TEST_F(AppStartup, EffectsOnTheMixerEndInALaterFrame) {
    boot("android-phone");
    auto& sc = run->ctx.sound_controls;
    std::vector<double> ends;
    // Notes the clock at each end, so the checks below can compare the times with the lengths of
    // the sounds.
    sc.addEventListener("onSoundComplete", [&](const engine::Event&) { ends.push_back(app->clock().now()); });
    const double started = app->clock().now();
    sc.play_effect("Button");   // 100 ms
    sc.play_effect_low("cheer");  // 250 ms
    sc.play_effect("wrong");    // never registered: plays nothing, reports nothing
    EXPECT_TRUE(ends.empty()) << "never from inside the call";
    EXPECT_GE(at("Button.mp3 channel=10 volume=0.9"), 0);
    EXPECT_GE(at("cheer.mp3 channel=11 volume=0.3"), 0);
    // 30 frames are about half a second of game time, enough for the longer sound of 250 ms to
    // end.
    for (int i = 0; i < 30; ++i) app->frame();
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_GE(ends[0] - started, 100 - 1e-6);
    // The end is noticed by a frame, so it can come late, but by less than two frames. The tiny
    // allowance on the lower bound is for rounding.
    EXPECT_LT(ends[0] - started, 100 + 2 * engine::Clock::kFrameMs);
    EXPECT_GE(ends[1] - started, 250 - 1e-6);
    EXPECT_EQ(sc.effectCounter(), 13);

    // A single effect holds its name until its end, then plays again.
    sc.play_effect_single("Button");
    // Ignored, because the call before it still holds the name. The count of 2 below is the first
    // play_effect() plus one of these two.
    sc.play_effect_single("Button");
    int plays = 0;
    for (const auto& l : app->actlog().lines()) plays += l.find("Button.mp3 channel=") != std::string::npos;
    EXPECT_EQ(plays, 2);
    // Ten frames are about 167 ms, longer than the 100 ms of Button, so its name is free again.
    for (int i = 0; i < 10; ++i) app->frame();
    sc.play_effect_single("Button");
    plays = 0;
    for (const auto& l : app->actlog().lines()) plays += l.find("Button.mp3 channel=") != std::string::npos;
    EXPECT_EQ(plays, 3);
}

// Builds the App by hand, because boot() registers a bare landing scene of its own. The scene
// given to start() must be the one entered, and entered once.
TEST_F(AppStartup, ScenesRegisteredAtStartReplaceThePlaceholder) {
    struct Landing : engine::Scene {
        int* entered;
        explicit Landing(int* e) : entered(e) {}
        void enterScene(const engine::SceneEvent&) override { ++*entered; }
    };
    int entered = 0;
    engine::Options o;
    o.headless = true;
    o.nullRender = true;
    o.device = "ipad";
    o.assetsDir = gametest::fixture("app");
    o.dataDir = data;
    app = std::make_unique<engine::App>(o);
    app->console().setEcho(false);
    ASSERT_TRUE(app->init(engine::App::RenderMode::Null));
    game::Context* seen = nullptr;
    // The callback runs inside start(), after the services are made and before the landing scene
    // is entered, which is the moment for a scene to be registered.
    game::Run& started = game::start(*app, [&](game::Context& ctx) {
        seen = &ctx;
        EXPECT_TRUE(ctx.sound_controls.isRegistered("Button")) << "the services are ready";
        EXPECT_EQ(ctx.backbutton.size(), 0u);
        app->scenes().registerScene("scene-theme-menu", [&] { return std::make_unique<Landing>(&entered); });
    });
    app->frame();
    app->frame();
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(&started.ctx, seen) << "the App keeps the run the scenes were registered with";
}

// A start with everything stored beforehand: both switches off and a full settings table, on a
// device with no Android system bars. Mode and colour set come from the store.
TEST_F(AppStartup, StoredSwitchesAndIos) {
    boot("ipad", {{"sound", "off"}, {"music", "off"}, {"config", nlohmann::json::parse(R"({"theme":"Farm","mode":"Alphabets",
        "display":"upper","order":"end","easymode":1,"hardmode":2,"dificulty":"","shape":4,"color_index":3})")}});
    auto& ctx = run->ctx;
    EXPECT_EQ(ctx.settings.sound, "off");
    EXPECT_EQ(ctx.settings.music, "off");
    EXPECT_FALSE(ctx.sound_controls.has_sound_enabled());
    EXPECT_FALSE(ctx.sound_controls.has_music_enabled());
    EXPECT_GE(at("pref sound off"), 0) << "saved again as off";
    EXPECT_GE(at("pref music off"), 0);
    EXPECT_EQ(at("setImmersiveMode"), -1) << "iOS has no system bars to hide";
    EXPECT_GE(at("startup settings stored"), 0);
    EXPECT_EQ(ctx.settings.game_conf.mode, game::Mode::Alphabets);
    EXPECT_EQ(ctx.settings.game_conf.colors().dot_color, game::dotColorSet(3).dot_color);
    EXPECT_EQ(ctx.screen.CW, 1024);
    EXPECT_EQ(ctx.screen.CH, 768);

    // Effects stay silent; with effects off the end is reported at once.
    int ends = 0;
    ctx.sound_controls.addEventListener("onSoundComplete", [&](const engine::Event&) { ++ends; });
    ctx.sound_controls.play_effect("Button");
    // Reported inside the call, unlike with sounds on, so code that waits for the end of an effect
    // still goes on when the player has turned sounds off.
    EXPECT_EQ(ends, 1);
    // No line of the log speaks of a playing sound, so the reported end is not that of a sound
    // that ran.
    EXPECT_EQ(at(" play "), -1);
}

// What key() returns decides whether the system handles the key too: false for a volume key, so
// that the volume changes, and true while the back button is locked, which swallows it.
TEST_F(AppStartup, VolumeKeysOnAndroidAndTheBackKey) {
    boot("android-phone");
    auto countImmersive = [&] {
        int n = 0;
        for (const auto& l : app->actlog().lines()) n += l.find("setImmersiveMode") != std::string::npos;
        return n;
    };
    // Counts from here on are relative, since the start itself has already asked for immersive
    // mode.
    const int before = countImmersive();
    EXPECT_GE(before, 1);
    EXPECT_FALSE(app->stage().key("volumeUp", "down")) << "the volume still changes";
    EXPECT_EQ(countImmersive(), before + 1);
    run->ctx.backbutton.lock();
    EXPECT_TRUE(app->stage().key("volumeDown", "down")) << "locked: consumed";
    run->ctx.backbutton.unlock();

    int backs = 0;
    run->ctx.backbutton.push([&] { ++backs; });
    EXPECT_TRUE(app->stage().key("back", "down"));
    EXPECT_TRUE(app->stage().key("back", "up"));
    // One press is a down and an up, and the handler runs once for the pair.
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(run->ctx.backbutton.locked());
    // 31 frames at 60 a second are about 517 ms, so the lock of 500 ms has run out; 29 would not
    // be enough.
    for (int i = 0; i < 31; ++i) app->frame();  // just over 500 ms
    EXPECT_FALSE(run->ctx.backbutton.locked()) << "the press's lock ends on the App's timers";
    EXPECT_FALSE(app->quitRequested());
    // The first press took its handler off the stack, so this one finds nothing to go back to.
    app->stage().key("back", "down");
    app->stage().key("back", "up");
    EXPECT_TRUE(app->quitRequested()) << "an empty stack ends the game";
    EXPECT_GE(at("native exitApp"), 0);
}

// Every system event switches Android's immersive mode on again: the start, a suspend, a resume.
TEST_F(AppStartup, SystemEventsReapplyImmersiveModeOnAndroid) {
    // The two boots share a folder but not a log: the iPad comes second and still counts 0.
    for (const char* device : {"android-phone", "ipad"}) {
        SCOPED_TRACE(device);
        boot(device);
        const bool android = std::string(device) != "ipad";
        auto countImmersive = [&] {
            int n = 0;
            for (const auto& l : app->actlog().lines())
                n += l.find("native setImmersiveMode immersiveSticky") != std::string::npos;
            return n;
        };
        EXPECT_EQ(countImmersive(), android ? 2 : 0) << "at start-up, then at the start event";
        app->dispatchSystemEvent("applicationSuspend");
        app->dispatchSystemEvent("applicationResume");
        EXPECT_EQ(countImmersive(), android ? 4 : 0);
        // Quitting is a system event as well, which takes the Android count from 4 to 5.
        app->requestQuit(0);
        EXPECT_EQ(countImmersive(), android ? 5 : 0);
    }
}

// The start-up makes the game's tween engine, the waits' registry and the physics world once for
// the run, and runs both movers on the App's frames.
TEST_F(AppStartup, MotionServicesAreMadeAtStart) {
    boot("ipad");
    auto& ctx = run->ctx;
    // The scenes must get the run's own services. If the context held others, a tween started
    // through it would not be the one the frames move.
    EXPECT_EQ(&ctx.easingx, &run->easingx);
    EXPECT_EQ(&ctx.global_overlays, &run->overlays);
    EXPECT_EQ(&ctx.physics, &run->physics);

    auto moved = app->display().newRect(app->stage().sceneLayer().get(), 0, 0, 10, 10);
    game::comp_easingx::Options o;
    o.props = {{engine::Prop::X, 100}};
    o.time = 100;
    ASSERT_NE(ctx.easingx.to(moved, o), nullptr);
    auto falling = app->display().newRect(app->stage().sceneLayer().get(), 200, 0, 10, 10);
    ASSERT_TRUE(ctx.physics.addBody(falling));
    ctx.physics.start();
    // With no gravity, the velocity set below is the only thing that moves the body.
    ctx.physics.setGravity(0, 0);
    ctx.physics.setLinearVelocity(*falling, 0, 600);
    // Twelve frames are 200 ms. The tween of 100 ms is over by then and must rest at exactly 100,
    // while the body has had time to pass 50.
    for (int i = 0; i < 12; ++i) app->frame();
    EXPECT_DOUBLE_EQ(moved->x(), 100);
    EXPECT_GT(falling->y(), 50) << "the world steps on the App's frames";
}

// The probe must not hold up the start: the landing scene is reached first, and the answer comes
// in while frames go on.
TEST_F(AppStartup, ProbeHostFromSettingsAnswersInTheBackground) {
    // Something of our own listening on loopback port 80 stands in for the web host.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    // Lets the port be bound again while connections from an earlier run are still being wound up.
    int yes = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(80);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 80 often needs special rights or is already taken, which says nothing about the game,
    // so the test is skipped. Listening is enough: the system completes incoming connections by
    // itself, without an accept() here.
    if (::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener, 4) != 0) {
        ::close(listener);
        GTEST_SKIP() << "cannot listen on 127.0.0.1:80 here";
    }
    const std::string settings = data + "/settings.txt";
    // The temporary stream is destroyed at the end of the statement, which writes the file out
    // before the App reads it.
    std::ofstream(settings) << "probeHost=127.0.0.1\n";
    // Must be set before boot(), which copies it into the App's options.
    settingsFile = settings;
    boot("android-phone");
    EXPECT_EQ(app->scenes().currentSceneName(), "scene-theme-menu") << "the start did not wait";
    // Frames advance game time without waiting, but the probe works in real time, so a sleep goes
    // with each one. The limit is 300 rounds of 5 ms, at least 1.5 seconds, and the loop ends
    // early once the answer is in.
    for (int i = 0; i < 300 && !run->ctx.device.isConnected; ++i) {
        app->frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(run->ctx.device.isConnected);
    ::close(listener);
}

} // namespace
