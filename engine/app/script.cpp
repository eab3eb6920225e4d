/*
 * Turns script text into a list of checked commands, so that whoever plays them can index the
 * numbers and read the texts without testing them again. parseScript cuts the text into lines,
 * drops comments and blank lines, and hands the rest one by one to parseLine. That looks the first
 * word up in kShapes, then reads an exact count of numbers or goes to a case of its own for text
 * arguments. Errors travel back as strings, empty meaning good, and the first one ends the parse.
 */
#include "engine/app/script.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Words, where a double-quoted run is one word without its quotes; false for a quote left open.
bool quotedWords(const std::string& s, std::vector<std::string>& out) {
    std::size_t i = 0;
    while (i < s.size()) {
        if (std::isspace(static_cast<unsigned char>(s[i]))) {
            ++i;
            continue;
        }
        // A quote opens a word only where a word starts; further in it is an ordinary character,
        // so ab"c d gives the words ab"c and d. An empty pair of quotes gives an empty word.
        if (s[i] == '"') {
            const auto close = s.find('"', i + 1);
            if (close == std::string::npos) return false;
            out.push_back(s.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        std::size_t e = i;
        while (e < s.size() && !std::isspace(static_cast<unsigned char>(s[e]))) ++e;
        out.push_back(s.substr(i, e - i));
        i = e;
    }
    return true;
}

// The whole word must be used up by strtod: 1e3 passes as 1000, while 12px stops at the p and
// fails. strtod also reads inf and nan, which the last test turns away. `out` is overwritten even
// when the answer is false.
bool toNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// Keeps the blanks inside the rest as they are, which rejoining split words would lose:
// "expect-log play  a.wav " gives "play  a.wav". A trailing carriage return goes too, so files
// with CRLF line ends match the same text.
std::string restAfterWord(const std::string& line) {
    auto b = line.find_first_not_of(" \t");
    auto e = line.find_first_of(" \t", b);
    if (e == std::string::npos) return {};
    auto r = line.find_first_not_of(" \t", e);
    if (r == std::string::npos) return {};
    auto last = line.find_last_not_of(" \t\r");
    return line.substr(r, last - r + 1);
}

struct Shape {
    const char* name;
    ScriptCommand::Kind kind;
    int numbers;  // exact count of numeric arguments, or -1 for a text argument
};

// A row with a count of numbers is handled by the table alone. A row with -1 also needs a case in
// parseLine's switch, or the command is reported as unknown.
const Shape kShapes[] = {
    {"tap", ScriptCommand::Kind::Tap, 2},
    {"tap-on", ScriptCommand::Kind::TapOn, -1},
    {"drag-on", ScriptCommand::Kind::DragOn, -1},
    {"drag-along", ScriptCommand::Kind::DragAlong, -1},
    {"drag-into-view", ScriptCommand::Kind::DragIntoView, -1},
    {"scroll-into-view", ScriptCommand::Kind::ScrollIntoView, -1},
    {"down", ScriptCommand::Kind::Down, 2},
    {"move", ScriptCommand::Kind::Move, 2},
    {"up", ScriptCommand::Kind::Up, 2},
    {"drag", ScriptCommand::Kind::Drag, 5},
    {"wait", ScriptCommand::Kind::Wait, 1},
    {"frames", ScriptCommand::Kind::Frames, 1},
    {"key", ScriptCommand::Kind::Key, -1},
    {"screenshot", ScriptCommand::Kind::Screenshot, -1},
    {"tree", ScriptCommand::Kind::Tree, -1},
    {"goto", ScriptCommand::Kind::Goto, -1},
    {"overlay", ScriptCommand::Kind::Overlay, -1},
    {"expect-scene", ScriptCommand::Kind::ExpectScene, -1},
    {"expect-log", ScriptCommand::Kind::ExpectLog, -1},
    {"wait-log", ScriptCommand::Kind::WaitLog, -1},
    {"quit", ScriptCommand::Kind::Quit, 0},
};

// The name must be longer than the suffix, so a bare ".png" is refused. Case counts: "a.PNG" does
// not end with ".png".
bool endsWith(const std::string& s, const char* suffix) {
    std::string x(suffix);
    return s.size() > x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

// Times and counts become whole frames; beyond a day of them is a typing slip, not a test.
constexpr double kMaxMs = 24.0 * 60 * 60 * 1000;
// 86,400,000 ms at 60 frames a second is 5,184,000 frames, which still fits the int that the
// runner converts a count to.
constexpr double kMaxFrames = kMaxMs * 60 / 1000;

// Relies on parseLine having checked the count of numbers first: n[4], the time of a drag, is read
// without a test. Coordinates are not limited here, so negative ones pass.
std::string checkRanges(const std::string& name, const ScriptCommand& cmd) {
    using K = ScriptCommand::Kind;
    const auto& n = cmd.numbers;
    if (cmd.kind == K::Wait || cmd.kind == K::Drag) {
        const double time = cmd.kind == K::Drag ? n[4] : n[0];
        if (time < 0 || time > kMaxMs)
            return name + " needs a time of 0 or more, up to " + std::to_string(long(kMaxMs)) + " ms";
    }
    if (cmd.kind == K::Frames && (n[0] < 0 || n[0] > kMaxFrames || n[0] != std::floor(n[0])))
        return "frames needs a whole number of 0 or more, up to " + std::to_string(long(kMaxFrames));
    return {};
}

// Empty when good, else what is wrong with the line.
std::string parseLine(const std::string& line, ScriptCommand& cmd) {
    auto w = words(line);
    const Shape* shape = nullptr;
    for (const auto& s : kShapes)
        if (w[0] == s.name) shape = &s;
    if (!shape) return "unknown command '" + w[0] + "'";
    cmd.kind = shape->kind;
    const std::size_t argc = w.size() - 1;

    if (shape->numbers >= 0) {
        if (argc != static_cast<std::size_t>(shape->numbers))
            return w[0] + " takes " + std::to_string(shape->numbers) + " numbers";
        for (std::size_t i = 1; i < w.size(); ++i) {
            double v = 0;
            if (!toNumber(w[i], v)) return w[0] + ": '" + w[i] + "' is not a number";
            cmd.numbers.push_back(v);
        }
        return checkRanges(w[0], cmd);
    }

    switch (cmd.kind) {
    case ScriptCommand::Kind::Key:
        if (argc != 1 || w[1] != "back") return "key takes one key name: back";
        cmd.text = w[1];
        return {};
    case ScriptCommand::Kind::Screenshot:
        if (argc != 1 || !endsWith(w[1], ".png")) return "screenshot takes one PATH.png";
        cmd.text = w[1];
        return {};
    case ScriptCommand::Kind::Tree:
        if (argc != 1 || !endsWith(w[1], ".json")) return "tree takes one PATH.json";
        cmd.text = w[1];
        return {};
    case ScriptCommand::Kind::TapOn:
    case ScriptCommand::Kind::ScrollIntoView:
    case ScriptCommand::Kind::DragOn:
    case ScriptCommand::Kind::DragAlong:
    case ScriptCommand::Kind::DragIntoView: {
        using K = ScriptCommand::Kind;
        // drag-on and drag-along carry a time; drag-into-view carries a position instead, so it is
        // neither `timed` nor `named`.
        const bool dragOn = cmd.kind == K::DragOn, timed = dragOn || cmd.kind == K::DragAlong;
        const bool named = cmd.kind == K::TapOn || cmd.kind == K::ScrollIntoView;  // a name alone
        const std::string usage = dragOn  ? "drag-on takes two object names and MS"
                                  : named ? w[0] + " takes one object name"
                                  : timed ? "drag-along takes a name prefix and MS"
                                          : "drag-into-view takes one object name and Y";
        std::vector<std::string> q;
        if (!quotedWords(line, q)) return w[0] + ": a quote is left open";
        // The counts include the command itself. For example, drag-on "red ball" box 300 makes
        // four words: text becomes red ball, target becomes box and the number is 300.
        if (q.size() != (named ? 2u : dragOn ? 4u : 3u)) return usage;
        cmd.text = q[1];
        if (named) return {};
        if (dragOn) cmd.target = q[2];
        double v = 0;
        if (!toNumber(q.back(), v)) return w[0] + ": '" + q.back() + "' is not a number";
        cmd.numbers.push_back(v);
        // A Y position may be negative, so only the timed commands are held to the range.
        if (timed && (v < 0 || v > kMaxMs))
            return w[0] + " needs a time of 0 or more, up to " + std::to_string(long(kMaxMs)) + " ms";
        return {};
    }
    case ScriptCommand::Kind::ExpectScene:
        if (argc != 1) return "expect-scene takes one scene name";
        cmd.text = w[1];
        return {};
    case ScriptCommand::Kind::ExpectLog:
    case ScriptCommand::Kind::WaitLog:
        // The text is taken raw, so quotes around it become part of what is looked for.
        cmd.text = restAfterWord(line);
        if (cmd.text.empty()) return w[0] + " needs the text to look for";
        return {};
    case ScriptCommand::Kind::Goto:
    case ScriptCommand::Kind::Overlay:
        if (argc < 1) return w[0] + " needs a scene name";
        cmd.text = w[1];
        // Only the first '=' splits: a=b=c gives key a with value b=c, and k= gives an empty
        // value. Repeated keys are all kept, in the order written.
        for (std::size_t i = 2; i < w.size(); ++i) {
            auto eq = w[i].find('=');
            if (eq == std::string::npos || eq == 0) return w[0] + ": '" + w[i] + "' is not key=value";
            cmd.params.emplace_back(w[i].substr(0, eq), w[i].substr(eq + 1));
        }
        return {};
    default:
        return "unknown command '" + w[0] + "'";
    }
}

} // namespace

ParsedScript parseScript(const std::string& text) {
    ParsedScript result;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted as well, so the number in an error is the line's
        // place in the text.
        ++number;
        std::string line = raw;
        // A '#' starts a comment, but not inside a quoted name (sheet frames are "sheet.png#frame").
        bool quoted = false;
        // In tap-on "a.png#b" # note, the first '#' lies between quotes and stays; the second cuts
        // the line.
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"') quoted = !quoted;
            if (line[i] == '#' && !quoted) {
                line.resize(i);
                break;
            }
        }
        // The same blanks that split words, so a line that passes holds at least one.
        if (line.find_first_not_of(" \t\n\v\f\r") == std::string::npos) continue;
        ScriptCommand cmd;
        cmd.line = number;
        std::string why = parseLine(line, cmd);
        if (!why.empty()) {
            result.error = "line " + std::to_string(number) + ": " + why;
            // Good commands before the bad line are dropped too, so a script is never half played.
            result.commands.clear();
            return result;
        }
        result.commands.push_back(std::move(cmd));
    }
    return result;
}

} // namespace engine
