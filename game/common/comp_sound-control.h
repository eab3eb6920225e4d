#pragma once
// The sound service: named effects on rotating channels, looping sounds, one music track, and
// the stored effects and music switches. Ends of effects are dispatched as "onSoundComplete".
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/events.h"

namespace game {

struct Context;

// What the service needs of the audio engine. Channels are numbered 1..32, 1 being the music.
// onEnd runs on the game's thread in a later frame, once, for every playing that ends: finished
// is true for a natural end, false when stopped or cut off.
class SoundBackend {
public:
    using SoundId = std::int64_t;  // 0 = no sound
    using PlayingId = std::int64_t;  // 0 = nothing started
    virtual ~SoundBackend() = default;
    // Loads a file whole; 0 when it cannot be read.
    virtual SoundId load(const std::string& path) = 0;
    virtual void setVolume(int channel, double volume) = 0;
    // channel -1: any free channel. loops -1 forever, 0 once.
    virtual PlayingId play(SoundId sound, int channel, int loops, std::function<void(bool finished)> onEnd) = 0;
    virtual void stopChannel(int channel) = 0;
    virtual void stopPlaying(PlayingId playing) = 0;
    // The streamed music on channel 1; false when the track cannot be opened.
    virtual bool playMusic(const std::string& path, int loops, int fadeInMs, double volume) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void fadeMusic(double toVolume, int ms) = 0;
};

class SoundControls : public engine::EventDispatcher {
public:
    // A playing started by play_loop; the playing itself, so a stale handle stops nothing newer.
    struct LoopHandle {
        SoundBackend::PlayingId playing = 0;
        int channel = 0;
    };

    SoundControls(Context& ctx, SoundBackend& backend);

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
    std::function<void(bool)> guarded(std::function<void(bool)> fn);
    void save(const char* key, const char* value);

    Context& ctx_;
    SoundBackend& backend_;
    std::map<std::string, SoundBackend::SoundId> sounds_;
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
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game
