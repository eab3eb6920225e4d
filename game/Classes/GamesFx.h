#pragma once
// The mini-games' short celebration: a smiley grows out of the middle of the screen over two
// slowly turning fans of rays, optionally followed by a release of balloons. The sorting game
// plays the form without balloons at the end of its first set.
//
// The burst rests at the end (its inner group at alpha 0.01) and is never removed by itself:
// while it exists, its first fan of rays keeps every touch from what lies beneath it. Content
// the caller inserts into g later lies above it and takes touches again. A second burst on the
// same group adds a second burst and a second blocker.
#include <memory>

#include "engine/display/display_object.h"
#include "engine/display/shapes.h"

namespace game {

struct Context;

namespace GamesFx {

// The burst group, inserted into g and in front of everything in it.
class Burst : public engine::Group {
public:
    // Removes the corner touch blocker, and nothing else.
    void clean();

    // The blocker (in g, not in the burst) and the group of rays and smileys. The burst's tweens
    // are all of its own objects and end with them.
    std::shared_ptr<engine::Rect> blocker;
    engine::GroupPtr inner;
};

// The smiley and rays alone; "smile" plays when the smiley is grown.
std::shared_ptr<Burst> show_smily_no_baloons(Context& ctx, const engine::GroupPtr& g);
// The same, then "kcheer" and the balloons once it has faded.
std::shared_ptr<Burst> show_smily(Context& ctx, const engine::GroupPtr& g);
// 20 balloons rising into g from its bottom-left corner; "onFXEnded" on g 5500 ms after the start.
void play_baloons(Context& ctx, const engine::GroupPtr& g);

} // namespace GamesFx
} // namespace game
