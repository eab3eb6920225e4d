#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Console;

namespace json {

// The decoded document, or null (after a console message naming the file and the fault) for a
// missing or malformed file.
nlohmann::json load(const std::string& path, Console& console);
nlohmann::json parse(std::string_view text, std::string_view source, Console& console);

} // namespace json
} // namespace engine
