#pragma once
#include <cstdint>

namespace engine {

// The one time source of the run, in milliseconds. The window's loop advances it by the
// measured frame time; headless runs and tests advance it by hand. Nothing else reads time.
class Clock {
public:
    static constexpr double kFrameMs = 1000.0 / 60.0;

    double now() const { return now_; }
    std::uint64_t frame() const { return frame_; }

    void advance(double ms) { if (ms > 0) now_ += ms; }
    // Called once per frame by the loop, after advancing.
    void countFrame() { ++frame_; }

private:
    double now_ = 0.0;
    std::uint64_t frame_ = 0;
};

} // namespace engine
