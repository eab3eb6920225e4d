#pragma once
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One line of a headless script.
struct ScriptCommand {
    enum class Kind {
        Tap, TapOn, DragOn, DragAlong, DragIntoView, ScrollIntoView, Down, Move, Up, Drag, Wait, Frames, Key,
        Screenshot, Tree, Goto, Overlay, ExpectScene, ExpectLog, WaitLog, Quit,
    };
    Kind kind = Kind::Quit;
    int line = 0;
    std::vector<double> numbers;  // coordinates, times, counts
    std::string text;             // path, scene name, key name, object name or log text
    std::string target;           // drag-on's second object
    std::vector<std::pair<std::string, std::string>> params;  // goto's and overlay's key=value pairs
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." for the first bad line, empty when all were good
};

// One command per line; '#' starts a comment, blank lines are skipped. An object name of more
// than one word is written in double quotes. Relative paths are left
// as written: the driver resolves them against the current directory.
ParsedScript parseScript(const std::string& text);

} // namespace engine
