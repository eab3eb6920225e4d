#pragma once
// The washed animal: its picture covered with stains and leaves, and everything the four stages
// take off it (leaves, stains, the foam wiped stains turn into, the drops rinsed foam leaves). It
// removes an item when a tool's sensor touches it or when its timed help takes one, reports the
// stage's progress on its group ("onProgress" with Progress) and the end of each stage once
// ("onLeavesEnd", "onDirtEnd", "onFoamEnd", "onDropsEnd"), and hops and cries when asked.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scope.h"
#include "engine/display/display_object.h"
#include "engine/sheet/image_sheet.h"

namespace game {

struct Context;

namespace Games::Cleaning {

class Leaf;

// Payload of "onProgress": how much of the running stage's items are gone, 0 to 1.
struct Progress {
    double value = 0;
};

// The four kinds of items, one per stage.
enum class Item { Leaves, Stains, Foam, Drops };

class Pony {
public:
    // The animal's picture, centred on the group's origin, with 8 stains and 15 leaves on it.
    static std::unique_ptr<Pony> construct(Context& ctx, const std::string& animal);
    ~Pony();

    const engine::GroupPtr& group() const { return group_; }
    const std::string& animal() const { return animal_; }

    void addStains();
    void addLeaves();
    // Turns a stain into 5 foam pieces.
    void dirtToFoam(const engine::ObjectPtr& stain);
    // With 6 chances in 10, a dripping drop where the foam piece is.
    void foamToDrops(const engine::ObjectPtr& foam);
    // Three rising steam puffs.
    void dropToVapor(double x, double y);
    // The animal's cry and three hops.
    void happy();

    // Each removes at most one item of its kind under the sensor, or, once none is left, sends
    // the kind's end event (once).
    void checkCollisionWithLeaves(const engine::DisplayObject& sensor) { check(Item::Leaves, sensor); }
    void checkCollisionWithDirt(const engine::DisplayObject& sensor) { check(Item::Stains, sensor); }
    void checkCollisionWithFoam(const engine::DisplayObject& sensor) { check(Item::Foam, sensor); }
    void checkCollisionWithRain(const engine::DisplayObject& sensor) { check(Item::Drops, sensor); }
    void check(Item kind, const engine::DisplayObject& sensor);

    // The timed help while a tool is held: after 2000 ms and a period, then every period, it takes
    // the first item of the kind left (never an end event). A period is kept for later starts.
    void startTimedAction(Item kind, std::optional<double> periodMs = std::nullopt);
    void doTimedAction();
    void stopTimedAction();

    // For tests.
    const std::vector<engine::ObjectPtr>& items(Item kind) const { return set(kind).items; }
    int remaining(Item kind) const { return set(kind).remaining; }
    int total(Item kind) const { return set(kind).total; }
    bool timedHelpRunning() const { return timer_.active(); }
    const engine::ObjectPtr& picture() const { return picture_; }

private:
    struct Set {
        std::vector<engine::ObjectPtr> items;  // in the order they came
        int total = 0, remaining = 0;
        bool endSent = false;
    };
    Pony(Context& ctx, std::string animal);
    Set& set(Item kind) { return sets_[static_cast<std::size_t>(kind)]; }
    const Set& set(Item kind) const { return sets_[static_cast<std::size_t>(kind)]; }
    // Takes the item out of its set and off the animal in the kind's own way.
    void remove(Item kind, std::size_t index);
    void fall(const engine::ObjectPtr& foam);

    Context& ctx_;
    std::string animal_;
    engine::ImageSheetPtr sheet_;
    engine::GroupPtr group_;
    engine::ObjectPtr picture_;
    std::array<Set, 4> sets_;
    Item helpKind_ = Item::Leaves;
    double period_ = 1000, firstDelay_ = 2000;
    double oy_ = 0;
    engine::Subscription timer_;  // the timed help
    engine::Scope scope_;         // last: the hops end first
};

} // namespace Games::Cleaning
} // namespace game
