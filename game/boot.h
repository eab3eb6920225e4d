#pragma once

namespace engine {
class App;
}

namespace game {

// The game's start-up, called once by the program after the App is built and before the first
// frame: registers the scenes and enters the first one.
void boot(engine::App& app);

struct Context;
// Registers every scene of the game with the run's scene manager (test builds add their own).
void registerScenes(Context& ctx);

} // namespace game
