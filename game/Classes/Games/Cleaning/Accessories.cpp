/*
 * Runs the stage as a loop of turns chained by timers. Building lays out the silhouettes, the
 * pictures and the parked panel, then asks for the first turn. Each turn brings in the panel,
 * grows one picture on it and leaves the rest to the touch handler, which drags the picture and
 * slides it back or places it. Placing sends the panel away and schedules the next turn, so the
 * stage moves on only when a piece lands. The tweens run in one scope, which ends with the group
 * or with the object.
 */
#include "game/Classes/Games/Cleaning/Accessories.h"

#include <cmath>

#include "engine/anim/scoped.h"
#include "engine/core/log.h"
#include "engine/display/touch.h"
#include "game/Assets/Images/Games/Cleaning/Accessories.h"
#include "game/Classes/CartoonFX.h"
#include "game/Classes/Util/TweenSteps.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"

namespace game::Games::Cleaning {

namespace {
constexpr double kDesignW = 864, kDesignH = 486;
constexpr double kPanelSize = 167.2;
constexpr double kSnap = 10;  // how near the centre must come to its target

} // namespace

const std::vector<AccessoryRow>& accessoryRows() {
    static const std::vector<AccessoryRow> rows = {{"uacc1", 406, 328}, {"uacc3", 407, 253}, {"uacc2", 334, 97}};
    return rows;
}

engine::ImageSheetPtr accessoriesSheet(Context& ctx) {
    namespace Sheet = Assets::Images::Games::Cleaning::Accessories;
    return engine::ImageSheet::load(ctx.display.textures(), std::string(Sheet::kPicture), Sheet::getSheet());
}

std::shared_ptr<Accessories> Accessories::construct(Context& ctx) {
    std::shared_ptr<Accessories> a(new Accessories(ctx));
    a->build();
    return a;
}

// The tween callbacks capture this, so the scope must end before the members they use are gone.
Accessories::~Accessories() { scope_.end(); }

void Accessories::build() {
    auto& d = ctx_.display;
    const double W = ctx_.screen.W, H = ctx_.screen.H;
    group_ = d.newGroup();
    // The group can be removed while this object lives on, so its removal ends the scope as well.
    group_->addRemoveHook(scope_.guard([this](engine::DisplayObject&) { scope_.end(); }));
    const engine::ImageSheetPtr sheet = accessoriesSheet(ctx_);
    // The vector gets its final size here: the touch listeners below keep references to its
    // elements, which a later resize could leave dangling.
    pieces_.resize(accessoryRows().size());
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        const AccessoryRow& row = accessoryRows()[i];
        Piece& p = pieces_[i];
        p.name = row.frame;
        // Scales from the design space: x = 406 on a screen 1728 wide gives 406 / 864 * 1728 =
        // 812.
        p.targetX = row.x / kDesignW * W;
        p.targetY = row.y / kDesignH * H;
        p.silhouette = engine::newSheetImage(group_.get(), sheet, p.name, &ctx_.console);
        p.silhouette->setName("silhouette-" + p.name);
        p.silhouette->setFillColor(0, 0, 0, 1);
        // Invisible until the piece is first touched. The touch raises it to 0.5, and it stays so
        // after a failed drop.
        p.silhouette->setAlpha(0);
        p.silhouette->setPosition(p.targetX, p.targetY);
    }
    // A second loop, so that every picture is added after, and so drawn above, every silhouette.
    for (Piece& p : pieces_) {
        p.picture = engine::newSheetImage(group_.get(), sheet, p.name, &ctx_.console);
        p.picture->setName("accessory-" + p.name);
        p.picture->setVisible(false);
        p.touch = p.picture->listen("touch", [this, &p](const engine::Event& e) { return onTouch(p, e); });
    }
    const double size = kPanelSize * ctx_.screen.globalScale;
    panel_ = d.newImageRect(group_.get(), "Assets/Interface/shadow-panel.png", size, size);
    restX_ = 50;
    restY_ = H - 50;
    awayX_ = restX_ - 150;
    awayY_ = restY_ + 150;
    // Parked past the bottom left corner: x = 50 - 150 = -100, y = H - 50 + 150 = H + 100.
    panel_->setPosition(awayX_, awayY_);
    nextTurn(0);
}

void Accessories::show() {
    ctx_.sound_controls.play_effect("circle-come");
    engine::tween(scope_, ctx_.tweens, panel_->ref(),
                  ::game::step(400, "outExpo", {{engine::Prop::X, restX_}, {engine::Prop::Y, restY_}}));
}

void Accessories::hide() {
    engine::tween(scope_, ctx_.tweens, panel_->ref(),
                  ::game::step(400, "outExpo", {{engine::Prop::X, awayX_}, {engine::Prop::Y, awayY_}}));
}

// A tween without properties, used as a timer. It runs in scope_, so a pending turn is dropped
// when the stage ends.
void Accessories::nextTurn(double waitMs) {
    engine::TweenParams wait;
    wait.time = waitMs;
    wait.onComplete = [this] { takeTurn(); };
    engine::tween(scope_, ctx_.tweens, group_->ref(), std::move(wait));
}

void Accessories::takeTurn() {
    ++turn_;
    // turn_ counts from 1, so with three pieces the fourth call reports the end. The panel is
    // already away by then, because place() hid it.
    if (turn_ > static_cast<int>(pieces_.size())) {
        group_->dispatchEvent(engine::Event{"onAccessoriesEnd", {}});
        return;
    }
    show();
    Piece& p = pieces_[static_cast<std::size_t>(turn_ - 1)];
    const double H = ctx_.screen.H;
    // The start depends on the picture's size: a width of 200 gives x = 160. Two frames get small
    // offsets of their own.
    double x = p.picture->width() * 0.75 + 10, y = H - p.picture->height() * 0.95;
    if (p.name == "uacc3") y -= 20;
    if (p.name == "uacc2") {
        y -= 30;
        x += 10;
    }
    p.ox = x;
    p.oy = y;
    p.picture->setPosition(x, y);
    // The panel was added to the group after the pictures and would cover this one.
    p.picture->toFront();
    p.picture->setScale(0.01, 0.01);
    engine::TweenParams grow = ::game::step(550, "outBack", {{engine::Prop::XScale, 1.5}, {engine::Prop::YScale, 1.5}});
    // Equals the panel's slide time, so the picture appears once the panel is at rest. It stays
    // hidden until onStart.
    grow.delay = 400;
    grow.onStart = [this, picture = p.picture.get()] {
        picture->setVisible(true);
        ctx_.sound_controls.play_effect_single("appear");
    };
    engine::tween(scope_, ctx_.tweens, p.picture->ref(), std::move(grow));
}

bool Accessories::onTouch(Piece& p, const engine::Event& e) {
    const auto* t = e.as<engine::TouchEvent>();
    if (!t) return true;
    using P = engine::TouchPhase;
    switch (t->phase) {
    case P::Began:
        // A grow or slide-back still running would fight the finger over the picture.
        ctx_.tweens.cancelTarget(p.picture.get());
        p.picture->toFront();
        p.hasBegan = true;
        if (t->router) t->router->setFocus(p.picture, t->id);
        p.silhouette->setAlpha(0.5);
        ctx_.sound_controls.play_effect("button");
        break;
    case P::Moved: {
        // Ignores a finger that slid in from elsewhere without pressing here first.
        if (!p.hasBegan) break;
        const engine::Vec2 at = group_->contentToLocal({t->x, t->y});
        p.picture->setPosition(at.x, at.y);
        if (t->router) t->router->setFocus(p.picture, t->id);
        // The test is strict: 6 and 7 units off make about 9.2 and snap, 6 and 8 make exactly 10
        // and do not.
        if (std::hypot(at.x - p.targetX, at.y - p.targetY) < kSnap) place(p, *t);
        break;
    }
    case P::Ended:
    case P::Cancelled:
        if (!p.hasBegan) break;
        p.hasBegan = false;
        if (t->router) t->router->setFocus(nullptr, t->id);
        if (!p.inPlace) {
            ctx_.sound_controls.play_effect("wrong");
            engine::tween(scope_, ctx_.tweens, p.picture->ref(),
                          ::game::step(350, "outBack", {{engine::Prop::X, p.ox}, {engine::Prop::Y, p.oy}}));
        }
        break;
    }
    return true;
}

// Called from a move, while the finger is still down, so it must finish the drag itself: it clears
// hasBegan and gives back the focus, as the Ended case would.
void Accessories::place(Piece& p, const engine::TouchEvent& t) {
    ctx_.sound_controls.play_effect("click");
    p.hasBegan = false;
    p.touch.reset();  // it answers no more touches
    p.picture->setPosition(p.targetX, p.targetY);
    // From the 1.5 of the panel down to 1, the silhouette's scale; both show the same frame.
    engine::tween(scope_, ctx_.tweens, p.picture->ref(),
                  ::game::step(350, "outBack", {{engine::Prop::XScale, 1}, {engine::Prop::YScale, 1}}));
    p.silhouette->setVisible(false);
    if (t.router) t.router->setFocus(nullptr, t.id);
    group_->insert(CartoonFX::emitSmallStarsFromPointWithColor(ctx_, p.targetX, p.targetY));
    p.inPlace = true;
    hide();
    // Longer than the panel's 400 ms slide, so it is out of sight before the next show().
    nextTurn(1000);
}

} // namespace game::Games::Cleaning
