#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class ActLog;
class Clock;
class Console;
class MainQueue;
}

namespace engine::audio {

// Window runs hear the sound card and trust its account of when a sound ends; headless runs and
// tests keep their own account on the virtual clock, so an end comes at the same frame every run.
enum class Mode { RealTime, Virtual };

// How a playing ended: ran out, was stopped (or faded out), or was cut off by a new sound on its channel.
enum class EndReason { Finished, Stopped, CutOff };
using EndCallback = std::function<void(EndReason)>;

// 32 channels as the game numbers them, 1..32. Channel 1 is the streamed music; sounds play on
// 2..32. A channel keeps the volume last set on it. Every playing that starts reports its end
// exactly once to its callback, from update() in a later frame, never inside the starting call.
class Mixer {
public:
    static constexpr int kChannels = 32;
    static constexpr int kMusic = 1;
    static constexpr int kForever = -1;

    Mixer(Clock& clock, ActLog& log, MainQueue& queue, Console& console, Mode mode);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Decodes the whole file and registers it under `name`, replacing an earlier registration;
    // a playing of the old sound goes on to its end. False (with a message) when it cannot be read.
    bool load(const std::string& name, const std::string& path);
    bool isLoaded(const std::string& name) const;
    // Starts decoding these files off the game's thread, so that a later load() of one of them
    // only takes the decoded sound (waiting if it is not done yet). Replaces the files of an
    // earlier call that were never loaded.
    void preload(const std::vector<std::string>& paths);
    // The decoded length of one pass, or 0 for an unknown name.
    double lengthMs(const std::string& name) const;

    // Plays `name` on `channel` (2..32), or on the lowest free one when channel is 0, cutting off
    // what played there. `loops` counts the repeats after the first pass (0 = once, kForever).
    // Returns the channel, or 0 when nothing started (unknown name, no free channel): then no
    // end is reported.
    int play(const std::string& name, int channel, int loops, EndCallback onEnd = {});

    // The music stream on channel 1, with repeats as for play() and a fade-in from silence.
    bool playMusic(const std::string& path, int loops, int fadeInMs, EndCallback onEnd = {});

    // These take any channel 1..32; 0 means every channel.
    void stop(int channel);
    void pause(int channel);
    void resume(int channel);
    void fadeOut(int channel, int ms);
    void setVolume(int channel, double volume);  // 0..1
    double volume(int channel) const;
    bool isPlaying(int channel) const;  // a paused playing counts as playing
    bool isPaused(int channel) const;
    // The lowest channel of 2..32 with nothing on it, or 0.
    int freeChannel() const;

    // Once a frame on the game's thread: finds the playings that ended and reports them.
    void update();

    bool audioOpen() const { return open_; }
    Mode mode() const { return mode_; }

private:
    struct Sound;
    struct Music;
    class Preload;
    struct Channel {
        std::uint64_t id = 0;  // 0: nothing playing
        std::shared_ptr<Sound> sound;
        std::shared_ptr<Music> music;
        std::string file;
        double startMs = 0, totalMs = 0;  // totalMs < 0: forever
        double pausedAt = -1;
        double fadeEndMs = -1;
        EndCallback onEnd;
    };

    bool openOutput(std::string& error);
    bool validChannel(int channel, const char* call) const;
    void end(int channel, EndReason reason);
    void startOn(int channel, Channel&& state);
    bool virtualAccount() const { return mode_ == Mode::Virtual || !open_; }
    double bytesToMs(std::uint32_t bytes) const;

    Clock& clock_;
    ActLog& log_;
    [[maybe_unused]] MainQueue& queue_;  // ends are delivered by update(), not through the queue
    Console& console_;
    Mode mode_;
    bool open_ = false;
    bool mp3Warned_ = false;
    int frequency_ = 44100, outChannels_ = 2, bytesPerSample_ = 2;
    std::uint64_t nextId_ = 1;
    std::map<std::string, std::shared_ptr<Sound>> sounds_;
    std::array<Channel, kChannels + 1> channels_{};
    std::array<double, kChannels + 1> volumes_{};
    std::vector<std::pair<EndCallback, EndReason>> ended_;
    std::unique_ptr<Preload> preload_;
};

} // namespace engine::audio
