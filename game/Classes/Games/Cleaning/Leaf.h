#pragma once
// One of the leaves that cover the washed animal in the first stage; the blower sends it flying
// off to the left.
#include <memory>

#include "engine/sheet/image_sheet.h"

namespace game {

struct Context;

namespace Games::Cleaning {

class Leaf : public engine::SheetPicture {
public:
    // A random leaf of the washing sheet ("leaf-001" to "leaf-009"), turned by -90 to 90 degrees,
    // at scale 1.5; not yet in any group.
    static std::shared_ptr<Leaf> construct(Context& ctx, const engine::ImageSheetPtr& sheet);
    Leaf(Context& ctx, const engine::ImageSheetPtr& sheet, int index) : SheetPicture(sheet, index), ctx_(ctx) {}

    // Flies 300 units to the left in 3 to 5 s, bobbing, shrinking and fading, then removes itself.
    void fly();
    // The y it took off from; set by fly().
    double oy = 0;

private:
    Context& ctx_;
};

} // namespace Games::Cleaning
} // namespace game
