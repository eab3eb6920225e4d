// The generated mascot read by the engine's own atlas and skeleton readers, as the game loads it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton_data.h"
#include "tests/tools/assetgen/tree_fixture.h"

namespace {

TEST(Mascot, LoadsThroughTheEngineWithEveryAnimation) {
    engine::Console console;
    console.setEcho(false);
    auto folder = tree::assets() / "Assets/Character";
    auto atlas = engine::skel::Atlas::load((folder / "LEMMIN.atlas").string(), &console);
    ASSERT_TRUE(atlas.has_value());
    ASSERT_EQ(atlas->pages().size(), 1u);
    EXPECT_TRUE(tree::fs::exists(folder / atlas->pages()[0].file));
    engine::skel::SkeletonReader reader(std::make_shared<engine::skel::Atlas>(*atlas), &console);
    reader.scale = 1.25;
    auto data = reader.readFile((folder / "LEMMIN.json").string());
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(console.lines().empty()) << console.lines().front();
    for (const char* name : {"clapping", "dancing", "hooray", "jumping 1", "jumping 2", "singing", "smilling",
                             "thank you", "yes1", "yes 2", "hello", "hmm"}) {
        const auto* a = data->findAnimation(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_GT(a->duration, 0) << name;
        ASSERT_FALSE(a->events.empty()) << name;
    }
    // Setup pose (no bone is turned in it): every attachment stands above the feet, below 425
    // units at this scale so the parked character stays hidden, and within 170 * 1.25 sideways.
    for (std::size_t s = 0; s < data->slots.size(); ++s) {
        const auto& slot = data->slots[s];
        if (slot.attachment.empty()) continue;
        const auto* att = data->attachment(static_cast<int>(s), slot.attachment);
        ASSERT_NE(att, nullptr) << slot.name;
        double wx = 0, wy = 0;
        for (int b = slot.bone; b >= 0; b = data->bones[static_cast<std::size_t>(b)].parent) {
            wx += data->bones[static_cast<std::size_t>(b)].x;
            wy += data->bones[static_cast<std::size_t>(b)].y;
        }
        EXPECT_GE(wy + att->y - att->height / 2, -0.5) << slot.name;
        EXPECT_LT(wy + att->y + att->height / 2, 425) << slot.name;
        EXPECT_LE(std::abs(wx + att->x) + att->width / 2, 170 * 1.25) << slot.name;
    }
}

} // namespace
