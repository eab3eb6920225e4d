/*
 * Drives the sound service against a recording backend: calls go in through the service, and the
 * channels, volumes and commands it asked for are read back from the backend. Nothing ends by
 * itself in these tests; a test ends a playing by hand, and the service answers with its
 * completion event, the next sound of a sequence or a freed single name. The music and effect
 * switches are checked both in the shared settings and in the preferences. Each test starts from a
 * new service, whose effect channel counter stands at 10.
 */
#include <gtest/gtest.h>

#include "engine/prefs/preferences.h"
#include "game/common/comp_sound-control.h"
#include "game/settings.h"
#include "tests/game/test_run.h"

namespace {

// The service works on the settings, preferences and backend held here. It is declared after them
// and so destroyed before them.
struct AppSound : ::testing::Test {
    engine::Console console;
    std::unique_ptr<engine::Preferences> prefs;
    game::Settings settings;  // the switches the service keeps
    gametest::RecordingSound backend;
    std::unique_ptr<game::SoundControls> sc;
    int completes = 0;

    void SetUp() override {
        console.setEcho(false);
        // The folder is named after the running test, so saved switches do not leak from one test
        // to another.
        prefs = std::make_unique<engine::Preferences>(
            gametest::freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "/p.db", console);
        fresh();
    }
    // A new service on a new backend.
    void fresh() {
        // The old service goes before the backend it plays on is overwritten. Settings,
        // preferences and the completes count are kept, so a test that calls fresh() again must
        // not expect those to be reset.
        sc.reset();
        backend = gametest::RecordingSound{};
        backend.files = std::set<std::string>{"a.mp3", "b.mp3", "c.mp3"};
        backend.stopsEnd = true;
        sc = std::make_unique<game::SoundControls>(settings, *prefs, backend);
        sc->construct();
        // "gone" is registered with a file the backend does not have, which is a different failure
        // from a name that was never registered.
        sc->prepare_effect({{"a", "a.mp3"}, {"b", "b.mp3"}, {"c", "c.mp3"}, {"gone", "missing.mp3"}});
        sc->addEventListener("onSoundComplete", [this](const engine::Event&) { ++completes; });
    }
    std::vector<int> channels() const {
        std::vector<int> out;
        for (const auto& p : backend.plays) out.push_back(p.channel);
        return out;
    }
};

// All kinds of effect share one counter, but each wraps it at its own limit: 20 for a normal
// effect, 30 for a low one, 32 for a single one. The limit is applied after playing, so a normal
// effect can still sound on channel 25 when low ones have carried the counter there.
TEST_F(AppSound, EffectChannelSequences) {
    struct Step { const char* op; int times; std::vector<int> channels; };
    struct Case { const char* what; std::vector<Step> steps; };
    const Case cases[] = {
        {"twelve effects: 10 to 20, then 10", {{"effect", 12, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 10}}}},
        {"low runs to 30", {{"low", 22, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
                                         26, 27, 28, 29, 30, 10}}}},
        {"an effect after low at 25 plays there, then 10",
         {{"low", 15, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}}, {"effect", 2, {25, 10}}}},
    };
    for (const auto& c : cases) {
        // Each case needs the counter back at 10 and an empty list of plays.
        fresh();
        std::vector<int> want;
        for (const auto& s : c.steps) {
            for (int i = 0; i < s.times; ++i) {
                if (std::string(s.op) == "effect") sc->play_effect("a");
                else sc->play_effect_low("a");
            }
            want.insert(want.end(), s.channels.begin(), s.channels.end());
        }
        EXPECT_EQ(channels(), want) << c.what;
    }

    // Single effects each under their own name: the counter climbs past 20 to 32, then 8.
    fresh();
    // Different names are needed because a single effect is ignored while its own name is still
    // playing. The 23 plays fill channels 10 to 32, and the counter then falls to 8, not 10.
    for (int i = 0; i < 23; ++i) sc->prepare_effect("s" + std::to_string(i), "a.mp3");
    for (int i = 0; i < 23; ++i) sc->play_effect_single("s" + std::to_string(i));
    std::vector<int> want;
    for (int ch = 10; ch <= 32; ++ch) want.push_back(ch);
    EXPECT_EQ(channels(), want);
    EXPECT_EQ(sc->effectCounter(), 8);
    sc->play_effect("a");
    sc->play_effect("a");
    // Plays 0 to 22 were the single effects, so these two are the normal ones, carrying on from 8.
    EXPECT_EQ(backend.plays[23].channel, 8);
    EXPECT_EQ(backend.plays[24].channel, 9);
}

TEST_F(AppSound, VolumesAndUnregisteredNames) {
    sc->play_effect("a");
    sc->play_effect_low("b");
    EXPECT_DOUBLE_EQ(backend.plays[0].volume, 0.9);
    EXPECT_DOUBLE_EQ(backend.plays[1].volume, 0.3);
    sc->play_effect("never registered");
    sc->play_effect("gone");
    EXPECT_EQ(backend.plays.size(), 2u) << "nothing plays";
    // Four calls from 10 give 14: two that played, one unregistered name and one missing file.
    EXPECT_EQ(sc->effectCounter(), 14) << "the counter still advances";
    // Registering a name again takes the new sound.
    sc->prepare_effect("a", "c.mp3");
    sc->play_effect("a");
    EXPECT_EQ(backend.plays.back().sound, "c.mp3");
}

TEST_F(AppSound, CompletionWithEffectsOnAndOff) {
    sc->play_effect("a");
    EXPECT_EQ(completes, 0) << "the end comes later, never from inside the call";
    backend.end(backend.last());
    EXPECT_EQ(completes, 1);
    // Cut off by a new sound still counts as an end.
    sc->play_effect_low("b");
    backend.end(backend.last(), false);
    EXPECT_EQ(completes, 2);
    sc->play_effect("never registered");
    EXPECT_EQ(completes, 2) << "no sound, no end with effects on";

    // With effects off, normal and low effects report their end inside the call, even for an
    // unknown name, so a caller waiting for it is not left hanging. Single effects and sequences
    // report nothing, loops give no handle, and the counter stands still.
    sc->disable_sounds();
    completes = 0;
    int counter = sc->effectCounter();
    sc->play_effect("a");
    EXPECT_EQ(completes, 1) << "at once, before returning";
    sc->play_effect_low("never registered");
    EXPECT_EQ(completes, 2);
    sc->play_effect_single("a");
    sc->play_effectseq({"a", "b"});
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(sc->effectCounter(), counter);
    EXPECT_FALSE(sc->play_loop("a"));

    // A listener added after an effects-off call does not hear it.
    int late = 0;
    sc->play_effect("a");
    auto id = sc->addEventListener("onSoundComplete", [&](const engine::Event&) { ++late; });
    EXPECT_EQ(late, 0);
    // The listener holds a reference to the local late, while the service lives on until the
    // fixture is torn down, so it must be removed before this function returns.
    sc->removeEventListener(id);
}

// The name of a single effect is held from its start to its end, and a repeat in that time is
// dropped without a new playing.
TEST_F(AppSound, SingleEffects) {
    sc->play_effect_single("a");
    sc->play_effect_single("a");
    EXPECT_EQ(backend.plays.size(), 1u) << "still playing: nothing";
    EXPECT_EQ(sc->singleName(), "a");
    backend.end(backend.last());
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(sc->singleName(), "");
    sc->play_effect_single("a");
    EXPECT_EQ(backend.plays.size(), 2u) << "once ended it plays again";

    // A name whose sound never starts does not stay latched.
    sc->play_effect_single("object_name");
    // A name that can't start doesn't push out the one still sounding; "a" stays held until its
    // own end.
    EXPECT_EQ(sc->singleName(), "a");
    backend.end(backend.last());
    sc->play_effect_single("object_name");
    EXPECT_EQ(sc->singleName(), "");
    sc->prepare_effect("object_name", "b.mp3");
    sc->play_effect_single("object_name");
    EXPECT_EQ(backend.plays.back().sound, "b.mp3");
    EXPECT_EQ(sc->singleName(), "object_name");
    // Stopped counts as ended.
    backend.end(backend.last(), false);
    EXPECT_EQ(sc->singleName(), "");
}

// The first sound is given channel 10 after that channel is stopped; the second starts from the
// end of the first. Neither moves the effect counter nor sends onSoundComplete.
TEST_F(AppSound, EffectSequence) {
    sc->play_effectseq({"a", "b"});
    ASSERT_EQ(backend.plays.size(), 1u);
    EXPECT_EQ(backend.plays[0].channel, 10);
    EXPECT_EQ(backend.calls.front(), "stop 10");
    backend.end(backend.last());
    ASSERT_EQ(backend.plays.size(), 2u);
    EXPECT_EQ(backend.plays[1].sound, "b.mp3");
    EXPECT_EQ(backend.plays[1].channel, -1) << "a free channel";
    backend.end(backend.last());
    EXPECT_EQ(completes, 0) << "a sequence reports no end";
    EXPECT_EQ(sc->effectCounter(), 10);

    // A new sequence cuts off the first one, which then does not lead on to its second sound.
    sc->play_effectseq({"a", "b"});
    sc->play_effectseq({"c", "a"});
    // Two plays from the first part, then "a" and "c" from the two new sequences, make 4. A fifth
    // here would mean that cutting off "a" had started "b".
    ASSERT_EQ(backend.plays.size(), 4u);
    backend.end(backend.last());
    ASSERT_EQ(backend.plays.size(), 5u);
    EXPECT_EQ(backend.plays[4].sound, "a.mp3");
}

TEST_F(AppSound, Loops) {
    std::vector<int> got;
    std::vector<std::optional<game::SoundControls::LoopHandle>> handles;
    for (int i = 0; i < 6; ++i) {
        handles.push_back(sc->play_loop("a"));
        ASSERT_TRUE(handles.back());
        got.push_back(handles.back()->channel);
    }
    // Loops go round the five channels 2 to 6, starting at 3. The sixth comes back to channel 3,
    // so the first and last handles share a channel but not a playing.
    EXPECT_EQ(got, (std::vector<int>{3, 4, 5, 6, 2, 3}));
    EXPECT_EQ(backend.plays[0].loops, -1);
    EXPECT_EQ(sc->get_channel(), 3);
    sc->stop_loop(std::nullopt);
    // Stopping without a handle sends nothing to the backend.
    EXPECT_TRUE(backend.calls.empty());
    sc->stop_loop(handles[5]);
    // The stop names the playing, not the channel. An old handle for channel 3 therefore can't
    // silence the newer loop there.
    EXPECT_EQ(backend.calls.back(), "stopPlaying " + std::to_string(handles[5]->playing));
    EXPECT_NE(handles[0]->playing, handles[5]->playing) << "a stale handle names its own playing, not the channel";
    EXPECT_FALSE(sc->play_loop("never registered"));
}

// Follows one service through its music states, so each block depends on the track and switch left
// by the one before. The backend's calls are cleared in between to show what each step alone
// sends.
TEST_F(AppSound, MusicRulesAndSavedSwitches) {
    settings.music = "on";
    sc->set_music("menu.mp3", 0);
    sc->play_music();
    EXPECT_EQ(backend.calls, (std::vector<std::string>{"stopMusic", "music menu.mp3 loops=0 fade=5000 vol=0.5"}));
    EXPECT_EQ(prefs->getString("music"), "on");
    EXPECT_TRUE(sc->is_playing());
    EXPECT_TRUE(sc->has_music_enabled());

    backend.calls.clear();
    sc->set_music("menu.mp3");  // same track: only the loop count changes
    sc->play_music();
    EXPECT_TRUE(backend.calls.empty()) << "re-entering a menu does not restart its track";
    sc->set_music("map.mp3");
    // A different path does restart the music, and without a second argument the loop count is -1.
    sc->play_music();
    EXPECT_EQ(backend.calls.back(), "music map.mp3 loops=-1 fade=5000 vol=0.5");

    backend.calls.clear();
    // Stopping only pauses the backend, but it also forgets the track and saves "off". That is why
    // the same path counts as new later on.
    sc->stop_music();
    EXPECT_EQ(backend.calls, std::vector<std::string>{"pauseMusic"});
    EXPECT_EQ(prefs->getString("music"), "off");
    EXPECT_EQ(settings.music, "off");
    EXPECT_FALSE(sc->has_music_enabled());
    EXPECT_EQ(sc->currentTrack(), "");

    backend.calls.clear();
    sc->enable_music();
    sc->play_music();
    EXPECT_TRUE(backend.calls.empty()) << "no track after stop_music";
    // The saved switch and this answer can differ: the setting is already "on", yet the service
    // says no until a track is playing again.
    EXPECT_FALSE(sc->has_music_enabled());
    EXPECT_EQ(settings.music, "on");
    EXPECT_EQ(prefs->getString("music"), "on") << "the player's choice is kept for the next run";
    sc->set_music("map.mp3");
    sc->play_music();
    EXPECT_EQ(backend.calls.back(), "music map.mp3 loops=-1 fade=5000 vol=0.5") << "the same path counts as new";
    EXPECT_TRUE(sc->has_music_enabled());

    // Music stored off: the track is recorded but nothing plays until music is enabled.
    sc->stop_music();
    backend.calls.clear();
    sc->set_music("landing.mp3", 0);
    sc->play_music();
    EXPECT_TRUE(backend.calls.empty());
    sc->enable_music();
    sc->play_music();
    EXPECT_EQ(backend.calls.back(), "music landing.mp3 loops=0 fade=5000 vol=0.5");
}

// Each change goes to the settings and the preferences in the same call, with no separate save.
TEST_F(AppSound, EffectSwitchIsSaved) {
    sc->disable_sounds();
    EXPECT_EQ(prefs->getString("sound"), "off");
    EXPECT_EQ(settings.sound, "off");
    EXPECT_FALSE(sc->has_sound_enabled());
    sc->enable_sounds();
    EXPECT_EQ(prefs->getString("sound"), "on");
    EXPECT_EQ(settings.sound, "on");
    EXPECT_TRUE(sc->has_sound_enabled());
}

TEST_F(AppSound, EndsAfterTheServiceIsGoneDoNothing) {
    sc->play_effect("a");
    auto id = backend.last();
    // The backend outlives the service here, so an end can still arrive for a playing whose
    // service is destroyed. It must neither reach the service nor send the event.
    sc.reset();
    backend.end(id);
    EXPECT_EQ(completes, 0);
}

} // namespace
