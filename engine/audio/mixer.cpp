/*
 * Plays sounds and music through SDL_mixer while keeping its own record of what each channel
 * holds: start, length, pause, fade and end callback. load() fills the table of sounds, taking
 * chunks that a preload worker decoded ahead where it can; play() and playMusic() then put a
 * record on a channel. Every way a channel stops goes through end(), which queues the callback
 * instead of calling it. update() has to be called regularly: it notices natural ends, by the
 * clock in the virtual account and by asking SDL otherwise, and then runs the queued callbacks.
 */
#include "engine/audio/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/main_queue.h"
#include "engine/data/read_file.h"

namespace engine::audio {

namespace {

// Stands in where no length can be measured, so that a sound which does not loop still comes to an
// end in the virtual account.
constexpr double kFallbackLengthMs = 1000.0;

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// MIX_MAX_VOLUME is 128 and the added half rounds to the nearest step: 0.7 gives 89.6, so 90.
// Volumes must already lie in 0 to 1, as setVolume() ensures.
int sdlVolume(double v) { return static_cast<int>(v * MIX_MAX_VOLUME + 0.5); }

// SDL_mixer decodes from bytes the engine's loader read, never from a path it opens itself.
SDL_RWops* memoryOf(const std::string& bytes) { return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())); }

} // namespace

// Shared between the table of loaded names and the channels playing it; the chunk is freed when
// the last of them lets go.
struct Mixer::Sound {
    Mix_Chunk* chunk = nullptr;
    std::string path;
    double ms = 0;
    ~Sound() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

struct Mixer::Music {
    // Has to outlive `music`, which reads from it. The destructor frees the music in its body,
    // before the members are destroyed.
    std::string bytes;  // streamed from while it plays
    Mix_Music* music = nullptr;
    ~Music() {
        if (music) Mix_FreeMusic(music);
    }
};

// Files decoded on a thread of their own, in the order given, each handed over once.
class Mixer::Preload {
public:
    explicit Preload(const std::vector<std::string>& paths)
        : order_(paths), waiting_(paths.begin(), paths.end()), worker_([this] { run(); }) {}
    // The worker looks at stop_ only between files, so the join can last as long as one read and
    // decode. After it nobody else touches done_, which is why the loop takes no lock. Chunks
    // already handed over are null here and are skipped.
    ~Preload() {
        {
            std::lock_guard<std::mutex> lock(m_);
            stop_ = true;
        }
        worker_.join();
        for (auto& [path, chunk] : done_)
            if (chunk) Mix_FreeChunk(chunk);
    }
    // Whether the file is one of this set and not yet handed over (the game's thread only).
    bool has(const std::string& path) const { return waiting_.count(path) != 0; }
    // The decoded chunk of such a file (null when it could not be decoded), waiting for it.
    Mix_Chunk* take(const std::string& path) {
        // Call only after has() said yes: a path outside the set never appears in done_, and the
        // wait would not end. Erasing it first makes the handover happen once, so a second load of
        // the same path reads the file itself.
        waiting_.erase(path);
        std::unique_lock<std::mutex> lock(m_);
        ready_.wait(lock, [&] { return done_.count(path) != 0; });
        // Ownership passes to the caller; the null left behind keeps the destructor from freeing
        // the chunk again.
        return std::exchange(done_[path], nullptr);
    }

private:
    void run() {
        for (const std::string& path : order_) {
            {
                std::lock_guard<std::mutex> lock(m_);
                if (stop_) return;
                if (done_.count(path)) continue;  // named twice
            }
            // Through the one loader, so a pipe or a device never blocks the worker.
            std::string why;
            const std::optional<std::string> bytes = data::readFile(path, why, data::FileKind::Sound);
            // The decoded chunk has its own samples, so `bytes` may go at the end of this pass. No
            // lock is held during the slow read and decode, so a take() of a finished file is not
            // held up.
            Mix_Chunk* chunk = bytes ? Mix_LoadWAV_RW(memoryOf(*bytes), 1) : nullptr;
            std::lock_guard<std::mutex> lock(m_);
            // A failure is stored as well, as null, or a take() waiting for this path would never
            // wake.
            done_[path] = chunk;
            ready_.notify_all();
        }
    }

    const std::vector<std::string> order_;  // read by the worker only
    std::set<std::string> waiting_;          // the game's thread only
    std::mutex m_;
    std::condition_variable ready_;
    std::map<std::string, Mix_Chunk*> done_;  // under m_
    bool stop_ = false;                        // under m_
    std::thread worker_;                       // last: it starts once the rest is made
};

Mixer::Mixer(Clock& clock, ActLog& log, MainQueue& queue, Console& console, Mode mode)
    : clock_(clock), log_(log), queue_(queue), console_(console), mode_(mode) {
    volumes_.fill(1.0);
    // Headless runs never need a sound card: decode against the silent driver unless told otherwise.
    if (mode_ == Mode::Virtual) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_DEFAULT);
    std::string error;
    if (!openOutput(error)) {
        // Without the sound card, the silent driver still decodes, so lengths stay true.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        std::string again;
        if (openOutput(again)) {
            mode_ = Mode::Virtual;
            console_.print("Audio: cannot open the sound device (" + error + "); sounds are silent");
        } else {
            console_.print("Audio: cannot open any audio output (" + error + "; " + again + "); sounds are silent");
        }
    }
    if (open_) {
        Uint16 format = 0;
        // The output may differ from what openOutput() asked for, and bytesToMs() needs the real
        // rate, channels and sample size.
        Mix_QuerySpec(&frequency_, &format, &outChannels_);
        bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
        // Our channel numbers are SDL's; 0 stays unused and 1 is the music stream, which is no
        // mixer channel, so neither is ever handed to a sound.
        Mix_AllocateChannels(kChannels + 1);
    }
}

// The order matters. The worker goes first, since it may still be decoding; playback halts before
// its data is dropped; chunks and music are freed while the audio is still open. Callbacks still
// queued are discarded without being called.
Mixer::~Mixer() {
    preload_.reset();
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto& c : channels_) c = Channel{};
    ended_.clear();
    sounds_.clear();
    if (open_) Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Mixer::openOutput(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Missing MP3 support is not a failure, as other formats can still play. The flag keeps a
    // second attempt at opening from repeating the message.
    if (!(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) && !mp3Warned_) {
        mp3Warned_ = true;
        console_.print(std::string("Audio: MP3 decoding is not available: ") + Mix_GetError());
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        // Undoes the start-up completely, so that another attempt starts the subsystem afresh and
        // picks up a changed driver hint.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    open_ = true;
    return true;
}

// Counts in the output's format, so it suits decoded chunks only. At 44100 Hz, stereo, 16 bits, a
// frame is 4 bytes and 176,400 bytes make 1000 ms.
double Mixer::bytesToMs(std::uint32_t bytes) const {
    double frameBytes = static_cast<double>(outChannels_) * bytesPerSample_;
    if (frameBytes <= 0 || frequency_ <= 0) return 0;
    return bytes / frameBytes * 1000.0 / frequency_;
}

void Mixer::preload(const std::vector<std::string>& paths) {
    // Waits for the former worker to stop and frees what nobody took. An empty list therefore
    // simply drops the old set.
    preload_.reset();
    if (open_ && !paths.empty()) preload_ = std::make_unique<Preload>(paths);
}

bool Mixer::load(const std::string& name, const std::string& path) {
    auto sound = std::make_shared<Sound>();
    sound->path = path;
    // A chunk the worker decoded was read through the same loader; only the others are read here.
    if (open_ && preload_ && preload_->has(path)) sound->chunk = preload_->take(path);
    std::optional<std::string> bytes;
    // Also reached when the worker failed on this file: it is read and decoded once more here,
    // which yields the message to print.
    if (!sound->chunk) {
        std::string why;
        bytes = data::readFile(path, why, data::FileKind::Sound);
        if (!bytes) {
            console_.print("Audio: cannot load " + path + ": " + why);
            // A failed load also forgets any older sound of that name, so play() then returns 0
            // instead of playing the old one.
            sounds_.erase(name);
            return false;
        }
    }
    if (open_) {
        if (!sound->chunk) sound->chunk = Mix_LoadWAV_RW(memoryOf(*bytes), 1);
        if (!sound->chunk) {
            console_.print("Audio: cannot load " + path + ": " + Mix_GetError());
            sounds_.erase(name);
            return false;
        }
        sound->ms = bytesToMs(sound->chunk->alen);
    } else {
        // With no output open, SDL's own WAV reader can still give the length, here from the
        // file's own format: 4000 bytes of 8-bit mono at 8000 Hz are 500 ms. Anything it cannot
        // read gets the fallback length and still counts as loaded.
        SDL_AudioSpec spec{};
        Uint8* buf = nullptr;
        Uint32 len = 0;
        if (SDL_LoadWAV_RW(memoryOf(*bytes), 1, &spec, &buf, &len)) {
            double frame = spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8.0);
            sound->ms = frame > 0 && spec.freq > 0 ? len / frame * 1000.0 / spec.freq : kFallbackLengthMs;
            SDL_FreeWAV(buf);
        } else {
            sound->ms = kFallbackLengthMs;
        }
    }
    // A channel still playing the old sound holds its own reference to it.
    sounds_[name] = std::move(sound);
    return true;
}

bool Mixer::isLoaded(const std::string& name) const { return sounds_.count(name) != 0; }

double Mixer::lengthMs(const std::string& name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? 0 : it->second->ms;
}

// 0 passes on purpose: it means a free channel to play() and every channel to stop(), pause(),
// resume(), fadeOut() and setVolume().
bool Mixer::validChannel(int channel, const char* call) const {
    if (channel >= 0 && channel <= kChannels) return true;
    console_.print(std::string("Audio: ") + call + " on channel " + std::to_string(channel) + ", which does not exist");
    return false;
}

// Starts at 2 because 1 belongs to the music. A paused channel keeps its id and so is not free; 0
// means that all are taken.
int Mixer::freeChannel() const {
    for (int c = 2; c <= kChannels; ++c)
        if (!channels_[c].id) return c;
    return 0;
}

// play() and playMusic() have already ended the former occupant, so for them end() returns at once
// here and does not halt what SDL has just started.
void Mixer::startOn(int channel, Channel&& state) {
    end(channel, EndReason::CutOff);
    state.id = nextId_++;
    state.startMs = clock_.now();
    channels_[channel] = std::move(state);
}

int Mixer::play(const std::string& name, int channel, int loops, EndCallback onEnd) {
    auto it = sounds_.find(name);
    if (it == sounds_.end()) return 0;
    if (channel == kMusic || !validChannel(channel, "play")) {
        if (channel == kMusic) console_.print("Audio: channel 1 is the music's; " + name + " was not played");
        return 0;
    }
    if (channel == 0) channel = freeChannel();
    if (channel == 0) {
        console_.print("Audio: no free channel for " + name);
        return 0;
    }
    if (loops < kForever) loops = 0;
    // The reference into the table stays good through end() below, because end() only queues
    // callbacks and none can reload or remove the sound meanwhile.
    const std::shared_ptr<Sound>& sound = it->second;
    if (open_) Mix_HaltChannel(channel);
    // Must come before Mix_PlayChannel: end() halts the SDL channel and would silence the new
    // sound. If starting then fails, the old sound is gone all the same and onEnd is never called.
    end(channel, EndReason::CutOff);
    if (open_ && !virtualAccount()) {
        Mix_Volume(channel, sdlVolume(volumes_[channel]));
        if (Mix_PlayChannel(channel, sound->chunk, loops) < 0) {
            console_.print("Audio: cannot play " + sound->path + ": " + Mix_GetError());
            return 0;
        }
    }
    Channel state;
    state.sound = sound;
    state.file = sound->path;
    // `loops` counts repeats after the first pass, so 2 on a 500 ms sound gives 1500 ms. A
    // negative total marks one that never finishes by itself.
    state.totalMs = loops == kForever ? -1 : sound->ms * (loops + 1);
    state.onEnd = std::move(onEnd);
    startOn(channel, std::move(state));
    log_.act("play", sound->path + " channel=" + std::to_string(channel) + " volume=" + num(volumes_[channel]) +
                         (loops ? " loops=" + std::to_string(loops) : ""));
    return channel;
}

bool Mixer::playMusic(const std::string& path, int loops, int fadeInMs, EndCallback onEnd) {
    if (loops < kForever) loops = 0;
    if (fadeInMs < 0) fadeInMs = 0;
    // The new music is read and opened before the current one is touched, so a missing or
    // undecodable file leaves the current music playing.
    auto music = std::make_shared<Music>();
    double passMs = kFallbackLengthMs;
    if (open_) {
        std::string why;
        std::optional<std::string> bytes = data::readFile(path, why, data::FileKind::Sound);
        if (!bytes) {
            console_.print("Audio: cannot load music " + path + ": " + why);
            return false;
        }
        // The bytes are moved to their final place before SDL gets a pointer to them. Later only
        // the shared pointer moves, so that pointer stays valid.
        music->bytes = std::move(*bytes);
        music->music = Mix_LoadMUS_RW(memoryOf(music->bytes), 1);
        if (!music->music) {
            console_.print("Audio: cannot load music " + path + ": " + Mix_GetError());
            return false;
        }
        // A result of 0 or less means the duration is unknown; the whole piece is then decoded
        // once just to measure it.
        double seconds = Mix_MusicDuration(music->music);
        if (seconds > 0) {
            passMs = seconds * 1000.0;
        } else if (Mix_Chunk* whole = Mix_LoadWAV_RW(memoryOf(music->bytes), 1)) {
            passMs = bytesToMs(whole->alen);
            Mix_FreeChunk(whole);
        }
    }
    if (open_) Mix_HaltMusic();
    end(kMusic, EndReason::CutOff);
    if (open_ && !virtualAccount()) {
        Mix_VolumeMusic(sdlVolume(volumes_[kMusic]));
        // SDL counts passes for music where it counts repeats for channels.
        if (Mix_FadeInMusic(music->music, loops == kForever ? -1 : loops + 1, fadeInMs) < 0) {
            console_.print("Audio: cannot play music " + path + ": " + Mix_GetError());
            return false;
        }
    }
    Channel state;
    state.music = std::move(music);
    state.file = path;
    state.totalMs = loops == kForever ? -1 : passMs * (loops + 1);
    state.onEnd = std::move(onEnd);
    startOn(kMusic, std::move(state));
    log_.act("music", path + " channel=1 volume=" + num(volumes_[kMusic]) + " loops=" + std::to_string(loops) +
                          " fadein=" + std::to_string(fadeInMs));
    return true;
}

// Does nothing on an idle channel, so callers need not check first. Queuing the callback keeps it
// from starting or stopping sounds while a caller is still looping over the channels.
void Mixer::end(int channel, EndReason reason) {
    Channel& c = channels_[channel];
    if (!c.id) return;
    // Halting comes before the record is cleared, since clearing may drop the last reference and
    // free the data SDL is playing.
    if (open_ && !virtualAccount()) {
        if (channel == kMusic) Mix_HaltMusic();
        else Mix_HaltChannel(channel);
    }
    if (c.onEnd) ended_.emplace_back(std::move(c.onEnd), reason);
    c = Channel{};
}

void Mixer::stop(int channel) {
    if (!validChannel(channel, "stop")) return;
    log_.act("stop", "channel=" + (channel ? std::to_string(channel) : std::string("all")));
    for (int c = 1; c <= kChannels; ++c)
        if (channel == 0 || c == channel) end(c, EndReason::Stopped);
}

void Mixer::pause(int channel) {
    if (!validChannel(channel, "pause")) return;
    log_.act("pause", "channel=" + (channel ? std::to_string(channel) : std::string("all")));
    for (int c = 1; c <= kChannels; ++c) {
        Channel& s = channels_[c];
        // A channel already paused is passed over, so pausedAt keeps the first moment and resume()
        // counts the whole pause.
        if ((channel && c != channel) || !s.id || s.pausedAt >= 0) continue;
        s.pausedAt = clock_.now();
        if (open_ && !virtualAccount()) {
            if (c == kMusic) Mix_PauseMusic();
            else Mix_Pause(c);
        }
    }
}

void Mixer::resume(int channel) {
    if (!validChannel(channel, "resume")) return;
    log_.act("resume", "channel=" + (channel ? std::to_string(channel) : std::string("all")));
    for (int c = 1; c <= kChannels; ++c) {
        Channel& s = channels_[c];
        if ((channel && c != channel) || !s.id || s.pausedAt < 0) continue;
        double paused = clock_.now() - s.pausedAt;
        // Shifting the start leaves the played time unchanged: started at 1000, paused at 1400 and
        // resumed at 2000, it now starts at 1600 and has still played 400 ms. A running fade moves
        // by the same amount.
        s.startMs += paused;
        if (s.fadeEndMs >= 0) s.fadeEndMs += paused;
        s.pausedAt = -1;
        if (open_ && !virtualAccount()) {
            if (c == kMusic) Mix_ResumeMusic();
            else Mix_Resume(c);
        }
    }
}

void Mixer::fadeOut(int channel, int ms) {
    if (!validChannel(channel, "fadeOut")) return;
    if (ms <= 0) {
        stop(channel);
        return;
    }
    log_.act("fadeout", "channel=" + (channel ? std::to_string(channel) : std::string("all")) + " ms=" + std::to_string(ms));
    for (int c = 1; c <= kChannels; ++c) {
        Channel& s = channels_[c];
        // The first fade stands; a later call neither shortens nor extends it.
        if ((channel && c != channel) || !s.id || s.fadeEndMs >= 0) continue;
        s.fadeEndMs = clock_.now() + ms;
        if (open_ && !virtualAccount()) {
            if (c == kMusic) Mix_FadeOutMusic(ms);
            else Mix_FadeOutChannel(c, ms);
        }
    }
}

void Mixer::setVolume(int channel, double volume) {
    if (!validChannel(channel, "setVolume")) return;
    volume = volume < 0 ? 0 : volume > 1 ? 1 : volume;
    for (int c = 1; c <= kChannels; ++c) {
        if (channel && c != channel) continue;
        // The volume belongs to the channel, not to the sound: it is kept when the channel is idle
        // and applied to whatever plays there next.
        volumes_[c] = volume;
        if (open_) {
            if (c == kMusic) Mix_VolumeMusic(sdlVolume(volume));
            else Mix_Volume(c, sdlVolume(volume));
        }
    }
}

double Mixer::volume(int channel) const {
    return channel >= 1 && channel <= kChannels ? volumes_[channel] : 0.0;
}

// A paused channel counts as playing, since it still has its id. Channel 0 asks whether anything
// at all is on.
bool Mixer::isPlaying(int channel) const {
    if (channel == 0) {
        for (int c = 1; c <= kChannels; ++c)
            if (channels_[c].id) return true;
        return false;
    }
    return channel >= 1 && channel <= kChannels && channels_[channel].id != 0;
}

bool Mixer::isPaused(int channel) const {
    return channel >= 1 && channel <= kChannels && channels_[channel].id && channels_[channel].pausedAt >= 0;
}

void Mixer::update() {
    const double now = clock_.now();
    for (int c = 1; c <= kChannels; ++c) {
        Channel& s = channels_[c];
        // Paused channels are left out, as the clock runs on and would otherwise end them early.
        if (!s.id || s.pausedAt >= 0) continue;
        if (virtualAccount()) {
            bool faded = s.fadeEndMs >= 0 && now >= s.fadeEndMs;
            bool finished = s.totalMs >= 0 && now >= s.startMs + s.totalMs;
            // When both moments passed since the last update, the earlier one names the reason.
            // With the sound due at 900 and the fade at 1000, an update at 1010 reports Finished;
            // with the fade due at 800 it reports Stopped.
            if (finished && (!faded || s.startMs + s.totalMs <= s.fadeEndMs)) end(c, EndReason::Finished);
            else if (faded) end(c, EndReason::Stopped);
        } else {
            bool playing = c == kMusic ? Mix_PlayingMusic() != 0 : Mix_Playing(c) != 0;
            // SDL only tells that the channel went quiet, not why, so one with a fade under way is
            // taken as stopped by it.
            if (!playing) end(c, s.fadeEndMs >= 0 ? EndReason::Stopped : EndReason::Finished);
        }
    }
    std::vector<std::pair<EndCallback, EndReason>> batch;
    // A callback may play or stop sounds and so queue more ends. The swap keeps those out of the
    // list being walked; they are called at the next update.
    batch.swap(ended_);
    for (auto& [callback, reason] : batch) callback(reason);
}

} // namespace engine::audio
