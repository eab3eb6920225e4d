#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

namespace fs = std::filesystem;

// 64-bit FNV-1a: stable across runs and machines, enough to tell recipes apart.
std::uint64_t hash64(std::string_view data, std::uint64_t seed = 1469598103934665603ull);
std::string hex64(std::uint64_t v);

// A small deterministic generator seeded from a name, so every asset's variation is fixed.
class Rng {
public:
    explicit Rng(std::string_view seedName) : s_(hash64(seedName) | 1) {}
    std::uint64_t next();
    double uniform();                       // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int irange(int lo, int hi);             // lo..hi inclusive
private:
    std::uint64_t s_;
};

struct Rgb { double r = 1, g = 1, b = 1; };
Rgb hsv(double h, double s, double v);
// A pleasant colour derived from a name.
Rgb nameColour(std::string_view name, double s = 0.55, double v = 0.9);

bool readFile(const fs::path& p, std::string& out);
// Writes through a temporary name and renames, so a reader never sees half a file.
bool writeFile(const fs::path& p, std::string_view data);
std::string lower(std::string_view s);
std::vector<std::string> splitTabs(const std::string& line);

} // namespace assetgen
