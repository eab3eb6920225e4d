#include "engine/app/app.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>

#include <time.h>

#include "engine/render/sdl_canvas.h"
#include "engine/render/video.h"

namespace engine {

namespace {

double performanceMs() {
    return 1000.0 * static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// CPU time of the calling thread, for the benchmarks' frame costs.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return 1000.0 * static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e6;
}

// What the window would show: the device's aspect fitted to a desktop screen.
void framePixels(const DeviceProfile& d, int& w, int& h) { Video::windowSizeFor(d.pixelWidth, d.pixelHeight, w, h); }

} // namespace

// Text objects keep the rasterizer they were made with; this one lets the fonts' owner swap the
// real one in at any time without remaking the display factory anyone may hold.
class App::ForwardingText : public TextRasterizer {
public:
    Vec2 measure(const std::string& text, const TextStyle& style) override { return inner->measure(text, style); }
    Image render(const std::string& text, const TextStyle& style, double pixelScale) override {
        return inner->render(text, style, pixelScale);
    }
    std::shared_ptr<TextRasterizer> inner = std::make_shared<FallbackTextRasterizer>();
};

App::App(Options options) : options_(std::move(options)), settings_(Settings::defaults()), actlog_(&clock_) {
    device_ = findDevice(options_.device);
    if (!device_) device_ = &defaultDevice();
    // A run with no --seed still draws from the one generator; only its seed differs per run.
    random_.reseed(options_.seed ? *options_.seed : (options_.headless ? 1 : std::random_device{}()));
    // Until the game sets its content area: the device's shape with a 768-unit short side.
    contentH_ = 768;
    contentW_ = std::ceil(768.0 * device_->pixelWidth / std::max(1, device_->pixelHeight));
}

App::~App() {
    // A run that ends without a quit request still ends: its listeners hear it while all is alive.
    if (started_) dispatchSystemEvent("applicationExit");
    // Scenes go first: their handlers may still reach the game's services.
    scenes_.reset();
    while (!kept_.empty()) kept_.pop_back();
    display_.reset();
    stage_.reset();
    textures_.reset();
    canvas_.reset();
    video_.reset();
}

bool App::init(RenderMode mode) {
    mode_ = mode;
    if (!options_.logFile.empty() && !actlog_.open(options_.logFile))
        console_.print("log: cannot write " + options_.logFile + "; the act log stays in memory");
    if (!options_.settingsFile.empty()) settings_ = loadSettings(options_.settingsFile, console_);
    std::error_code ec;
    if (!std::filesystem::is_directory(options_.assetsDir, ec))
        console_.print("assets: no folder " + options_.assetsDir + "; pictures and sounds will be missing");

    int pw = 0, ph = 0;
    framePixels(*device_, pw, ph);
    if (options_.frameWidth > 0 && options_.frameHeight > 0) {
        pw = options_.frameWidth;
        ph = options_.frameHeight;
    }
    if (mode_ != RenderMode::Null) {
        video_ = std::make_unique<Video>();
        const auto vm = mode_ == RenderMode::Window ? Video::Mode::Window : Video::Mode::Headless;
        if (!video_->open(vm, pw, ph, "Pindlewick", console_, options_.fullscreen)) {
            video_.reset();
            return false;
        }
        canvas_ = std::make_unique<SdlCanvas>(video_->renderer(), video_->frameTexture());
        if (!canvas_->blendModesSupported())
            console_.print("video: this renderer lacks custom blend modes; masks and blends will look wrong");
        video_->frameSize(pw, ph);
    }

    textures_ = std::make_unique<TextureCache>(options_.assetsDir, &console_, 1.0);
    textures_->setPremultiplyAhead(canvas_ != nullptr);
    stage_ = std::make_unique<Stage>(clock_, Viewport(contentW_, contentH_, pw, ph), &console_);
    scenes_ = std::make_unique<SceneManager>(*stage_, &console_);
    scenes_->setChangeListener([this](const std::string& name, const GotoOptions& o) {
        const bool still = o.effect == SceneEffect::None || o.time <= 0;
        actlog_.act("scene", name + " " + sceneEffectName(o.effect) + " " +
                                 std::to_string(still ? 0 : static_cast<long long>(std::llround(o.time))));
    });
    text_ = std::make_shared<ForwardingText>();
    display_ = std::make_unique<Display>(*textures_, text_, &console_);
    configureViewport();
    return true;
}

void App::setTextRasterizer(std::shared_ptr<TextRasterizer> text) {
    if (text_ && text) text_->inner = std::move(text);
}

void App::setContentArea(double width, double height) {
    if (!(width > 0) || !(height > 0)) return;
    contentW_ = width;
    contentH_ = height;
    configureViewport();
}

void App::configureViewport() {
    if (!stage_) return;
    int pw = stage_->viewport().pixelWidth(), ph = stage_->viewport().pixelHeight();
    if (video_) video_->frameSize(pw, ph);
    stage_->viewport().configure(contentW_, contentH_, pw, ph);
    // "-hd" pictures follow the device's own pixels, not the desktop window's, so every run of a
    // profile loads the same files.
    const double deviceScale = std::min(device_->pixelWidth / contentW_, device_->pixelHeight / contentH_);
    textures_->setContentScale(deviceScale);
}

void App::queueTouch(TouchPhase phase, double x, double y) {
    input_.push_back(QueuedInput{false, phase, x, y, {}, {}});
}

void App::queueKey(const std::string& keyName, const std::string& phase) {
    input_.push_back(QueuedInput{true, TouchPhase::Began, 0, 0, keyName, phase});
}

void App::applyInput() {
    auto batch = std::move(input_);
    input_.clear();
    for (const auto& in : batch) {
        if (in.isKey)
            stage_->key(in.keyName, in.keyPhase);
        else
            stage_->touch(in.phase, in.x, in.y);
    }
}

void App::pollWindowEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            requestQuit(0);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) configureViewport();
            if (const char* system = systemEventForWindow(e.window.event)) dispatchSystemEvent(system);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: {
            if (e.type != SDL_MOUSEMOTION && e.button.button != SDL_BUTTON_LEFT) break;
            if (e.type == SDL_MOUSEMOTION && !mouseDown_) break;
            // Mouse positions are in window points; the viewport works in drawable pixels.
            int ww = 1, wh = 1, ow = 1, oh = 1;
            SDL_GetWindowSize(video_->window(), &ww, &wh);
            video_->frameSize(ow, oh);
            const int mx = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
            const int my = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
            const double px = mx * double(ow) / std::max(1, ww), py = my * double(oh) / std::max(1, wh);
            TouchPhase phase = TouchPhase::Moved;
            if (e.type == SDL_MOUSEMOTION && !(e.motion.state & SDL_BUTTON_LMASK)) {
                // The button came up where we did not see it (outside the window): lift the finger.
                phase = TouchPhase::Ended;
                mouseDown_ = false;
            } else if (e.type == SDL_MOUSEBUTTONDOWN) {
                phase = TouchPhase::Began;
                mouseDown_ = true;
            } else if (e.type == SDL_MOUSEBUTTONUP) {
                phase = TouchPhase::Ended;
                mouseDown_ = false;
            }
            stage_->touchPixels(phase, px, py);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const auto sym = e.key.keysym.sym;
            if (e.key.repeat) break;
            if (sym == SDLK_F11) {
                if (e.type == SDL_KEYDOWN && video_->setFullscreen(!video_->fullscreen())) configureViewport();
                break;
            }
            if (sym != SDLK_ESCAPE && sym != SDLK_BACKSPACE && sym != SDLK_AC_BACK) break;
            stage_->key("back", e.type == SDL_KEYDOWN ? "down" : "up");
            break;
        }
        default:
            break;
        }
    }
}

const char* sceneEffectName(SceneEffect effect) {
    switch (effect) {
    case SceneEffect::Fade: return "fade";
    case SceneEffect::CrossFade: return "crossFade";
    case SceneEffect::SlideLeft: return "slideLeft";
    case SceneEffect::SlideRight: return "slideRight";
    case SceneEffect::SlideUp: return "slideUp";
    case SceneEffect::SlideDown: return "slideDown";
    case SceneEffect::None:
    default: return "none";
    }
}

const char* systemEventForWindow(int windowEventId) {
    switch (windowEventId) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED: return "applicationResume";
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED: return "applicationSuspend";
    default: return nullptr;
    }
}

void App::dispatchSystemEvent(const std::string& type) {
    if (!stage_ || exited_) return;
    // Only changes of state are told: a minimized window loses its focus too.
    if (type == "applicationStart") {
        if (started_) return;
        started_ = true;
    } else if (type == "applicationSuspend") {
        if (suspended_) return;
        suspended_ = true;
    } else if (type == "applicationResume") {
        if (!suspended_) return;
        suspended_ = false;
    } else if (type == "applicationExit") {
        exited_ = true;
    } else {
        return;
    }
    stage_->runtime().dispatchToAll(Event{"system", SystemEvent{type}});
}

void App::requestQuit(int status) {
    quit_ = true;
    exitStatus_ = status;
    dispatchSystemEvent("applicationExit");
}

void App::frame(double stepMs) {
    const double t0 = measure_ ? performanceMs() : 0, c0 = measure_ ? threadCpuMs() : 0;
    mainQueue_.drain();
    clock_.advance(stepMs < 0 ? Clock::kFrameMs : stepMs);
    clock_.countFrame();
    // At the first frame, once the game's start-up has put its listeners in place.
    if (!started_) dispatchSystemEvent("applicationStart");
    if (mode_ == RenderMode::Window) pollWindowEvents();
    applyInput();
    for (std::size_t i = 0; i < frameHooks_.size(); ++i) frameHooks_[i](clock_.now());
    stage_->step();
    // Headless, nothing presents a frame: Mesa keeps the work of every flushed frame until one is
    // finished, so each is finished here (and timed apart when measuring).
    const bool finish = video_ && (measure_ || mode_ == RenderMode::Headless);
    if (!measure_) {
        draw();
        if (finish) video_->finish();
        return;
    }
    const double t1 = performanceMs(), c1 = threadCpuMs();
    draw();
    const double t2 = performanceMs(), c2 = threadCpuMs();
    if (finish) video_->finish();
    cost_.updateMs = c1 - c0;
    cost_.drawMs = c2 - c1;
    cost_.updateWallMs = t1 - t0;
    cost_.drawWallMs = t2 - t1;
    cost_.rasterMs = performanceMs() - t2;
    if (costObserver_) costObserver_(cost_);
}

void App::draw() {
    if (!video_ || !canvas_) return;
    video_->beginFrame();
    canvas_->beginFrame();
    // The letterbox bars stay black: nothing placed beyond the content area shows in them.
    canvas_->pushClip(stage_->viewport().contentPixels());
    stage_->draw(*canvas_);
    canvas_->popClip();
    video_->present();
    ++framesDrawn_;
}

bool App::screenshot(const std::string& path, std::string& error) {
    if (!video_) {
        error = "this run draws nothing (no renderer)";
        return false;
    }
    return video_->savePng(path, error);
}

int App::runWindow() {
    // The one wall-clock read of the program: the measured length of each frame.
    SDL_RendererInfo info{};
    const bool vsync = video_ && SDL_GetRendererInfo(video_->renderer(), &info) == 0 &&
                       (info.flags & SDL_RENDERER_PRESENTVSYNC);
    double last = performanceMs();
    while (!quit_) {
        double now = performanceMs();
        if (!vsync && now - last < Clock::kFrameMs) {
            // Without vsync, keep to about 60 frames a second instead of spinning.
            SDL_Delay(static_cast<Uint32>(Clock::kFrameMs - (now - last)));
            now = performanceMs();
        }
        // A stall (window dragged, machine asleep) must not fling everything to its end.
        const double dt = std::clamp(now - last, 0.0, 250.0);
        last = now;
        frame(dt);
    }
    return exitStatus_;
}

} // namespace engine
