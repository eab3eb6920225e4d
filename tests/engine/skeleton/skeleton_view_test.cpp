/*
 * Checks a skeleton's path from atlas and JSON files to drawn meshes, with a canvas that counts
 * draw calls. A pose reaches the picture in a fixed order: update() moves the time on, apply()
 * writes the pose into the view's skeleton, and updateWorldTransform() follows before draw calls
 * or bounds are read. Failed loads are judged by an empty result and by the last console line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/display/canvas.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_view.h"

using namespace engine;
using namespace engine::skel;

namespace {

const std::string kFixtures = std::string(PW_SOURCE_DIR) + "/tests/fixtures";

// The console is declared first because the cache takes its address; members are built in this
// order and destroyed in reverse, so the console outlives the cache.
struct Loaded {
    Console console;
    TextureCache cache{kFixtures, &console};
    std::optional<SkeletonAssets> assets;
    Loaded() {
        console.setEcho(false);
        assets = loadSkeletonAssets(cache, "skeleton", "mini.atlas", "mini.json", 1, &console);
    }
};

int drawCalls(const DisplayObject& o) {
    NullCanvas canvas;
    o.draw(DrawContext{canvas, Affine{}, 1, 1});
    return canvas.drawCalls;
}

} // namespace

TEST(SkeletonView, DrawsEachSlotAsAMeshInTheGroup) {
    Loaded l;
    ASSERT_TRUE(l.assets) << l.console.lines().back();
    SkeletonView view(*l.assets);
    // Two slots are expected as two children, and the count is asserted because child(0) is read
    // next.
    ASSERT_EQ(view.group()->numChildren(), 2u);
    EXPECT_EQ(view.group()->child(0)->name(), "body");
    EXPECT_EQ(drawCalls(*view.group()), 2);
    // Skeleton space is y up: the body spans y 2..18 around the hip at 10; upright on screen
    // once the group is flipped.
    auto parent = std::make_shared<Group>();
    parent->insert(view.group());
    parent->setPosition(100, 500);
    view.group()->setYScale(-1);
    // The flip swaps the ends: skeleton y 2 becomes screen 498, the largest y, and 35 becomes 465,
    // the smallest.
    Bounds b = view.group()->contentBounds();
    EXPECT_NEAR(b.yMax, 500 - 2, 1e-9);
    EXPECT_NEAR(b.yMin, 500 - 35, 1e-9);  // the head's top: 30 + 5
    EXPECT_NEAR(b.xMin, 100 - 5, 1e-9);
    EXPECT_NEAR(b.xMax, 100 + 5, 1e-9);
}

TEST(SkeletonView, FollowsThePoseAndHiddenSlotsDrawNothing) {
    Loaded l;
    ASSERT_TRUE(l.assets);
    SkeletonView view(*l.assets);
    auto sd = std::make_shared<AnimationStateData>(l.assets->data);
    AnimationState state(sd, &l.console);
    state.setAnimation(1, "wave", false);
    state.update(0.8);  // head moved 4 to the right and hidden
    state.apply(view.skeleton());
    view.updateWorldTransform();
    EXPECT_EQ(drawCalls(*view.group()), 1);
    // Replaces "wave" in the same state and view, so the head hidden before must be drawn again
    // and the count returns to 2.
    state.setAnimation(1, "hop", false);
    state.update(0.2);  // the hip rises 6: everything with it
    state.apply(view.skeleton());
    view.updateWorldTransform();
    EXPECT_EQ(drawCalls(*view.group()), 2);
    // This group has no flipped parent, so the bounds stay y up: 8 to 41.
    Bounds b = view.group()->contentBounds();
    EXPECT_NEAR(b.yMin, 2 + 6, 1e-9);
    EXPECT_NEAR(b.yMax, 35 + 6, 1e-9);
}

TEST(SkeletonView, MissingOrBadFilesGiveMessageAndNothing) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "pw-skeleton-view";
    fs::create_directories(dir / "nopage");
    fs::create_directories(dir / "badjson");
    // Files left by an interrupted run are overwritten; without this option copy_file would throw
    // on them.
    const auto over = fs::copy_options::overwrite_existing;
    fs::copy_file(kFixtures + "/skeleton/mini.atlas", dir / "nopage/mini.atlas", over);
    fs::copy_file(kFixtures + "/skeleton/mini.atlas", dir / "badjson/mini.atlas", over);
    fs::copy_file(kFixtures + "/skeleton/mini.png", dir / "badjson/mini.png", over);
    // The temporary stream closes at the end of the statement, so the cut-off JSON is on disk
    // before it is loaded.
    std::ofstream(dir / "badjson/mini.json") << "{\"bones\": [";
    struct Case {
        const char* folder;
        const char* atlas;
        const char* json;
        const char* message;
    };
    // "nopage" holds neither picture nor JSON, yet the picture's message has to be the last one
    // logged.
    const Case cases[] = {
        {"nopage", "absent.atlas", "mini.json", "absent.atlas"},
        {"nopage", "mini.atlas", "mini.json", "missing page picture \"nopage/mini.png\""},
        {"badjson", "mini.atlas", "absent.json", "absent.json"},
        {"badjson", "mini.atlas", "mini.json", "not valid JSON"},
    };
    for (const Case& c : cases) {
        Console console;
        console.setEcho(false);
        TextureCache cache(dir.string(), &console);
        auto assets = loadSkeletonAssets(cache, c.folder, c.atlas, c.json, 1.25, &console);
        EXPECT_FALSE(assets) << c.message;
        ASSERT_FALSE(console.lines().empty()) << c.message;
        EXPECT_NE(console.lines().back().find(c.message), std::string::npos) << console.lines().back();
    }
    // The error_code overload keeps a failed cleanup from throwing and failing the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
}
