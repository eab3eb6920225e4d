/*
 * Keeps console and log lines in memory for searching by substring, copying each to standard
 * output or a file when that is enabled. Text is flushed line by line, so what was written
 * survives a later crash of the program.
 */
#include "engine/core/log.h"

#include <cmath>
#include <cstdio>

#include "engine/core/clock.h"

namespace engine {

void Console::print(std::string_view line) {
    lines_.emplace_back(line);
    if (echo_) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
}

bool Console::contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

bool ActLog::open(const std::string& path) {
    file_.open(path, std::ios::out | std::ios::trunc);
    return file_.is_open();
}

void ActLog::act(std::string_view kind, std::string_view detail) {
    // Rounded to the nearest millisecond: 16.67 is logged as 17. Without a clock the stamp is 0.
    std::string line = std::to_string(clock_ ? static_cast<long long>(std::llround(clock_->now())) : 0LL);
    line += ' ';
    line += kind;
    if (!detail.empty()) {
        line += ' ';
        line += detail;
    }
    // The file gets its copy first, because the push_back below moves the text out of `line`.
    if (file_.is_open()) {
        file_ << line << '\n';
        file_.flush();
    }
    lines_.push_back(std::move(line));
}

long ActLog::find(std::string_view text, std::size_t from) const {
    for (std::size_t i = from; i < lines_.size(); ++i)
        if (lines_[i].find(text) != std::string::npos) return static_cast<long>(i);
    return -1;
}

} // namespace engine
