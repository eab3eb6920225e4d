/*
 * Puts a multiplication question with four answers over a parent group and reports the outcome as
 * an event on the gate's own group. Building lays out the parts first and asks the first question
 * last, since asking writes into texts that must exist by then. A wrong pick raises busy_, shows
 * its mark and leads to a new question; a right one ends the button listeners and reports.
 * Dismissal by touch goes through a short timed wait, while the back key reports at once.
 */
#include "game/common/comp_parental-gate.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/display/touch.h"
#include "game/common/comp_backbutton.h"
#include "game/common/comp_easingx.h"
#include "game/context.h"
#include "game/globals.h"

namespace game::comp_parental_gate {

namespace {
constexpr float kGrey = 64 / 255.0f;
constexpr const char* kDir = "common/Images/parent-gate/";

std::shared_ptr<engine::Picture> picture(engine::Display& d, engine::Group* parent, const std::string& file, double w,
                                         double h, double cx, double cy) {
    auto p = d.newImageRect(parent, std::string(kDir) + file, w, h);
    p->setPosition(cx, cy);
    return p;
}
} // namespace

// The right product goes in before the loop, so it is sure of a button. The loop ends because
// pairs from 4 to 9 give far more than four different products.
Question makeQuestion(engine::Random& random) {
    Question q;
    q.a = static_cast<int>(random.range(4, 9));
    q.b = static_cast<int>(random.range(q.a, 9));
    q.products.push_back(q.a * q.b);
    while (q.products.size() < 4) {
        const int c = static_cast<int>(random.range(4, 9));
        const int d = static_cast<int>(random.range(c, 9));
        // Products are compared, not factors: 4 x 9 and 6 x 6 both make 36, and no two buttons may
        // show the same number.
        if (!in_table(c * d, q.products)) q.products.push_back(c * d);
    }
    shuffle(q.products, random);
    return q;
}

Gate::Gate(Context& ctx) : ctx_(ctx), display_(ctx.display) {}

std::shared_ptr<Gate> Gate::construct(Context& ctx, engine::Group& parent) {
    engine::Display& display = ctx.display;
    std::shared_ptr<Gate> g(new Gate(ctx));
    Gate* self = g.get();

    g->group_ = display.newGroup(&parent);
    g->backdrop_ = display.newRect(g->group_.get(), 0, 0, ctx.screen.W, ctx.screen.H);
    g->backdrop_->setAnchor(0, 0);
    g->backdrop_->setFillColor(0, 0, 0);
    g->backdrop_->setAlpha(0.75);
    g->backdrop_->listen(g->scope_, "touch", [self](const engine::Event& e) {
        const auto* t = e.as<engine::TouchEvent>();
        if (!t || t->phase != engine::TouchPhase::Ended) return false;
        self->cancelAfter(100);
        return true;
    });

    g->panelGroup_ = display.newGroup(g->group_.get());
    g->panelGroup_->setScale(1.2, 1.2);
    // Scaling from the group's origin pushes the content right and down, and this offset pulls it
    // back: a part at x = 800 lands on 1.2 x 800 - 160 = 800.
    g->panelGroup_->setPosition(-160, -20);
    const double px = ctx.screen.VW / 2, py = ctx.screen.VH / 2 - 50;
    g->panel_ = picture(display, g->panelGroup_.get(), "parent_lock.png", 538, 366, px, py);
    // Takes every touch on the panel, so that none falls through to the backdrop and cancels the
    // gate. It captures nothing, so it needs no place in the scope.
    g->panel_->addEventListener("touch", [](const engine::Event&) { return true; });
    g->close_ = picture(display, g->panelGroup_.get(), "pl_close.png", 42, 42, px + 538 / 2.0 + 10, py - 366 / 2.0 + 30);
    g->close_->listen(g->scope_, "touch", [self](const engine::Event& e) {
        const auto* t = e.as<engine::TouchEvent>();
        if (t && t->phase == engine::TouchPhase::Ended) self->cancelAfter(50);
        return true;
    });
    g->close_->listen(g->scope_, "tap", [](const engine::Event&) { return true; });

    engine::TextStyle style;
    style.font = "arial";
    style.size = 56;
    g->question_ = display.newText(g->panelGroup_.get(), "", px + 40, py + 50, style);
    g->question_->setFillColor(kGrey, kGrey, kGrey);

    g->row_ = display.newGroup(g->panelGroup_.get());
    g->row_->setPosition(px - 228, py + 120);
    for (int i = 1; i <= 4; ++i) {
        Button b;
        b.group = display.newGroup(g->row_.get());
        display.newImageRect(b.group.get(), std::string(kDir) + "answer-button.png", 92, 60);
        b.label = display.newText(b.group.get(), "", 0, 0, style);
        b.label->setFillColor(kGrey, kGrey, kGrey);
        b.error = display.newImageRect(b.group.get(), std::string(kDir) + "button_error.png", 44, 44);
        b.error->setVisible(false);
        b.error->setAlpha(0);
        // The width is read once the parts are in. At 92 wide the buttons stand at 104, 208, 312
        // and 416, one step right of the row's origin.
        b.group->setX(i * (b.group->width() + 12));
        g->buttons_.push_back(std::move(b));
    }
    // The four subscriptions share one vector so that a single handle, answers_, can end them
    // together.
    auto touches = std::make_shared<std::vector<engine::Subscription>>();
    for (int i = 1; i <= 4; ++i)
        touches->push_back(g->buttons_[static_cast<std::size_t>(i - 1)].group->listen(
            "touch", [self, i](const engine::Event& e) {
                const auto* t = e.as<engine::TouchEvent>();
                if (t && t->phase == engine::TouchPhase::Ended) self->pick(i);
                return false;  // the panel beneath takes it
            }));
    g->answers_ = engine::Subscription([touches] { touches->clear(); });
    g->newQuestion();

    ctx.backbutton.push(g->scope_.guard([self] {
        // Set before the event goes out: a listener may call clear() during the dispatch, and
        // clear() reads this flag.
        self->closedByBack_ = true;
        self->group_->dispatchEvent(engine::Event{"onCancel", {}});
    }));
    return g;
}

std::shared_ptr<engine::Group> Gate::button(int i) const {
    return (i >= 1 && i <= static_cast<int>(buttons_.size())) ? buttons_[static_cast<std::size_t>(i - 1)].group : nullptr;
}

void Gate::newQuestion() {
    Question q = makeQuestion(ctx_.random);
    a_ = q.a;
    b_ = q.b;
    products_ = q.products;
    question_->setText(std::to_string(a_) + " x " + std::to_string(b_) + " =");
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i].value = products_[i];
        buttons_[i].label->setText(std::to_string(products_[i]));
        buttons_[i].error->setVisible(false);
    }
}

void Gate::pick(int i) {
    // The cleared_ test matters because the buttons' listeners hang on answers_, which clear()
    // does not reset.
    if (busy_ || cleared_ || i < 1 || i > static_cast<int>(buttons_.size())) return;
    Button& b = buttons_[static_cast<std::size_t>(i - 1)];
    if (b.value == a_ * b_) {
        // Ended before the report, so a further tap cannot complete the gate twice.
        answers_.reset();
        group_->dispatchEvent(engine::Event{"onComplete", {}});
        return;
    }
    busy_ = true;
    b.error->setVisible(true);
    comp_easingx::Options show;
    show.props = {{engine::Prop::Alpha, 1}};
    show.time = 200;
    comp_easingx::Options wait;
    wait.time = 400;
    // The mark fades in over 200 ms and stays for 400, the second step having no property to
    // change. Picks open again after 600 ms, together with the new question.
    ctx_.easingx.play(scope_, comp_easingx::Sequence().then(b.error, show).then(b.error, wait).call([this] {
        busy_ = false;
        newQuestion();
    }));
}

// A tween without properties serves as the timer; close_ is merely its target and does not change.
void Gate::cancelAfter(double ms) {
    comp_easingx::Options wait;
    wait.time = ms;
    wait.onComplete = [this](engine::DisplayObject&) { group_->dispatchEvent(engine::Event{"onCancel", {}}); };
    ctx_.easingx.to(scope_, close_, wait);
}

void Gate::clear() {
    if (cleared_) return;
    cleared_ = true;
    // The waits, the back handler and the buttons' listeners end here, the handler's place on
    // the stack with them unless the back key took it.
    scope_.end();
    backdrop_->removeSelf();
    panel_->removeSelf();
    close_->removeSelf();
    question_->removeSelf();
    panelGroup_->removeSelf();
    // pop() names no handler, so the gate's own must be on top of the stack here: anything pushed
    // after it has to be popped first.
    if (!closedByBack_) ctx_.backbutton.pop();
}

} // namespace game::comp_parental_gate
