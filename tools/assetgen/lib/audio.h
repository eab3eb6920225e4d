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

enum class SoundStyle { Effect, Cry, Music, Loop, Voice };

// A short synthesized sound whose pitch, rhythm and timbre all follow from the name, so two
// names never sound alike.
Pcm synthesize(std::string_view name, SoundStyle style);

std::string encodeMp3(const Pcm& pcm);
std::string encodeWav(const Pcm& pcm);
// Reads 16-bit PCM WAV (what espeak-ng writes); empty on any other form.
Pcm decodeWav(std::string_view bytes);

// Speaks a text with an espeak-ng voice into a temporary WAV and returns its samples; a
// console message and empty samples when the voice or the command fails.
Pcm speak(std::string_view voice, std::string_view text, const fs::path& tempFile);

} // namespace assetgen
