/*
 * Fetches files over https, or over http from this machine itself, on one worker thread and
 * reports the results through the main queue. A request is checked on the calling thread, joined
 * to an equal one already under way or handed to the worker as a job. The worker writes the body
 * to a temporary file, checks each redirect before it is followed, and renames the file into place
 * only when the transfer is complete. The table of waiting callers has no lock, so requests must
 * come from the thread that runs the main queue, while the worker's inbox is guarded by a mutex.
 */
#include "engine/net/downloader.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/main_queue.h"

namespace engine::net {

namespace fs = std::filesystem;

namespace {

std::string lower(std::string s) {
    // The cast to unsigned char is needed because tolower() is undefined for negative values.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool isLoopbackHost(const std::string& host) {
    std::string h = lower(host);
    // Judged from the text alone, without a name lookup. The IPv6 form carries brackets because
    // curl returns such hosts that way.
    if (h == "localhost" || h == "[::1]") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, h.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    return false;
}

struct UrlParts {
    CURLU* handle = nullptr;
    std::string scheme, host;
    // Owns the handle unless it has been taken out and set to null; curl accepts null here.
    ~UrlParts() { curl_url_cleanup(handle); }
};

// Reads the scheme and host of the address in `parts.handle`.
void readParts(UrlParts& parts) {
    char* scheme = nullptr;
    char* host = nullptr;
    // A part that cannot be read stays empty and so fails the checks that follow. The strings are
    // curl's own and must go back through curl_free().
    if (curl_url_get(parts.handle, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && scheme) parts.scheme = lower(scheme);
    if (curl_url_get(parts.handle, CURLUPART_HOST, &host, 0) == CURLUE_OK && host) parts.host = host;
    curl_free(scheme);
    curl_free(host);
}

bool parseUrl(const std::string& url, UrlParts& parts, std::string* why) {
    parts.handle = curl_url();
    // With no flags curl does not guess a missing scheme, so a bare host name is refused here.
    if (!parts.handle || curl_url_set(parts.handle, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        if (why) *why = "not a valid address";
        return false;
    }
    readParts(parts);
    if (parts.scheme == "https" && !parts.host.empty()) return true;
    if (parts.scheme == "http" && isLoopbackHost(parts.host)) return true;
    if (why) *why = parts.scheme == "http" ? "plain http is only for this machine" : "only https addresses are fetched";
    return false;
}

// One transfer, owned by the worker thread from start to end.
struct Job {
    std::string key, url, destination, temp;
    bool loopback = false;
    // The answer being read (a redirect's headers come before curl follows it) and the hop
    // refused, if any.
    long answer = 0;
    // Empty as long as no redirect has been refused; finish() and run() use it to tell that case
    // from other failures.
    std::string refusedHop;
    CURLU* parsed = nullptr;
    CURL* easy = nullptr;
    int fd = -1;
    long long bytes = 0, maxBytes = 0;
    // Set by onBody(), since curl itself reports just a general write error when the callback
    // stops a transfer.
    bool tooLarge = false, writeFailed = false;

    // The easy handle goes first, as it still refers to the parsed address. By now it must have
    // been taken off the multi handle.
    ~Job() {
        if (easy) curl_easy_cleanup(easy);
        if (parsed) curl_url_cleanup(parsed);
        discard();
    }
    // Can be called twice: the descriptor and the name are reset once dealt with. After a
    // successful rename the name is already empty, so nothing is deleted.
    void discard() {
        if (fd >= 0) close(fd);
        fd = -1;
        if (!temp.empty()) unlink(temp.c_str());
        temp.clear();
    }
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    Job& job = *static_cast<Job*>(user);
    size_t n = size * count;
    // A chunk that would pass the limit is dropped whole. With a limit of 100 and 90 bytes
    // written, a chunk of 20 ends the transfer. This also covers servers that announce no length.
    if (job.bytes + static_cast<long long>(n) > job.maxBytes) {
        job.tooLarge = true;
        return 0;  // ends the transfer
    }
    for (size_t done = 0; done < n;) {
        // write() may take only part of the data or be interrupted by a signal, so it goes on
        // until the chunk is stored. Returning fewer bytes than were given makes curl abort.
        ssize_t w = write(job.fd, data + done, n - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            job.writeFailed = true;
            return 0;
        }
        done += static_cast<size_t>(w);
    }
    job.bytes += static_cast<long long>(n);
    return n;
}

// Every hop keeps to the rule of the first: from this machine only to this machine, from an
// https address only to https addresses. Checked on the Location header, before curl resolves
// or connects to anything.
bool hopAllowed(const Job& job, const std::string& location, std::string& target) {
    UrlParts next;
    // A copy, so the job's own address stays unchanged. Setting a relative location such as "/b"
    // on it resolves it to a full address with the scheme and host of the job's address.
    next.handle = curl_url_dup(job.parsed);
    if (!next.handle || curl_url_set(next.handle, CURLUPART_URL, location.c_str(), 0) != CURLUE_OK) {
        target = location;
        return false;
    }
    char* full = nullptr;
    // The full form is handed back for the refusal message.
    if (curl_url_get(next.handle, CURLUPART_URL, &full, 0) == CURLUE_OK && full) target = full;
    curl_free(full);
    readParts(next);
    if (job.loopback) return (next.scheme == "http" || next.scheme == "https") && isLoopbackHost(next.host);
    return next.scheme == "https" && !next.host.empty();
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    Job& job = *static_cast<Job*>(user);
    const size_t n = size * count;
    // The header data is not null-terminated, so it is copied by its length.
    std::string line(data, n);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    // A status line starts a new answer, and there is one for each hop. From "HTTP/1.1 302 Found"
    // the number after the first space gives 302.
    if (line.rfind("HTTP/", 0) == 0) {
        const auto space = line.find(' ');
        job.answer = space == std::string::npos ? 0 : std::strtol(line.c_str() + space + 1, nullptr, 10);
        return n;
    }
    // Location matters only in a 3xx answer. Header names ignore case, and "location:" is nine
    // characters long, which is also where the value search starts.
    if (job.answer < 300 || job.answer > 399 || lower(line.substr(0, 9)) != "location:") return n;
    const auto start = line.find_first_not_of(" \t", 9);
    std::string target;
    // An empty Location names no hop to check, so it is left to curl.
    if (start == std::string::npos || hopAllowed(job, line.substr(start), target)) return n;
    job.refusedHop = target;
    return 0;  // ends the transfer before the hop
}

std::string describe(CURLcode code) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return "timeout";
    case CURLE_PARTIAL_FILE: return "truncated";
    case CURLE_FILESIZE_EXCEEDED: return "too large";
    case CURLE_COULDNT_CONNECT: return "cannot connect";
    case CURLE_COULDNT_RESOLVE_HOST: return "unknown host";
    default: return curl_easy_strerror(code);
    }
}

} // namespace

// Main-thread state: who waits for which transfer. Results from the worker find it through a
// weak pointer, so a result arriving after the downloader is gone reaches no one.
struct Downloader::Shared {
    Console& console;
    ActLog* log;
    // One entry per transfer under way, keyed by address and destination, with the callers in the
    // order they asked.
    std::map<std::string, std::vector<DownloadDone>> waiting;
    Shared(Console& c, ActLog* l) : console(c), log(l) {}

    void deliver(const std::string& key, const DownloadResult& result) {
        if (log) log->act("download", result.url + " " + (result.ok ? "ok " + std::to_string(result.status) : "error " + result.error));
        auto it = waiting.find(key);
        if (it == waiting.end()) return;
        // The callers are taken out and the entry erased before any of them runs. A callback may
        // ask for the same file again, and that has to start a new transfer rather than join a
        // finished one.
        std::vector<DownloadDone> callers = std::move(it->second);
        waiting.erase(it);
        for (auto& done : callers)
            if (done) done(result);
    }
};

struct Downloader::Worker {
    MainQueue& queue;
    DownloadOptions options;
    std::weak_ptr<Shared> shared;
    CURLM* multi = nullptr;
    // Guards the incoming jobs and the stop flag. The multi handle is used by the worker thread,
    // apart from wake-ups, which curl allows from other threads, and setup and cleanup while that
    // thread is not running.
    std::mutex mutex;
    std::deque<std::unique_ptr<Job>> incoming;
    bool stopping = false;
    std::thread thread;

    Worker(MainQueue& q, DownloadOptions o, std::weak_ptr<Shared> s) : queue(q), options(o), shared(std::move(s)) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
        // Started last, because run() uses the multi handle and the other members at once.
        thread = std::thread([this] { run(); });
    }
    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        // Cuts short the poll in run(), which could otherwise wait up to a second. The multi
        // handle may be freed only after the join.
        curl_multi_wakeup(multi);
        thread.join();
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    void add(std::unique_ptr<Job> job) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            // The job belongs to the worker from here on; the caller must not touch it again.
            incoming.push_back(std::move(job));
        }
        curl_multi_wakeup(multi);
    }

    // `message`, when there is one, goes to the console as the result is delivered.
    void post(const std::string& key, DownloadResult result, std::string message = {}) {
        // Captures a weak pointer and copies, not the worker itself, so a queued result can
        // outlive the downloader and then does nothing.
        queue.post([weak = shared, key, result = std::move(result), message = std::move(message)] {
            auto s = weak.lock();
            if (!s) return;
            if (!message.empty()) s->console.print(message);
            s->deliver(key, result);
        });
    }

    bool start(Job& job, std::string& error) {
        std::error_code ec;
        fs::path dest(job.destination);
        fs::path folder = dest.has_parent_path() ? dest.parent_path() : fs::current_path(ec);
        // An error here is not reported on its own; a folder that could not be made shows up as a
        // failing mkstemp() below.
        fs::create_directories(folder, ec);
        // Made exclusively with a random name, in the destination's folder so the rename is atomic.
        std::string pattern = (folder / ("." + dest.filename().string() + ".part-XXXXXX")).string();
        // mkstemp() writes the random letters into its argument, so it needs a writable,
        // null-terminated buffer. For "pic.png" the name is ".pic.png.part-" and six such
        // characters.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        job.fd = mkstemp(name.data());
        if (job.fd < 0) {
            error = std::string("cannot write in ") + folder.string() + ": " + std::strerror(errno);
            return false;
        }
        // Noted at once, so that each later failure removes the file when the job is destroyed.
        job.temp = name.data();
        // A caller can lower the general limit but not raise it. With a general limit of 1000, a
        // request for 0 gives 1000, 200 gives 200 and 5000 gives 1000.
        if (job.maxBytes <= 0 || job.maxBytes > options.maxBytes) job.maxBytes = options.maxBytes;
        job.easy = curl_easy_init();
        if (!job.easy) {
            error = "out of memory";
            return false;
        }
        CURL* e = job.easy;
        // The address as it was checked is the address fetched.
        curl_easy_setopt(e, CURLOPT_CURLU, job.parsed);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // This machine is reached directly, never through a proxy named in the environment.
        if (job.loopback) curl_easy_setopt(e, CURLOPT_PROXY, "");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        // Limits the scheme of a redirect inside curl as well; the host rule for this machine is
        // kept by onHeader().
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, job.loopback ? "http,https" : "https");
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
        // curl keeps this raw pointer for the whole transfer. It stays valid because the job lives
        // on the heap and only its unique_ptr moves.
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &job);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        // 2 makes curl require that the certificate matches the host name.
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps curl from using signals for timeouts, which does not work well in a program with
        // several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
        // Stops early when the announced size is over the limit; onBody() counts what really
        // arrives.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBytes));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
        curl_easy_setopt(e, CURLOPT_PRIVATE, &job);
        if (curl_multi_add_handle(multi, e) != CURLM_OK) {
            error = "cannot start the transfer";
            return false;
        }
        return true;
    }

    DownloadResult finish(Job& job, CURLcode code) {
        DownloadResult r;
        r.url = job.url;
        r.path = job.destination;
        curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &r.status);
        // Stays -1 when the server announced no length, and the length check is then skipped. An
        // announced 500 with 300 received is "truncated".
        curl_off_t expected = -1;
        curl_easy_getinfo(job.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        // The most specific cause comes first: after a refused hop or a failed write curl's code
        // holds only a general error, which would hide the reason.
        if (!job.refusedHop.empty()) r.error = "redirect refused: " + job.refusedHop;
        else if (job.tooLarge || code == CURLE_FILESIZE_EXCEEDED) r.error = "too large";
        else if (job.writeFailed) r.error = "cannot write the file";
        else if (code != CURLE_OK) r.error = describe(code);
        else if (r.status < 200 || r.status > 299) r.error = "http " + std::to_string(r.status);
        else if (expected >= 0 && expected != job.bytes) r.error = "truncated";
        else if (job.bytes == 0) r.error = "empty body";
        if (r.error.empty()) {
            // Flushed to disk before the rename, so the destination does not get a name for data
            // that is not stored yet. The rename replaces an older file in one step, and a failure
            // before it leaves that file as it was.
            if (fsync(job.fd) != 0) r.error = std::string("cannot write the file: ") + std::strerror(errno);
            close(job.fd);
            job.fd = -1;
            if (r.error.empty() && rename(job.temp.c_str(), job.destination.c_str()) != 0)
                r.error = std::string("cannot put the file in place: ") + std::strerror(errno);
            else if (r.error.empty())
                job.temp.clear();
        }
        r.ok = r.error.empty();
        // Removes the partial file right away, before the result is posted.
        if (!r.ok) job.discard();
        return r;
    }

    void run() {
        std::map<CURL*, std::unique_ptr<Job>> active;
        for (;;) {
            std::deque<std::unique_ptr<Job>> fresh;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (stopping) break;
                // Taken in one swap, so the lock is not held during the file work in start().
                fresh.swap(incoming);
            }
            for (auto& job : fresh) {
                std::string error;
                if (start(*job, error)) {
                    // Read before the job is moved into the map, as the moved-from pointer is
                    // null.
                    CURL* e = job->easy;
                    active.emplace(e, std::move(job));
                } else {
                    DownloadResult r;
                    r.url = job->url;
                    r.path = job->destination;
                    r.error = error;
                    // A failed start is reported too. Otherwise its entry would stay in the
                    // waiting table, and later requests for the same file would join a transfer
                    // that does not exist.
                    post(job->key, std::move(r));
                }
            }
            int running = 0;
            // Advances the transfers without blocking; onHeader() and onBody() run inside this
            // call, on this thread.
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = active.find(msg->easy_handle);
                if (it == active.end()) continue;
                // Copied first, because the message is no longer valid once its handle is removed.
                CURLcode code = msg->data.result;
                curl_multi_remove_handle(multi, msg->easy_handle);
                // Out of the map but still owned here, so finish() can use the handle and the
                // file; the job is destroyed at the end of this pass.
                std::unique_ptr<Job> job = std::move(it->second);
                active.erase(it);
                std::string message;
                if (!job->refusedHop.empty())
                    message = "Download refused: " + job->url + " redirects to " + job->refusedHop +
                              (job->loopback ? " (this machine's addresses redirect only to this machine)"
                                             : " (https addresses redirect only to https addresses)");
                post(job->key, finish(*job, code), std::move(message));
            }
            // Sleeps until a socket is ready, a wake-up comes or a second has passed. A wake-up
            // sent just before this call is not lost; it makes the poll return at once.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // Shutting down: unfinished transfers leave nothing behind.
        for (auto& [easy, job] : active) curl_multi_remove_handle(multi, easy);
        // Destroying the jobs closes and deletes their temporary files. No result is posted for
        // them, so their callers hear nothing.
        active.clear();
    }
};

Downloader::Downloader(MainQueue& queue, Console& console, ActLog* log, DownloadOptions options)
    : shared_(std::make_shared<Shared>(console, log)),
      worker_(std::make_unique<Worker>(queue, options, shared_)) {}

Downloader::~Downloader() {
    // The worker goes first, joining its thread. Dropping the shared state then turns results
    // still in the queue into no-ops.
    worker_.reset();
    shared_.reset();
}

bool Downloader::allowed(const std::string& url, std::string* why) {
    UrlParts parts;
    // Checks the address rules alone; a run limited to this machine may still refuse the address
    // in get().
    return parseUrl(url, parts, why);
}

void Downloader::get(const std::string& url, const std::string& destination, DownloadDone done, long long maxBytes) {
    // The destination is part of the key, so one address saved to two places makes two transfers.
    std::string key = url + '\n' + destination;
    auto [it, first] = shared_->waiting.try_emplace(key);
    it->second.push_back(std::move(done));
    // The size limit of the first request stands; that of a caller who joins is not used.
    if (!first) return;  // already on its way; this caller hears the same result

    auto job = std::make_unique<Job>();
    job->key = key;
    job->url = url;
    job->destination = destination;
    job->maxBytes = maxBytes;
    UrlParts parts;
    std::string why;
    bool ok = parseUrl(url, parts, &why);
    if (ok && worker_->options.loopbackOnly && !isLoopbackHost(parts.host)) {
        ok = false;
        why = "this run fetches from this machine only";
    }
    if (!ok) {
        shared_->console.print("Download refused: " + url + " (" + why + ")");
        DownloadResult r;
        r.url = url;
        r.path = destination;
        r.error = "refused";
        // Sent through the queue like any other result, so the callback does not run inside get().
        worker_->post(key, std::move(r));
        return;
    }
    job->loopback = isLoopbackHost(parts.host);
    // The handle moves to the job, and the null keeps the destructor of `parts` from freeing it a
    // second time.
    job->parsed = parts.handle;
    parts.handle = nullptr;
    worker_->add(std::move(job));
}

} // namespace engine::net
