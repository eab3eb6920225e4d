#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {
class MainQueue;
}

namespace engine::net {

// Is the network there? A TCP connect in the background with its own time-out; the answer comes
// through the MainQueue. An empty host means "don't look": not connected, and no traffic.
class Probe {
public:
    explicit Probe(MainQueue& queue);
    ~Probe();  // waits for a probe still running (at most its time-out)
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    void check(const std::string& host, int port, int timeoutMs, std::function<void(bool connected)> done);

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace engine::net
