// libFuzzer target: the mascot's readers. The bytes go to the atlas reader and, as skeleton JSON,
// to the skeleton reader against a small fixed atlas.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_data.h"

namespace {

constexpr std::string_view kAtlas =
    "mini.png\nsize: 16, 8\nbody\n  xy: 0, 0\n  size: 8, 8\nhead\n  xy: 8, 0\n  size: 8, 8\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Console console;
    console.setEcho(false);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::skel::Atlas::parse(text, "fuzz.atlas", &console);

    static const std::shared_ptr<const engine::skel::Atlas> atlas = [] {
        engine::Console quiet;
        quiet.setEcho(false);
        auto parsed = engine::skel::Atlas::parse(kAtlas, "fixed.atlas", &quiet);
        return parsed ? std::make_shared<const engine::skel::Atlas>(std::move(*parsed)) : nullptr;
    }();
    engine::skel::SkeletonReader reader(atlas, &console);
    reader.readText(text, "fuzz.json");
    return 0;
}
