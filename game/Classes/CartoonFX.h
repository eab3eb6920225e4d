#pragma once
// The mini-games' short bursts of tinted particles (small stars, circles, hearts, confetti) that
// reward a card put in place, a stage done, a game's finale or the end-of-game dialog.
//
// Every emitter builds a new group holding one burst and returns it; the caller inserts it into
// its own group (the particles' coordinates are that group's). Each particle stays hidden until
// its own start, flies once on an engine tween and removes itself; the emptied group stays with
// the caller. Removing the group (or its owner) ends the particles still flying. The module keeps
// nothing between calls. Bursts of the washing, memory and sorting games use the same emitters.
#include <optional>
#include <string>

#include "engine/display/display_object.h"

namespace engine { class Random; }

namespace game {

struct Context;

namespace CartoonFX {

// What the two core emitters take. Distances are in units of the caller's group, times in ms.
struct BurstParams {
    int count = 0;
    double time = 0;          // flight of each particle
    double xSpawn = 0, ySpawn = 0;        // centre of the spawn area
    double xSpawnVar = 0, ySpawnVar = 0;  // half its extent on each axis
    // Stars: the bound of a random travel on each axis (made non-negative in this record).
    // Confetti: the fixed, signed travel.
    double xMax = 0, yMax = 0;
    double rotation = 0;      // bound of the random end rotation, degrees
    double sizeMin = 0, sizeMax = 0;  // the particle's scale, in tenths
    double pDelay = 0;        // particle i (from 1) starts i x pDelay after the call
    std::string pImage;       // a frame of the effects sheet, or "rect" (confetti: a rectangle)
    std::optional<std::string> color = std::nullopt;  // stars: tint as hex text; none: a palette colour each
    std::optional<double> endAlpha = std::nullopt;    // stars: alpha at the end (0 is a value); none: 1
    std::optional<engine::BlendMode> blendMode = std::nullopt;
};

// A whole number drawn uniformly from a to b, both included; bounds that are not whole are cut
// towards zero first.
long long r(engine::Random& random, double a, double b);

// The core emitters. The star emitter writes |xMax| and |yMax| back into params.
engine::GroupPtr emitSmallStars(Context& ctx, BurstParams& params);
engine::GroupPtr emitConfetti(Context& ctx, const BurstParams& params);

// The named bursts, each around a point of the caller's group.
engine::GroupPtr emitSmallStarsFromPoint(Context& ctx, double x, double y);
engine::GroupPtr emitSmallRareStarsFromPoint(Context& ctx, double x, double y);
engine::GroupPtr emitMemoryStars(Context& ctx, double x, double y);
// These three play "fireworks-pop" at the call.
engine::GroupPtr emitCardsStars(Context& ctx, double x, double y);
engine::GroupPtr emitSmallCirclesFromPoint(Context& ctx, double x, double y);
engine::GroupPtr emitMicroStarsFromPoint(Context& ctx, double x, double y);
// "red", "yellow", "green" or "blue"; any other name (or none) gives palette colours.
engine::GroupPtr emitSmallStarsFromPointWithColor(Context& ctx, double x, double y, const std::string& colorName = {});
// Always around the point (20, 20) of the caller's group.
engine::GroupPtr emitHearts(Context& ctx);
// Four bursts over a w x h area around (x, y).
engine::GroupPtr emitSmallStarsAround(Context& ctx, double x, double w, double y, double h);
// Confetti shooting out of each edge of a rectangle, and circles scattering round it.
engine::GroupPtr emitConfettiAround(Context& ctx, double xMin, double xMax, double yMin, double yMax);

} // namespace CartoonFX
} // namespace game
