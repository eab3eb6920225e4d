#pragma once
// What every washing module draws from: the washing sheet, and the effects sheet with the tools'
// explosion. Both come through the texture cache, so a picture keeps its sheet alive after the
// game that made it has let go.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/scope.h"
#include "engine/display/display_object.h"
#include "engine/sheet/image_sheet.h"
#include "engine/sheet/sprite_sequence.h"
#include "game/common/comp_easingx.h"

namespace game {

struct Context;

namespace Games::Cleaning {

engine::ImageSheetPtr washingSheet(Context& ctx);
engine::ImageSheetPtr effectsSheet(Context& ctx);

// The tools' explosion, "explodeOut": frames 1 to 7 of the effects sheet ("ex1" to "ex7"), 500 ms
// a pass, looping.
engine::SpriteSequenceData explodeSequence();

// Holds what runs on an object (a sequence of the game's tween engine) until the object goes.
void endsWith(engine::DisplayObject& object, engine::Subscription running);

// A step of the game's tween engine: to the values over time ms with the named easing.
comp_easingx::Options step(std::vector<std::pair<engine::Prop, double>> to, double time, const char* easing = "linear",
                           double delay = 0);

} // namespace Games::Cleaning
} // namespace game
