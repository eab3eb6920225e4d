/*
 * Tests when Mixer reports the end of a sound, with what reason, and what it does with channels,
 * volumes, music and files it cannot load. The fixture owns the clock, log, queue and console that
 * a mixer is built on. In virtual mode time moves only when a test advances the clock, and ends
 * are delivered by update, so frame() does both and runUntil() repeats it until enough ends have
 * arrived. An Ends object collects the reasons. Silent WAV files written by the fixture have exact
 * lengths, and the MP3 fixtures cover decoding and streaming.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/main_queue.h"
#include "engine/data/read_file.h"
#include "tests/engine/data/not_files.h"

namespace fs = std::filesystem;
using engine::audio::EndReason;
using engine::audio::Mixer;
using engine::audio::Mode;

namespace {

// A silent 44.1 kHz stereo WAV of exactly `ms` milliseconds.
void writeWav(const fs::path& path, int ms) {
    // Multiplying before dividing keeps the count whole: 50 ms gives 44100 * 50 / 1000 = 2205
    // frames. The product has to fit 32 bits, which it does up to about 97 seconds.
    const std::uint32_t frames = 44100u * static_cast<std::uint32_t>(ms) / 1000u;
    // A frame is two channels of two bytes, so 2205 frames take 8820 bytes.
    const std::uint32_t data = frames * 4;
    std::ofstream out(path, std::ios::binary);
    // The bytes go out in the host's order, while WAV numbers are little-endian, so the helper
    // needs a little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file: 44 bytes of header less 8 is 36,
    // plus the samples.
    u32(36 + data);
    out.write("WAVEfmt ", 8);
    // The PCM format block follows: its size of 16, format 1, two channels, the sample rate, bytes
    // per second, bytes per frame and bits per sample. These must agree with the frame count
    // above, or the decoded length would no longer match ms.
    u32(16);
    u16(1);
    u16(2);
    u32(44100);
    u32(44100 * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(data);
    std::vector<char> silence(data, 0);
    out.write(silence.data(), data);
}

// Collects the reasons in the order they arrive. The callback holds a pointer to this object, so
// an Ends must stay alive and in place while an update can still report to it.
struct Ends {
    std::vector<EndReason> reasons;
    engine::audio::EndCallback callback() {
        return [this](EndReason r) { reasons.push_back(r); };
    }
    std::size_t count() const { return reasons.size(); }
};

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        // TearDown removes the folder, so every test starts with freshly written files.
        dir = fs::temp_directory_path() / ("pw-audio-" + std::to_string(getpid()));
        fs::create_directories(dir);
        console.setEcho(false);
        for (int ms : {50, 200, 500}) writeWav(wav(ms), ms);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Builds the path but writes nothing. SetUp makes files for 50, 200 and 500 ms, and another
    // length would name a file that does not exist.
    std::string wav(int ms) const { return (dir / ("tone" + std::to_string(ms) + ".wav")).string(); }
    static std::string fixture(const char* name) { return std::string(PW_SOURCE_DIR) + "/tests/fixtures/audio/" + name; }

    // One frame of the headless loop.
    void frame(Mixer& m) {
        // The clock moves before update, so the mixer judges its playings by the time of the new
        // frame.
        clock.advance(engine::Clock::kFrameMs);
        clock.countFrame();
        m.update();
    }
    // Frames until `ends` has `n` entries (bounded); returns the clock then.
    double runUntil(Mixer& m, const Ends& ends, std::size_t n, int maxFrames = 600) {
        // The bound makes a missing end show up as a failed check in the caller and not as a test
        // that hangs.
        for (int i = 0; i < maxFrames && ends.count() < n; ++i) frame(m);
        return clock.now();
    }

    fs::path dir;
    engine::Clock clock;
    // Declared after the clock because it takes the clock's address.
    engine::ActLog log{&clock};
    engine::MainQueue queue;
    engine::Console console;
};

TEST_F(MixerTest, EndIsReportedOnceAtTheDecodedLengthNeverInsideTheCall) {
    struct Case {
        int loops;
        double endsAt;
    };
    // The loop count is the number of repeats after the first pass: 0 plays 500 ms once, and 2
    // plays it three times, 1500 ms in all.
    for (const Case c : {Case{0, 500}, Case{2, 1500}}) {
        SCOPED_TRACE(c.loops);
        Mixer m(clock, log, queue, console, Mode::Virtual);
        ASSERT_TRUE(m.load("pop", wav(500)));
        EXPECT_NEAR(m.lengthMs("pop"), 500.0, 0.05);
        Ends ends;
        double start = clock.now();
        EXPECT_EQ(m.play("pop", 10, c.loops, ends.callback()), 10);
        EXPECT_EQ(ends.count(), 0u);
        // The clock has not moved since play, so this update has nothing to report and the channel
        // is still busy.
        m.update();
        EXPECT_EQ(ends.count(), 0u);
        EXPECT_TRUE(m.isPlaying(10));
        double at = runUntil(m, ends, 1) - start;
        ASSERT_EQ(ends.count(), 1u);
        EXPECT_EQ(ends.reasons[0], EndReason::Finished);
        // The end comes with the first update at or after the full length, so it may be late by
        // less than one frame but not early.
        EXPECT_GE(at, c.endsAt);
        EXPECT_LT(at, c.endsAt + engine::Clock::kFrameMs);
        EXPECT_FALSE(m.isPlaying(10));
        // Two more seconds or so of frames would bring out a second report of the same end.
        for (int i = 0; i < 120; ++i) frame(m);
        EXPECT_EQ(ends.count(), 1u);
    }
}

TEST_F(MixerTest, EndComesAtTheSameFrameEveryRun) {
    std::vector<std::uint64_t> frames;
    for (int run = 0; run < 2; ++run) {
        // Each run has its own clock and log, so both start at frame 0. The fixture's clock would
        // carry the first run's time into the second.
        engine::Clock runClock;
        engine::ActLog runLog(&runClock);
        Mixer m(runClock, runLog, queue, console, Mode::Virtual);
        ASSERT_TRUE(m.load("a", fixture("tone-300ms.mp3")));
        Ends ends;
        m.play("a", 0, 0, ends.callback());
        while (ends.count() == 0 && runClock.frame() < 600) {
            runClock.advance(engine::Clock::kFrameMs);
            runClock.countFrame();
            m.update();
        }
        frames.push_back(runClock.frame());
    }
    EXPECT_EQ(frames[0], frames[1]);
}

TEST_F(MixerTest, Mp3IsDecodedWholeAndEndsAtItsLength) {
    Mixer m(clock, log, queue, console, Mode::Virtual);
    ASSERT_TRUE(m.load("tone", fixture("tone-300ms.mp3"))) << console.lines().back();
    double length = m.lengthMs("tone");
    // The encoder pads a little at both ends.
    EXPECT_GE(length, 300.0);
    EXPECT_LE(length, 400.0);
    Ends ends;
    m.play("tone", 12, 0, ends.callback());
    double at = runUntil(m, ends, 1);
    // The end is held against the decoded length and not against 300 ms. No start time is taken
    // off, as the fixture's clock has not moved before the play.
    EXPECT_GE(at, length);
    EXPECT_LT(at, length + engine::Clock::kFrameMs);
}

TEST_F(MixerTest, StoppedFadedAndCutOffPlayingsReportTheirEnds) {
    Mixer m(clock, log, queue, console, Mode::Virtual);
    ASSERT_TRUE(m.load("long", wav(500)));
    ASSERT_TRUE(m.load("short", wav(200)));

    Ends stopped, cut, next, faded, all1, all2;
    m.play("long", 10, 0, stopped.callback());
    // Stopping frees the channel at once, but the callback waits for the next update. Callers can
    // therefore stop a sound without their own code being called in the middle of it.
    m.stop(10);
    EXPECT_EQ(stopped.count(), 0u) << "not inside stop";
    EXPECT_FALSE(m.isPlaying(10));

    // This one loops forever, so the play on the same channel is what ends it, and the reason must
    // be CutOff and not Finished.
    m.play("long", 11, Mixer::kForever, cut.callback());
    m.play("short", 11, 0, next.callback());
    EXPECT_EQ(cut.count(), 0u) << "not inside the play that cut it off";

    m.play("long", 12, Mixer::kForever, faded.callback());
    m.fadeOut(12, 100);
    m.play("long", 13, 0, all1.callback());
    m.play("long", 14, 0, all2.callback());
    // Channel 0 stands for all channels here. The clock has not moved since the fade began, so the
    // fade is still under way when the stop reaches it.
    m.stop(0);

    frame(m);
    // Comparing the whole list checks both the reason and that it came just once.
    ASSERT_EQ(stopped.reasons, std::vector<EndReason>{EndReason::Stopped});
    ASSERT_EQ(cut.reasons, std::vector<EndReason>{EndReason::CutOff});
    EXPECT_EQ(all1.reasons, std::vector<EndReason>{EndReason::Stopped});
    EXPECT_EQ(all2.reasons, std::vector<EndReason>{EndReason::Stopped});
    // stop(0) also took the fading and the short one.
    EXPECT_EQ(faded.reasons, std::vector<EndReason>{EndReason::Stopped});
    EXPECT_EQ(next.reasons, std::vector<EndReason>{EndReason::Stopped});

    Ends fading;
    m.play("long", 15, Mixer::kForever, fading.callback());
    // This fade is left to run out. It ends a sound that would loop forever, on the first frame at
    // least 100 ms later, and counts as Stopped because the sound did not reach its own end.
    m.fadeOut(15, 100);
    double start = clock.now();
    double at = runUntil(m, fading, 1);
    EXPECT_EQ(fading.reasons, std::vector<EndReason>{EndReason::Stopped});
    EXPECT_GE(at - start, 100.0);
    EXPECT_LT(at - start, 100.0 + engine::Clock::kFrameMs);

    for (int i = 0; i < 60; ++i) frame(m);
    EXPECT_EQ(stopped.count() + cut.count() + next.count() + faded.count() + fading.count(), 5u) << "each once";
}

TEST_F(MixerTest, PauseHoldsTheEndBack) {
    Mixer m(clock, log, queue, console, Mode::Virtual);
    ASSERT_TRUE(m.load("a", wav(200)));
    Ends ends;
    m.play("a", 9, 0, ends.callback());
    for (int i = 0; i < 6; ++i) frame(m);  // 100 ms in
    m.pause(9);
    EXPECT_TRUE(m.isPaused(9));
    for (int i = 0; i < 60; ++i) frame(m);
    EXPECT_EQ(ends.count(), 0u);
    // A paused sound still holds its channel, so isPlaying and isPaused are both true.
    EXPECT_TRUE(m.isPlaying(9));
    m.resume(9);
    // The clock ran on for 60 frames during the pause, so the rest is measured from here: 200 ms
    // less the 100 already played leaves 100.
    double resumed = clock.now();
    double at = runUntil(m, ends, 1);
    EXPECT_NEAR(at - resumed, 100.0, engine::Clock::kFrameMs + 0.01);
}

TEST_F(MixerTest, ChannelVolumePersistsAcrossPlays) {
    Mixer m(clock, log, queue, console, Mode::Virtual);
    ASSERT_TRUE(m.load("a", wav(50)));
    // Volumes belong to the channel, so they can be set before anything plays there and also hold
    // for later plays.
    m.setVolume(12, 0.3);
    m.setVolume(13, 1.7);  // held to the range
    m.play("a", 12, 0);
    // The empty Ends never gets an entry, so this runs the full 10 frames, well past the 50 ms
    // sound. The next play then finds a free channel and not one it must cut off.
    runUntil(m, Ends{}, 1, 10);
    m.play("a", 12, 0);
    m.play("a", 14, 0);
    EXPECT_DOUBLE_EQ(m.volume(12), 0.3);
    EXPECT_DOUBLE_EQ(m.volume(13), 1.0);
    EXPECT_DOUBLE_EQ(m.volume(14), 1.0);
    std::vector<std::string> plays;
    // The text before "play" is cut away, so the comparison does not depend on what the log puts
    // in front of it.
    for (const auto& l : log.lines())
        if (l.find(" play ") != std::string::npos) plays.push_back(l.substr(l.find("play ")));
    const std::vector<std::string> expected = {"play " + wav(50) + " channel=12 volume=0.3",
                                               "play " + wav(50) + " channel=12 volume=0.3",
                                               "play " + wav(50) + " channel=14 volume=1"};
    EXPECT_EQ(plays, expected);
}

TEST_F(MixerTest, MusicStreamsOnChannelOneWithFadeInAndLoopCount) {
    Mixer m(clock, log, queue, console, Mode::Virtual);
    m.setVolume(Mixer::kMusic, 0.5);
    Ends ends;
    const std::string track = fixture("tone-600ms.mp3");
    // One repeat means two passes of the track. The fade-in of 5000 ms is longer than both
    // together and must not put the end off.
    ASSERT_TRUE(m.playMusic(track, 1, 5000, ends.callback()));
    EXPECT_TRUE(m.isPlaying(1));
    EXPECT_NE(log.find("music " + track + " channel=1 volume=0.5 loops=1 fadein=5000"), -1);
    // Channel 1 is never a sound's, not even a free pick.
    ASSERT_TRUE(m.load("a", wav(50)));
    // A result of 0 means nothing was started. Asking for channel 0 means the first free one, and
    // sounds begin at 2 because 1 is kept for music.
    EXPECT_EQ(m.play("a", 1, 0), 0);
    EXPECT_EQ(m.play("a", 0, 0), 2);
    // Two passes of the track, then its end.
    double at = runUntil(m, ends, 1, 1000);
    ASSERT_EQ(ends.reasons, std::vector<EndReason>{EndReason::Finished});
    // Two passes of a 600 ms track take at least 1200 ms, and the room above that allows for the
    // padding in the MP3.
    EXPECT_GE(at, 1200.0);
    EXPECT_LE(at, 1400.0);

    // A new track cuts the old one off; pausing holds it.
    Ends first, second;
    ASSERT_TRUE(m.playMusic(track, Mixer::kForever, 0, first.callback()));
    ASSERT_TRUE(m.playMusic(track, 0, 0, second.callback()));
    // The pause holds the second track only. The first was already cut off, so its end still
    // arrives, while 200 frames, longer than the track, bring none for the second.
    m.pause(1);
    for (int i = 0; i < 200; ++i) frame(m);
    EXPECT_EQ(first.reasons, std::vector<EndReason>{EndReason::CutOff});
    EXPECT_EQ(second.count(), 0u);
    EXPECT_TRUE(m.isPaused(1));
    EXPECT_FALSE(m.playMusic(fixture("no-such-track.mp3"), 0, 0));
    EXPECT_TRUE(console.contains("no-such-track.mp3"));
}

TEST_F(MixerTest, ReRegisteringAPlayingSoundKeepsItPlaying) {
    Mixer m(clock, log, queue, console, Mode::Virtual);
    ASSERT_TRUE(m.load("object_name", wav(500)));
    Ends first;
    m.play("object_name", 10, 0, first.callback());
    frame(m);
    // The name now stands for the 200 ms file, and lengthMs says so at once, but the playing that
    // began with the 500 ms file must keep its own samples until it ends.
    ASSERT_TRUE(m.load("object_name", wav(200)));
    EXPECT_NEAR(m.lengthMs("object_name"), 200.0, 0.05);
    double at = runUntil(m, first, 1);
    EXPECT_GE(at, 500.0) << "the first sound played to its own end";
    EXPECT_EQ(first.reasons, std::vector<EndReason>{EndReason::Finished});
    m.play("object_name", 10, 0);
    EXPECT_NE(log.find("play " + wav(200) + " channel=10"), -1);
}

TEST_F(MixerTest, RealTimeWithDummyDriverReportsTheEndOnce) {
    Mixer m(clock, log, queue, console, Mode::RealTime);
    // The clock is not advanced in this test. Sounds end as the audio device plays them, so the
    // loop below waits in real time, for at most ten seconds.
    ASSERT_TRUE(m.audioOpen());
    ASSERT_TRUE(m.load("short", wav(50)));
    ASSERT_TRUE(m.load("long", wav(500)));
    Ends natural, cut;
    ASSERT_EQ(m.play("short", 5, 0, natural.callback()), 5);
    ASSERT_EQ(m.play("long", 6, 0, cut.callback()), 6);
    m.play("short", 6, 0);
    // No update has run yet, so nothing may be reported, not even for the sound that was just cut
    // off on channel 6.
    EXPECT_EQ(natural.count() + cut.count(), 0u);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (natural.count() == 0 && std::chrono::steady_clock::now() < until) {
        m.update();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // More updates after the end give a repeated report the chance to show.
    for (int i = 0; i < 5; ++i) m.update();
    EXPECT_EQ(natural.reasons, std::vector<EndReason>{EndReason::Finished});
    EXPECT_EQ(cut.reasons, std::vector<EndReason>{EndReason::CutOff});
}

TEST_F(MixerTest, NothingStartedNothingReported) {
    Mixer m(clock, log, queue, console, Mode::Virtual);
    Ends ends;
    // A play that starts nothing returns 0 and drops its callback, so a caller must look at the
    // result and not wait for an end.
    EXPECT_EQ(m.play("never-registered", 10, 0, ends.callback()), 0);
    EXPECT_FALSE(m.load("missing", (dir / "missing.mp3").string()));
    EXPECT_TRUE(console.contains("missing.mp3"));
    EXPECT_EQ(m.play("missing", 10, 0, ends.callback()), 0);
    EXPECT_EQ(m.play("never-registered", 40, 0, ends.callback()), 0);
    ASSERT_TRUE(m.load("a", wav(50)));
    // Free channels are handed out from the lowest up, from 2 to kChannels, and the endless loops
    // keep them taken.
    for (int c = 2; c <= Mixer::kChannels; ++c) ASSERT_EQ(m.play("a", 0, Mixer::kForever), c);
    EXPECT_EQ(m.freeChannel(), 0);
    EXPECT_EQ(m.play("a", 0, 0, ends.callback()), 0);
    for (int i = 0; i < 60; ++i) frame(m);
    EXPECT_EQ(ends.count(), 0u);
    // With every sound channel busy, stopping 7 makes it the one free channel, and it is free
    // before the next update.
    m.stop(7);
    EXPECT_EQ(m.freeChannel(), 7);
}

TEST_F(MixerTest, CallbackMayStartTheNextSound) {
    Mixer m(clock, log, queue, console, Mode::Virtual);
    ASSERT_TRUE(m.load("a", wav(50)));
    Ends second;
    int first = 0;
    // The callback runs inside update and plays on the channel that has just ended, so that
    // channel must be free by then and the mixer's list must bear being changed. The new playing
    // reports to its own callback, which keeps first at 1.
    m.play("a", 10, 0, [&](EndReason) {
        ++first;
        m.play("a", 10, 0, second.callback());
    });
    runUntil(m, second, 1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second.reasons, std::vector<EndReason>{EndReason::Finished});
}

} // namespace

namespace {

TEST_F(MixerTest, WithoutASoundDeviceEverythingRunsOnTheVirtualAccount) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // The text is copied because setenv may overwrite what getenv pointed to. After this, before
    // is only tested for null, to tell an unset variable from an empty one.
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        Mixer m(clock, log, queue, console, Mode::RealTime);
        EXPECT_TRUE(console.contains("Audio: cannot open the sound device"));
        // The mixer asked for real time falls back to virtual when no device opens, so loading,
        // lengths and ends go on working from the clock.
        EXPECT_EQ(m.mode(), Mode::Virtual);
        ASSERT_TRUE(m.load("pop", wav(200)));
        EXPECT_NEAR(m.lengthMs("pop"), 200.0, 0.05);
        Ends ends;
        m.play("pop", 0, 0, ends.callback());
        double at = runUntil(m, ends, 1);
        EXPECT_GE(at, 200.0);
        EXPECT_LT(at, 200.0 + engine::Clock::kFrameMs);
    }
    // Put back only after the mixer's block has ended, since later tests in this process read the
    // same environment.
    if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

} // namespace

TEST_F(MixerTest, SoundsThatAreNotFilesAreRefusedWithoutHanging) {
    Mixer m(clock, log, queue, console, Mode::Virtual);
    NotFiles files(dir / "odd", ".mp3", engine::data::maxBytes(engine::data::FileKind::Sound) + 1);
    for (const auto& path : files.all()) {
        SCOPED_TRACE(path.filename().string());
        console.clear();
        // Both start as true so that the checks below fail if the calls did not set them.
        bool loaded = true, played = true;
        // The pipe is passed for every path because comesBack uses it to release a reader that is
        // stuck waiting.
        ASSERT_TRUE(comesBack(files.pipe, [&] {
            loaded = m.load("odd", path.string());
            played = m.playMusic(path.string(), 0, 0);
        }));
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(m.isLoaded("odd"));
        EXPECT_FALSE(played);
        EXPECT_TRUE(console.contains("Audio: cannot load " + path.string()));
        EXPECT_TRUE(console.contains("Audio: cannot load music " + path.string()));
    }
    // Sounds read as bytes still play whole, the music streamed from them too.
    ASSERT_TRUE(m.load("tone", fixture("tone-300ms.mp3")));
    EXPECT_GE(m.lengthMs("tone"), 300.0);
    Ends ends;
    ASSERT_TRUE(m.playMusic(fixture("tone-600ms.mp3"), 0, 0, ends.callback()));
    EXPECT_GE(runUntil(m, ends, 1), 600.0);
}

TEST_F(MixerTest, PreloadedFilesLoadAsTheyWouldHaveAndBadOnesStillSaySo) {
    Mixer plain(clock, log, queue, console, Mode::Virtual);
    ASSERT_TRUE(plain.load("tone", fixture("tone-300ms.mp3")));
    // The length from a mixer without preloading is the measure for the preloaded one.
    const double mp3Length = plain.lengthMs("tone");

    Mixer m(clock, log, queue, console, Mode::Virtual);
    const std::string missing = (dir / "none.mp3").string();
    m.preload({fixture("tone-300ms.mp3"), wav(200), missing, wav(200)});
    // Loaded in another order than given, one of them twice.
    ASSERT_TRUE(m.load("b", wav(200)));
    // Preloaded files are found by path and not by their place in the list, and the second load of
    // the same WAV below must work as the first did.
    ASSERT_TRUE(m.load("a", fixture("tone-300ms.mp3")));
    ASSERT_TRUE(m.load("b again", wav(200)));
    EXPECT_DOUBLE_EQ(m.lengthMs("a"), mp3Length);
    EXPECT_NEAR(m.lengthMs("b"), 200, 1e-6);
    EXPECT_NEAR(m.lengthMs("b again"), 200, 1e-6);
    // Counted after the preload, so the message about the missing file must come from the load
    // that asks for it, as one line.
    const std::size_t before = console.lines().size();
    EXPECT_FALSE(m.load("gone", missing));
    ASSERT_EQ(console.lines().size(), before + 1);
    EXPECT_NE(console.lines().back().find(missing), std::string::npos);
    Ends ends;
    m.play("a", 3, 0, ends.callback());
    EXPECT_GE(runUntil(m, ends, 1), mp3Length);

    // A set replaced before its files are loaded, and one left when the mixer goes, free cleanly.
    m.preload({wav(500), wav(50)});
    m.preload({wav(50)});
}
