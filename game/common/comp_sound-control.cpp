#include "game/common/comp_sound-control.h"

#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "game/context.h"

namespace game {

namespace {
constexpr int kMusicFadeInMs = 5000;
constexpr double kMusicVolume = 0.5;
constexpr double kEffectVolume = 0.9;
constexpr double kLowVolume = 0.3;
} // namespace

SoundControls::SoundControls(Context& ctx, SoundBackend& backend) : ctx_(ctx), backend_(backend) {}

void SoundControls::construct() {
    sounds_.clear();
    musicPlaying_ = false;
}

void SoundControls::prepare_effect(const std::vector<std::pair<std::string, std::string>>& effects) {
    for (const auto& [name, path] : effects) prepare_effect(name, path);
}

void SoundControls::prepare_effect(const std::string& name, const std::string& path) {
    SoundBackend::SoundId id = backend_.load(path);
    if (id == 0) {
        // The name takes the new (missing) sound: it plays nothing from now on.
        sounds_.erase(name);
        if (ctx_.console) ctx_.console->print("Sound missing: " + path + " (effect \"" + name + "\")");
        return;
    }
    sounds_[name] = id;
}

std::function<void(bool)> SoundControls::guarded(std::function<void(bool)> fn) {
    std::weak_ptr<bool> alive = alive_;
    return [alive, fn = std::move(fn)](bool finished) {
        if (alive.lock()) fn(finished);
    };
}

void SoundControls::dispatchComplete() {
    engine::Event e;
    e.name = "onSoundComplete";
    dispatchToAll(e);
}

SoundBackend::PlayingId SoundControls::playOnce(const std::string& name, int channel,
                                                std::function<void(bool)> onEnd) {
    auto it = sounds_.find(name);
    if (it == sounds_.end()) return 0;
    return backend_.play(it->second, channel, 0, guarded(std::move(onEnd)));
}

void SoundControls::playCounted(const std::string& name, double volume, int wrapAbove) {
    if (!effectsOn_) {
        // Reported before returning: a listener added after the call does not hear it.
        dispatchComplete();
        return;
    }
    backend_.setVolume(effectCounter_, volume);
    playOnce(name, effectCounter_, [this](bool) { dispatchComplete(); });
    if (++effectCounter_ > wrapAbove) effectCounter_ = 10;
}

void SoundControls::play_effect(const std::string& name) { playCounted(name, kEffectVolume, 20); }

void SoundControls::play_effect_low(const std::string& name) { playCounted(name, kLowVolume, 30); }

void SoundControls::play_effect_single(const std::string& name) {
    if (!effectsOn_ || (!singleName_.empty() && name == singleName_)) return;
    backend_.setVolume(effectCounter_, kEffectVolume);
    auto started = playOnce(name, effectCounter_, [this](bool) {
        dispatchComplete();
        singleName_.clear();
    });
    // A sound that never started must not hold the name, or it could never play again.
    if (started != 0) singleName_ = name;
    if (++effectCounter_ > 32) effectCounter_ = 8;
}

void SoundControls::play_effectseq(const std::vector<std::string>& names) {
    if (!effectsOn_ || names.empty()) return;
    backend_.stopChannel(10);
    std::string second = names.size() > 1 ? names[1] : std::string();
    auto it = sounds_.find(names[0]);
    if (it == sounds_.end()) return;
    backend_.play(it->second, 10, 0, guarded([this, second](bool finished) {
        // Only a first sound that ran to its end leads on; one cut off by a new sequence does not.
        if (!finished || second.empty()) return;
        auto s = sounds_.find(second);
        if (s != sounds_.end()) backend_.play(s->second, -1, 0, nullptr);
    }));
}

std::optional<SoundControls::LoopHandle> SoundControls::play_loop(const std::string& name) {
    if (!effectsOn_) return std::nullopt;
    if (++loopCounter_ > 6) loopCounter_ = 2;
    auto it = sounds_.find(name);
    if (it == sounds_.end()) return std::nullopt;
    auto playing = backend_.play(it->second, loopCounter_, -1, nullptr);
    if (playing == 0) return std::nullopt;
    return LoopHandle{playing, loopCounter_};
}

void SoundControls::stop_loop(const std::optional<LoopHandle>& handle) {
    if (!handle || handle->playing == 0) return;
    backend_.stopPlaying(handle->playing);
}

void SoundControls::set_music(const std::string& path, std::optional<int> loops) {
    if (path != track_) {
        track_ = path;
        trackChanged_ = true;
    }
    loops_ = loops.value_or(-1);
}

void SoundControls::play_music() {
    if (ctx_.music == "off" || track_.empty() || !trackChanged_) return;
    backend_.stopMusic();
    backend_.playMusic(track_, loops_, kMusicFadeInMs, kMusicVolume);
    musicFlag_ = true;
    musicPlaying_ = true;
    save("music", "on");
    trackChanged_ = false;
}

void SoundControls::stop_music() {
    backend_.pauseMusic();
    musicFlag_ = false;
    musicPlaying_ = false;
    save("music", "off");
    track_.clear();
    ctx_.music = "off";
}

void SoundControls::enable_music() {
    ctx_.music = "on";
    // Kept so the player's choice survives a run that ends before the next track starts.
    save("music", "on");
}

void SoundControls::enable_sounds() {
    effectsOn_ = true;
    ctx_.sound = "on";
    save("sound", "on");
}

void SoundControls::disable_sounds() {
    effectsOn_ = false;
    ctx_.sound = "off";
    save("sound", "off");
}

void SoundControls::decrease_music() {
    if (effectsOn_) backend_.fadeMusic(0.05, 500);
}

void SoundControls::increase_music() { backend_.fadeMusic(0.4, 500); }

void SoundControls::decrease_music_off() {
    backend_.fadeMusic(0, 750);
    musicPlaying_ = false;
    track_.clear();
    ctx_.music = "off";
}

void SoundControls::save(const char* key, const char* value) {
    if (ctx_.preference) ctx_.preference->setString(key, value);
}

} // namespace game
