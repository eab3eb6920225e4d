/*
 * Draws three lines of text on the stage's overlay layer and rewrites them from a frame listener.
 * Each frame advances two counters, and a line is rewritten only when its counter wraps to zero,
 * while the time of the last frame is stored every time. The figures come through the functions in
 * Sources, so a caller can supply its own.
 */
#include "game/common/comp_performance_watch.h"

#include <cmath>
#include <cstdio>

#include "engine/core/clock.h"
#include "engine/core/memory.h"
#include "engine/input/stage.h"
#include "game/context.h"

namespace game::comp_performance_watch {

double rounded(const std::string& roundMode, double value) {
    if (roundMode == "down") return std::floor(value);
    if (roundMode == "up") return std::ceil(value);
    if (roundMode == "nearest") return std::round(value);
    return value;
}

// The cap comes before the rounding, so a capped rate cannot be rounded above 60. With
// multipleOf30 and "nearest", a 20 ms frame gives 50, then 50 / 30 = 1.67, then 2 x 30 = 60. A 40
// ms frame gives 25, which ignoreMultipleUnder30 leaves alone. A zero or negative time gives 0
// instead of a division by zero.
double shownRate(double frameMs, const FpsOptions& o) {
    double rate = frameMs > 0 ? 1000 / frameMs : 0;
    if (o.capAt60 && rate > 60) rate = 60;
    if (o.multipleOf30 && (!o.ignoreMultipleUnder30 || rate >= 30)) rate = rounded(o.roundMode, rate / 30) * 30;
    return rate;
}

// The format must hold exactly one floating-point conversion, since a double is passed. Results
// longer than 63 characters are cut.
std::string formatted(const std::string& format, double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format.c_str(), value);
    return buf;
}

Sources runSources(Context& ctx) {
    Sources s;
    s.scriptKilobytes = [] { return engine::residentKilobytes(); };
    // Holds the texture store by reference, so the display must outlive these sources.
    s.textureBytes = [&textures = ctx.display.textures()] { return static_cast<double>(textures.liveBytes()); };
    s.frameRate = 1000 / engine::Clock::kFrameMs;
    return s;
}

std::shared_ptr<Watch> Watch::create(Context& ctx, Sources sources, Options options) {
    std::shared_ptr<Watch> w(new Watch(ctx, std::move(sources), std::move(options)));
    w->build();
    return w;
}

std::shared_ptr<Watch> Watch::create(Context& ctx) { return create(ctx, runSources(ctx)); }

Watch::~Watch() {
    // The listener captures a bare this, so it has to end before the parts it writes to go.
    scope_.end();
    if (group_) group_->removeSelf();
}

void Watch::build() {
    auto& d = ctx_.display;
    const Screen& s = ctx_.screen;
    group_ = d.newGroup(ctx_.stage.overlayLayer().get());
    group_->setName("performance-watch");
    const double w = s.CW * 0.2, h = s.CH * 0.055;
    bkg_ = d.newRoundedRect(group_.get(), s.OX, s.OY, w, h, s.CW * 0.25 * 0.06);
    bkg_->setAnchor(0, 0);
    bkg_->setPosition(s.OX, s.OY);
    bkg_->setFillColor(0, 0, 0, 0);
    engine::TextStyle style;
    style.font = "Courier New Bold";
    style.size = w * 0.075;
    auto text = [&](const std::string& t) {
        auto o = d.newText(group_.get(), t, 0, 0, style);
        o->setFillColor(0, 0, 0, 1);
        o->setAnchor(0, 0);
        return o;
    };
    // No frame has been measured yet, so the line starts with the nominal rate.
    fpsText_ = text("FPS: " + formatted(options.fps.string, sources_.frameRate));
    memoryText_ = text("MEM: 0.00");
    textText_ = text("TEX: 0.00");
    place();
    previousMs_ = ctx_.clock.now();
    ctx_.stage.runtime().listen(scope_, "enterFrame", [this](const engine::Event&) {
        update();
        return false;
    });
}

// Each line starts three quarters of a line height below the one above: with heights of 20, at 0,
// 15 and 30. Run it again after a text changes, as the heights are read from the texts.
void Watch::place() {
    const double x = bkg_->x() + bkg_->width() * 0.1;
    fpsText_->setPosition(x, bkg_->y());
    memoryText_->setPosition(x, fpsText_->y() + fpsText_->height() * 0.75);
    textText_->setPosition(x, memoryText_->y() + memoryText_->height() * 0.75);
}

void Watch::update() {
    // options is public and may change during the run; the lower bound of 1 keeps a delay of 0
    // from dividing by zero.
    fpsCount_ = (fpsCount_ + 1) % std::max(1, options.fps.countDelay);
    memoryCount_ = (memoryCount_ + 1) % std::max(1, options.memory.countDelay);
    const double now = ctx_.clock.now();
    if (memoryCount_ == 0) {
        // Nothing to collect first: the figure is the memory the program holds.
        double script = sources_.scriptKilobytes ? sources_.scriptKilobytes() : 0;
        if (options.memory.useMB) script *= 0.001;
        memoryText_->setText("MEM: " + formatted(options.memory.string, script) + (options.memory.useMB ? " Mb" : " Kb"));
        const double tex = sources_.textureBytes ? sources_.textureBytes() : 0;
        textText_->setText("TEX: " + formatted("%.1f", tex / 1000000) + " MB");
        place();
    }
    if (fpsCount_ == 0) {
        fpsText_->setText("FPS: " + formatted(options.fps.string, shownRate(now - previousMs_, options.fps)));
        place();
    }
    // Stored on every frame, not just on refreshes, so the rate shown is that of the latest single
    // frame and not a mean over countDelay frames.
    previousMs_ = now;
    group_->toFront();
}

} // namespace game::comp_performance_watch
