/*
 * Runs one set from the panels' entrance to the last card. show() brings both panels in, and the
 * end of the right one's tween calls nextCard(), which grows a card and only then listens for its
 * release. onReleased() picks the panel under the card and judge() either sends the card back or
 * moves item_ on and, after a blocking wait, calls nextCard() again.
 */
#include "game/Classes/Games/Sorting/Sorting.h"

#include "engine/anim/scoped.h"
#include "engine/display/display.h"
#include "game/Classes/Util/Collision.h"
#include "game/Classes/Util/Overlay.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"
#include "game/globals.h"

namespace game::Games::Sorting {
namespace {

using engine::Prop;

constexpr double kPanelY = 20, kPanelRise = 50;

} // namespace

std::unique_ptr<Sorting> Sorting::construct(Context& ctx, std::vector<Item> items, const std::string& leftTheme,
                                            const std::string& rightTheme) {
    std::unique_ptr<Sorting> set(new Sorting(ctx));
    set->items_ = std::move(items);
    set->group_ = ctx.display.newGroup(nullptr);
    set->group_->setName("sorting set");
    set->left_ = ImagePanel::construct(ctx, leftTheme, Side::Left);
    set->right_ = ImagePanel::construct(ctx, rightTheme, Side::Right);
    const double W = ctx.screen.W;
    // Measured before they go in: the panels' own scale only.
    const engine::Bounds lb = set->left_->group()->contentBounds();
    // With W 1000 and a left panel 300 wide, ox is 500 - 300 - 10 = 190, and the right panel's is
    // 510.
    set->left_->ox = W / 2 - (lb.xMax - lb.xMin) - 10;
    set->right_->ox = W / 2 + 10;
    for (ImagePanel* p : {set->left_.get(), set->right_.get()}) {
        p->oy = kPanelY;
        set->group_->insert(p->group());
        // The panels start as hide() leaves them, transparent and at y 20 - 50 = -30, so show()
        // can bring them in.
        p->group()->setPosition(p->ox, p->oy - kPanelRise);
        p->group()->setAlpha(0);
    }
    return set;
}

void Sorting::movePanel(ImagePanel& panel, double delay, bool in, const char* sound, std::function<void()> done) {
    engine::TweenParams t;
    t.time = 800;
    t.delay = delay;
    t.easing = in ? "outBack" : "inBack";
    t.props = {{Prop::Y, in ? panel.oy : panel.oy - kPanelRise}, {Prop::Alpha, in ? 1.0 : 0.0}};
    // Played from onStart, the sound waits out the delay too. Only the pointer is captured, so
    // `sound` must live until then, as the callers' literals do.
    t.onStart = [this, sound] { ctx_.sound_controls.play_effect(sound); };
    if (done) t.onComplete = std::move(done);
    engine::tween(scope_, ctx_.tweens, panel.group()->ref(), std::move(t));
}

void Sorting::show(double delay) {
    movePanel(*left_, delay, true, "panel-in", {});
    // The right panel ends last, 300 + 800 = 1100 ms after `delay`, so it alone carries the
    // callback.
    movePanel(*right_, delay + 300, true, "panel-in", [this] { nextCard(); });
}

void Sorting::hide(double delay) {
    movePanel(*left_, delay, false, "panel-out", {});
    movePanel(*right_, delay + 300, false, "panel-out",
              [this] { group_->dispatchEvent(engine::Event{"onHidden", {}}); });
}

void Sorting::nextCard() {
    // The listener holds a bare pointer to the card, so it goes before card_ is replaced.
    released_.reset();
    // item_ counts from 1: with three items the set is solved when it reaches 4, and an empty list
    // is solved at once.
    if (item_ > items_.size()) {
        group_->dispatchEvent(engine::Event{"onSolved", {}});
        return;
    }
    const Item& item = items_[item_ - 1];
    card_ = DragNode::construct(ctx_, item.name, item.theme);
    const engine::GroupPtr& g = card_->group();
    group_->insert(g);
    g->setPosition(ctx_.screen.W / 2, ctx_.screen.H - card_->height() / 2 - 5);
    g->setAlpha(0.01);
    g->setScale(0.01, 0.01);
    engine::TweenParams fade;
    fade.time = 200;
    fade.props = {{Prop::Alpha, 1}};
    engine::tween(scope_, ctx_.tweens, g->ref(), std::move(fade));
    ctx_.sound_controls.play_effect("pop");

    engine::TweenParams grow;
    grow.time = 600;
    grow.easing = "outBack";
    grow.props = {{Prop::XScale, 1}, {Prop::YScale, 1}};
    grow.onStart = [this, name = item.name, card = g->ref()] {
        engine::TweenParams say;
        say.time = 300;
        say.onComplete = [this, name] {
            ctx_.sound_controls.prepare_effect("item_name", animalNameSpeech(ctx_.settings.language, name));
            ctx_.sound_controls.play_effect("item_name");
        };
        // This tween has no properties and serves as a timer: the name is spoken 300 ms into the
        // growth.
        engine::tween(scope_, ctx_.tweens, card, std::move(say));
    };
    // Releases are heard only from here on, so a card still growing is not judged.
    grow.onComplete = [this, node = card_.get()] {
        node->init();
        released_ = node->group()->listen("onReleased", [this, node](const engine::Event&) {
            onReleased(*node);
            return false;
        });
    };
    engine::tween(scope_, ctx_.tweens, g->ref(), std::move(grow));
}

void Sorting::onReleased(DragNode& card) {
    // Overlapping both, the left panel judges.
    if (Collision::hasCollided(card.group(), left_->group())) judge(*left_, card);
    else if (Collision::hasCollided(card.group(), right_->group())) judge(*right_, card);
    else card.rollBack();
}

void Sorting::judge(ImagePanel& panel, DragNode& card) {
    if (card.name() != panel.name()) {
        panel.no();
        card.rollBack();
        ctx_.sound_controls.play_effect("no");
        return;
    }
    card.scaleDown();
    // The blink waits the same 500 ms as the picture that addObject() fades into the column.
    panel.blink(500);
    panel.addObject(card.animal());
    // Moved on before the wait, so itemNumber() already means the next card while the placed one
    // is still shown.
    ++item_;
    // The wait swallows touches, so the placed card cannot be dropped and counted again before
    // nextCard() runs.
    Overlay::overlayAndWait(ctx_, kRightDropWaitMs, scope_.guard([this] { nextCard(); }));
}

} // namespace game::Games::Sorting
