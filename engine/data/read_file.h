#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace engine::data {

// The whole file, or nothing with `error` set to why it could not be read.
std::optional<std::string> readFile(const std::string& path, std::string& error);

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
