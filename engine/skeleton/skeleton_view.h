#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/shapes.h"
#include "engine/display/texture.h"
#include "engine/skeleton/skeleton.h"

namespace engine {
class Console;
}

namespace engine::skel {

// What one skeleton needs from its folder: the atlas, its page pictures and the skeleton data.
struct SkeletonAssets {
    std::shared_ptr<const Atlas> atlas;
    std::vector<TexturePtr> pages;  // one per atlas page
    std::shared_ptr<const SkeletonData> data;
};

// Reads "<folder>/<atlasFile>", its pages "<folder>/<page>" through the cache, and
// "<folder>/<skeletonFile>" at a scale. A missing or malformed file prints what is wrong and gives
// nothing.
std::optional<SkeletonAssets> loadSkeletonAssets(TextureCache& cache, const std::string& folder,
                                                 const std::string& atlasFile, const std::string& skeletonFile,
                                                 double scale, Console* console);

// A skeleton drawn through the display tree: a group holding one textured mesh per slot, in draw
// order, so the group's transform, visibility and content bounds apply. Skeleton space is y up;
// give the group yScale -1 to stand it upright on screen.
class SkeletonView {
public:
    explicit SkeletonView(const SkeletonAssets& assets);

    Skeleton& skeleton() { return skeleton_; }
    const GroupPtr& group() const { return group_; }
    // Computes the bones' world transforms and redraws the meshes from the current pose.
    void updateWorldTransform();

private:
    SkeletonAssets assets_;
    Skeleton skeleton_;
    GroupPtr group_;
    std::vector<std::shared_ptr<Mesh>> meshes_;  // one per slot
};

} // namespace engine::skel
