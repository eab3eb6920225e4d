#pragma once
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Console;
struct Image;

// The SDL video side of a run: a resizable window, or (headless) SDL's offscreen driver with its
// OpenGL renderer drawing into a target texture that screenshots read back. Hints that turn off
// SDL's synthetic mouse/touch events are set before video starts.
class Video {
public:
    enum class Mode { Window, Headless };

    Video() = default;
    ~Video();
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    // Frame size in pixels: the window's first size, or the headless picture size. A fullscreen
    // window takes the desktop's size (SDL's desktop fullscreen); headless ignores it.
    bool open(Mode mode, int width, int height, const std::string& title, Console& console,
              bool fullscreen = false);
    void close();

    bool isOpen() const { return renderer_ != nullptr; }
    Mode mode() const { return mode_; }
    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // Current drawable size in pixels (the window's output size, or the headless frame).
    void frameSize(int& width, int& height) const;

    // The window in SDL's desktop fullscreen, or back in its resizable frame. False (with SDL's
    // reason on the console) when SDL refuses; headless has no window to change.
    bool setFullscreen(bool on);
    bool fullscreen() const;

    // Starts a frame: headless frames draw into the frame texture.
    void beginFrame();
    // Shows the frame in the window; headless keeps it for readback.
    void present();
    // Waits until the renderer has drawn everything submitted (benchmarks only).
    void finish();
    // The last drawn frame as RGBA, opaque. False with a reason.
    bool readFrame(Image& out, std::string& error);
    // Writes the last drawn frame to a PNG, creating folders on the way. False with a reason.
    bool savePng(const std::string& path, std::string& error);
    // The frame texture headless runs draw into (null in the window).
    SDL_Texture* frameTexture() const { return frame_; }

    // The size the window opens at for a device of this pixel size: the device's aspect, fitted
    // within 1024 x 768 so it suits a desktop screen.
    static void windowSizeFor(int devicePixelW, int devicePixelH, int& w, int& h);

private:
    Mode mode_ = Mode::Window;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;  // headless only
    int width_ = 0, height_ = 0;
    bool sdlStarted_ = false;
    Console* console_ = nullptr;
};

// Writes an RGBA picture as PNG, creating folders on the way.
bool writePng(const Image& img, const std::string& path, std::string& error);

} // namespace engine
