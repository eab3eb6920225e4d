#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace engine::data {

// What a file holds, for the most bytes it may have: a file beyond that is a mistake or an attack.
enum class FileKind { Data, Picture, Sound };
std::uint64_t maxBytes(FileKind kind);

// The whole file, or nothing with `error` set to why it could not be read. Every file the engine
// reads comes through here: only regular files (links followed) are read, so a named pipe never
// blocks and a device never fills memory, and none beyond its kind's size.
std::optional<std::string> readFile(const std::string& path, std::string& error, FileKind kind = FileKind::Data);

// The size of a regular file (links followed), found as readFile finds it but reading nothing:
// nothing, with `error` set, for a pipe (never waited on), a device, a folder or no file.
std::optional<std::uint64_t> regularFileSize(const std::string& path, std::string& error);

// Off unless started: every path readFile or regularFileSize is asked for (found or not) that lies
// under `root` is kept, relative to it, so a run can be checked against the asset tree's table.
// Safe from any thread (sounds are decoded off the game's thread).
void recordRequests(const std::string& root);
std::vector<std::string> recordedRequests();  // sorted, each once
void stopRecording();

// Reads `path` and hands its text to `parse(text, path, console)`; a file that cannot be read
// gives `empty` after a console message naming it and the kind of file expected.
template <class Parse, class Result = std::invoke_result_t<Parse, std::string_view, std::string_view, Console&>>
Result loadWith(const std::string& path, std::string_view kind, Console& console, Parse parse, Result empty = {}) {
    std::string error;
    auto content = readFile(path, error);
    if (!content) {
        console.print(path + ": cannot read " + std::string(kind) + ": " + error);
        return empty;
    }
    return parse(*content, path, console);
}

} // namespace engine::data
