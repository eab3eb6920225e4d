/*
 * Builds the services a run needs, configures them from the device and the stored preferences, and
 * brings up the first scene. start drives it: it makes the Run, hands it to the App, then calls
 * configure and enter, registers the scenes and goes to the theme menu. The services live as
 * members of Run and refer to one another, so their declaration order in the class decides what
 * may be used while another is built and what is destroyed first. Steps are written to the action
 * log under "startup" as they finish.
 */
#include "game/main.h"

#include <filesystem>

#include "engine/app/app.h"
#include "engine/native/desktop_native.h"
#include "game/config.h"

namespace game {

// Pairs of effect name and file. Names differ by case, so "Button" and "button" are two effects
// with two files, and callers must spell them exactly. Some names do not match their file, as
// "button-appearing" with slide.mp3.
const std::vector<std::pair<std::string, std::string>> startup_effects = {
    {"cheer", "Assets/Sound/cheer.mp3"},
    {"baloon_pop", "Assets/Sound/baloon_pop.mp3"},
    {"no", "Assets/Sound/no.mp3"},
    {"smile", "Assets/Sound/smile.mp3"},
    {"dot-appear", "Assets/Sound/dot-appear.mp3"},
    {"squeak", "Assets/Sound/sqeak.mp3"},
    {"Animal-touch", "Assets/Sound/effects/Animal-touch.mp3"},
    {"Button", "Assets/Sound/effects/Button.mp3"},
    {"Image-Popup-close", "Assets/Sound/effects/Image-Popup-close.mp3"},
    {"Image-Popup-open", "Assets/Sound/effects/Image-Popup-open.mp3"},
    {"Settings-items", "Assets/Sound/effects/Settings-items.mp3"},
    {"Settings-Popup-close", "Assets/Sound/effects/Settings-Popup-close.mp3"},
    {"Settings-Popup-open", "Assets/Sound/effects/Settings-Popup-open.mp3"},
    {"Settings-tabs", "Assets/Sound/effects/Settings-tabs.mp3"},
    {"Theme-touch", "Assets/Sound/effects/Theme-touch.mp3"},
    {"UhOh", "Assets/Sound/effects/UhOh.mp3"},
    {"bubble-pop", "Assets/Sound/Games/bubble-pop.mp3"},
    {"button", "Assets/Sound/Games/button.mp3"},
    {"circle-come", "Assets/Sound/Games/circle-come.mp3"},
    {"coverbox-open", "Assets/Sound/Games/coverbox-open.mp3"},
    {"piece-back", "Assets/Sound/Games/piece-back.mp3"},
    {"piece-put-right", "Assets/Sound/Games/piece-put-right.mp3"},
    {"ending", "Assets/Images/Games/Sounds/ending.mp3"},
    {"fireworks-pop", "Assets/Images/Games/Sounds/fireworks-pop.mp3"},
    {"star", "Assets/Images/Games/Sounds/star.mp3"},
    {"button-appearing", "Assets/Images/Games/Sounds/slide.mp3"},
};

StoreAPI::StoreAPI(engine::NativeServices& native, engine::Console& console, bool simulator)
    : native_(native), console_(console), simulator_(simulator) {}

void StoreAPI::showStoreWindow(const std::string& appId) {
    if (simulator_) {
        console_.print("Show App ID " + appId);
        return;
    }
    // stoll throws both for text that does not start with a number and for a number too large for
    // long long. Both end in the console message, and the store is not asked.
    long long id = 0;
    try {
        id = std::stoll(appId);
    } catch (...) {
        console_.print("Store window: \"" + appId + "\" is not a numeric app id");
        return;
    }
    native_.showStoreWindow(id);
}

void StoreAPI::rqReview() {
    // The simulator has no store; say so rather than fail.
    if (simulator_) {
        console_.print("Review request");
        return;
    }
    native_.requestReview();
}

namespace {

void act(Context& ctx, const std::string& step) { ctx.actlog.act("startup", step); }

// A stored switch reads as off when it is "off" or false.
bool storedOff(const nlohmann::json& v) {
    return (v.is_string() && v.get<std::string>() == "off") || (v.is_boolean() && !v.get<bool>());
}

// Brings a stored switch to the text form kept in Settings: strings pass unchanged, true becomes
// "on" and false "off". Another type, null included, gives an empty string, which storedOff does
// not count as off.
std::string storedText(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "on" : "off";
    return "";
}

// Sorts the two pixel sides so that the smaller is the width: a profile of 2048 by 1536 gives
// width 1536 and height 2048.
DeviceInfo deviceInfo(const engine::DeviceProfile& profile) {
    DeviceInfo info;
    info.model = profile.model;
    // The flags measure the screen in portrait.
    info.pixelWidth = std::min(profile.pixelWidth, profile.pixelHeight);
    info.pixelHeight = std::max(profile.pixelWidth, profile.pixelHeight);
    info.simulator = profile.simulator;
    info.platformVersion = profile.platformVersion;
    return info;
}

// Connects the back key's logic to the App through callbacks, so BackButton needs no App of its
// own. The lambdas hold app and native by reference, so both must outlive the hooks. keep receives
// the key subscription and owns it from then on.
BackButton::Hooks backHooks(engine::App& app, engine::NativeServices& native,
                            std::function<void(engine::Subscription)> keep) {
    BackButton::Hooks hooks;
    hooks.startTimer = [&app](double ms, std::function<void()> fn) {
        app.timers().performWithDelay(ms, [fn = std::move(fn)](const engine::TimerEvent&) { fn(); });
    };
    hooks.quit = [&app, &native] {
        native.exitApp();
        app.requestQuit(0);
    };
    hooks.addKeyListener = [&app, keep](std::function<bool(const std::string&, const std::string&)> fn) {
        keep(app.stage().runtime().listen("key", [fn = std::move(fn)](const engine::Event& e) {
            const auto* k = e.as<engine::KeyEvent>();
            // An event that is not a key event counts as not handled, and fn is not called for it.
            return k && fn(k->keyName, k->phase);
        }));
    };
    // Handing over an empty subscription replaces the stored one, and dropping that one ends the
    // listening.
    hooks.removeKeyListener = [keep] { keep({}); };
    hooks.busy = [&app] { return app.scenes().changing(); };
    return hooks;
}

// The values are matched to EngineParts by position, so their order must follow the struct's
// fields.
EngineParts partsOf(engine::App& app) {
    return {app.stage(), app.scenes(),    app.display(), app.clock(),       app.random(),  app.console(),
            app.actlog(), app.mainQueue(), app.timers(),  app.transitions(), app.settings()};
}

} // namespace

// Members are built in the order the class declares them, whatever the order written here. So
// settings, preference and mixer exist before the sound parts that refer to them, and ctx comes
// last of the public members because it refers into the rest. The back-key callback writes
// keyListener_, which is built after backbutton; it may therefore be called only once the
// constructor is done, as happens through initlistener in enter.
Run::Run(engine::App& app)
    : preference((std::filesystem::path(app.options().dataDir) / "preferences.db").string(), app.console(),
                 &app.actlog()),
      native(std::make_unique<engine::native::DesktopNative>(app.console(), &app.actlog(), false,
                                                             [&app] { app.requestQuit(0); })),
      mixer(app.clock(), app.actlog(), app.mainQueue(), app.console(),
            app.options().headless ? engine::audio::Mode::Virtual : engine::audio::Mode::RealTime),
      probe(app.mainQueue()),
      physics(app.clock(), &app.console()),
      downloader(app.mainQueue(), app.console(), &app.actlog()),
      easingx(app.stage().runtime(), app.clock(), app.console()),
      device(deviceInfo(app.device())),
      soundBackend(mixer, app.options().assetsDir),
      sound_controls(settings, preference, soundBackend),
      backbutton(backHooks(app, *native, [this](engine::Subscription s) { keyListener_ = std::move(s); })),
      localization(settings, app.console(), app.options().assetsDir),
      store(*native, app.console(), app.device().simulator),
      ctx(contextOver(partsOf(app), *this)) {
    // Audio ends are delivered, and the balloons' world steps, on the App's frames.
    app.addFrameHook([m = &mixer](double) { m->update(); });
    physics.attach(app.stage().runtime());
}

// Defined here because the header only forward-declares NativeServices, and unique_ptr needs the
// complete type to delete it.
Run::~Run() = default;

void configure(Run& run, const engine::DeviceProfile& profile, const std::string& probeHost,
               const Device::Probe& probe) {
    Context& ctx = run.ctx;
    run.screen.globalScale = 1;
    run.screen.platform = profile.platform;

    run.device.startProbe(probeHost, probe);
    act(ctx, "device " + profile.model);

    configureScreen(run.screen, profile.pixelWidth, profile.pixelHeight, run.device.is_iPhone);
    act(ctx, "content " + std::to_string(static_cast<int>(run.screen.CW)) + "x" +
                 std::to_string(static_cast<int>(run.screen.CH)) + " aspect=" + run.screen.aspect);

    act(ctx, loadSettings(run.settings, run.preference, ctx.console) ? "settings first-start" : "settings stored");

    // The language is loaded into settings first, since localization was given that same settings
    // object and construct sets it up afterwards.
    loadLanguage(run.settings, run.preference, run.localization, ctx.console);
    run.localization.construct();
    act(ctx, "language " + run.settings.language);
}

void enter(Run& run, engine::App& app) {
    Context& ctx = run.ctx;
    app.setContentArea(run.screen.CW, run.screen.CH);
    ctx.native.setStatusBar(true);
    {
        // The backdrop hangs on the stage root and not on a scene's view, so it does not belong to
        // any one scene. Placed by its centre, a W by H rectangle at W/2, H/2 covers the content
        // area.
        auto bg = app.display().newRect(app.stage().root().get(), run.screen.W / 2, run.screen.H / 2, run.screen.W,
                                        run.screen.H);
        bg->setFillColor(184 / 255.0f, 247 / 255.0f, 1.0f);
        bg->setName("background");
        bg->toBack();
    }

    if (run.screen.platform == "Android") {
        engine::NativeServices& native = ctx.native;
        native.setImmersiveMode("immersiveSticky");
        // Asks for immersive mode again on system events, and below on the volume keys. The
        // listeners hold native by reference and are bound to scope_, which the class declares
        // last, so they end before native is destroyed.
        app.stage().runtime().listen(run.scope_, "system", [&native](const engine::Event&) {
            native.setImmersiveMode("immersiveSticky");
        });
        app.stage().runtime().listen(run.scope_, "key", [&native](const engine::Event& e) {
            const auto* k = e.as<engine::KeyEvent>();
            if (k && (k->keyName == "volumeDown" || k->keyName == "volumeUp"))
                native.setImmersiveMode("immersiveSticky");
            return false;  // the volume still changes
        });
    }

    run.sound_controls.construct();
    run.sound_controls.prepare_effect(startup_effects);
    act(ctx, "effects " + std::to_string(startup_effects.size()));
    ctx.analytics.ainit(ctx.actlog);

    // Both values are copied out before a switch is applied, because sound_controls works on the
    // same settings and preference objects. A stored false becomes the text "off" and also turns
    // the switch off; a value that is absent or of another type leaves sounds enabled.
    const nlohmann::json storedSound = run.preference.get("sound");
    const nlohmann::json storedMusic = run.preference.get("music");
    run.settings.sound = storedText(storedSound);
    run.settings.music = storedText(storedMusic);
    if (storedOff(storedMusic)) run.sound_controls.stop_music();
    if (storedOff(storedSound)) run.sound_controls.disable_sounds();
    else run.sound_controls.enable_sounds();

    run.backbutton.initlistener();
    act(ctx, "backbutton");
}

Run& start(engine::App& app, const std::function<void(Context&)>& registerScenes) {
    auto owned = std::make_shared<Run>(app);
    Run& run = *owned;
    // The App takes its share of the Run before configure starts the probe. The answer comes later
    // through a bare pointer to run.probe, and the returned reference also depends on the App's
    // share.
    app.keepForRun(owned);
    engine::net::Probe* probe = &run.probe;
    configure(run, app.device(), app.settings().probeHost,
              [probe](const std::string& host, int port, double timeoutMs, std::function<void(bool)> done) {
                  probe->check(host, port, static_cast<int>(timeoutMs), std::move(done));
              });
    enter(run, app);
    // The scenes are registered once the context is fully configured, and before gotoScene, which
    // looks its target up by name.
    if (registerScenes) registerScenes(run.ctx);
    app.scenes().gotoScene("scene-theme-menu");
    return run;
}

} // namespace game
