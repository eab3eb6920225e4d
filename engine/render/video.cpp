/*
 * Starts SDL video with a window and a renderer, then carries frames to the screen or to a texture
 * that can be read back as an Image or saved as PNG. A frame runs from beginFrame through the
 * SdlCanvas draws to present. frame_ is null in window mode, and SDL takes a null render target as
 * the window, so the same calls serve both modes. Since SdlCanvas holds triangles back,
 * beginFrame, present, finish and readFrame flush it before they touch the renderer.
 */
#include "engine/render/video.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/core/leak_reports.h"
#include "engine/core/log.h"
#include "engine/display/texture.h"
#include "engine/render/sdl_canvas.h"

namespace engine {

Video::~Video() { close(); }

// The scale is capped at 1, so small devices are not enlarged. A 1080 x 1920 device gives min(1,
// 0.948, 0.4) = 0.4 and a window of 432 x 768. Sizes of zero or less count as 1, which keeps the
// divisions defined, and a side that rounds to 0 becomes 1.
void Video::windowSizeFor(int devicePixelW, int devicePixelH, int& w, int& h) {
    const double dw = std::max(1, devicePixelW), dh = std::max(1, devicePixelH);
    const double scale = std::min({1.0, 1024.0 / dw, 768.0 / dh});
    w = std::max(1, static_cast<int>(std::lround(dw * scale)));
    h = std::max(1, static_cast<int>(std::lround(dh * scale)));
}

// Closes whatever was open first, so it can be called again on the same object. The console is
// kept by address for setFullscreen's messages and has to outlive that use. Hints come before the
// subsystem, window and renderer because SDL reads them while creating those.
bool Video::open(Mode mode, int width, int height, const std::string& title, Console& console, bool fullscreen) {
    close();
    console_ = &console;
    mode_ = mode;
    width_ = width;
    height_ = height;

    // The mouse is the one finger: no touch made from the mouse, no mouse made from touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Choosing the render driver turns SDL's command batching off unless it is asked for: ask.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // The OpenGL renderers give the custom blend mode masks need, so the window draws as the
    // headless screenshots do. Headless always takes the offscreen driver, whatever the
    // environment says; the window leaves the user's environment the last word.
    if (mode == Mode::Headless) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_OVERRIDE);
    } else {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        console.print(std::string("video: cannot start SDL video: ") + SDL_GetError());
        return false;
    }
    // Set only once SDL has started: SDL counts subsystem starts, and close() must give back
    // exactly the one taken here.
    sdlStarted_ = true;

    // The | binds tighter than ?:, so a window gets both RESIZABLE and ALLOW_HIGHDPI. With high
    // DPI the output can have more pixels than the width and height asked for, which is why
    // frameSize asks the renderer.
    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= mode == Mode::Headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (mode == Mode::Window && fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!window_) {
        console.print(std::string("video: cannot open the window: ") + SDL_GetError());
        close();
        return false;
    }
    // Vsync is for the window only; headless frames have no display to wait for.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                                                    (mode == Mode::Window ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!renderer_) {
        // Second choices: OpenGL ES 2 headless; whatever SDL has in the window.
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, mode == Mode::Headless ? "opengles2" : "",
                                SDL_HINT_OVERRIDE);
        // This try drops ACCELERATED and PRESENTVSYNC, so SDL may settle for its software
        // renderer. TARGETTEXTURE stays because layers and the headless frame are drawn into
        // textures.
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer_) {
        console.print(std::string("video: cannot create the renderer: ") + SDL_GetError());
        close();
        return false;
    }
    keepLibrariesForLeakReports();
    if (mode == Mode::Headless) {
        frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!frame_) {
            console.print(std::string("video: cannot create the frame picture: ") + SDL_GetError());
            close();
            return false;
        }
    }
    return true;
}

// Goes in reverse order of creation: destroying a renderer also frees its textures, so frame_ has
// to go before it. Each pointer is cleared, which makes a second call, or one after a
// half-finished open, do nothing for the parts that are gone.
void Video::close() {
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdlStarted_ = false;
}

// Without a renderer, window mode also falls back to the size last given to open(), or 0 x 0
// before that.
void Video::frameSize(int& width, int& height) const {
    if (mode_ == Mode::Window && renderer_) {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        return;
    }
    width = width_;
    height = height_;
}

bool Video::setFullscreen(bool on) {
    if (mode_ != Mode::Window || !window_) return false;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        if (console_) console_->print(std::string("video: cannot change fullscreen: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool Video::fullscreen() const {
    // The desktop flag has several bits and shares one with SDL_WINDOW_FULLSCREEN, so the whole
    // mask is compared; testing for nonzero would also accept the other fullscreen kind.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Video::beginFrame() {
    if (!renderer_) return;
    // Triangles still waiting belong to the old target; flushed after the clear they would land on
    // the new frame.
    SdlCanvas::flushRenderer(renderer_);
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // SDL_RenderClear ignores the clip, so this reset is for the draws that follow it.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
}

void Video::present() {
    if (!renderer_) return;
    SdlCanvas::flushRenderer(renderer_);
    if (mode_ == Mode::Window) {
        SDL_RenderPresent(renderer_);
    } else {
        // The GL renderer batches commands; flush so readback and timing see the whole frame.
        SDL_RenderFlush(renderer_);
    }
}

void Video::finish() {
    if (!renderer_) return;
    SdlCanvas::flushRenderer(renderer_);
    // Reading one pixel back makes the GL driver complete the frame.
    Uint32 px = 0;
    SDL_Rect one{0, 0, 1, 1};
    // Put back afterwards, so a call made while a layer is the target does not redirect later
    // draws.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, &px, 4);
    SDL_SetRenderTarget(renderer_, previous);
}

// out is assigned only after a successful read, so on failure the caller's picture is unchanged.
bool Video::readFrame(Image& out, std::string& error) {
    if (!renderer_) {
        error = "no renderer";
        return false;
    }
    SdlCanvas::flushRenderer(renderer_);
    int w = 0, h = 0;
    frameSize(w, h);
    Image img(w, h);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frame_);
    // Rows are packed without padding: a frame 640 pixels wide has a pitch of 2560 bytes.
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4);
    SDL_SetRenderTarget(renderer_, previous);
    if (rc != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        return false;
    }
    // The frame is opaque; keep it so whatever blending left in alpha.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    out = std::move(img);
    return true;
}

bool Video::savePng(const std::string& path, std::string& error) {
    Image img;
    if (!readFrame(img, error)) return false;
    return writePng(img, path, error);
}

bool writePng(const Image& img, const std::string& path, std::string& error) {
    if (!img.valid()) {
        error = "empty picture";
        return false;
    }
    // The surface borrows img's pixels instead of copying them, so img must outlive it, and
    // SDL_FreeSurface leaves them alone. The const_cast only satisfies SDL's signature; saving
    // just reads.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(img.rgba.data()), img.w,
                                                              img.h, 32, img.w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    // A folder that cannot be made is not reported here: ec keeps create_directories from
    // throwing, and the save below then fails with its own error. A bare file name has an empty
    // parent and skips this step.
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    const int rc = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        error = std::string("cannot write ") + path + ": " + SDL_GetError();
        return false;
    }
    return true;
}

} // namespace engine
