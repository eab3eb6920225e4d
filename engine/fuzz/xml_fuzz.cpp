// libFuzzer target: any bytes through the XML reader must give an element or a message, no crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "engine/data/xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Console console;
    console.setEcho(false);
    engine::xml::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.xml", console);
    return 0;
}
