#pragma once
#include <functional>

namespace engine {

class App;

// The whole program: reads the flags, builds the App, lets `boot` register and enter the game's
// scenes, then runs the window or the headless script. Returns the process exit status: 0 done,
// 1 a failed expect-*, 2 bad flags or a bad script, 3 the run could not start.
int runProgram(int argc, char** argv, const std::function<void(App&)>& boot);

} // namespace engine
