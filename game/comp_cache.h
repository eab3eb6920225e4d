#pragma once
// The photo cache: remote photo addresses, and downloads kept in a private folder of the
// temporary directory under the MD5 of their address. A miss starts the download and reports
// its end as "onLoaded" {filename} or "onError" on the cache object.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/events.h"

namespace engine { class Console; }
namespace engine::net { class Downloader; }

namespace game {

struct Context;

namespace comp_cache {

// Payload of "onLoaded".
struct Loaded {
    std::string filename;  // the cache file's name in cacheDir()
};

// The photo addresses of an animal: base + "/vrell-animals/AnimalsImages/<animal>/<k>.jpg" for
// k = 1 to its `gimages` entry; none without an entry or without a base address.
std::vector<std::string> photoAddresses(const std::string& base, const std::string& animal);
// The same under the run's image-store base address (a setting).
std::vector<std::string> photoAddresses(const Context& ctx, const std::string& animal);

// The cache's folder: "pindlewick-<uid>" in $TMPDIR (or /tmp), made on first use with access for
// this user only. Empty (after a console message) when no such folder can be had: another user
// owns it, it is a link, or it cannot be made.
std::string cacheDir(engine::Console& console);

class Cache : public engine::EventDispatcher {
public:
    // `dir` empty: cacheDir(). Without a downloader (an offline cache) every miss reports "onError".
    static std::shared_ptr<Cache> construct(Context& ctx, engine::net::Downloader* downloader, std::string dir = {});
    // On the run's downloader.
    static std::shared_ptr<Cache> construct(Context& ctx);

    // The cache file's name when the photo is cached; otherwise starts the download and answers
    // nothing (false).
    std::optional<std::string> get_file(const std::string& address);
    // A cached file that proved unusable goes, so the next get_file downloads it again.
    void forget(const std::string& filename);
    const std::string& dir() const { return dir_; }
    std::string path(const std::string& filename) const;

private:
    Cache(Context& ctx, engine::net::Downloader* d, std::string dir) : ctx_(ctx), downloader_(d), dir_(std::move(dir)) {}
    Context& ctx_;
    engine::net::Downloader* downloader_;
    std::string dir_;
    engine::Scope scope_;  // answers reach the cache only while it lives
};

using CachePtr = std::shared_ptr<Cache>;

// The cache file's name of an address: its MD5 in hexadecimal.
std::string fileName(const std::string& address);

} // namespace comp_cache
} // namespace game
