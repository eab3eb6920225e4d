#pragma once
#include <string>

#include "engine/app/script.h"

namespace engine {

class App;
class DisplayObject;

// Exit statuses of a headless script run.
constexpr int kScriptPassed = 0;
constexpr int kScriptExpectFailed = 1;
constexpr int kScriptError = 2;  // unreadable script, bad line, failed screenshot or tree

// Plays a parsed script against the app, frame by frame on the virtual clock, after one first
// frame. Relative paths of
// screenshot and tree resolve against baseDir, or the current directory when it is empty (what
// the program does, so scripts kept with the sources write into the folder they are run from).
// Returns the exit status; a quit requested by the game ends the run with the game's status.
int runScript(App& app, const ParsedScript& script, const std::string& baseDir = {});

// Whether any command of the script looks at pixels (a run without one needs no renderer).
bool scriptNeedsPixels(const ParsedScript& script);

// The display tree as JSON: type, name (a picture's path), content bounds, visibility, alpha,
// children.
std::string dumpTree(const DisplayObject& root);

} // namespace engine
