/*
 * Holds the small helpers for stable hashing, repeatable random numbers, colours and files. The
 * hash is the root of the variation: it seeds Rng and picks the hue in nameColour, so changing it
 * would change whatever is derived from a name.
 */
#include "tools/assetgen/lib/util.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace assetgen {

std::uint64_t hash64(std::string_view data, std::uint64_t seed) {
    std::uint64_t h = seed;
    for (unsigned char c : data) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string hex64(std::uint64_t v) {
    // Sixteen hex digits and the closing zero.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

std::uint64_t Rng::next() {
    // splitmix64
    std::uint64_t z = (s_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Dropping 11 bits leaves 53, as many as a double holds exactly; dividing by 2^53 keeps the result
// below 1.
double Rng::uniform() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }

int Rng::irange(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
}

Rgb hsv(double h, double s, double v) {
    h = std::fmod(h, 1.0);
    // fmod keeps the sign, so a hue of -0.25 becomes 0.75.
    if (h < 0) h += 1;
    double i = std::floor(h * 6), f = h * 6 - i;
    double p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    switch (static_cast<int>(i) % 6) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
    }
}

Rgb nameColour(std::string_view name, double s, double v) {
    return hsv(static_cast<double>(hash64(name) % 1000) / 1000.0, s, v);
}

bool readFile(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool writeFile(const fs::path& p, std::string_view data) {
    std::error_code ec;
    // An error here is not checked, as opening the file below then fails.
    fs::create_directories(p.parent_path(), ec);
    fs::path tmp = p;
    tmp += ".part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        if (!out) return false;
    }
    fs::rename(tmp, p, ec);
    return !ec;
}

std::string lower(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : line) {
        if (c == '\t') {
            out.push_back(cur);
            cur.clear();
        } else if (c != '\r') {
            cur += c;
        }
    }
    // The last field has no tab after it, so "a\t" gives "a" and "", and an empty line gives one
    // empty field.
    out.push_back(cur);
    return out;
}

} // namespace assetgen
