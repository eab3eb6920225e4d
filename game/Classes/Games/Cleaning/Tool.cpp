/*
 * Carries out the life of a washing tool that derived classes fill with pictures: growing in,
 * being dragged, and vanishing with an explosion. A derived construct adds its pictures and
 * sensor, then calls ready, which starts listening after a wait. From then on onTouch turns touch
 * phases into movement, events and calls to the virtual hooks, with hasBegan_ marking a tool in
 * hand and gateOpen_ limiting how often a move counts. The held work sits in subscriptions, so
 * resetting one is how it is stopped.
 */
#include "game/Classes/Games/Cleaning/Tool.h"

#include "engine/anim/scoped.h"
#include "engine/anim/transition.h"
#include "engine/core/log.h"
#include "engine/display/display.h"
#include "engine/sheet/sprite_sequence.h"
#include "game/Classes/Games/Cleaning/Sheets.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"

namespace game::Games::Cleaning {

using engine::Prop;

Tool::Tool(Context& ctx, std::string name, std::string loop, double gatePeriodMs)
    : ctx_(ctx), name_(std::move(name)), loopName_(std::move(loop)), gatePeriod_(gatePeriodMs) {
    sheet_ = washingSheet(ctx);
    group_ = ctx.display.newGroup();
    group_->setName(name_);
}

// Its loop stops and its gate closes with it; its pictures' tweens end as the group goes.
Tool::~Tool() {
    // The derived part is already destroyed here, so stopAnimate cannot be called and the handles
    // are reset directly. The group goes last, after the work that calls back into this.
    touch_.reset();
    gate_.reset();
    loop_.reset();
    anim_.reset();
    group_->removeSelf();
}

void Tool::ready() {
    // A tween without properties serves as a timer. It runs on the group, so it ends with the
    // group, and its 700 ms outlast a 400 ms grow-in started at the same time.
    engine::TweenParams wait;
    wait.time = 700;
    wait.onComplete = [this] {
        touch_ = group_->listen("touch", [this](const engine::Event& e) {
            const auto* t = e.as<engine::TouchEvent>();
            return t && onTouch(*t);
        });
    };
    ctx_.tweens.to(group_, std::move(wait));
}

void Tool::stopEvents() { touch_.reset(); }

void Tool::quiet() {
    touch_.reset();
    loop_.reset();
    // stopAnimate is called just for a tool in hand. Unlike a finger's release, this sends no
    // "released" and does not call onReleased.
    if (hasBegan_) stopAnimate();
    hasBegan_ = false;
}

void Tool::restoreLook() {
    for (const Look& l : acting()) {
        l.pic->setAlpha(1);
        l.pic->setScale(l.rest, l.rest);
    }
}

bool Tool::onTouch(const engine::TouchEvent& e) {
    engine::Group* parent = group_->parent();
    if (!parent) return false;
    // The group's x and y are in its parent's coordinates, so the touch is converted to those
    // before the two are compared.
    engine::Vec2 at = parent->contentToLocal({e.x, e.y});
    switch (e.phase) {
    case engine::TouchPhase::Began: {
        restoreLook();
        // A tween still moving the group would pull it away from the finger.
        ctx_.tweens.cancelTarget(group_.get());
        group_->toFront();
        hasBegan_ = true;
        // The distance from finger to tool is kept so that the tool does not jump to the finger.
        // Picked at (310, 190) with the group at (300, 200), the marks are -10 and 10; a move to
        // (350, 250) then puts the group at (320, 240), the extra 20 left and up included.
        markX_ = group_->x() - at.x;
        markY_ = group_->y() - at.y;
        if (e.router) e.router->setFocus(group_, e.id);
        animate();
        group_->dispatchEvent(engine::Event{"picked", {}});
        // A pick-up whose end was lost stops the loop it started before starting its own.
        loop_.reset();
        if (auto handle = ctx_.sound_controls.play_loop(loopName_)) {
            SoundControls& sc = ctx_.sound_controls;
            loop_ = engine::Subscription([&sc, h = *handle] { sc.stop_loop(h); });
        }
        onPicked();
        return false;
    }
    case engine::TouchPhase::Moved: {
        if (!hasBegan_) return false;
        group_->setPosition(at.x + markX_ - 20, at.y + markY_ - 20);
        if (e.router) e.router->setFocus(group_, e.id);
        // The position above follows each move, while the hook and "onMoved" wait for the gate.
        // With a period of 200 ms, moves 16 ms apart get through about once in 200 ms.
        if (gateOpen_) {
            gateOpen_ = false;
            onGateMove();
            group_->dispatchEvent(engine::Event{"onMoved", {}});
            // The callback uses this, and the parent it runs on can outlast the tool, so gate_
            // holds the tween and the destructor can stop it.
            engine::TweenParams reopen;
            reopen.time = gatePeriod_;
            reopen.onComplete = [this] { gateOpen_ = true; };
            // On the parent, so picking the tool up again (which cancels the tool's own tweens)
            // leaves it running.
            gate_ = engine::held(ctx_.tweens, ctx_.tweens.to(parent->ref(), std::move(reopen)));
        }
        return false;
    }
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Cancelled:
        // A cancelled touch lets go as an ended one does, so no loop or help runs on.
        if (!hasBegan_) return false;
        if (e.router) e.router->setFocus(nullptr, e.id);
        // Cleared before "released" goes out, so listeners already see the tool as not held, and a
        // second end of the same touch does nothing.
        hasBegan_ = false;
        stopAnimate();
        group_->dispatchEvent(engine::Event{"released", {}});
        loop_.reset();
        onReleased();
        return true;
    }
    return false;
}

void Tool::explodeIn() {
    for (const Look& l : acting()) {
        l.pic->setScale(0.001, 0.001);
        l.pic->setAlpha(0);
    }
    growOrVanish(1, 1, false, [this] {
        explode();
        onGrownIn();
    });
}

void Tool::explodeOut() {
    // The pictures swell while fading: a rest of 2 ends at 2.4. hideMain then makes the main one
    // invisible, which restoreLook does not undo, as it sets just alpha and scale.
    growOrVanish(0, 1.2, true, [this] {
        explode();
        hideMain();
    });
}

// The acting pictures to the alpha and their rest scale times `scale` in 400 ms; then, when the
// main one is there, `done`.
void Tool::growOrVanish(double alpha, double scale, bool vanish, std::function<void()> done) {
    std::vector<Look> looks = acting();
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const Look& l = looks[i];
        engine::TweenParams p;
        p.props = {{Prop::Alpha, alpha}, {Prop::XScale, l.rest * scale}, {Prop::YScale, l.rest * scale}};
        p.time = 400;
        p.easing = "inExpo";
        if (vanish) vanishMore(p, l);
        // The tweens all last 400 ms, so the first one's end stands for the rest. Attaching it to
        // each would set off one explosion per picture, two for the shower.
        if (i == 0) p.onComplete = done;
        ctx_.tweens.to(l.pic, std::move(p));
    }
}

void Tool::hideMain() {
    std::vector<Look> looks = acting();
    if (!looks.empty()) looks.front().pic->setVisible(false);
}

void Tool::placeExplosion(const std::shared_ptr<engine::DisplayObject>& sprite) {
    group_->insert(sprite);
    sprite->setPosition(0, 0);
}

void Tool::explode() {
    auto sprite = std::make_shared<engine::SpriteSequence>(ctx_.clock, effectsSheet(ctx_),
                                                           std::vector<engine::SpriteSequenceData>{explodeSequence()},
                                                           &ctx_.console);
    sprite->setName("explosion");
    sprite->setScale(1.5, 1.5);
    placeExplosion(sprite);
    // One pass, then it stays hidden where it is.
    auto seen = std::make_shared<engine::ListenerId>(0);
    *seen = sprite->addEventListener("sprite", [s = sprite.get(), seen](const engine::Event& e) {
        const auto* ev = e.as<engine::SpriteEvent>();
        if (!ev || ev->phase != "loop") return;
        s->setVisible(false);
        s->pause();
        s->removeEventListener(*seen);
    });
    sprite->play();
}

} // namespace game::Games::Cleaning
