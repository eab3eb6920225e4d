#pragma once
// Star bursts (`emitterLib`): particles that fly outward from a point and vanish. The fields and
// the small operations every emitter shares live here too; the balloon emitter builds on them.
#include <memory>
#include <optional>
#include <string>

#include "engine/display/display.h"
#include "engine/display/geometry.h"
#include "game/context.h"

namespace game {

// The fields and shared operations of both emitter kinds.
class EmitterBase {
public:
    explicit EmitterBase(Context& ctx) : ctx_(&ctx) {}

    double radiusRange = 0;
    double thickness = 0;
    double particleDuration = 0;  // ms
    double initAlpha = 1, endAlpha = 0;  // kept; they change nothing drawn
    std::string particleImage;
    double particleImageWidth = 0, particleImageHeight = 0;
    double colorR = -1, colorG = -1, colorB = -1;  // set by setColor; pictures ignore them
    bool isactive = true;

    void Activate() { isactive = true; }
    void Deactivate() { isactive = false; }
    void Destroy() { Deactivate(); }
    // A missing component is stored as -1.
    void setColor(std::optional<double> r, std::optional<double> g = std::nullopt, std::optional<double> b = std::nullopt);
    // (cos(angle + 90°) * length, sin(angle + 90°) * length), angle in degrees; without a length
    // the unit vector.
    static engine::Vec2 VecFromAngleFixed(double angle, std::optional<double> length = std::nullopt);

    // The fields every `createEmitter` sets.
    void setUp(double radiusRange, double thickness, double particleDuration, double initAlpha, double endAlpha,
               const std::string& particleImage, double particleImageWidth, double particleImageHeight);

protected:
    // Active, given an x, and the group still shown.
    bool canEmit(const engine::Group& group, const std::optional<double>& x) const {
        return isactive && x && !group.isRemoved();
    }
    Context* ctx_;  // a pointer, so emitters can be copied and assigned
};

namespace comp_lib_emitter {

class Emitter : public EmitterBase {
public:
    using EmitterBase::EmitterBase;

    std::optional<Color> color;  // none: each particle gets one of eight colours at random

    // One star at (x, y) in group, flying out; nothing while inactive or without an x.
    void emit(engine::Group& group, std::optional<double> x, std::optional<double> y = std::nullopt);
};

// `emitterLib:createEmitter`.
Emitter createEmitter(Context& ctx, double radiusRange, double thickness,
                      double particleDuration, double initAlpha, double endAlpha, const std::string& particleImage,
                      double particleImageWidth, double particleImageHeight,
                      std::optional<Color> color = std::nullopt);

} // namespace comp_lib_emitter
} // namespace game
