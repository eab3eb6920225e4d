/*
 * Makes sounds and converts them between samples, MP3 and WAV. Samples come either from
 * synthesize, which mixes notes or filtered noise chosen by a generator seeded with the name, or
 * from speak, which runs espeak-ng and reads back the WAV it wrote. encodeMp3AtPeak then raises
 * the rate, encodes, decodes the result to measure its real peak, and repeats with corrected
 * samples. Pcm is the common currency: mono floats with their own rate, where an empty sample list
 * stands for failure or nothing to play.
 */
#include "tools/assetgen/lib/audio.h"

#include <lame/lame.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

extern char** environ;

namespace assetgen {

namespace {

// `phase` counts cycles, not radians, and just its fraction matters, so callers may let it grow
// without wrapping it.
double wave(int kind, double phase) {
    double p = phase - std::floor(phase);
    switch (kind) {
    case 0: return std::sin(2 * M_PI * p);
    case 1: return p < 0.5 ? 0.6 : -0.6;                    // soft square
    // Runs from 1 at p = 0 down to -1 at p = 0.5 and back up.
    case 2: return 4 * std::abs(p - 0.5) - 1;               // triangle
    default: return std::sin(2 * M_PI * p) * 0.7 + 0.3 * std::sin(6 * M_PI * p);
    }
}

// Adds a note into `out`, growing the buffer when the note ends beyond it, so overlapping notes
// mix instead of replacing each other. Times are in seconds; the frequency glides linearly from f0
// to f1. The sum may pass 1, which synthesize corrects by normalising at the end.
void note(Pcm& out, double start, double len, double f0, double f1, int kind, double amp,
          double vibrato) {
    int s0 = static_cast<int>(start * out.rate), n = static_cast<int>(len * out.rate);
    if (out.samples.size() < static_cast<std::size_t>(s0 + n)) out.samples.resize(s0 + n, 0.f);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / n;
        double f = f0 + (f1 - f0) * t;
        f *= 1 + vibrato * std::sin(2 * M_PI * 6 * i / out.rate);
        // The phase is accumulated step by step, so the wave stays continuous while the frequency
        // changes; working it out from the current frequency and the time would bend the glide.
        phase += f / out.rate;
        // Rises to full level in the first twentieth of the note and falls to zero at its end, so
        // that notes start and stop without clicks.
        double env = std::min(1.0, t * 20) * std::pow(1 - t, 1.5);
        out.samples[s0 + i] += static_cast<float>(amp * env * wave(kind, phase));
    }
}

} // namespace

void normalise(Pcm& p, double peak) {
    const double m = peakOf(p);
    // Silence has a peak of 0 and is left alone, which avoids dividing by zero.
    if (m > 0)
        for (float& s : p.samples) s = static_cast<float>(s * peak / m);
}

double peakOf(const Pcm& p) {
    float m = 0;
    for (float s : p.samples) m = std::max(m, std::abs(s));
    return m;
}

double peakOf(SoundStyle style) {
    switch (style) {
    case SoundStyle::Music: return kMusicPeak;
    case SoundStyle::Voice: return kSpeechPeak;
    case SoundStyle::Pop: return kPopPeak;
    default: return kEffectPeak;
    }
}

// The style is not part of the seed, so a name keeps the same waveform and base pitch in different
// styles. The order of the random draws is part of the result: adding, removing or moving one
// changes the sounds that existing names get.
Pcm synthesize(std::string_view name, SoundStyle style) {
    Pcm p;
    Rng rng(std::string("sound:") + std::string(name));
    int kind = rng.irange(0, 3);
    double base = 220 * std::pow(2.0, rng.range(0, 2.5));  // 220..1245 Hz
    static const double scale[] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16};
    // The table holds semitones above the base: step 4 is 7 semitones, about 1.5 times the base,
    // and step 7 is 12, exactly double.
    auto pitch = [&](int step) { return base * std::pow(2.0, scale[step % 10] / 12.0); };
    switch (style) {
    case SoundStyle::Effect:
    case SoundStyle::Pop: {
        int notes = rng.irange(1, 4);
        double t = 0;
        for (int i = 0; i < notes; ++i) {
            double len = rng.range(0.06, 0.22);
            double f = pitch(rng.irange(0, 9));
            note(p, t, len, f, f * rng.range(0.7, 1.5), kind, 0.8, 0);
            // A factor below 1 starts the next note before this one ends, so the two overlap;
            // above 1 leaves a short gap.
            t += len * rng.range(0.7, 1.1);
        }
        break;
    }
    case SoundStyle::Cry: {
        int calls = rng.irange(1, 3);
        double t = 0, f = base * 0.6;
        for (int i = 0; i < calls; ++i) {
            double len = rng.range(0.25, 0.5);
            note(p, t, len, f, f * rng.range(0.6, 1.6), kind, 0.9, rng.range(0.01, 0.06));
            t += len + rng.range(0.05, 0.15);
        }
        break;
    }
    case SoundStyle::Music: {
        // A looping tune: a melody over a slow bass, about eight seconds.
        double beat = rng.range(0.22, 0.34);
        // Eight bars of four beats last from about 7 to 10.9 seconds, depending on the beat.
        int bars = 8;
        for (int b = 0; b < bars; ++b) {
            double bt = b * 4 * beat;
            // Dividing by 4 puts the bass two octaves below the melody's scale. It glides to the
            // base note within the bar, so the harmony keeps returning home.
            note(p, bt, 4 * beat, pitch(rng.irange(0, 4)) / 4, pitch(0) / 4, 0, 0.35, 0);
            for (int k = 0; k < 4; ++k) {
                // About one beat in five is a rest.
                if (rng.uniform() < 0.2) continue;
                double f = pitch(rng.irange(0, 9));
                note(p, bt + k * beat, beat * 0.9, f, f, kind, 0.45, 0.004);
            }
        }
        break;
    }
    case SoundStyle::Loop: {
        // Noise-like texture (water, wind, warmth) for looping under an action.
        int n = static_cast<int>(rng.range(1.0, 1.6) * p.rate);
        p.samples.resize(n);
        double lp = 0, cut = rng.range(0.05, 0.4);
        for (int i = 0; i < n; ++i) {
            double white = rng.range(-1, 1);
            // A one-pole low-pass filter: `lp` moves a fraction `cut` of the way to the new noise
            // value, so 0.05 gives a dull rumble and 0.4 a brighter hiss.
            lp += cut * (white - lp);
            double wob = 0.7 + 0.3 * std::sin(2 * M_PI * i * rng.range(0.9, 1.1) * 2 / p.rate);
            p.samples[i] = static_cast<float>(lp * wob);
        }
        break;
    }
    case SoundStyle::Voice: {
        int syll = rng.irange(2, 4);
        double t = 0;
        for (int i = 0; i < syll; ++i) {
            double len = rng.range(0.12, 0.3);
            double f = base * 0.8;
            note(p, t, len, f, f * rng.range(0.8, 1.3), 3, 0.8, 0.03);
            t += len + 0.04;
        }
        break;
    }
    }
    normalise(p, peakOf(style));
    return p;
}

// Encodes mono at a constant 48 kbit/s and the sample rate of the input. Returns an empty string
// when LAME rejects the settings.
std::string encodeMp3(const Pcm& pcm) {
    lame_t l = lame_init();
    lame_set_in_samplerate(l, pcm.rate);
    lame_set_out_samplerate(l, pcm.rate);
    lame_set_num_channels(l, 1);
    lame_set_mode(l, MONO);
    lame_set_brate(l, 48);
    lame_set_quality(l, 5);
    // With the tag on, LAME begins the stream with a placeholder frame that has to be filled in
    // after encoding, and this function returns the stream as it comes.
    lame_set_bWriteVbrTag(l, 0);
    if (lame_init_params(l) < 0) {
        lame_close(l);
        return {};
    }
    std::vector<short> s(pcm.samples.size());
    // Clamping comes before the cast, since a value outside the range of short would not survive
    // it. A full-scale sample becomes 32000, about 0.977 of what decodedPeak calls 1.
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<short>(std::clamp(pcm.samples[i], -1.f, 1.f) * 32000);
    // LAME's stated worst case is 1.25 times the samples plus 7200 bytes; 1024 more are added. One
    // second at 22050 Hz gets 35786 bytes.
    std::vector<unsigned char> buf(s.size() * 5 / 4 + 7200 + 1024);
    int n = lame_encode_buffer(l, s.data(), s.data(), static_cast<int>(s.size()), buf.data(),
                               static_cast<int>(buf.size()));
    std::string out;
    if (n > 0) out.append(reinterpret_cast<char*>(buf.data()), n);
    // The encoder holds back samples that do not yet fill a frame; without the flush the end of
    // the sound would be lost.
    n = lame_encode_flush(l, buf.data(), static_cast<int>(buf.size()));
    if (n > 0) out.append(reinterpret_cast<char*>(buf.data()), n);
    lame_close(l);
    return out;
}

double decodedPeak(const std::string& mp3) {
    // The decoder rebuilds shared tables whenever one starts: one decoding at a time.
    static std::mutex one;
    std::lock_guard<std::mutex> lock(one);
    hip_t hip = hip_decode_init();
    if (!hip) return 0;
    std::vector<unsigned char> in(mp3.begin(), mp3.end());
    // An MP3 frame decodes to at most 1152 samples a channel, so these buffers have ample room.
    std::vector<short> left(8192), right(8192);
    int peak = 0;
    // The first call takes all the data; later ones drain it a frame at a time.
    for (std::size_t len = in.size();; len = 0) {
        int n = hip_decode1(hip, in.data(), len, left.data(), right.data());
        // Zero samples while data was passed in means the decoder wants another call; zero on a
        // draining call means it is finished.
        if (n < 0 || (n == 0 && len == 0)) break;
        // The left channel is enough, as encodeMp3 writes mono.
        for (int i = 0; i < n; ++i) peak = std::max(peak, std::abs(static_cast<int>(left[i])));
    }
    hip_decode_exit(hip);
    return peak / 32768.0;
}

// Other rates come back unchanged, so 22050 Hz input leaves at 44100 Hz and 44100 Hz input stays
// as it is.
Pcm upsampleToMixRate(const Pcm& in) {
    if (in.rate != 22050) return in;
    // Twice the rate through a windowed-sinc half-band filter.
    constexpr int taps = 16;
    double h[taps];
    for (int k = 0; k < taps; ++k) {
        double x = (k + 0.5) * M_PI;
        double window = 0.42 + 0.5 * std::cos(M_PI * (k + 0.5) / taps) + 0.08 * std::cos(2 * M_PI * (k + 0.5) / taps);
        // The weights belong to points half a sample off the centre, so x is never 0 and the
        // division is sound. The window fades them out towards the last tap: h[0] is about 0.63
        // and h[1] about -0.21.
        h[k] = std::sin(x) / x * window;
    }
    Pcm out;
    out.rate = in.rate * 2;
    const long n = static_cast<long>(in.samples.size());
    out.samples.resize(static_cast<std::size_t>(n) * 2);
    // Positions before the start and past the end read as silence, so the filter needs no special
    // case at the edges.
    auto at = [&](long i) { return i >= 0 && i < n ? in.samples[static_cast<std::size_t>(i)] : 0.f; };
    for (long i = 0; i < n; ++i) {
        double mid = 0;
        // The weights are applied symmetrically around the midpoint between samples i and i + 1.
        // Input samples themselves land unchanged on the even positions.
        for (int k = 0; k < taps; ++k) mid += h[k] * (at(i - k) + at(i + 1 + k));
        out.samples[static_cast<std::size_t>(2 * i)] = in.samples[static_cast<std::size_t>(i)];
        out.samples[static_cast<std::size_t>(2 * i + 1)] = static_cast<float>(mid);
    }
    return out;
}

std::string encodeMp3AtPeak(Pcm source, double peak) {
    // At the game's own mixing rate the mixer plays the file as decoded, without resampling
    // that would move its peak again.
    Pcm pcm = upsampleToMixRate(source);
    normalise(pcm, peak);
    // Coding is nearly linear in the level, so a few passes settle the peak; the loudest pass
    // that stays within a hundredth above it is kept, else the quietest.
    std::string best;
    double bestPeak = 0;
    for (int pass = 0; pass < 6; ++pass) {
        std::string mp3 = encodeMp3(pcm);
        double got = decodedPeak(mp3);
        // A result that is silent or cannot be decoded has no level to correct by, and the scaling
        // below would divide by zero.
        if (got <= 0) return mp3;
        const bool fits = got <= peak * 1.01, bestFits = !best.empty() && bestPeak <= peak * 1.01;
        if (best.empty() || (fits && (!bestFits || got > bestPeak)) || (!fits && !bestFits && got < bestPeak)) {
            best = std::move(mp3);
            bestPeak = got;
        }
        // For a peak of 0.35 the passes stop once the decoded peak lies between 0.343 and 0.3535.
        if (fits && got >= peak * 0.98) break;
        // Aims half a percent under the target, inside the accepted window. With a target of 0.35
        // and 0.40 decoded, the samples are multiplied by about 0.871. The corrections build up
        // from pass to pass, as they work on the samples last encoded.
        for (float& s : pcm.samples) s = static_cast<float>(s * peak * 0.995 / got);
    }
    return best;
}

namespace {
// WAV numbers are little-endian; the shifts write them that way whatever the machine's own byte
// order.
void put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 255);
}
void put16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 255);
    s += static_cast<char>(v >> 8);
}
// The caller must make sure that four bytes exist at `at`. The cast to unsigned char keeps bytes
// of 128 and above from being sign-extended over the others.
std::uint32_t get32(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}
std::uint16_t get16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}
} // namespace

std::string encodeWav(const Pcm& pcm) {
    std::string s = "RIFF";
    std::uint32_t data = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    // The RIFF length leaves out its own first 8 bytes of the 44 byte header, hence 36: for 100
    // samples the data is 200 bytes and this field 236.
    put32(s, 36 + data);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);
    put16(s, 1);
    put32(s, static_cast<std::uint32_t>(pcm.rate));
    // Bytes per second, then bytes per sample frame, then bits per sample; these three must agree
    // for mono 16-bit sound.
    put32(s, static_cast<std::uint32_t>(pcm.rate * 2));
    put16(s, 2);
    put16(s, 16);
    s += "data";
    put32(s, data);
    for (float f : pcm.samples) put16(s, static_cast<std::uint16_t>(static_cast<short>(std::lround(std::clamp(f, -1.f, 1.f) * 32767))));
    return s;
}

// Walks the chunks, skipping unknown ones, until it meets the data. The format chunk must come
// before the data, or the channel count is still 0 and the result is empty. With several channels
// the first one is kept.
Pcm decodeWav(std::string_view b) {
    Pcm p;
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return p;
    std::size_t at = 12;
    int channels = 0, bits = 0;
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        std::uint32_t len = get32(b, at + 4);
        std::size_t body = at + 8;
        // espeak-ng leaves the data length open when writing to a pipe; clamp to the file.
        std::size_t avail = std::min<std::size_t>(len, b.size() - body);
        if (id == "fmt " && avail >= 16) {
            channels = get16(b, body + 2);
            p.rate = static_cast<int>(get32(b, body + 4));
            bits = get16(b, body + 14);
        } else if (id == "data") {
            if (channels < 1 || bits != 16) return {};
            std::size_t frames = avail / (2 * channels);
            p.samples.resize(frames);
            for (std::size_t i = 0; i < frames; ++i)
                p.samples[i] = static_cast<short>(get16(b, body + i * 2 * channels)) / 32767.f;
            return p;
        }
        // Chunks are padded to an even length: one of 5 bytes whose body starts at 20 is followed
        // by the next at 26.
        at = body + len + (len & 1);
    }
    return {};
}

Pcm speak(std::string_view voice, std::string_view text, const fs::path& tempFile) {
    std::error_code ec;
    fs::create_directories(tempFile.parent_path(), ec);
    // Copies are made because the argument list needs writable, zero-terminated strings, which a
    // string_view does not promise.
    std::string v(voice), t(text), w = tempFile.string();
    // No shell: the text goes to espeak-ng as one argument, whatever it holds.
    std::vector<char*> argv = {const_cast<char*>("espeak-ng"),
                               const_cast<char*>("-v"), v.data(), const_cast<char*>("-s"),
                               const_cast<char*>("135"), const_cast<char*>("-w"), w.data(),
                               const_cast<char*>("--"), t.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "espeak-ng", nullptr, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "assetgen: cannot run espeak-ng for \"%s\"\n", t.c_str());
        return {};
    }
    int status = 0;
    // Waits for the child to end, so the WAV is complete before it is read and no finished process
    // is left behind.
    waitpid(pid, &status, 0);
    std::string bytes;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !readFile(tempFile, bytes)) {
        std::fprintf(stderr, "assetgen: espeak-ng failed for voice %s, text \"%s\"\n", v.c_str(),
                     t.c_str());
        return {};
    }
    fs::remove(tempFile, ec);
    Pcm p = decodeWav(bytes);
    // Trim leading and trailing silence so the spoken labels follow each other tightly.
    std::size_t a = 0, e = p.samples.size();
    while (a < e && std::abs(p.samples[a]) < 0.01f) ++a;
    while (e > a && std::abs(p.samples[e - 1]) < 0.01f) --e;
    // Keeps 20 ms around the sound, 441 samples at 22050 Hz, so soft beginnings and endings are
    // not cut. A recording that is silent throughout is returned untrimmed.
    if (e > a) {
        std::size_t pad = static_cast<std::size_t>(p.rate / 50);
        // The comparison comes first because these are unsigned: subtracting the pad from a
        // smaller start would wrap around.
        a = a > pad ? a - pad : 0;
        e = std::min(p.samples.size(), e + pad);
        p.samples = std::vector<float>(p.samples.begin() + static_cast<long>(a),
                                       p.samples.begin() + static_cast<long>(e));
    }
    return p;
}

} // namespace assetgen
