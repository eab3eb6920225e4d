/*
 * Makes a randomly chosen and turned leaf and later sends it off with two animations of equal
 * length. A sequence moves only Y, for the bobbing, while one tween handles the drift, shrinking,
 * fading and turning, so the two never write the same property.
 */
#include "game/Classes/Games/Cleaning/Leaf.h"

#include <string>

#include "engine/anim/transition.h"
#include "engine/core/random.h"
#include "game/Classes/Games/Cleaning/Sheets.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"

namespace game::Games::Cleaning {

using engine::Prop;

std::shared_ptr<Leaf> Leaf::construct(Context& ctx, const engine::ImageSheetPtr& sheet) {
    std::string frame = "leaf-00" + std::to_string(ctx.random.range(1, 9));
    // A frame name the sheet lacks falls back to index 0.
    auto leaf = std::make_shared<Leaf>(ctx, sheet, sheet->frameIndex(frame).value_or(0));
    leaf->setName(frame);
    leaf->setRotation(static_cast<double>(ctx.random.range(-90, 90)));
    leaf->setScale(1.5, 1.5);
    return leaf;
}

void Leaf::fly() {
    // The bob's targets are absolute, so the starting height is kept first.
    oy = y();
    double T = static_cast<double>(ctx_.random.range(3000, 5000));
    ctx_.sound_controls.play_effect("leaf-detach");
    // Both run on the leaf and end with it.
    comp_easingx::Sequence bob;
    auto self = std::static_pointer_cast<engine::DisplayObject>(shared_from_this());
    // Five equal steps fill T: with T = 4000 and oy = 100 the leaf goes to 110, 90, 110, 90 and
    // 110, 800 ms each.
    for (double dy : {10, -10, 10, -10, 10}) bob.then(self, step({{Prop::Y, oy + dy}}, T / 5, "outSine"));
    endsWith(*this, ctx_.easingx.held(ctx_.easingx.play(std::move(bob))));
    engine::TweenParams away;
    away.props = {{Prop::X, x() - 300}, {Prop::XScale, 0.2}, {Prop::YScale, 0.2}, {Prop::Alpha, 0.1},
                  {Prop::Rotation, static_cast<double>(ctx_.random.range(-180, 180))}};
    away.time = T;
    away.easing = "inSine";
    engine::Ref<engine::DisplayObject> me = ref();
    away.onComplete = [me] { me.with([](engine::DisplayObject& o) { o.removeSelf(); }); };
    ctx_.tweens.to(me, std::move(away));
}

} // namespace game::Games::Cleaning
