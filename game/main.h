#pragma once
// The start-up, in three steps: the services (every one made once, for the whole run), the
// configuration (screen, device flags, stored settings, language), and the entry (status bar,
// sounds, back key, the first scene).
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/scope.h"
#include "engine/net/downloader.h"
#include "engine/net/probe.h"
#include "engine/physics/physics.h"
#include "engine/prefs/preferences.h"
#include "game/Classes/Util/Overlay.h"
#include "game/common/comp_backbutton.h"
#include "game/common/comp_device.h"
#include "game/common/comp_easingx.h"
#include "game/common/comp_localization.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"

namespace engine {
class App;
class NativeServices;
struct DeviceProfile;
} // namespace engine

namespace game {

// The effects every scene may play by name, registered before the first scene.
extern const std::vector<std::pair<std::string, std::string>> startup_effects;

// `StoreAPI`: the store window for an app's numeric id, and the store's review prompt.
class StoreAPI {
public:
    // `simulator`: print the request instead of asking the store.
    StoreAPI(engine::NativeServices& native, engine::Console& console, bool simulator);
    void showStoreWindow(const std::string& appId);
    void rqReview();

private:
    engine::NativeServices& native_;
    engine::Console& console_;
    bool simulator_;
};

// Everything the start-up made for the run, in the order it was made; the context refers into it.
// The App keeps it until its scenes are gone.
class Run {
public:
    // The services step: every service made, none started yet.
    explicit Run(engine::App& app);
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    Screen screen;
    Settings settings;
    engine::Preferences preference;
    std::unique_ptr<engine::NativeServices> native;
    engine::audio::Mixer mixer;
    engine::net::Probe probe;
    engine::Physics physics;
    engine::net::Downloader downloader;
    comp_easingx::Engine easingx;
    Overlay::Registry overlays;
    Analytics analytics;
    Device device;
    MixerSoundBackend soundBackend;
    SoundControls sound_controls;
    BackButton backbutton;
    Localization localization;
    StoreAPI store;
    Context ctx;

private:
    engine::Subscription keyListener_;  // the back key's
    // The run's own listeners (system events, keys), ended before the services they reach.
    engine::Scope scope_;
    friend void enter(Run&, engine::App&);
};

// The configuration, in order: screen, device flags and probe, content area, stored settings,
// language and string tables. The probe's answer comes later through `probe`; an empty host
// asks nothing.
void configure(Run& run, const engine::DeviceProfile& profile, const std::string& probeHost,
               const Device::Probe& probe);

// The entry: content area, status bar, backdrop, immersive mode, effects, stored switches, the
// back key's listener.
void enter(Run& run, engine::App& app);

// The whole start-up on the App: the three steps, then `registerScenes` with the context ready,
// then the change to "scene-theme-menu". The App keeps the Run for the whole run.
Run& start(engine::App& app, const std::function<void(Context&)>& registerScenes = {});

} // namespace game
