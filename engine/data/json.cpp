/*
 * Turns JSON text into a document, reporting the library's parse exceptions on the console; load()
 * hands parse() to the shared file loader as its decoder.
 */
#include "engine/data/json.h"

#include "engine/core/log.h"
#include "engine/data/read_file.h"

namespace engine::json {

nlohmann::json parse(std::string_view text, std::string_view source, Console& console) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        console.print(std::string(source) + ": malformed JSON: " + e.what());
    }
    // A valid document holding just `null` returns the same value, without a message.
    return nullptr;
}

nlohmann::json load(const std::string& path, Console& console) {
    return data::loadWith(path, "JSON", console, parse, nlohmann::json());
}

} // namespace engine::json
