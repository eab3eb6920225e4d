#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work finished on other threads (downloads, probes, audio ends) is posted here and run on the
// game's thread when the frame loop drains the queue, never inside the call that started it.
class MainQueue {
public:
    void post(std::function<void()> fn) {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(std::move(fn));
    }
    // Runs what was posted before this call; work posted while draining waits for the next frame.
    void drain() {
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            batch.swap(pending_);
        }
        for (auto& fn : batch) fn();
    }
    bool empty() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return pending_.empty();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

} // namespace engine
