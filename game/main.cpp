#include "game/main.h"

#include <filesystem>

#include "engine/app/app.h"
#include "engine/audio/mixer.h"
#include "engine/native/desktop_native.h"
#include "engine/net/probe.h"
#include "engine/physics/physics.h"
#include "engine/prefs/preferences.h"
#include "game/Classes/Util/Overlay.h"
#include "game/common/comp_backbutton.h"
#include "game/common/comp_device.h"
#include "game/common/comp_easingx.h"
#include "game/common/comp_localization.h"
#include "game/common/comp_sound-control.h"
#include "game/config.h"

namespace game {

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

StoreAPI::StoreAPI(engine::NativeServices* native, engine::Console* console, bool simulator)
    : native_(native), console_(console), simulator_(simulator) {}

void StoreAPI::showStoreWindow(const std::string& appId) {
    if (simulator_) {
        if (console_) console_->print("Show App ID " + appId);
        return;
    }
    long long id = 0;
    try {
        id = std::stoll(appId);
    } catch (...) {
        if (console_) console_->print("Store window: \"" + appId + "\" is not a numeric app id");
        return;
    }
    if (native_) native_->showStoreWindow(id);
}

void StoreAPI::rqReview() {
    // The simulator has no store; say so rather than fail.
    if (simulator_) {
        if (console_) console_->print("Review request");
        return;
    }
    if (native_) native_->requestReview();
}

Run::Run() = default;
Run::~Run() = default;

namespace {

void act(Context& ctx, const std::string& step) {
    if (ctx.actlog) ctx.actlog->act("startup", step);
}

// A stored switch reads as off when it is "off" or false.
bool storedOff(const nlohmann::json& v) {
    return (v.is_string() && v.get<std::string>() == "off") || (v.is_boolean() && !v.get<bool>());
}

std::string storedText(const nlohmann::json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "on" : "off";
    return "";
}

// Until the landing scene exists, the name opens this.
class LandingPlaceholder : public engine::Scene {
public:
    explicit LandingPlaceholder(engine::App& app) : app_(app) {}
    void createScene(const engine::SceneEvent&) override {
        const auto& vp = app_.stage().viewport();
        const double w = vp.contentWidth(), h = vp.contentHeight();
        engine::TextStyle style;
        style.size = 40;
        style.boxWidth = w * 0.8;
        style.align = engine::TextAlign::Center;
        auto text = app_.display().newText(view().get(), "The landing scene is not built yet", w / 2, h / 2, style);
        text->setName("landing-not-built");
        text->setFillColor(0.1f, 0.2f, 0.3f);
    }

private:
    engine::App& app_;
};

template <class T, class Make>
T* serviceOr(engine::App& app, Make make) {
    if (T* existing = app.services().get<T>()) return existing;
    return app.services().provide<T>(make());
}

} // namespace

void runConfig(Run& run, const engine::DeviceProfile& profile, const std::string& assetsDir,
               const std::string& probeHost, const Device::Probe& probe) {
    Context& ctx = run.ctx;
    ctx.globalScale = 1;
    ctx.platform = profile.platform;
    ctx.profile = &profile;

    DeviceInfo info;
    info.model = profile.model;
    // The flags measure the screen in portrait.
    info.pixelWidth = std::min(profile.pixelWidth, profile.pixelHeight);
    info.pixelHeight = std::max(profile.pixelWidth, profile.pixelHeight);
    info.simulator = profile.simulator;
    run.device = std::make_unique<Device>(info);
    ctx.device = run.device.get();
    run.device->startProbe(probeHost, probe);
    act(ctx, "device " + profile.model);

    configureScreen(ctx, profile.pixelWidth, profile.pixelHeight, run.device->is_iPhone);
    act(ctx, "content " + std::to_string(static_cast<int>(ctx.CW)) + "x" + std::to_string(static_cast<int>(ctx.CH)) +
                 " aspect=" + ctx.aspect);
    ctx.dot_colors = makeDotColors();

    act(ctx, loadSettings(ctx) ? "settings first-start" : "settings stored");

    run.localization = std::make_unique<Localization>(ctx, assetsDir);
    ctx.localization = run.localization.get();
    loadLanguage(ctx);
    run.localization->construct();
    act(ctx, "language " + ctx.language);
}

Run& start(engine::App& app, const std::function<void(Context&)>& registerScenes) {
    auto runPtr = std::make_shared<Run>();
    Run& run = *runPtr;
    Context& ctx = run.ctx;
    const engine::Options& opts = app.options();

    ctx.app = &app;
    ctx.stage = &app.stage();
    ctx.scenes = &app.scenes();
    ctx.clock = &app.clock();
    ctx.random = &app.random();
    ctx.console = &app.console();
    ctx.actlog = &app.actlog();
    ctx.timers = &app.timers();
    ctx.tweens = &app.transitions();
    ctx.settings = &app.settings();

    ctx.preference = serviceOr<engine::Preferences>(app, [&] {
        return std::make_shared<engine::Preferences>(
            (std::filesystem::path(opts.dataDir) / "preferences.db").string(), app.console(), &app.actlog());
    });
    ctx.native = serviceOr<engine::NativeServices>(app, [&]() -> std::shared_ptr<engine::NativeServices> {
        return std::make_shared<engine::native::DesktopNative>(app.console(), &app.actlog(), false,
                                                               [&app] { app.requestQuit(0); });
    });
    bool ownMixer = app.services().get<engine::audio::Mixer>() == nullptr;
    ctx.mixer = serviceOr<engine::audio::Mixer>(app, [&] {
        return std::make_shared<engine::audio::Mixer>(
            app.clock(), app.actlog(), app.mainQueue(), app.console(),
            opts.headless ? engine::audio::Mode::Virtual : engine::audio::Mode::RealTime);
    });
    if (ownMixer) app.addFrameHook([mixer = ctx.mixer](double) { mixer->update(); });
    auto* probe = serviceOr<engine::net::Probe>(app, [&] { return std::make_shared<engine::net::Probe>(app.mainQueue()); });
    // The game's tween engine, the waits and the physics world exist before any scene moves.
    ctx.easingx = serviceOr<comp_easingx::Engine>(app, [&] {
        return std::make_shared<comp_easingx::Engine>(app.stage().runtime(), app.clock(), &app.console());
    });
    ctx.global_overlays = serviceOr<Overlay::Registry>(app, [] { return std::make_shared<Overlay::Registry>(); });
    ctx.physics = serviceOr<engine::Physics>(app, [&] {
        auto world = std::make_shared<engine::Physics>(app.clock(), &app.console());
        world->attach(app.stage().runtime());
        return world;
    });
    // Registered after the engine's services, so it goes before them at the end of the run.
    app.services().provide<Run>(runPtr);

    // --- the configuration ---
    runConfig(run, app.device(), opts.assetsDir, app.settings().probeHost,
              [probe](const std::string& host, int port, double timeoutMs, std::function<void(bool)> done) {
                  probe->check(host, port, static_cast<int>(timeoutMs), std::move(done));
              });
    app.setContentArea(ctx.CW, ctx.CH);

    // --- the entry steps ---
    ctx.native->setStatusBar(true);
    {
        auto bg = app.display().newRect(app.stage().root().get(), ctx.W / 2, ctx.H / 2, ctx.W, ctx.H);
        bg->setFillColor(184 / 255.0f, 247 / 255.0f, 1.0f);
        bg->setName("background");
        bg->toBack();
    }
    run.store = std::make_unique<StoreAPI>(ctx.native, ctx.console, app.device().simulator);
    ctx.store = run.store.get();

    if (ctx.platform == "Android") {
        engine::NativeServices* native = ctx.native;
        native->setImmersiveMode("immersiveSticky");
        app.stage().runtime().addEventListener("system", [native](const engine::Event&) {
            native->setImmersiveMode("immersiveSticky");
        });
        app.stage().runtime().addEventListener("key", [native](const engine::Event& e) {
            const auto* k = e.as<engine::KeyEvent>();
            if (k && (k->keyName == "volumeDown" || k->keyName == "volumeUp"))
                native->setImmersiveMode("immersiveSticky");
            return false;  // the volume still changes
        });
    }

    run.soundBackend = std::make_unique<MixerSoundBackend>(*ctx.mixer, opts.assetsDir);
    run.sound_controls = std::make_unique<SoundControls>(ctx, *run.soundBackend);
    ctx.sound_controls = run.sound_controls.get();
    run.sound_controls->construct();
    run.sound_controls->prepare_effect(startup_effects);
    act(ctx, "effects " + std::to_string(startup_effects.size()));
    ctx.analytics.ainit();

    const nlohmann::json storedSound = ctx.preference->get("sound");
    const nlohmann::json storedMusic = ctx.preference->get("music");
    ctx.sound = storedText(storedSound);
    ctx.music = storedText(storedMusic);
    if (storedOff(storedMusic)) run.sound_controls->stop_music();
    if (storedOff(storedSound)) run.sound_controls->disable_sounds();
    else run.sound_controls->enable_sounds();

    BackButton::Hooks hooks;
    hooks.startTimer = [&app](double ms, std::function<void()> fn) {
        app.timers().performWithDelay(ms, [fn = std::move(fn)](const engine::TimerEvent&) { fn(); });
    };
    hooks.quit = [&app, native = ctx.native] {
        native->exitApp();
        app.requestQuit(0);
    };
    auto keyListener = std::make_shared<engine::ListenerId>(0);
    hooks.addKeyListener = [&app, keyListener](std::function<bool(const std::string&, const std::string&)> fn) {
        *keyListener = app.stage().runtime().addEventListener("key", [fn = std::move(fn)](const engine::Event& e) {
            const auto* k = e.as<engine::KeyEvent>();
            return k && fn(k->keyName, k->phase);
        });
    };
    hooks.removeKeyListener = [&app, keyListener] { app.stage().runtime().removeEventListener(*keyListener); };
    run.backbutton = std::make_unique<BackButton>(ctx, std::move(hooks));
    ctx.backbutton = run.backbutton.get();
    run.backbutton->initlistener();
    act(ctx, "backbutton");

    if (registerScenes) registerScenes(ctx);
    if (!app.scenes().isRegistered("scene-theme-menu"))
        app.scenes().registerScene("scene-theme-menu", [&app] { return std::make_unique<LandingPlaceholder>(app); });
    app.scenes().gotoScene("scene-theme-menu");
    return run;
}

} // namespace game
