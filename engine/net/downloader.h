#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {
class ActLog;
class Console;
class MainQueue;
}

namespace engine::net {

struct DownloadOptions {
    long connectTimeoutMs = 15000;
    long totalTimeoutMs = 60000;
    long long maxBytes = 8LL * 1024 * 1024;
    // Refuse every address but this machine's (test runs, which must never reach out).
    bool loopbackOnly = false;
};

struct DownloadResult {
    bool ok = false;
    long status = 0;     // the HTTP answer, 0 when none came
    std::string error;   // why it failed: "refused", "http 404", "timeout", "too large", "truncated", ...
    std::string url;
    std::string path;    // the destination, which exists only when ok
};

using DownloadDone = std::function<void(const DownloadResult&)>;

// HTTP GET to a file, off the game's thread. Only https addresses (and http to this machine, for
// tests) are fetched. The body lands in a private temporary file beside the destination and
// replaces it only after a complete 2xx answer, so a reader never sees a partial file. Results
// come through the MainQueue, never inside get(); requests for one address and destination that
// overlap share one transfer and all hear its result.
class Downloader {
public:
    Downloader(MainQueue& queue, Console& console, ActLog* log, DownloadOptions options = {});
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    // Call on the game's thread. `maxBytes` > 0 caps this answer below the downloader's own cap.
    void get(const std::string& url, const std::string& destination, DownloadDone done, long long maxBytes = 0);

    // Whether `url` may be fetched at all; `why` says what is wrong when not.
    static bool allowed(const std::string& url, std::string* why = nullptr);

private:
    struct Shared;
    struct Worker;
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<Worker> worker_;
};

} // namespace engine::net
