#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/device.h"
#include "engine/app/options.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/main_queue.h"
#include "engine/core/random.h"
#include "engine/display/display.h"
#include "engine/input/stage.h"
#include "engine/scene/scene_manager.h"

namespace engine {

class Video;
class SdlCanvas;

// "none", "fade", "crossFade", "slideLeft", "slideRight", "slideUp", "slideDown".
const char* sceneEffectName(SceneEffect effect);

// Payload of "system" events on the stage's runtime: `type` is "applicationStart",
// "applicationSuspend", "applicationResume" or "applicationExit".
struct SystemEvent {
    std::string type;
};

// The system event an SDL window event (SDL_WindowEventID) stands for: focus gained or restored
// is "applicationResume", focus lost or minimized "applicationSuspend"; null for the others.
const char* systemEventForWindow(int windowEventId);

// The run: owns the clock, the random source, the console, the act log, the main queue, the stage
// (with its timers and tweens), the scene manager, the display factory and the renderer, and runs
// the frame loop. Each frame: drain the main queue, advance the clock (real time in the window,
// exactly 1000/60 ms headless), input, the stage's step (frame hooks, timers, tweens, frame
// listeners, scene changes), draw.
class App {
public:
    // Headless runs draw only when drawing is asked for (a script with a screenshot); otherwise,
    // and with --null-render, no renderer is made at all.
    enum class RenderMode { Window, Headless, Null };

    explicit App(Options options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Opens the log, the settings and the renderer. False (with a console message) when the run
    // cannot start.
    bool init(RenderMode mode);

    // The window's loop, until quit. Returns the exit status.
    int runWindow();
    // One frame of the loop. `stepMs` < 0 takes the fixed headless frame time.
    void frame(double stepMs = -1);
    // Also tells the "system" listeners "applicationExit" (once per run).
    void requestQuit(int status = 0);
    bool quitRequested() const { return quit_; }
    int exitStatus() const { return exitStatus_; }

    // Sets the content area (content units) the stage is letterboxed to.
    void setContentArea(double width, double height);

    // Input for the next frame's input step (the script driver and tests), content units.
    void queueTouch(TouchPhase phase, double x, double y);
    void queueKey(const std::string& keyName, const std::string& phase);

    // Dispatches a "system" event (SystemEvent) to every "system" listener of the stage's runtime.
    // The run's own order holds: "applicationStart" and "applicationExit" once each, a suspend
    // only while running and a resume only while suspended; others are ignored. The App sends
    // them itself: start at the first frame, suspend and resume from the window, exit at quit
    // (or at the App's end when no quit came).
    void dispatchSystemEvent(const std::string& type);
    bool suspended() const { return suspended_; }

    // Work run each frame after the clock advances and input is in, before the stage steps
    // (audio end delivery, physics steps, ...), in the order added.
    void addFrameHook(std::function<void(double nowMs)> fn) { frameHooks_.push_back(std::move(fn)); }

    bool screenshot(const std::string& path, std::string& error);

    const Options& options() const { return options_; }
    const Settings& settings() const { return settings_; }
    const DeviceProfile& device() const { return *device_; }
    RenderMode renderMode() const { return mode_; }
    Clock& clock() { return clock_; }
    Random& random() { return random_; }
    Console& console() { return console_; }
    ActLog& actlog() { return actlog_; }
    MainQueue& mainQueue() { return mainQueue_; }
    Stage& stage() { return *stage_; }
    SceneManager& scenes() { return *scenes_; }
    Timers& timers() { return stage_->timers(); }
    Transitions& transitions() { return stage_->transitions(); }
    TextureCache& textures() { return *textures_; }
    Display& display() { return *display_; }
    // What the program builds on the App for the run (the game's services and settings): kept
    // until the scenes are gone, then freed, last kept first, before the engine's own parts.
    void keepForRun(std::shared_ptr<void> owned) { kept_.push_back(std::move(owned)); }
    // The rasterizer behind every text object (after init); the fonts' owner replaces the
    // fallback boxes with the real one. Texts made before the change are remeasured only when
    // they next change.
    void setTextRasterizer(std::shared_ptr<TextRasterizer> text);
    // Null when nothing draws.
    SdlCanvas* canvas() const { return canvas_.get(); }
    Video* video() const { return video_.get(); }

    // Cost of a frame's parts in ms, for benchmarks: update (queue, input, hooks, the stage's
    // step), draw (walking the tree and submitting to the renderer) and raster (waiting for the
    // renderer to finish the frame: on these machines Mesa rasterizes on the CPU, which a
    // device's GPU does not). Update and draw are the game thread's own CPU time, so other work
    // on a shared machine does not count; the wall times are kept beside them.
    struct FrameCost {
        double updateMs = 0, drawMs = 0, rasterMs = 0;
        double updateWallMs = 0, drawWallMs = 0;
    };
    const FrameCost& lastFrameCost() const { return cost_; }
    // Off by default: only benchmarks time the frame's parts (and wait for each frame to finish).
    void setMeasureCosts(bool on) { measure_ = on; }
    // Called after each measured frame.
    void setCostObserver(std::function<void(const FrameCost&)> fn) { costObserver_ = std::move(fn); }
    std::uint64_t framesDrawn() const { return framesDrawn_; }

private:
    struct QueuedInput {
        bool isKey;
        TouchPhase phase;
        double x, y;
        std::string keyName, keyPhase;
    };
    void applyInput();
    void pollWindowEvents();
    void draw();
    void configureViewport();

    Options options_;
    Settings settings_;
    const DeviceProfile* device_;
    RenderMode mode_ = RenderMode::Null;
    Clock clock_;
    Random random_;
    Console console_;
    ActLog actlog_;
    MainQueue mainQueue_;
    double contentW_ = 0, contentH_ = 0;
    std::unique_ptr<Video> video_;
    std::unique_ptr<SdlCanvas> canvas_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<Stage> stage_;
    std::unique_ptr<SceneManager> scenes_;
    class ForwardingText;
    std::shared_ptr<ForwardingText> text_;
    std::unique_ptr<Display> display_;
    std::vector<std::shared_ptr<void>> kept_;
    std::vector<std::function<void(double)>> frameHooks_;
    std::vector<QueuedInput> input_;
    bool quit_ = false;
    int exitStatus_ = 0;
    bool started_ = false, suspended_ = false, exited_ = false;
    bool mouseDown_ = false;
    FrameCost cost_;
    bool measure_ = false;
    std::function<void(const FrameCost&)> costObserver_;
    std::uint64_t framesDrawn_ = 0;
};

} // namespace engine
