#pragma once
#include <cstdint>

namespace engine {

// The one seeded random source: every draw of the game comes from here, so a seed replays a run.
// splitmix64 seeding a xoshiro256**; the mapping to ranges is our own, identical on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }

    void reseed(std::uint64_t seed);
    std::uint64_t next();
    // A whole number in [lo, hi], both included (lo > hi swaps them).
    long long range(long long lo, long long hi);
    // [1, n] for n >= 1.
    long long upTo(long long n) { return range(1, n); }
    // [0, 1).
    double unit();

private:
    std::uint64_t s_[4]{};
};

} // namespace engine
