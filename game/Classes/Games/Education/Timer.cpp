/*
 * Shows the time left as a hand and a wedge over a clock face. The wedge is replaced at each
 * setTimeProgress(), which needs the hand to exist, so construct() calls it last.
 */
#include "game/Classes/Games/Education/Timer.h"

#include <algorithm>

#include "engine/display/display.h"
#include "game/Classes/Games/Education/Education.h"
#include "game/Classes/Games/Education/gavroLib.h"
#include "game/context.h"

namespace game::Games::Education {

std::unique_ptr<Timer> Timer::construct(Context& ctx) {
    std::unique_ptr<Timer> t(new Timer(ctx));
    auto sheet = quizSheet(ctx);
    t->group_ = ctx.display.newGroup(nullptr);
    t->group_->setName("Timer");
    engine::newSheetImage(t->group_.get(), sheet, "clockBase", &ctx.console);
    t->hand_ = engine::newSheetImage(t->group_.get(), sheet, "clockArrow", &ctx.console);
    // It turns about a point near its lower end.
    t->hand_->setAnchor(0.5, 0.9);
    t->hand_->setPosition(0, 0);
    t->setTimeProgress(1);
    return t;
}

void Timer::setTimeProgress(double f) {
    hand_->setRotation(f * 360);
    // The old wedge goes first, or the wedges would pile up. A share of 0.25 turns the hand to 90
    // degrees and gives the new wedge the value 25.
    if (pie_) pie_->removeSelf();
    gavroLib::PieParams params;
    params.radius = 50;
    params.values = {{std::min(f * 100, 100.0), {1, 0, 0, 1}}};
    pie_ = gavroLib::createPieChart(ctx_, params);
    group_->insert(pie_);
    pie_->setPosition(0, 0);
    pie_->setScale(0.5, 0.5);
    pie_->setAlpha(0.5);
    // The new wedge was inserted above the hand.
    hand_->toFront();
}

} // namespace game::Games::Education
