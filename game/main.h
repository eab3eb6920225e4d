#pragma once
// The start-up: builds the run's context and services, then opens the landing scene.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/context.h"

namespace game {

class SoundBackend;

// The effects every scene may play by name, registered before the first scene.
extern const std::vector<std::pair<std::string, std::string>> startup_effects;

// Everything the start-up made for the run; the context points into it.
struct Run {
    Context ctx;
    std::unique_ptr<SoundBackend> soundBackend;
    std::unique_ptr<SoundControls> sound_controls;
    std::unique_ptr<BackButton> backbutton;
    std::unique_ptr<Device> device;
    std::unique_ptr<Localization> localization;
    std::unique_ptr<engine::Preferences> preference;

    Run();
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
};

} // namespace game
