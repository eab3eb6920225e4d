/*
 * Draws the ground and back button shared by two scenes, and runs the way back to the theme menu.
 * The button does not change scenes itself: it calls the action it was given, while WayBack offers
 * byButton for a button and registers go for the back key. Both ways meet in go, where one flag
 * lets only the first through. The scene must call enter each time it comes up.
 */
#include "game/common/parents_scene_parts.h"

#include <cmath>
#include <optional>

#include "engine/display/touch.h"
#include "engine/scene/scene_manager.h"
#include "game/common/comp_backbutton.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"

namespace game::parents_scene_parts {

namespace {
constexpr double kBackSize = 78.75;
constexpr double kTapTravel = 15;
constexpr engine::Color kPressed{0.5f, 1, 1, 1};
constexpr engine::Color kPlain{1, 1, 1, 1};
} // namespace

void ground(Context& ctx, engine::Group& view) {
    auto& d = ctx.display;
    const double W = ctx.screen.W, H = ctx.screen.H;
    auto bg = d.newRect(&view, 0, 0, W, H + 100);
    bg->setAnchor(0, 0);
    bg->setFillColor(38 / 255.0f, 96 / 255.0f, 170 / 255.0f);
    auto logo = d.newImageRect(&view, "common/Images/parents/logo.png", 215.25, 89.25);
    logo->setAnchor(0.5, 0);
    logo->setPosition(W / 2, 20);
}

std::shared_ptr<engine::Picture> backButton(Context& ctx, engine::Group& view, engine::Scope& scope, ClickAt click,
                                            std::function<void()> act) {
    auto b = ctx.display.newImageRect(&view, "common/Images/parents/btnback.png", kBackSize, kBackSize);
    b->setAnchor(0, 0);
    b->setPosition(10, 10);
    b->setName("parents-back");
    // The start of the touch outlives a single event: it is set at Began and cleared at the end,
    // so an end with no beginning is not a tap.
    auto began = std::make_shared<std::optional<double>>();
    // The listener holds a bare pointer to the picture, since an owning one would make the picture
    // keep itself alive.
    scope += b->listen("touch", [&ctx, b = b.get(), began, click, act = std::move(act)](const engine::Event& e) {
        const auto* t = e.as<engine::TouchEvent>();
        if (!t) return true;
        using P = engine::TouchPhase;
        switch (t->phase) {
        case P::Began:
            if (click == ClickAt::Began) ctx.sound_controls.play_effect("button");
            *began = t->x;
            b->setFillColor(kPressed);
            // Kept until it ends, so a finger that slides off is still seen lifting.
            if (t->router) t->router->setFocus(b->shared_from_this(), t->id);
            break;
        case P::Moved: {
            // Inside the box shrunk by 5 left, right and bottom, and by 2 at the top.
            const auto box = b->contentBounds();
            // With the view unmoved the box runs from 10 to 88.75 both ways, so the tint stays for
            // x between 15 and 83.75 and y between 12 and 83.75. This governs the tint only, not
            // the tap.
            const bool inside = t->x > box.xMin + 5 && t->x < box.xMax - 5 && t->y > box.yMin + 2 && t->y < box.yMax - 5;
            b->setFillColor(inside ? kPressed : kPlain);
            break;
        }
        case P::Ended:
        case P::Cancelled: {
            b->setFillColor(kPlain);
            // Only sideways travel counts: from x 40 an end at 54 acts and one at 55 does not,
            // however far the finger moved up or down.
            const bool tap = *began && std::abs(t->x - **began) < kTapTravel;
            began->reset();
            if (!tap) break;
            if (click == ClickAt::Ended) ctx.sound_controls.play_effect("button");
            act();
            break;
        }
        }
        return true;
    });
    return b;
}

void WayBack::enter(engine::Scope& scope) {
    // Cleared on each entry, or a scene shown a second time could not be left.
    leaving_ = false;
    held_ = ctx_.backbutton.hold(scope.guard([this] { go(); }));
}

void WayBack::exit() { held_.reset(); }

void WayBack::byButton() {
    if (leaving_) return;
    // The function comes off the back-key stack first, so the key cannot call it once the button
    // has been used.
    exit();
    go();
}

void WayBack::go() {
    if (leaving_) return;
    leaving_ = true;
    ctx_.scenes.gotoScene("scene-theme-menu", {effect_, 400, {}});
}

} // namespace game::parents_scene_parts
