#pragma once
// What the four washing tools share: a group that follows the finger once it has grown in,
// reports "picked", "onMoved" (at most once per gate period) and "released" on its group, plays
// its loop while held, and grows in and vanishes with an explosion. Each tool adds its pictures,
// its sensor (whose box the animal tests against its items) and its held animation.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/transition.h"
#include "engine/core/scope.h"
#include "engine/display/display_object.h"
#include "engine/display/touch.h"
#include "engine/sheet/image_sheet.h"

namespace game {

struct Context;

namespace Games::Cleaning {

class Tool {
public:
    virtual ~Tool();
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    const engine::GroupPtr& group() const { return group_; }
    // The object whose content box the animal's checks test.
    const engine::ObjectPtr& sensor() const { return sensor_; }
    // The tool no longer answers touches.
    void stopEvents();
    // Stops the loop and the animation of a tool still held and lets go of its touches: the game
    // is being left.
    void quiet();
    void explodeIn();
    void explodeOut();

    // For tests.
    bool held() const { return hasBegan_; }
    bool answersTouches() const { return touch_.active(); }
    bool loopPlaying() const { return loop_.active(); }

protected:
    // A picture that the grow-in and the vanish act on, with the scale it rests at.
    struct Look {
        engine::ObjectPtr pic;
        double rest = 1;
    };
    Tool(Context& ctx, std::string name, std::string loop, double gatePeriodMs);
    // Called at the end of a tool's construct: answers touches 700 ms later.
    void ready();

    // The pictures the grow-in and vanish act on, the main one first.
    virtual std::vector<Look> acting() const = 0;
    virtual void animate() = 0;
    virtual void stopAnimate() = 0;
    // The look a pick-up restores: the acting pictures opaque at their rest scale.
    virtual void restoreLook();
    // Extra on every move that opens the gate, before "onMoved".
    virtual void onGateMove() {}
    virtual void onPicked() {}
    virtual void onReleased() {}
    // Extra targets of the vanish (the shower's hose moves in too).
    virtual void vanishMore(engine::TweenParams& params, const Look& look) const {}
    // Where the explosion goes: in the tool at its origin, unless a tool puts it in the parent.
    virtual void placeExplosion(const std::shared_ptr<engine::DisplayObject>& sprite);
    virtual void hideMain();
    // When the grow-in's explosion starts.
    virtual void onGrownIn() {}
    void explode();
    void growOrVanish(double alpha, double scale, bool vanish, std::function<void()> done);

    Context& ctx_;
    engine::ImageSheetPtr sheet_;
    engine::GroupPtr group_;
    engine::ObjectPtr sensor_;
    // What is bound to the tool's life: its touch listener, its gate, its loop, its held
    // animation (a sequence of the game's tween engine).
    engine::Subscription touch_, gate_, loop_, anim_;

private:
    bool onTouch(const engine::TouchEvent& e);

    std::string name_;
    std::string loopName_;
    double gatePeriod_;
    bool hasBegan_ = false;
    bool gateOpen_ = true;
    double markX_ = 0, markY_ = 0;
};

} // namespace Games::Cleaning
} // namespace game
