#pragma once
#include <functional>
#include <memory>

#include "engine/app/app.h"

namespace engine {

// The whole program: reads the flags, builds the App, lets `boot` register and enter the game's
// scenes, then runs the window or the headless script. Returns the process exit status: 0 done,
// 1 a failed expect-*, 2 bad flags or a bad script, 3 the run could not start.
int runProgram(int argc, char** argv, const std::function<void(App&)>& boot);

// The program's start-up without its loop, for whoever drives the frames (the frame benchmark):
// the App made and opened in `mode`, the real fonts, then `boot`. Null when the run cannot start
// (the console says why).
std::unique_ptr<App> startProgram(const Options& options, App::RenderMode mode,
                                  const std::function<void(App&)>& boot);

} // namespace engine
