/*
 * Finds out whether a TCP connection to a host and port can be opened, without holding up the
 * caller. A valid check starts a thread that resolves the name, tries the first addresses in turn
 * and posts the answer to the MainQueue. The threads use the queue by plain pointer, so it must
 * live until the probe's destructor has joined them.
 */
#include "engine/net/probe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/main_queue.h"

namespace engine::net {

namespace {

// The socket is non-blocking so that poll, not the system's own connect time-out, bounds the wait.
bool tryConnect(const addrinfo& ai, int timeoutMs) {
    int fd = socket(ai.ai_family, ai.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, ai.ai_protocol);
    if (fd < 0) return false;
    bool ok = false;
    if (connect(fd, ai.ai_addr, ai.ai_addrlen) == 0) {
        ok = true;
    } else if (errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int r;
        do r = poll(&p, 1, timeoutMs);
        while (r < 0 && errno == EINTR);
        if (r == 1) {
            int err = 0;
            socklen_t len = sizeof err;
            // A refused connection makes the socket writable too; only a pending error of 0 means
            // connected.
            ok = getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
        }
    }
    close(fd);
    return ok;
}

bool probe(const std::string& host, int port, int timeoutMs) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &list) != 0) return false;
    // The time-out is shared by the first few addresses, so the whole probe stays within it.
    constexpr int kMaxAddresses = 3;
    int count = 0;
    for (addrinfo* a = list; a && count < kMaxAddresses; a = a->ai_next) ++count;
    bool ok = false;
    int i = 0;
    // With 3000 ms and two addresses, each gets 1500 ms. The first success ends the loop.
    for (addrinfo* a = list; a && i < count && !ok; a = a->ai_next, ++i) ok = tryConnect(*a, timeoutMs / count);
    freeaddrinfo(list);
    return ok;
}

} // namespace

struct Probe::State {
    MainQueue& queue;
    std::mutex mutex;
    std::vector<std::thread> threads;
    // Answers still queued when the probe is gone find this expired and stay silent.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    explicit State(MainQueue& q) : queue(q) {}
};

Probe::Probe(MainQueue& queue) : state_(std::make_shared<State>(queue)) {}

Probe::~Probe() {
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        threads.swap(state_->threads);
    }
    for (auto& t : threads) t.join();
    state_->alive.reset();
}

void Probe::check(const std::string& host, int port, int timeoutMs, std::function<void(bool)> done) {
    std::weak_ptr<int> alive = state_->alive;
    if (host.empty() || port <= 0 || port > 65535) {
        // A bad host or port is answered through the queue as well, with no thread started.
        state_->queue.post([alive, done = std::move(done)] {
            if (alive.lock() && done) done(false);
        });
        return;
    }
    MainQueue* queue = &state_->queue;
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->threads.emplace_back([queue, alive, host, port, timeoutMs, done = std::move(done)]() mutable {
        // A negative time-out would make poll wait forever, so anything below 1 becomes 1 ms.
        bool connected = probe(host, port, timeoutMs > 0 ? timeoutMs : 1);
        queue->post([alive, connected, done = std::move(done)] {
            if (alive.lock() && done) done(connected);
        });
    });
}

} // namespace engine::net
