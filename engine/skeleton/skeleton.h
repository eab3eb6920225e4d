#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/display/geometry.h"
#include "engine/skeleton/skeleton_data.h"

namespace engine::skel {

struct Bone {
    const BoneData* data = nullptr;
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;  // local pose
    Affine world;                                              // skeleton space, y up
};

struct Slot {
    const SlotData* data = nullptr;
    const RegionAttachment* attachment = nullptr;  // null: nothing drawn
    SlotColor color;
};

// A textured quad in skeleton space: corners top-left, top-right, bottom-right, bottom-left of
// the picture, with the texture coordinates (0..1 of the page) that land on them.
struct RegionQuad {
    int page = 0;
    std::array<Vec2, 4> corners;
    std::array<Vec2, 4> uvs;
};

// One posable instance of skeleton data.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }

    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void setToSetupPose() {
        setBonesToSetupPose();
        setSlotsToSetupPose();
    }
    // World matrices of every bone from the local poses (parents come before children).
    void updateWorldTransform();

    // The quad a slot's attachment covers, or false when the slot shows nothing.
    bool quad(int slot, RegionQuad& out) const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
};

} // namespace engine::skel
