#pragma once
// The sound service: named effects on rotating channels, looping sounds, one music track, and
// the stored effects and music switches. Ends of effects are dispatched as "onSoundComplete".
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scope.h"
#include "engine/display/events.h"

namespace engine {
class Preferences;
namespace audio { class Mixer; }
} // namespace engine

namespace game {

struct Settings;

// What the service needs of the audio engine. Channels are numbered 1..32, 1 being the music.
// onEnd runs on the game's thread in a later frame, once, for every playing that ends: finished
// is true for a natural end, false when stopped or cut off.
class SoundBackend {
public:
    using PlayingId = std::int64_t;  // 0 = nothing started
    virtual ~SoundBackend() = default;
    // Loads a file whole under `name`; false when it cannot be read.
    virtual bool load(const std::string& name, const std::string& path) = 0;
    virtual void setVolume(int channel, double volume) = 0;
    // channel -1: any free channel. loops -1 forever, 0 once.
    virtual PlayingId play(const std::string& name, int channel, int loops,
                           std::function<void(bool finished)> onEnd) = 0;
    virtual void stopChannel(int channel) = 0;
    virtual void stopPlaying(PlayingId playing) = 0;
    // The streamed music on channel 1; false when the track cannot be opened.
    virtual bool playMusic(const std::string& path, int loops, int fadeInMs, double volume) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void fadeMusic(double toVolume, int ms) = 0;
};

// The engine's mixer behind the service; sound paths are taken under the asset tree.
class MixerSoundBackend : public SoundBackend {
public:
    MixerSoundBackend(engine::audio::Mixer& mixer, std::string assetsDir);
    bool load(const std::string& name, const std::string& path) override;
    void setVolume(int channel, double volume) override;
    PlayingId play(const std::string& name, int channel, int loops,
                   std::function<void(bool finished)> onEnd) override;
    void stopChannel(int channel) override;
    void stopPlaying(PlayingId playing) override;
    bool playMusic(const std::string& path, int loops, int fadeInMs, double volume) override;
    void stopMusic() override;
    void pauseMusic() override;
    void fadeMusic(double toVolume, int ms) override;

private:
    std::string full(const std::string& path) const;

    engine::audio::Mixer& mixer_;
    std::string assetsDir_;
    PlayingId next_ = 0;
    std::map<int, PlayingId> onChannel_;  // the playing that holds each channel
    engine::Scope scope_;  // ends of playings are heard only while the backend lives
};

class SoundControls : public engine::EventDispatcher {
public:
    // A playing started by play_loop; the playing itself, so a stale handle stops nothing newer.
    struct LoopHandle {
        SoundBackend::PlayingId playing = 0;
        int channel = 0;
    };

    // Keeps the effects and music switches in `settings` and in the store.
    SoundControls(Settings& settings, engine::Preferences& store, SoundBackend& backend);

    void construct();
    void prepare_effect(const std::vector<std::pair<std::string, std::string>>& effects);
    void prepare_effect(const std::string& name, const std::string& path);

    void play_effect(const std::string& name);
    void play_effect_low(const std::string& name);
    void play_effect_single(const std::string& name);
    void play_effectseq(const std::vector<std::string>& names);
    std::optional<LoopHandle> play_loop(const std::string& name);
    void stop_loop(const std::optional<LoopHandle>& handle);

    void set_music(const std::string& path, std::optional<int> loops = std::nullopt);
    void play_music();
    void stop_music();
    void enable_music();
    void enable_sounds();
    void disable_sounds();
    bool has_sound_enabled() const { return effectsOn_; }
    bool has_music_enabled() const { return musicFlag_; }

    void decrease_music();
    void increase_music();
    void decrease_music_off();
    bool is_playing() const { return musicPlaying_; }
    int get_channel() const { return loopCounter_; }

    // For tests and tools: the channel of the next effect, the single name, the current track.
    int effectCounter() const { return effectCounter_; }
    const std::string& singleName() const { return singleName_; }
    const std::string& currentTrack() const { return track_; }
    bool isRegistered(const std::string& name) const { return sounds_.count(name) != 0; }

private:
    // Plays a registered name once on `channel`; 0 when nothing started.
    SoundBackend::PlayingId playOnce(const std::string& name, int channel,
                                     std::function<void(bool finished)> onEnd);
    void playCounted(const std::string& name, double volume, int wrapAbove);
    void dispatchComplete();
    void save(const char* key, const char* value);

    Settings& settings_;
    engine::Preferences& store_;
    SoundBackend& backend_;
    std::set<std::string> sounds_;  // names with a sound
    bool effectsOn_ = true;
    bool musicFlag_ = true;
    bool musicPlaying_ = false;
    int effectCounter_ = 10;
    int loopCounter_ = 2;
    std::string singleName_;
    std::string track_;
    bool trackChanged_ = false;
    int loops_ = -1;
    // Ends of effects are delivered only while the service lives.
    engine::Scope scope_;
};

} // namespace game
