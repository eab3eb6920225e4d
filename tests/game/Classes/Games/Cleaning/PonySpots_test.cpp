/*
 * Checks the table of spots against the list of washable animals: each animal needs a row with
 * enough stains and leaves, and where the generated asset tree exists, each spot must land on an
 * opaque pixel of that animal's picture.
 */
#include "game/Classes/Games/Cleaning/PonySpots.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/display/texture.h"
#include "game/Scenes/Games/scene-washing.h"
#include "game/globals.h"

namespace {

// Every washable animal has spots enough, and on the generated stand-in tree each spot lies on
// the animal's body.
TEST(WashedAnimalSpots, EveryWashableAnimalHasSpotsOnItsBody) {
    const auto& table = game::Games::Cleaning::ponySpots();
    std::string tree = std::string(PW_BINARY_DIR) + "/assets";
    bool haveTree = std::filesystem::exists(tree + "/Assets/Images");
    for (const std::string& animal : game::scene_washing::kWashable) {
        SCOPED_TRACE(animal);
        auto row = table.find(animal);
        ASSERT_NE(row, table.end());
        EXPECT_GE(row->second.stains.size(), 8u);
        EXPECT_GE(row->second.leafs.size(), 15u);
        if (!haveTree) continue;
        std::string file = tree + "/Assets/Images/" + game::getAnimalTheme(animal) + "/Puzzles/" + animal + "/" + animal + ".png";
        engine::Image img;
        ASSERT_TRUE(engine::loadImageFile(file, img)) << file;
        auto opaque = [&](double x, double y) {
            // Spots are measured from the picture's centre, so half the size is added: in a
            // picture 200 wide, x = -30 reads column 70.
            int px = static_cast<int>(x + img.w / 2), py = static_cast<int>(y + img.h / 2);
            if (px < 0 || py < 0 || px >= img.w || py >= img.h) return false;
            // Four bytes a pixel, alpha last. The cast widens the product before it is formed, so
            // a big picture can't overflow int.
            return img.rgba[(static_cast<std::size_t>(py) * img.w + px) * 4 + 3] >= 128;
        };
        for (const auto* list : {&row->second.stains, &row->second.leafs})
            for (const auto& p : *list) EXPECT_TRUE(opaque(p.x, p.y)) << "(" << p.x << ", " << p.y << ")";
    }
}

} // namespace
