#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tools/assetgen/lib/util.h"

namespace assetgen {

struct Pcm {
    int rate = 22050;
    std::vector<float> samples;  // mono, -1..1
    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
};

// Pop is an effect that comes in bursts (the dots popping in), so it is quieter.
enum class SoundStyle { Effect, Cry, Music, Loop, Voice, Pop };

// Peaks (full scale 1) the sounds are normalised to. The game plays effects at 0.9 of full volume
// and music at 0.5; at these peaks its loudest overlaps stay under the ceiling, with room for what
// MP3 coding and resampling add: eleven dot pops starting together over the music, and the cheer
// over a spoken number over the music.
inline constexpr double kMixCeiling = 0.95;
inline constexpr double kEffectPeak = 0.35;  // effects, cries, loops
inline constexpr double kPopPeak = 0.07;
inline constexpr double kSpeechPeak = 0.42;  // spoken names, numbers, letters; the mascot's voice
inline constexpr double kMusicPeak = 0.36;
double peakOf(SoundStyle style);
double peakOf(const Pcm& p);

// A short synthesized sound whose pitch, rhythm and timbre all follow from the name, so two
// names never sound alike; normalised to its style's peak.
Pcm synthesize(std::string_view name, SoundStyle style);
// Scales the samples so the largest reaches `peak`; silence stays silence.
void normalise(Pcm& p, double peak);

std::string encodeMp3(const Pcm& pcm);
// MP3 at the game's mixing rate (44100 Hz) whose decoded peak is `peak`: coding moves a peak
// (square waves most), so the samples are scaled by what an encoding decodes to and encoded again.
std::string encodeMp3AtPeak(Pcm pcm, double peak);
// The largest sample of the decoded MP3, full scale 1; 0 when it does not decode.
double decodedPeak(const std::string& mp3);
std::string encodeWav(const Pcm& pcm);
// Reads 16-bit PCM WAV (what espeak-ng writes); empty on any other form.
Pcm decodeWav(std::string_view bytes);

// Speaks a text with an espeak-ng voice into a temporary WAV and returns its samples; a
// console message and empty samples when the voice or the command fails.
Pcm speak(std::string_view voice, std::string_view text, const fs::path& tempFile);

} // namespace assetgen
