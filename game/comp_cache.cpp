/*
 * Keeps downloaded animal photos in a per-user temporary folder, each under a name derived from
 * its address. A request returns the name at once if a usable file is there; otherwise it returns
 * nothing and the outcome arrives as an "onLoaded" or "onError" event. An empty folder path means
 * the cache is unavailable, which both fetching and forgetting test first.
 */
#include "game/comp_cache.h"

#include <sys/stat.h>
#include <cerrno>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/options.h"
#include "engine/core/log.h"
#include "engine/core/main_queue.h"
#include "engine/data/read_file.h"
#include "engine/net/downloader.h"
#include "engine/net/md5.h"
#include "game/context.h"
#include "game/globals.h"

namespace game::comp_cache {

namespace fs = std::filesystem;

std::vector<std::string> photoAddresses(const std::string& base, const std::string& animal) {
    std::vector<std::string> out;
    auto it = gimages.find(animal);
    if (it == gimages.end() || base.empty()) return out;
    std::string b = base;
    while (!b.empty() && b.back() == '/') b.pop_back();
    for (int k = 1; k <= it->second; ++k)
        out.push_back(b + "/vrell-animals/AnimalsImages/" + animal + "/" + std::to_string(k) + ".jpg");
    return out;
}

std::vector<std::string> photoAddresses(const Context& ctx, const std::string& animal) {
    return photoAddresses(ctx.runSettings.imageStoreBase, animal);
}

// The hash is 32 hex digits, so an address full of slashes still becomes one plain file name, the
// same on every run.
std::string fileName(const std::string& address) { return engine::net::md5Hex(address); }

std::string cacheDir(engine::Console& console) {
    const char* tmp = std::getenv("TMPDIR");
    fs::path root = (tmp && *tmp) ? fs::path(tmp) : fs::path("/tmp");
    fs::path dir = root / ("pindlewick-" + std::to_string(::getuid()));
    auto say = [&](const std::string& why) {
        console.print("Photo cache unavailable: " + dir.string() + " " + why);
        return std::string();
    };
    // A folder left by an earlier run is accepted here, and the checks below decide whether it may
    // be used.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return say("cannot be made");
    struct stat st {};
    // lstat: a link planted in a shared folder must not lead our files elsewhere.
    if (::lstat(dir.c_str(), &st) != 0) return say("cannot be read");
    if (!S_ISDIR(st.st_mode)) return say("is not a folder");
    if (st.st_uid != ::getuid()) return say("belongs to another user");
    // The mask picks the group's and others' rights: 0755 leaves 055 and is tightened to 0700,
    // while 0700 leaves 0 and skips the chmod.
    if ((st.st_mode & 077) != 0 && ::chmod(dir.c_str(), 0700) != 0) return say("cannot be made private");
    return dir.string();
}

std::shared_ptr<Cache> Cache::construct(Context& ctx, engine::net::Downloader* downloader, std::string dir) {
    // The result may still be empty; the cache is built all the same and then answers each request
    // with "onError".
    if (dir.empty()) dir = cacheDir(ctx.console);
    return std::shared_ptr<Cache>(new Cache(ctx, downloader, std::move(dir)));
}

std::shared_ptr<Cache> Cache::construct(Context& ctx) { return construct(ctx, &ctx.downloader); }

std::string Cache::path(const std::string& filename) const { return (fs::path(dir_) / filename).string(); }

std::optional<std::string> Cache::get_file(const std::string& address) {
    const std::string name = fileName(address);
    if (!dir_.empty()) {
        std::string why;
        const auto size = engine::data::regularFileSize(path(name), why);
        // A hit sends no event, so callers must handle the returned name as well as the events.
        if (size && *size <= engine::data::maxBytes(engine::data::FileKind::Picture)) return name;
        // Anything else in its place (a pipe, a link to a device, a giant) is fetched anew over it.
        if (size) why = "is " + std::to_string(*size) + " bytes, too big for a photo";
        // A file that simply isn't there yet is the normal first request and goes unreported.
        if (why != "file not found") ctx_.console.print("Photo cache: " + name + " " + why + "; fetching it again");
    }
    auto fail = [this] { dispatchToAll(engine::Event{"onError", {}}); };
    if (!downloader_ || dir_.empty()) {
        // Reported later, like a download that failed, never from inside the call.
        ctx_.mainQueue.post(scope_.guard(fail));
        return std::nullopt;
    }
    downloader_->get(address, path(name), scope_.guard([this, name, fail](const engine::net::DownloadResult& r) {
        // The event carries the bare file name, as a hit does; path() turns either into a full
        // path.
        if (r.ok) dispatchToAll(engine::Event{"onLoaded", Loaded{name}});
        else fail();
    }));
    return std::nullopt;
}

void Cache::forget(const std::string& filename) {
    // A slash could lead into another folder, and names made by fileName contain none.
    if (dir_.empty() || filename.empty() || filename.find('/') != std::string::npos) return;
    std::error_code ec;
    // With the error code passed in, a missing or undeletable file is ignored instead of throwing.
    fs::remove(path(filename), ec);
}

} // namespace game::comp_cache
