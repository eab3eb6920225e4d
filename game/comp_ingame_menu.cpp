/*
 * Builds a column of touch buttons and turns their taps into events on the menu's group. construct
 * lays the buttons out from top to bottom and starts the wiggle; listen routes a finished touch to
 * tapped with the button's action, and tapped decides which event goes out. The wiggle is a chain
 * that restarts itself through shakeit until stopshakeit is set. Listeners and animation both hang
 * on scope_, so they stop with the menu.
 */
#include "game/comp_ingame_menu.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/display/shapes.h"
#include "engine/display/touch.h"
#include "game/comp_facts.h"
#include "game/common/comp_easingx.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"

namespace game::comp_ingame_menu {

std::shared_ptr<Menu> Menu::construct(Context& ctx, const std::string& next, const comp_facts::Facts& facts) {
    engine::Display& display = ctx.display;
    std::shared_ptr<Menu> m(new Menu(ctx));
    m->next_ = next;
    m->group_ = display.newGroup(nullptr);
    m->column_ = display.newGroup(m->group_.get());
    m->column_->setPosition(120, 10);
    auto strip = display.newImageRect(m->column_.get(), "Assets/Images/gameplay/stap-base.png", 31, 700);
    strip->setAnchor(0, 0);
    strip->setVisible(false);

    m->photos_ = display.newImageRect(m->column_.get(), "Assets/Images/gameplay/stap-photo1.png", 127, 128);
    m->photos_->setPosition(0, 75);
    m->listen(m->photos_, "image");
    // The next free height in the column. The plate goes 110 below it: at 280 without the sound
    // button, at 330 with it.
    double slot = 170;
    if (facts.hasSounds()) {
        m->sound_ = display.newImageRect(m->column_.get(), "Assets/Images/gameplay/stap-sound1.png", 127, 128);
        m->sound_->setAnchor(0.5, 0);
        m->sound_->setPosition(0, slot);
        m->listen(m->sound_, "sound");
        slot = 220;
    }
    m->plate_ = display.newImageRect(m->column_.get(), "Assets/Images/gameplay/stap-next.png", 213, 212);
    m->plate_->setAnchor(0.5, 0);
    m->plate_->setPosition(0, slot + 110);

    m->icon_ = display.newImage(m->column_.get(),
                                "Assets/Images/" + ctx.settings.game_conf.theme + "/main-menu/objects/" + next + ".png");
    const double w = m->icon_->width(), h = m->icon_->height();
    if (w > 0 && h > 0) {
        // Fits the picture into 140 by 140 with its proportions kept: 280 by 200 gives k = 0.5 and
        // a size of 140 by 100. The check above avoids dividing by zero when the picture has no
        // size.
        const double k = 140 / std::max(w, h);
        m->icon_->setSize(w * k, h * k);
    }
    // The plate hangs from its top edge and is 212 high, so half of that below its y is its
    // centre: 386 for a plate at 280.
    m->icon_->setPosition(0, m->plate_->y() + 212 / 2.0);
    m->icon_->setName("next animal");  // for scripts: its picture changes with the animal
    m->listen(m->icon_, "next");
    m->shakeit();
    return m;
}

void Menu::listen(const std::shared_ptr<engine::Picture>& pic, const std::string& action) {
    pic->listen(scope_, "touch", [this, action](const engine::Event& e) {
        const auto* t = e.as<engine::TouchEvent>();
        if (t && t->phase == engine::TouchPhase::Ended) tapped(action);
        return true;
    });
}

void Menu::tapped(const std::string& action) {
    ctx_.sound_controls.play_effect("Button");
    if (action == "next") {
        group_->dispatchEvent(engine::Event{"onNextLevelSelected", Selected{next_}});
        return;
    }
    if (action == "image") {
        ctx_.analytics.logEvent("Images Show");
        // Only sets the flag: the running cycle still plays to its end, and no new one follows.
        stopshakeit = true;
    }
    group_->dispatchEvent(engine::Event{"onMenuItemSelected", Selected{action}});
}

void Menu::shakeit() {
    ++cycles_;
    amplitude_ = static_cast<double>(ctx_.random.range(5, 10));
    direction_ = ctx_.random.range(1, 11) > 5 ? -1 : 1;
    ctx_.sound_controls.play_effect("squeak");
    struct Step {
        double rotation, scale, time;
        const char* easing;
    };
    const double a = amplitude_, d = direction_;
    // Turn, scale, time and easing of one cycle. With amplitude 8 and direction 1 the button turns
    // to 8, -8, -4 and back to 0, then rests; the five times add up to 3750.
    const Step steps[] = {{d * a, 1.1, 250, "inCubic"},
                          {-d * a, 1.1, 250, "outCubic"},
                          {-d * a / 2, 1.05, 250, "inCubic"},
                          {0, 1, 250, "outCubic"},
                          {0, 1, 2750, "outCubic"}};  // the rest
    comp_easingx::Sequence seq;
    for (const Step& st : steps) {
        comp_easingx::Options o;
        o.props = {{engine::Prop::Rotation, st.rotation}, {engine::Prop::XScale, st.scale},
                   {engine::Prop::YScale, st.scale}};
        o.time = st.time;
        o.transition = st.easing;
        seq.then(photos_, o);  // the wiggle list holds only the photo button
    }
    // Reached after the rest, so the flag is read once a cycle, and each new cycle draws a fresh
    // amplitude and direction.
    seq.call([this] {
        if (!stopshakeit) shakeit();
    });
    ctx_.easingx.play(scope_, std::move(seq));
}

} // namespace game::comp_ingame_menu
