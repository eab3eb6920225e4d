#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/atlas.h"

namespace engine {
class Console;
}

namespace engine::skel {

// Skeleton space: y up, degrees counter-clockwise, seconds; lengths already multiplied by the
// reader's scale.
struct BoneData {
    std::string name;
    int parent = -1;
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct SlotColor {
    float r = 1, g = 1, b = 1, a = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // setup attachment; empty when none
    SlotColor color;
};

struct RegionAttachment {
    std::string name;
    int region = -1;  // index into the atlas's regions
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
};

struct EventData {
    std::string name;
    int intValue = 0;
    double floatValue = 0;
    std::string stringValue;
};

struct EventKey {
    double time = 0;
    int event = 0;  // index into SkeletonData::events
    int intValue = 0;
    double floatValue = 0;
    std::string stringValue;
};

struct ScalarKey {
    double time = 0, value = 0;
    bool stepped = false;
};
struct PairKey {
    double time = 0, x = 0, y = 0;
    bool stepped = false;
};
struct AttachmentKey {
    double time = 0;
    std::string name;  // empty hides the slot
};

struct BoneTimelines {
    int bone = 0;
    std::vector<ScalarKey> rotate;
    std::vector<PairKey> translate, scale;
};
struct SlotTimelines {
    int slot = 0;
    std::vector<AttachmentKey> attachment;
};

struct Animation {
    std::string name;
    double duration = 0;
    std::vector<BoneTimelines> bones;
    std::vector<SlotTimelines> slots;
    std::vector<EventKey> events;  // in time order
};

struct SkeletonData {
    std::string name;  // the file it was read from
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::map<std::string, RegionAttachment, std::less<>>> skin;  // per slot
    std::vector<EventData> events;
    std::vector<Animation> animations;
    std::shared_ptr<const Atlas> atlas;

    int findBone(std::string_view name) const;
    int findSlot(std::string_view name) const;
    const Animation* findAnimation(std::string_view name) const;
    const RegionAttachment* attachment(int slot, std::string_view name) const;
};

// Reads the skeleton JSON (docs/formats.md), resolving attachments from the atlas. A missing or
// malformed file prints what is wrong, naming the file, and gives null.
class SkeletonReader {
public:
    SkeletonReader(std::shared_ptr<const Atlas> atlas, Console* console)
        : atlas_(std::move(atlas)), console_(console) {}

    double scale = 1;

    std::shared_ptr<SkeletonData> readFile(const std::string& file) const;
    std::shared_ptr<SkeletonData> readText(std::string_view text, const std::string& name) const;

private:
    std::shared_ptr<const Atlas> atlas_;
    Console* console_;
};

} // namespace engine::skel
