// Sound levels of the build's tree, decoded as the game's mixer decodes them (44100 Hz stereo,
// 16 bits): every sound keeps to its style's peak, and the game's loudest overlaps do not clip.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "tests/tools/assetgen/tree_fixture.h"
#include "tools/assetgen/lib/audio.h"

namespace {

// The game's channel volumes (effects 0.9, music 0.5) in SDL_mixer's steps of 1/128.
constexpr int kEffectVolume = 115, kMusicVolume = 64;

struct Sound {
    std::vector<std::int16_t> samples;  // interleaved stereo
    std::size_t peakAt = 0;             // frame of the largest sample
    double peak = 0;                    // of full scale
};

Sound load(const tree::fs::path& file) {
    Sound s;
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (!c) return s;
    const auto* p = reinterpret_cast<const std::int16_t*>(c->abuf);
    s.samples.assign(p, p + c->alen / 2);
    Mix_FreeChunk(c);
    for (std::size_t i = 0; i < s.samples.size(); ++i) {
        double v = std::abs(static_cast<double>(s.samples[i])) / 32768;
        if (v > s.peak) {
            s.peak = v;
            s.peakAt = i / 2;
        }
    }
    return s;
}

struct Layer {
    const Sound* sound;
    int volume;
};

struct Mixed {
    double peak = 0;  // of the exact sum, full scale 1
    int clipped = 0;  // samples the 16-bit output cannot hold
};

// The layers mixed as SDL_mixer sums its channels, each placed so its loudest moments coincide:
// the worst case of sounds that start within one mixing buffer.
Mixed mixAtPeaks(const std::vector<Layer>& layers) {
    std::size_t at = 0;
    for (const Layer& l : layers) at = std::max(at, l.sound->peakAt);
    std::vector<std::int64_t> sum;
    for (const Layer& l : layers) {
        const std::size_t shift = (at - l.sound->peakAt) * 2;
        if (sum.size() < shift + l.sound->samples.size()) sum.resize(shift + l.sound->samples.size(), 0);
        for (std::size_t i = 0; i < l.sound->samples.size(); ++i) sum[shift + i] += l.sound->samples[i] * l.volume / 128;
    }
    Mixed m;
    for (std::int64_t v : sum) {
        m.peak = std::max(m.peak, std::abs(static_cast<double>(v)) / 32768);
        m.clipped += v > 32767 || v < -32768;
    }
    return m;
}

class Levels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_InitSubSystem(SDL_INIT_AUDIO);
        Mix_Init(MIX_INIT_MP3);
        open = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }
    static void TearDownTestSuite() {
        if (open) Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    static inline bool open = false;
};

// The peak a sound of this path is made to, by the style the generator gives it.
double targetPeak(const std::string& path) {
    if (path.find("/Speech/") != std::string::npos || path.find("Character/audio/") != std::string::npos)
        return assetgen::kSpeechPeak;
    if (path.find("/music/") != std::string::npos) return assetgen::kMusicPeak;
    if (path.find("dot-appear") != std::string::npos) return assetgen::kPopPeak;
    return assetgen::kEffectPeak;
}

TEST_F(Levels, EverySoundKeepsToItsPeak) {
    ASSERT_TRUE(open) << Mix_GetError();
    int sounds = 0;
    for (const auto& row : tree::manifest(tree::assets())) {
        if (row.kind != "mp3" && row.kind != "wav") continue;
        SCOPED_TRACE(row.path);
        Sound s = load(tree::assets() / row.path);
        ASSERT_FALSE(s.samples.empty());
        // The generator settles each MP3's peak within a hundredth; the WAV loops are resampled.
        EXPECT_LE(s.peak, targetPeak(row.path) * 1.05);
        EXPECT_GE(s.peak, targetPeak(row.path) * 0.75) << "quieter than its style";
        ++sounds;
    }
    EXPECT_GT(sounds, 500);
}

TEST_F(Levels, TheLoudestOverlapsDoNotClip) {
    ASSERT_TRUE(open) << Mix_GetError();
    const auto a = tree::assets();
    Sound pop = load(a / "Assets/Sound/dot-appear.mp3"), cheer = load(a / "Assets/Sound/cheer.mp3");
    ASSERT_FALSE(pop.samples.empty());
    ASSERT_FALSE(cheer.samples.empty());
    Sound music;
    for (const char* m : {"Landing", "Farm", "Grassland", "Jungle", "Watter"}) {
        Sound s = load(a / "Assets/Sound/music" / (std::string(m) + ".mp3"));
        if (s.peak > music.peak) music = std::move(s);
    }
    ASSERT_FALSE(music.samples.empty());
    // The loudest number or letter a puzzle can end on, in any language.
    Sound number;
    std::string loudest;
    for (const char* kind : {"Numbers", "Alphabets"})
        for (auto& lang : tree::fs::directory_iterator(a / "Assets/Sound/Speech" / kind))
            for (auto& file : tree::fs::directory_iterator(lang.path())) {
                if (file.path().extension() != ".mp3") continue;
                Sound s = load(file.path());
                if (s.peak > number.peak) {
                    number = std::move(s);
                    loudest = tree::fs::relative(file.path(), a / "Assets/Sound/Speech").string();
                }
            }
    ASSERT_FALSE(number.samples.empty());

    // Eleven dots popping in within one mixing buffer (a frame that came late), over the music.
    std::vector<Layer> pops(11, Layer{&pop, kEffectVolume});
    pops.push_back({&music, kMusicVolume});
    const Mixed popIn = mixAtPeaks(pops);
    // The last dot's label and the cheer of the closed figure, over the music.
    const Mixed finish = mixAtPeaks({{&cheer, kEffectVolume}, {&number, kEffectVolume}, {&music, kMusicVolume}});
    std::printf("levels: pop %.3f, cheer %.3f, loudest spoken label (%s) %.3f, loudest music %.3f\n", pop.peak, cheer.peak,
                loudest.c_str(), number.peak, music.peak);
    std::printf("levels: eleven pops over the music peak at %.3f (%d clipped samples); the cheer over a label "
                "and the music at %.3f (%d clipped)\n",
                popIn.peak, popIn.clipped, finish.peak, finish.clipped);
    for (const Mixed& m : {popIn, finish}) {
        EXPECT_EQ(m.clipped, 0);
        EXPECT_LE(m.peak, assetgen::kMixCeiling);
    }
}

} // namespace
