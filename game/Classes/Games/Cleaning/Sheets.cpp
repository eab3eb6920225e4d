/*
 * Gives the washing modules their shared parts: the two picture sheets, the explosion's frame
 * data, a way to tie a running sequence to a display object, and a short form for filling in a
 * tween step. The functions keep no state of their own here.
 */
#include "game/Classes/Games/Cleaning/Sheets.h"

#include <string>

#include "engine/display/display.h"
#include "game/Assets/Images/Fx/FX.h"
#include "game/Assets/Images/Games/Cleaning/Cleaning.h"
#include "game/context.h"

namespace game::Games::Cleaning {

namespace Sheet = Assets::Images::Games::Cleaning::Cleaning;
namespace Fx = Assets::Images::Fx::FX;

engine::ImageSheetPtr washingSheet(Context& ctx) {
    return engine::ImageSheet::load(ctx.display.textures(), std::string(Sheet::kPicture), Sheet::getSheet());
}

engine::ImageSheetPtr effectsSheet(Context& ctx) {
    return engine::ImageSheet::load(ctx.display.textures(), std::string(Fx::kPicture), Fx::getSheet());
}

// The 7 frames take about 71 ms each. Tool::explode waits for the "loop" phase to hide the sprite,
// so the sequence has to repeat for that moment to come.
engine::SpriteSequenceData explodeSequence() {
    engine::SpriteSequenceData s;
    s.name = "explodeOut";
    s.start = 1;
    s.count = 7;
    s.time = 500;
    s.loopCount = 0;
    return s;
}

void endsWith(engine::DisplayObject& object, engine::Subscription running) {
    // The hook shares ownership of the handle, which keeps the sequence held after this function
    // returns and lets the object's removal stop it.
    auto held = std::make_shared<engine::Subscription>(std::move(running));
    object.addRemoveHook([held](engine::DisplayObject&) { held->reset(); });
}

comp_easingx::Options step(std::vector<std::pair<engine::Prop, double>> to, double time, const char* easing,
                           double delay) {
    comp_easingx::Options o;
    o.props = std::move(to);
    o.time = time;
    o.transition = easing;
    o.delay = delay;
    return o;
}

} // namespace game::Games::Cleaning
