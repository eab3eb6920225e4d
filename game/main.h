#pragma once
// The start-up: builds the run's context and services, then opens the landing scene.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/common/comp_device.h"
#include "game/context.h"

namespace engine { class App; }

namespace game {

class SoundBackend;

// The effects every scene may play by name, registered before the first scene.
extern const std::vector<std::pair<std::string, std::string>> startup_effects;

// `StoreAPI`: the store window for an app's numeric id, and the store's review prompt.
class StoreAPI {
public:
    // `simulator`: print the request instead of asking the store.
    StoreAPI(engine::NativeServices* native, engine::Console* console, bool simulator);
    void showStoreWindow(const std::string& appId);
    void rqReview();

private:
    engine::NativeServices* native_;
    engine::Console* console_;
    bool simulator_;
};

// Everything the start-up made for the run; the context points into it.
struct Run {
    Context ctx;
    std::unique_ptr<SoundBackend> soundBackend;
    std::unique_ptr<SoundControls> sound_controls;
    std::unique_ptr<BackButton> backbutton;
    std::unique_ptr<Device> device;
    std::unique_ptr<Localization> localization;
    std::unique_ptr<StoreAPI> store;

    Run();
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
};

// The configuration, in order: screen, device flags, content area, colours, stored settings,
// language and string tables. Needs ctx.preference and ctx.console set.
// The probe's answer comes later through `probe`; an empty host asks nothing.
void runConfig(Run& run, const engine::DeviceProfile& profile, const std::string& assetsDir,
               const std::string& probeHost, const Device::Probe& probe);

// The whole start-up on the App: takes (or makes) the mixer, preference store, native services,
// probe, the game's tween engine, the waits' registry and the physics world from the App's
// services, runs the configuration and the entry steps, and changes to "scene-theme-menu".
// `registerScenes` runs just before that change, with the context ready, so the game's scenes
// can be registered with the scene manager. The Run lives in the App's services for the whole
// run (app.services().get<game::Run>()).
Run& start(engine::App& app, const std::function<void(Context&)>& registerScenes = {});

} // namespace game
