/*
 * Turns burst descriptions into groups of particles that fly on tweens and then remove themselves.
 * The named bursts fill in a table row, named() draws the travel bounds and builds the parameters,
 * and emitSmallStars() makes the particles; emitHearts() and the two "Around" emitters build their
 * parameters directly. emitConfetti() differs in its travel, which is fixed and signed where the
 * stars scatter at random. Both core emitters hand their particles to fly(), which owns the timing
 * and the removal. The randomness comes from the context's generator, so adding or reordering
 * draws changes what later draws give.
 */
#include "game/Classes/CartoonFX.h"

#include <cmath>
#include <vector>

#include "engine/anim/transition.h"
#include "engine/core/random.h"
#include "engine/display/display.h"
#include "engine/sheet/image_sheet.h"
#include "game/Assets/Images/Fx/FX.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"
#include "game/globals.h"

namespace game::CartoonFX {
namespace {

using engine::Prop;

const std::vector<std::string> kPalette = {"ffb2b9", "ffe0b8", "ffffb7", "b8ffc8", "b9e1ff",
                                           "d3dffa", "dec2e1", "f4d9e2", "f8e8de"};
const std::vector<std::string> kLightTints = {"ffd9eb", "ffffff", "fdffd9", "d9eeff"};

// The list must not be empty. The draw counts from 1: for the nine palette colours, 1 to 9 become
// indexes 0 to 8.
const std::string& pick(engine::Random& random, const std::vector<std::string>& from) {
    return from[static_cast<std::size_t>(random.upTo(static_cast<long long>(from.size())) - 1)];
}

engine::ImageSheetPtr fxSheet(Context& ctx) {
    // The texture cache keeps the picture; the table is a few records.
    return engine::ImageSheet::load(ctx.display.textures(), std::string(Assets::Images::Fx::FX::kPicture),
                                    Assets::Images::Fx::FX::getSheet());
}

// Hidden until its start, then flies to `to` and removes itself.
void fly(Context& ctx, const engine::ObjectPtr& p, double delay, double time,
         std::vector<std::pair<Prop, double>> to) {
    // Particle i waits i x pDelay, so without this the whole burst would sit visible at its spawn
    // points until the tweens began.
    p->setVisible(false);
    engine::TweenParams t;
    t.props = std::move(to);
    t.time = time;
    t.delay = delay;
    t.easing = "outSine";
    // The callbacks hold the particle weakly, so they don't keep it alive and do nothing if it has
    // gone before they run.
    std::weak_ptr<engine::DisplayObject> w = p;
    t.onStart = [w] { if (auto o = w.lock()) o->setVisible(true); };
    t.onComplete = [w] { if (auto o = w.lock()) o->removeSelf(); };
    ctx.tweens.to(p->ref(), std::move(t));
}

// The named bursts around a point: the shape of the table they are given in.
struct Named {
    int count;
    double time, spread;
    double travelStep;   // travel bound = step x r(lo..hi), drawn once per burst per axis
    int travelLo, travelHi;
    double sizeMin, sizeMax, pDelay;
    std::string frame;
    std::optional<std::string> color;
    double endAlpha;
    std::optional<engine::BlendMode> blend;
};

engine::GroupPtr named(Context& ctx, double x, double y, const Named& n) {
    // The travel bounds are drawn once for the burst.
    const double xMax = n.travelStep * static_cast<double>(ctx.random.range(n.travelLo, n.travelHi));
    const double yMax = n.travelStep * static_cast<double>(ctx.random.range(n.travelLo, n.travelHi));
    BurstParams p{.count = n.count, .time = n.time, .xSpawn = x, .ySpawn = y, .xSpawnVar = n.spread,
                  .ySpawnVar = n.spread, .xMax = xMax, .yMax = yMax, .rotation = 180, .sizeMin = n.sizeMin,
                  .sizeMax = n.sizeMax, .pDelay = n.pDelay, .pImage = n.frame, .color = n.color,
                  .endAlpha = n.endAlpha, .blendMode = n.blend};
    return emitSmallStars(ctx, p);
}

} // namespace

long long r(engine::Random& random, double a, double b) {
    // Cutting goes towards zero, not down: bounds of -2.7 and 2.7 give whole numbers from -2 to 2.
    return random.range(static_cast<long long>(std::trunc(a)), static_cast<long long>(std::trunc(b)));
}

engine::GroupPtr emitSmallStars(Context& ctx, BurstParams& params) {
    auto group = ctx.display.newGroup(nullptr);
    auto sheet = fxSheet(ctx);
    engine::Random& rnd = ctx.random;
    // Counting from 1 delays even the first particle: 15 particles at 20 ms start between 20 and
    // 300 ms, and with a flight of 800 ms the last one ends at 1100 ms.
    for (int i = 1; i <= params.count; ++i) {
        auto p = engine::newSheetImage(group.get(), sheet, params.pImage, &ctx.console);
        // Sizes are whole tenths, so 2 to 4 gives a scale of 0.2, 0.3 or 0.4 and nothing between.
        const double s = static_cast<double>(r(rnd, params.sizeMin, params.sizeMax)) / 10;
        p->setScale(s, s);
        // A given colour tints the whole burst alike; without one each particle draws its own,
        // which also uses up one more random number per particle.
        p->setFillColor(hex2rgbOr(params.color ? *params.color : pick(rnd, kPalette)));
        const double x = static_cast<double>(r(rnd, params.xSpawn - params.xSpawnVar, params.xSpawn + params.xSpawnVar));
        const double y = static_cast<double>(r(rnd, params.ySpawn - params.ySpawnVar, params.ySpawn + params.ySpawnVar));
        p->setPosition(x, y);
        const double endAlpha = params.endAlpha.value_or(1);
        // The random travel below runs from -xMax to xMax, so a negative bound would turn the
        // range round. The sign is lost here: for stars -90 and 90 mean the same.
        params.xMax = std::abs(params.xMax);
        params.yMax = std::abs(params.yMax);
        if (params.blendMode) p->setBlendMode(*params.blendMode);
        const double ex = x + static_cast<double>(r(rnd, -params.xMax, params.xMax));
        const double ey = y + static_cast<double>(r(rnd, -params.yMax, params.yMax));
        const double er = static_cast<double>(r(rnd, -params.rotation, params.rotation));
        // An end alpha above 1 stays at 1: the object's alpha is capped.
        fly(ctx, p, i * params.pDelay, params.time,
            {{Prop::X, ex}, {Prop::Y, ey}, {Prop::Rotation, er}, {Prop::Alpha, endAlpha}});
    }
    return group;
}

engine::GroupPtr emitConfetti(Context& ctx, const BurstParams& params) {
    auto group = ctx.display.newGroup(nullptr);
    auto sheet = fxSheet(ctx);
    engine::Random& rnd = ctx.random;
    for (int i = 1; i <= params.count; ++i) {
        engine::ObjectPtr p;
        if (params.pImage == "rect") {
            // Sides are 10 to 30 in steps of 5, before the scale below: at 0.4 a side of 30 shows
            // as 12.
            const double w = 5 * static_cast<double>(rnd.range(2, 6));
            const double h = 5 * static_cast<double>(rnd.range(2, 6));
            p = ctx.display.newRect(group.get(), 0, 0, w, h);
        } else {
            p = engine::newSheetImage(group.get(), sheet, params.pImage, &ctx.console);
        }
        const double s = static_cast<double>(r(rnd, params.sizeMin, params.sizeMax)) / 10;
        p->setScale(s, s);
        // Confetti draws from the palette whatever params.color says, and params.endAlpha is not
        // read either, so the pieces don't fade.
        p->setFillColor(hex2rgbOr(pick(rnd, kPalette)));
        const double x = static_cast<double>(r(rnd, params.xSpawn - params.xSpawnVar, params.xSpawn + params.xSpawnVar));
        const double y = static_cast<double>(r(rnd, params.ySpawn - params.ySpawnVar, params.ySpawn + params.ySpawnVar));
        p->setPosition(x, y);
        if (params.blendMode) p->setBlendMode(*params.blendMode);
        const double er = static_cast<double>(r(rnd, -params.rotation, params.rotation));
        // The travel is added as given, sign included, so the whole burst moves in parallel. Only
        // the spawn point, size, colour and rotation vary.
        fly(ctx, p, i * params.pDelay, params.time,
            {{Prop::X, x + params.xMax}, {Prop::Y, y + params.yMax}, {Prop::Rotation, er}});
    }
    return group;
}

engine::GroupPtr emitSmallStarsFromPoint(Context& ctx, double x, double y) {
    // Travel bounds of 100 to 150 per axis, spawning within 5 of the point; an end alpha of 1
    // means no fade.
    return named(ctx, x, y, {15, 800, 5, 10, 10, 15, 2, 4, 20, "particle-star-small", std::nullopt, 1, std::nullopt});
}

engine::GroupPtr emitSmallRareStarsFromPoint(Context& ctx, double x, double y) {
    // Equal size bounds fix the scale at 0.3, and the seventh and last star starts at 140 ms.
    return named(ctx, x, y, {7, 800, 5, 10, 10, 15, 3, 3, 20, "particle-star-small", std::nullopt, 1, std::nullopt});
}

engine::GroupPtr emitMemoryStars(Context& ctx, double x, double y) {
    // Travel bounds of 75 to 100. The stars fade to 0.1 while additive blending brightens what
    // lies under them.
    return named(ctx, x, y,
                 {15, 800, 5, 5, 15, 20, 2, 3, 10, "particle-star-small", "bbcd62", 0.1, engine::BlendMode::Add});
}

engine::GroupPtr emitCardsStars(Context& ctx, double x, double y) {
    // Played when the burst is built, ahead of the first particle, which appears 10 ms later.
    ctx.sound_controls.play_effect("fireworks-pop");
    return named(ctx, x, y,
                 {20, 1200, 5, 10, 15, 20, 2, 4, 10, "particle-star-small", "bbcd62", 0.1, engine::BlendMode::Add});
}

engine::GroupPtr emitSmallCirclesFromPoint(Context& ctx, double x, double y) {
    ctx.sound_controls.play_effect("fireworks-pop");
    // One frame and one tint for the whole burst.
    const std::string frame = ctx.random.upTo(2) == 1 ? "particle-star-small" : "particle-circle";
    const std::string tint = pick(ctx.random, kLightTints);
    // The bounds are wide, 300 to 400 per axis. The end alpha of 50 is far above the cap of 1, so
    // these particles stay opaque to the end.
    return named(ctx, x, y, {20, 1200, 10, 20, 15, 20, 3, 6, 30, frame, tint, 50, std::nullopt});
}

engine::GroupPtr emitMicroStarsFromPoint(Context& ctx, double x, double y) {
    ctx.sound_controls.play_effect("fireworks-pop");
    const std::string tint = pick(ctx.random, kLightTints);
    // The tightest of the point bursts at its start, within 1 of the point; travel bounds are 40
    // to 80, and the stars fade out fully.
    return named(ctx, x, y, {10, 1200, 1, 8, 5, 10, 1, 2, 10, "particle-star-small", tint, 0, std::nullopt});
}

engine::GroupPtr emitSmallStarsFromPointWithColor(Context& ctx, double x, double y, const std::string& colorName) {
    // Left empty for an unknown name, which makes emitSmallStars() draw a palette colour for each
    // star.
    std::optional<std::string> color;
    if (colorName == "red") color = "ffb2b9";
    else if (colorName == "yellow") color = "ffe0b8";
    else if (colorName == "green") color = "83d996";
    else if (colorName == "blue") color = "b9e1ff";
    return named(ctx, x, y, {30, 800, 20, 5, 10, 15, 1, 2, 20, "particle-star-small", color, 1, std::nullopt});
}

engine::GroupPtr emitHearts(Context& ctx) {
    // No vertical spread: hearts start at y = 20 with x from 10 to 30. Scales run from 1.0 to 1.6,
    // and the tenth heart starts at 1600 ms, so the burst lasts 4100 ms.
    BurstParams p{.count = 10, .time = 2500, .xSpawn = 20, .ySpawn = 20, .xSpawnVar = 10, .ySpawnVar = 0,
                  .xMax = 50, .yMax = 150, .rotation = 40, .sizeMin = 10, .sizeMax = 16, .pDelay = 160,
                  .pImage = "heart", .color = "ee6b86", .endAlpha = 0};
    return emitSmallStars(ctx, p);
}

engine::GroupPtr emitSmallStarsAround(Context& ctx, double x, double w, double y, double h) {
    auto group = ctx.display.newGroup(nullptr);
    auto burst = [&](const char* frame, double time, double spawnY, double travel, double sizeMin, double sizeMax) {
        // w and h are passed as half extents: x = 300 with w = 100 spawns from 200 to 400. With
        // xMax at 0 the particles drift only up or down.
        BurstParams p{.count = 40, .time = time, .xSpawn = x, .ySpawn = spawnY, .xSpawnVar = w, .ySpawnVar = h,
                      .xMax = 0, .yMax = travel, .rotation = 180, .sizeMin = sizeMin, .sizeMax = sizeMax,
                      .pDelay = 30, .pImage = frame};
        group->insert(emitSmallStars(ctx, p));
    };
    burst("particle-star-small", 1000, y, 50, 1, 3);
    burst("particle-circle", 1500, y, 120, 2, 4);
    // The lower pair spawns round h ± h, as this burst has always done.
    burst("particle-star-small", 1000, h, 50, 4, 8);
    burst("particle-circle", 1500, h, 120, 2, 4);
    return group;
}

engine::GroupPtr emitConfettiAround(Context& ctx, double xMin, double xMax, double yMin, double yMax) {
    auto group = ctx.display.newGroup(nullptr);
    // The middle of the rectangle: edges at 100 and 500 give cx = 300 and halfW = 200, so the top
    // and bottom bursts spawn along the full width.
    const double cx = xMax - (xMax - xMin) * 0.5, cy = yMax - (yMax - yMin) * 0.5;
    const double halfW = (xMax - xMin) * 0.5, halfH = (yMax - yMin) * 0.5;
    // Along its edge a burst spreads by xVar or yVar, the other being 0. The confetti pair is a
    // signed travel, the circle pair a bound for random travel.
    struct Edge {
        double x, y, xVar, yVar, confettiX, confettiY, circleX, circleY;
    };
    // y grows downwards, so -150 sends the top confetti up and out of the rectangle. The circles
    // need no sign, which is why left and right share 90.
    const Edge edges[] = {
        {cx, yMin, halfW, 0, 0, -150, 0, 120},   // top
        {cx, yMax, halfW, 0, 0, 150, 0, 120},    // bottom
        {xMax, cy, 0, halfH, 90, 0, 90, 120},    // right
        {xMin, cy, 0, halfH, -90, 0, 90, 120},   // left
    };
    for (const Edge& e : edges) {
        BurstParams confetti{.count = 20, .time = 1000, .xSpawn = e.x, .ySpawn = e.y, .xSpawnVar = e.xVar,
                             .ySpawnVar = e.yVar, .xMax = e.confettiX, .yMax = e.confettiY, .rotation = 180,
                             .sizeMin = 4, .sizeMax = 8, .pDelay = 45, .pImage = "rect"};
        group->insert(emitConfetti(ctx, confetti));
        // Copied to keep the edge's spawn area, count and delays. With 20 particles 45 ms apart
        // the last starts at 900 ms, so confetti ends at 1900 ms and circles at 2400 ms.
        BurstParams circles = confetti;
        circles.time = 1500;
        circles.sizeMin = 2;
        circles.sizeMax = 4;
        circles.pImage = "particle-circle";
        circles.xMax = e.circleX;
        circles.yMax = e.circleY;
        circles.endAlpha = 1;
        group->insert(emitSmallStars(ctx, circles));
    }
    return group;
}

} // namespace game::CartoonFX
