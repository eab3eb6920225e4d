#pragma once
// Balloons (`baloonEmiterLib`): pictures that rise from below the screen as physics bodies,
// turn as they go, and burst with "baloon_pop" when touched.
#include <optional>
#include <string>

#include "engine/display/display.h"
#include "engine/physics/physics.h"
#include "game/common/comp_lib_emitter.h"
#include "game/context.h"

namespace game::comp_baloon_emitter {

class Emitter : public EmitterBase {
public:
    using EmitterBase::EmitterBase;

    engine::Physics* physics = nullptr;  // carries the bodies (createEmitter sets it)

    // One balloon in group, just below the bottom edge at a random x (the position given only has
    // to be there); nothing while inactive, without an x, or into a removed group.
    void emit(engine::Group& group, std::optional<double> x, std::optional<double> y = std::nullopt);
};

// `baloonEmiterLib:createEmitter`; the picture size is kept but balloons have their own.
Emitter createEmitter(Context& ctx, double radiusRange, double thickness,
                      double particleDuration, double initAlpha, double endAlpha, const std::string& particleImage,
                      double particleImageWidth, double particleImageHeight, engine::Physics& physics);

} // namespace game::comp_baloon_emitter
