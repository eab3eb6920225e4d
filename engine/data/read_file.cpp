/*
 * Reads regular files whole, or just their size, and turns each failure into a short message. Both
 * readers first hand the path to a recorder guarded by one mutex, then go through openRegular, so
 * they accept and refuse the same files. readFile then holds the content to the cap of its kind.
 * The recorder keeps paths only between recordRequests and stopRecording, and stopping clears
 * them, so fetch recordedRequests before that.
 */
#include "engine/data/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

namespace engine::data {

std::uint64_t maxBytes(FileKind kind) {
    constexpr std::uint64_t kMiB = 1024 * 1024;
    switch (kind) {
    case FileKind::Data: return 16 * kMiB;
    case FileKind::Picture: return 32 * kMiB;
    case FileKind::Sound: return 64 * kMiB;
    }
    return 16 * kMiB;
}

namespace {

// Closes the descriptor whichever way the read ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

struct Recorder {
    std::mutex lock;
    bool on = false;
    std::string root;  // normal form, ending in '/'
    std::set<std::string> paths;
};

// Built on first use; C++ makes that first call thread-safe, and the lock inside guards later
// ones.
Recorder& recorder() {
    static Recorder r;
    return r;
}

// Works on the text alone: "a/./b/../c" becomes "a/c". The disk is not consulted, so links stay
// unresolved and a relative path stays relative; root and path must be given in the same form to
// match.
std::string normalPath(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().generic_string();
}

void record(const std::string& path) {
    Recorder& r = recorder();
    std::lock_guard<std::mutex> hold(r.lock);
    if (!r.on) return;
    const std::string p = normalPath(path);
    // The closing slash of the root keeps neighbours apart: "assets/" matches "assets/a.png", kept
    // as "a.png", but not "assets2/a.png". An empty root matches everything.
    if (p.compare(0, r.root.size(), r.root) == 0) r.paths.insert(p.substr(r.root.size()));
}

// Rounds up, so 1 byte gives "1 MB" and exactly 16 MiB gives "16 MB".
std::string megabytes(std::uint64_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB"; }

// Opens a regular file for reading; false with `error` set for anything else.
bool openRegular(const std::string& path, std::string& error, Descriptor& in, struct stat& st) {
    // Non-blocking, so that opening a named pipe returns at once instead of waiting for a writer.
    in.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in.fd < 0) {
        error = errno == ENOENT || errno == ENOTDIR ? "file not found" : std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    // Asks the open descriptor, not the path, so the file checked is the one read even if the path
    // is replaced meanwhile.
    if (::fstat(in.fd, &st) != 0) {
        error = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        error = "is a folder, not a file";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "is not a regular file (a pipe, a device or a socket)";
        return false;
    }
    return true;
}

} // namespace

void recordRequests(const std::string& root) {
    Recorder& r = recorder();
    std::lock_guard<std::mutex> hold(r.lock);
    r.on = true;
    // An empty root stands for the current folder; left empty, it would reach back() below, which
    // needs a character.
    r.root = normalPath(root.empty() ? std::string(".") : root);
    // Normal form drops a leading "./", so paths under "." carry no prefix to compare.
    if (r.root == ".") r.root.clear();
    else if (r.root.back() != '/') r.root += '/';
    r.paths.clear();
}

std::vector<std::string> recordedRequests() {
    Recorder& r = recorder();
    std::lock_guard<std::mutex> hold(r.lock);
    return {r.paths.begin(), r.paths.end()};
}

void stopRecording() {
    Recorder& r = recorder();
    std::lock_guard<std::mutex> hold(r.lock);
    r.on = false;
    r.paths.clear();
}

std::optional<std::uint64_t> regularFileSize(const std::string& path, std::string& error) {
    record(path);
    Descriptor in{-1};
    struct stat st {};
    if (!openRegular(path, error, in, st)) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

std::optional<std::string> readFile(const std::string& path, std::string& error, FileKind kind) {
    record(path);
    Descriptor in{-1};
    struct stat st {};
    if (!openRegular(path, error, in, st)) return std::nullopt;
    const std::uint64_t cap = maxBytes(kind);
    const auto tooLarge = [&](std::uint64_t size) {
        error = "is " + std::to_string(size) + " bytes, more than the " + megabytes(cap) + " such a file may have";
        return std::nullopt;
    };
    if (static_cast<std::uint64_t>(st.st_size) > cap) return tooLarge(static_cast<std::uint64_t>(st.st_size));
    std::string content;
    content.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    // Read to the end, however the size changed since fstat, but never past the cap.
    for (;;) {
        // A full buffer does not prove the end of the file. A 10-byte file fills its 10 bytes,
        // grows to 4106, and only the next read, returning 0, ends the loop.
        if (done == content.size()) {
            if (content.size() > cap) return tooLarge(content.size());
            content.resize(content.size() + 4096);
        }
        const ssize_t n = ::read(in.fd, content.data() + done, content.size() - done);
        // A signal interrupted the read before it delivered anything; the same read is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::string("read error: ") + std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    // Cuts off the spare room added while looking for the end.
    content.resize(done);
    return content;
}

} // namespace engine::data
