/*
 * Keeps one set of items for each kind of dirt and turns each into the next as it is cleaned: a
 * stain leaves foam, and foam may leave a dripping drop. Tool hits, through check(), and the timed
 * help both take items off through remove(), which starts the item's farewell, updates the count
 * and dispatches "onProgress". Only check() sends a kind's end event, on a call that finds nothing
 * left, so the help alone never ends a stage.
 */
#include "game/Classes/Games/Cleaning/Pony.h"

#include <algorithm>

#include "engine/anim/transition.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/display/display.h"
#include "game/Classes/Games/Cleaning/Leaf.h"
#include "game/Classes/Games/Cleaning/PonySpots.h"
#include "game/Classes/Games/Cleaning/Sheets.h"
#include "game/Classes/Util/Collision.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"
#include "game/globals.h"

namespace game::Games::Cleaning {

using engine::Prop;

namespace {

constexpr int kStains = 8;
constexpr int kLeaves = 15;
// Indexed by the Item value in check(), so the order must follow the enumerators.
constexpr const char* kEndEvents[] = {"onLeavesEnd", "onDirtEnd", "onFoamEnd", "onDropsEnd"};

double rnd(Context& ctx, long long a, long long b) { return static_cast<double>(ctx.random.range(a, b)); }

void removeWhenDone(engine::TweenParams& p, const engine::ObjectPtr& obj) {
    engine::Ref<engine::DisplayObject> r(obj);
    p.onComplete = [r] { r.with([](engine::DisplayObject& o) { o.removeSelf(); }); };
}

} // namespace

Pony::Pony(Context& ctx, std::string animal) : ctx_(ctx), animal_(std::move(animal)) {}

std::unique_ptr<Pony> Pony::construct(Context& ctx, const std::string& animal) {
    std::unique_ptr<Pony> p(new Pony(ctx, animal));
    p->sheet_ = washingSheet(ctx);
    p->group_ = ctx.display.newGroup();
    p->group_->setName("pony");
    std::string theme = getAnimalTheme(animal);
    // Placed at its natural size, centred on the origin.
    p->picture_ = ctx.display.newImage(p->group_.get(), "Assets/Images/" + theme + "/Puzzles/" + animal + "/" + animal + ".png");
    p->picture_->setPosition(0, 0);
    p->addStains();
    // After the stains, so the leaves lie on top of them.
    p->addLeaves();
    // Scales the picture and the items together, so spots and offsets are in the picture's own
    // units.
    p->group_->setScale(ctx.screen.globalScale, ctx.screen.globalScale);
    return p;
}

Pony::~Pony() { group_->removeSelf(); }

void Pony::addStains() {
    auto row = ponySpots().find(animal_);
    if (row == ponySpots().end()) {
        ctx_.console.print("The washing game has no stain and leaf spots for \"" + animal_ + "\"");
        return;
    }
    std::vector<Spot> spots = row->second.stains;
    // Spots and pictures are shuffled separately, so both the places and which stain lies where
    // change from game to game.
    shuffle(spots, ctx_.random);
    // Each number is used once, so no two stains share a picture. kStains must not exceed this
    // list's length.
    std::vector<int> order = {1, 2, 3, 4, 5, 6, 7, 8};
    shuffle(order, ctx_.random);
    Set& s = set(Item::Stains);
    // An animal with only 5 spots gets 5 stains.
    int n = std::min<int>(kStains, static_cast<int>(spots.size()));
    for (int i = 0; i < n; ++i) {
        auto stain = engine::newSheetImage(group_.get(), sheet_, "stain" + std::to_string(order[i]), &ctx_.console);
        stain->setPosition(spots[i].x, spots[i].y);
        stain->setScale(1.6, 1.6);
        stain->setAlpha(0.9);
        s.items.push_back(stain);
    }
    s.total = s.remaining = n;
}

void Pony::addLeaves() {
    auto row = ponySpots().find(animal_);
    // Silent, because addStains() has already printed the missing animal.
    if (row == ponySpots().end()) return;
    std::vector<Spot> spots = row->second.leafs;
    shuffle(spots, ctx_.random);
    Set& s = set(Item::Leaves);
    int n = std::min<int>(kLeaves, static_cast<int>(spots.size()));
    for (int i = 0; i < n; ++i) {
        auto leaf = Leaf::construct(ctx_, sheet_);
        // Takes the leaf's own 1.5 down to 1.35.
        leaf->setScale(leaf->xScale() * 0.9, leaf->yScale() * 0.9);
        group_->insert(leaf);
        leaf->setPosition(spots[i].x, spots[i].y);
        s.items.push_back(leaf);
    }
    s.total = s.remaining = n;
}

void Pony::remove(Item kind, std::size_t index) {
    Set& s = set(kind);
    // Holds the item through the erase below. It leaves the set before its animation starts, so a
    // leaf in flight or falling foam cannot be hit again.
    engine::ObjectPtr item = s.items[index];
    s.items.erase(s.items.begin() + static_cast<long>(index));
    switch (kind) {
    case Item::Leaves: static_cast<Leaf&>(*item).fly(); break;
    case Item::Stains: dirtToFoam(item); break;
    case Item::Foam: fall(item); break;
    case Item::Drops:
        // Reads the drop's place in mid-drip, so the vapor rises from where it is now.
        dropToVapor(item->x(), item->y());
        item->removeSelf();
        break;
    }
    --s.remaining;
    // With 15 leaves and 12 remaining the value is 1 - 12 / 15 = 0.2. An empty total counts as
    // done.
    double value = s.total > 0 ? 1.0 - static_cast<double>(s.remaining) / s.total : 1.0;
    group_->dispatchEvent(engine::Event{"onProgress", Progress{value}});
}

// Removes at most one item per call. The removal that brings the count to 0 does not send the end;
// the next call does, and endSent keeps it to one.
void Pony::check(Item kind, const engine::DisplayObject& sensor) {
    Set& s = set(kind);
    if (s.remaining > 0) {
        for (std::size_t i = 0; i < s.items.size(); ++i)
            if (Collision::hasCollided(s.items[i].get(), &sensor)) {
                remove(kind, i);
                // Must leave the loop here, since remove() has just erased from the list being
                // walked.
                return;
            }
        return;
    }
    if (s.endSent) return;
    s.endSent = true;
    group_->dispatchEvent(engine::Event{kEndEvents[static_cast<int>(kind)], {}});
}

void Pony::dirtToFoam(const engine::ObjectPtr& stain) {
    Set& foam = set(Item::Foam);
    // The foam set fills while stains are cleaned: 8 stains make 40 pieces. Setting total to
    // remaining is right only as long as no foam has been taken off yet.
    foam.remaining += 5;
    foam.total = foam.remaining;
    for (int i = 1; i <= 5; ++i) {
        auto piece = engine::newSheetImage(group_.get(), sheet_, "foam" + std::to_string(ctx_.random.range(1, 9)),
                                           &ctx_.console);
        // Later pieces scatter wider: up to 6 units each way for the first, up to 30 for the
        // fifth.
        piece->setPosition(stain->x() + rnd(ctx_, -6 * i, 6 * i), stain->y() + rnd(ctx_, -6 * i, 6 * i));
        // Gives a scale from about 1.08 (7 / 13 * 2) to about 1.85 (12 / 13 * 2).
        double s = rnd(ctx_, 7, 12) / 13 * 2;
        piece->setScale(0.01, 0.01);
        piece->setAlpha(0);
        engine::TweenParams grow;
        grow.props = {{Prop::XScale, s}, {Prop::YScale, s}, {Prop::Alpha, 0.9}};
        grow.time = rnd(ctx_, 300, 500);
        // The pieces swell one after another, 100 to 500 ms after the hit.
        grow.delay = i * 100;
        grow.easing = "outQuart";
        ctx_.tweens.to(piece, std::move(grow));
        foam.items.push_back(piece);
    }
    stain->removeSelf();
}

void Pony::fall(const engine::ObjectPtr& piece) {
    // The gap between the piece and 90% of the screen's height: on a height of 768 a piece at 400
    // gets 691.2 - 400 = 291.2.
    double d = 0.9 * ctx_.screen.H - piece->localToContent({0, 0}).y;
    // Before the fall starts, because the drop takes over the piece's position.
    foamToDrops(piece);
    engine::TweenParams p;
    p.props = {{Prop::Alpha, 0.1}, {Prop::Y, piece->y() + d}, {Prop::Rotation, rnd(ctx_, -90, 90)}};
    p.time = 1000;
    p.easing = "outSine";
    removeWhenDone(p, piece);
    ctx_.tweens.to(piece, std::move(p));
}

void Pony::foamToDrops(const engine::ObjectPtr& piece) {
    // Rolls of 1 to 6 go on, so about six pieces in ten leave a drop.
    if (ctx_.random.range(1, 10) >= 7) return;
    Set& drops = set(Item::Drops);
    // Counts as for the foam: the total follows while foam is rinsed, before any drop is dried.
    drops.remaining += 1;
    drops.total = drops.remaining;
    auto drop = engine::newSheetImage(group_.get(), sheet_, ctx_.random.range(1, 2) == 1 ? "rain-drop1" : "rain-drop2",
                                      &ctx_.console);
    drop->setAlpha(0.5);
    drops.items.push_back(drop);
    // Drips from where the foam was, again and again, until it is dried.
    double x0 = piece->x(), y0 = piece->y();
    engine::DisplayObject* d = drop.get();
    comp_easingx::Sequence drip;
    // Each round puts the drop back near its origin, then lets it fall 20 to 70 units in 1 to 2 s.
    // Both steps are functions, so every round draws new random values.
    drip.call([this, d, x0, y0] { d->setPosition(x0 + rnd(ctx_, -2, 2), y0 + rnd(ctx_, 1, 2)); })
        .then(drop, [this, d] { return step({{Prop::Y, d->y() + rnd(ctx_, 20, 70)}}, rnd(ctx_, 1000, 2000), "inQuad"); })
        .repeat();
    // Ties the endless drip to the drop, so removing the drop stops it.
    endsWith(*drop, ctx_.easingx.held(ctx_.easingx.play(std::move(drip))));
}

// Three puffs rise 101 to 150 units from the point while fading, each at its own pace, and remove
// themselves at the end.
void Pony::dropToVapor(double x, double y) {
    for (int i = 0; i < 3; ++i) {
        auto puff = engine::newSheetImage(group_.get(), sheet_, "blow-p" + std::to_string(ctx_.random.range(1, 3)),
                                          &ctx_.console);
        puff->setRotation(90);
        puff->setAnchor(0.5, 1);
        puff->setPosition(x, y);
        puff->setBlendMode(engine::BlendMode::Add);
        puff->setScale(0.75, 0.75);
        ctx_.sound_controls.play_effect_single(ctx_.random.range(1, 2) == 1 ? "water_fire1" : "water_fire2");
        engine::TweenParams p;
        p.props = {{Prop::Alpha, 0.0}, {Prop::Y, y - 100 - rnd(ctx_, 1, 50)}, {Prop::YScale, 1.0}};
        p.time = rnd(ctx_, 1000, 2500);
        p.easing = "outQuart";
        removeWhenDone(p, puff);
        ctx_.tweens.to(puff, std::move(p));
    }
}

void Pony::happy() {
    // The height each hop returns to; without it the random hops would add up.
    oy_ = group_->y();
    auto cries = sounds.find(animal_);
    // The table gives the number of recordings: with 3, one of files 1 to 3 is drawn. An animal
    // that is absent or has 0 stays silent.
    if (cries != sounds.end() && cries->second > 0) {
        long long n = ctx_.random.range(1, cries->second);
        ctx_.sound_controls.prepare_effect("object_sound", "Assets/Sound/Sounds/" + animal_ + std::to_string(n) + ".mp3");
        ctx_.sound_controls.play_effect("object_sound");
    }
    comp_easingx::Sequence hops;
    // Three hops of 250 ms up and 250 ms down, each rising 5 to 10 units with a slight tilt and
    // ending upright.
    for (int i = 0; i < 3; ++i)
        hops.then(group_, [this] { return step({{Prop::Y, oy_ - rnd(ctx_, 5, 10)}, {Prop::Rotation, rnd(ctx_, -5, 5)}}, 250, "outQuad"); })
            .then(group_, step({{Prop::Y, oy_}, {Prop::Rotation, 0.0}}, 250, "outQuad"));
    ctx_.easingx.play(scope_, std::move(hops));
}

void Pony::startTimedAction(Item kind, std::optional<double> periodMs) {
    helpKind_ = kind;
    // Without a period the previous one stays in force.
    if (periodMs) period_ = *periodMs;
    firstDelay_ = 2000;
    // Stops a help still running, so two never remove items side by side. Each pick-up starts
    // again with the full 2 s delay.
    timer_.reset();
    doTimedAction();
}

// A wait of the period after the first delay, then the first item left of the kind; again and
// again, without the delay after the first time.
void Pony::doTimedAction() {
    comp_easingx::Sequence help;
    // A function, evaluated anew each round, so the zeroed firstDelay_ counts from the second
    // round on. With a period of 2000 the first item goes after 4 s, then one every 2 s.
    help.then(group_, [this] {
            ctx_.console.print("initialActionDelay\t" + std::to_string(static_cast<long long>(firstDelay_)));
            return step({}, period_, "linear", firstDelay_);
        })
        .call([this] {
            Set& s = set(helpKind_);
            // Goes through remove() like a tool's hit, so the bar moves in the same way. With
            // nothing left the round passes idly.
            if (s.remaining > 0 && !s.items.empty()) remove(helpKind_, 0);
            firstDelay_ = 0;
        })
        .repeat();
    timer_ = ctx_.easingx.held(ctx_.easingx.play(std::move(help)));
}

// Letting go of the held sequence ends it; with no help running this does nothing.
void Pony::stopTimedAction() { timer_.reset(); }

} // namespace game::Games::Cleaning
