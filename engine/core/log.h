#pragma once
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Clock;

// The game's console: plain prints to standard output, as the game's messages stand.
// Tests may capture the lines instead.
class Console {
public:
    void print(std::string_view line);
    void setEcho(bool echo) { echo_ = echo; }
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    bool echo_ = true;
    std::vector<std::string> lines_;
};

// The act log: one line per observable act ("<ms> <kind> <detail>"), written to --log FILE
// when one is given and always kept in memory for the script driver's expect-log.
class ActLog {
public:
    explicit ActLog(const Clock* clock = nullptr) : clock_(clock) {}
    void setClock(const Clock* clock) { clock_ = clock; }
    bool open(const std::string& path);

    void act(std::string_view kind, std::string_view detail);
    const std::vector<std::string>& lines() const { return lines_; }
    // Index of the first line at or after `from` that contains `text`, or -1.
    long find(std::string_view text, std::size_t from = 0) const;
    void clear() { lines_.clear(); }

private:
    const Clock* clock_;
    std::ofstream file_;
    std::vector<std::string> lines_;
};

} // namespace engine
