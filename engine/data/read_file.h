#pragma once
#include <optional>
#include <string>

namespace engine::data {

// The whole file, or nothing with `error` set to why it could not be read.
std::optional<std::string> readFile(const std::string& path, std::string& error);

} // namespace engine::data
