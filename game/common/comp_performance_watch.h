#pragma once
// A development read-out in the top-left corner of the screen: frames per second, the program's
// memory and the textures' memory, refreshed every 20th frame.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/scope.h"
#include "engine/display/display.h"

namespace game {

struct Context;

namespace comp_performance_watch {

struct FpsOptions {
    std::string string = "%.02f";  // the value's format
    int countDelay = 20;           // frames between refreshes
    bool multipleOf30 = false;
    bool ignoreMultipleUnder30 = true;
    std::string roundMode = "nearest";  // "down", "up", "nearest"; anything else: unrounded
    bool capAt60 = true;
};

struct MemoryOptions {
    std::string string = "%0.02f";
    int countDelay = 20;
    bool useMB = true;
};

struct Options {
    FpsOptions fps;
    MemoryOptions memory;
};

// The rounding of roundMode.
double rounded(const std::string& roundMode, double value);
// The rate shown for a frame that took frameMs.
double shownRate(double frameMs, const FpsOptions& options);
// printf-style, with one number.
std::string formatted(const std::string& format, double value);

// Where the figures come from: the program's memory in kilobytes, the textures' in bytes, and
// the frame rate the engine runs at.
struct Sources {
    std::function<double()> scriptKilobytes;
    std::function<double()> textureBytes;
    double frameRate = 60;
};
// The engine's own figures for the run.
Sources runSources(Context& ctx);

class Watch {
public:
    // `new`: the read-out at the top level of the display, updated every frame from now on.
    static std::shared_ptr<Watch> create(Context& ctx, Sources sources, Options options = {});
    static std::shared_ptr<Watch> create(Context& ctx);
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    // The per-frame step.
    void update();

    const engine::GroupPtr& group() const { return group_; }
    const std::shared_ptr<engine::RoundedRect>& bkg() const { return bkg_; }
    const std::shared_ptr<engine::Text>& fpsText() const { return fpsText_; }
    const std::shared_ptr<engine::Text>& memoryText() const { return memoryText_; }
    const std::shared_ptr<engine::Text>& textText() const { return textText_; }
    Options options;

private:
    Watch(Context& ctx, Sources sources, Options o) : options(std::move(o)), ctx_(ctx), sources_(std::move(sources)) {}
    void build();
    void place();

    Context& ctx_;
    Sources sources_;
    engine::GroupPtr group_;
    std::shared_ptr<engine::RoundedRect> bkg_;
    std::shared_ptr<engine::Text> fpsText_, memoryText_, textText_;
    int fpsCount_ = 0, memoryCount_ = 0;
    double previousMs_ = 0;
    engine::Scope scope_;  // last: the frame listener ends first
};

} // namespace comp_performance_watch
} // namespace game
