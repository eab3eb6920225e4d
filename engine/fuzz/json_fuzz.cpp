// libFuzzer target: any bytes through the JSON reader, no crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "engine/data/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Console console;
    console.setEcho(false);
    engine::json::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", console);
    return 0;
}
