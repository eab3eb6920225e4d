/*
 * Plays named effects, loops and one music track, and keeps the effects and music switches in the
 * settings and the store. SoundControls picks channels and volumes and lets through only names
 * that prepare_effect has loaded; MixerSoundBackend hands the work to the mixer and gives each
 * playing its own id. Ends of effects come back through callbacks bound to a scope and go out as
 * events. Music takes two steps: set_music names the track, then play_music starts it.
 */
#include "game/common/comp_sound-control.h"

#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "game/settings.h"

namespace game {

namespace {
constexpr int kMusicFadeInMs = 5000;
constexpr double kMusicVolume = 0.5;
constexpr double kEffectVolume = 0.9;
constexpr double kLowVolume = 0.3;
} // namespace

MixerSoundBackend::MixerSoundBackend(engine::audio::Mixer& mixer, std::string assetsDir)
    : mixer_(mixer), assetsDir_(std::move(assetsDir)) {}

std::string MixerSoundBackend::full(const std::string& path) const {
    // Absolute paths, and any path when no asset folder is set, pass unchanged. Otherwise one
    // slash joins the two: "assets" and "assets/" both turn "a.ogg" into "assets/a.ogg".
    if (assetsDir_.empty() || (!path.empty() && path.front() == '/')) return path;
    return assetsDir_ + (assetsDir_.back() == '/' ? "" : "/") + path;
}

bool MixerSoundBackend::load(const std::string& name, const std::string& path) {
    return mixer_.load(name, full(path));
}

void MixerSoundBackend::setVolume(int channel, double volume) { mixer_.setVolume(channel, volume); }

SoundBackend::PlayingId MixerSoundBackend::play(const std::string& name, int channel, int loops,
                                                std::function<void(bool)> onEnd) {
    // Taken before the mixer is called because the end callback captures it. The first id is 1,
    // which leaves 0 free to mean that nothing started.
    const PlayingId id = ++next_;
    int ch = mixer_.play(name, channel < 0 ? 0 : channel, loops,
                         scope_.guard([this, id, onEnd = std::move(onEnd)](engine::audio::EndReason why) {
                             // Searched by id, not by channel: when a newer playing has already
                             // taken the channel, its entry must survive the late end of the older
                             // one.
                             for (auto it = onChannel_.begin(); it != onChannel_.end(); ++it)
                                 if (it->second == id) { onChannel_.erase(it); break; }
                             if (onEnd) onEnd(why == engine::audio::EndReason::Finished);
                         }));
    if (ch == 0) return 0;
    onChannel_[ch] = id;
    return id;
}

void MixerSoundBackend::stopChannel(int channel) { mixer_.stop(channel); }

void MixerSoundBackend::stopPlaying(PlayingId playing) {
    // Only while that playing still holds its channel: a stale handle stops nothing newer.
    for (const auto& [ch, id] : onChannel_)
        if (id == playing) {
            mixer_.stop(ch);
            return;
        }
}

bool MixerSoundBackend::playMusic(const std::string& path, int loops, int fadeInMs, double volume) {
    mixer_.setVolume(engine::audio::Mixer::kMusic, volume);
    return mixer_.playMusic(full(path), loops, fadeInMs);
}

void MixerSoundBackend::stopMusic() { mixer_.stop(engine::audio::Mixer::kMusic); }
void MixerSoundBackend::pauseMusic() { mixer_.pause(engine::audio::Mixer::kMusic); }

void MixerSoundBackend::fadeMusic(double toVolume, int ms) {
    // The mixer fades only to silence; other levels are set at once.
    if (toVolume <= 0) mixer_.fadeOut(engine::audio::Mixer::kMusic, ms);
    else mixer_.setVolume(engine::audio::Mixer::kMusic, toVolume);
}

SoundControls::SoundControls(Settings& settings, engine::Preferences& store, SoundBackend& backend)
    : settings_(settings), store_(store), backend_(backend) {}

void SoundControls::construct() {
    // Names must be prepared again after this; the counters, the track and the switches keep their
    // values.
    sounds_.clear();
    musicPlaying_ = false;
}

void SoundControls::prepare_effect(const std::vector<std::pair<std::string, std::string>>& effects) {
    for (const auto& [name, path] : effects) prepare_effect(name, path);
}

void SoundControls::prepare_effect(const std::string& name, const std::string& path) {
    if (!backend_.load(name, path)) {
        // The name takes the new (missing) sound: it plays nothing from now on. The audio
        // engine has already named the file on the console.
        sounds_.erase(name);
        return;
    }
    sounds_.insert(name);
}

void SoundControls::dispatchComplete() {
    engine::Event e;
    e.name = "onSoundComplete";
    dispatchToAll(e);
}

SoundBackend::PlayingId SoundControls::playOnce(const std::string& name, int channel,
                                                std::function<void(bool)> onEnd) {
    // For an unregistered name onEnd is dropped without being called.
    if (!sounds_.count(name)) return 0;
    return backend_.play(name, channel, 0, scope_.guard(std::move(onEnd)));
}

void SoundControls::playCounted(const std::string& name, double volume, int wrapAbove) {
    if (!effectsOn_) {
        // Reported before returning: a listener added after the call does not hear it.
        dispatchComplete();
        return;
    }
    backend_.setVolume(effectCounter_, volume);
    playOnce(name, effectCounter_, [this](bool) { dispatchComplete(); });
    // The counter is shared by the effect methods, which differ only in where they wrap. If low
    // effects have brought it to 25, the next play_effect still plays on 25, then 26 is above 20
    // and the counter returns to 10.
    if (++effectCounter_ > wrapAbove) effectCounter_ = 10;
}

void SoundControls::play_effect(const std::string& name) { playCounted(name, kEffectVolume, 20); }

void SoundControls::play_effect_low(const std::string& name) { playCounted(name, kLowVolume, 30); }

void SoundControls::play_effect_single(const std::string& name) {
    // A name is refused while its own playing still holds singleName_. With effects off this
    // returns silently, whereas playCounted reports completion.
    if (!effectsOn_ || (!singleName_.empty() && name == singleName_)) return;
    backend_.setVolume(effectCounter_, kEffectVolume);
    auto started = playOnce(name, effectCounter_, [this](bool) {
        dispatchComplete();
        singleName_.clear();
    });
    // A sound that never started must not hold the name, or it could never play again.
    if (started != 0) singleName_ = name;
    // Single effects may use channels up to 32: after playing on 32 the counter becomes 33 and
    // wraps to 8.
    if (++effectCounter_ > 32) effectCounter_ = 8;
}

void SoundControls::play_effectseq(const std::vector<std::string>& names) {
    if (!effectsOn_ || names.empty()) return;
    // Stops whatever holds channel 10, including a counted effect that landed there, and does so
    // even if the first name turns out to be unregistered.
    backend_.stopChannel(10);
    // Copied because the callback runs after the caller's list may be gone. Names after the second
    // are ignored.
    std::string second = names.size() > 1 ? names[1] : std::string();
    if (!sounds_.count(names[0])) return;
    backend_.play(names[0], 10, 0, scope_.guard([this, second](bool finished) {
        // Only a first sound that ran to its end leads on; one cut off by a new sequence does not.
        if (!finished || second.empty()) return;
        // Looked up only now, since the set of names may have changed while the first sound ran.
        if (sounds_.count(second)) backend_.play(second, -1, 0, nullptr);
    }));
}

std::optional<SoundControls::LoopHandle> SoundControls::play_loop(const std::string& name) {
    if (!effectsOn_) return std::nullopt;
    // Loops rotate over channels 2 to 6. The counter starts at 2 and is raised first, so the first
    // loop plays on 3; after 6 comes 2. An unregistered name still uses up a turn.
    if (++loopCounter_ > 6) loopCounter_ = 2;
    if (!sounds_.count(name)) return std::nullopt;
    auto playing = backend_.play(name, loopCounter_, -1, nullptr);
    if (playing == 0) return std::nullopt;
    return LoopHandle{playing, loopCounter_};
}

void SoundControls::stop_loop(const std::optional<LoopHandle>& handle) {
    if (!handle || handle->playing == 0) return;
    backend_.stopPlaying(handle->playing);
}

void SoundControls::set_music(const std::string& path, std::optional<int> loops) {
    // Naming the current track again leaves the flag alone, so a following play_music does not
    // restart it. Once track_ has been cleared, the same path counts as new.
    if (path != track_) {
        track_ = path;
        trackChanged_ = true;
    }
    loops_ = loops.value_or(-1);
}

void SoundControls::play_music() {
    // The flag is lowered at the end of this method, so repeated calls for one track start it
    // once.
    if (settings_.music == "off" || track_.empty() || !trackChanged_) return;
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
    // Forgetting the track lets the same path be set and started again, once enable_music has
    // lifted the "off" below.
    track_.clear();
    settings_.music = "off";
}

void SoundControls::enable_music() {
    settings_.music = "on";
    // Kept so the player's choice survives a run that ends before the next track starts.
    save("music", "on");
}

void SoundControls::enable_sounds() {
    effectsOn_ = true;
    settings_.sound = "on";
    save("sound", "on");
}

void SoundControls::disable_sounds() {
    effectsOn_ = false;
    settings_.sound = "off";
    save("sound", "off");
}

void SoundControls::decrease_music() {
    if (effectsOn_) backend_.fadeMusic(0.05, 500);
}

void SoundControls::increase_music() { backend_.fadeMusic(0.4, 500); }

// Unlike stop_music, this writes nothing to the store and leaves musicFlag_ as it was, so
// has_music_enabled does not change.
void SoundControls::decrease_music_off() {
    backend_.fadeMusic(0, 750);
    musicPlaying_ = false;
    track_.clear();
    settings_.music = "off";
}

void SoundControls::save(const char* key, const char* value) {
    store_.setString(key, value);
}

} // namespace game
