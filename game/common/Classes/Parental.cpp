/*
 * Builds a modal sum question above a parent's contents and turns touches on it into events for
 * its owner. Building runs in a fixed order: backdrop, panel, first sum, keypad, then the
 * entrance, as later steps measure what earlier ones made. From then on touches drive it: the
 * right key dispatches "onCorrect", while a wrong one starts the shake and a blocking wait whose
 * end poses a new sum. Listeners and tweens hang on scope_ and the wait on cooldown_, so release
 * lets go of both together.
 */
#include "game/common/Classes/Parental.h"

#include "engine/anim/scoped.h"
#include "engine/core/random.h"
#include "engine/display/touch.h"
#include "game/Classes/Text.h"
#include "game/Classes/Util/Overlay.h"
#include "game/common/Classes/parents_overlay.h"
#include "game/context.h"
#include "game/globals.h"

namespace game::Parental {

namespace {
constexpr const char* kDir = "common/Images/V2/";
// The widths and heights below are multiplied by the screen's globalScale where they are used;
// kTitleX, kTitleY and kKeyGap go in as they stand.
constexpr double kPanelW = 249.5, kPanelH = 315;
constexpr double kTitleX = 15, kTitleY = 10, kTitleW = 213, kTitleH = 36.5;
constexpr double kCloseW = 35.4, kCloseH = 36.6;
constexpr double kKeyW = 48.5, kKeyH = 49.5, kKeyGap = 6;
constexpr double kScale = 2;
constexpr double kCooldownMs = 1000;
constexpr const char* kQuestionColor = "a092c7";
constexpr const char* kDigitColor = "b3afcf";
constexpr const char* kLitDigitColor = "ffffff";

std::shared_ptr<engine::Picture> topLeft(engine::Display& d, engine::Group* parent, const std::string& file, double w,
                                         double h, double x = 0, double y = 0) {
    return parents_overlay::topLeft(d, parent, std::string(kDir) + file, w, h, x, y);
}

bool takeAll(const engine::Event&) { return true; }

bool ended(const engine::Event& e) {
    const auto* t = e.as<engine::TouchEvent>();
    return t && t->phase == engine::TouchPhase::Ended;
}

// One anchor serves both axes: 0 places the text by its top-left corner, 0.5 by its middle.
Text::StyleOptions plain(const char* color, double anchor) {
    Text::StyleOptions o;
    o.color = color;
    o.shadow = false;
    o.ax = anchor;
    o.ay = anchor;
    return o;
}
} // namespace

std::string Question::text() const { return std::to_string(a) + "+" + std::to_string(b) + "="; }

Question newQuestion(engine::Random& random) {
    Question q;
    // An answer is a single key, so these ranges must keep the sum within kFirstKey..kLastKey: 5 +
    // 4 = 9 is already the last key.
    q.a = static_cast<int>(random.range(3, 5));
    q.b = static_cast<int>(random.range(2, 4));
    return q;
}

std::shared_ptr<Gate> Gate::construct(Context& ctx, engine::Group& parent) {
    // The constructor is private, out of make_shared's reach, hence the plain new.
    std::shared_ptr<Gate> g(new Gate(ctx));
    g->build(parent);
    return g;
}

Gate::~Gate() {
    release();
    if (group_) group_->removeSelf();
}

// Reached from the destructor and from the group's remove hook, so it has to bear being called
// twice.
void Gate::release() {
    scope_.end();
    cooldown_.reset();
}

void Gate::build(engine::Group& parent) {
    auto& d = ctx_.display;
    const auto& screen = ctx_.screen;
    const double gs = screen.globalScale;
    group_ = d.newGroup(&parent);
    // Once its group goes, with whatever held it, nothing of the gate acts any more.
    group_->addRemoveHook(scope_.guard([this](engine::DisplayObject&) { release(); }));

    // Goes into the group ahead of the panel, so that it lies beneath it.
    backdrop_ = parents_overlay::backdrop(ctx_, *group_, scope_);

    panelGroup_ = d.newGroup(group_.get());
    panel_ = topLeft(d, panelGroup_.get(), "parental-panel.png", kPanelW * gs, kPanelH * gs);
    panel_->listen(scope_, "touch", takeAll);
    topLeft(d, panelGroup_.get(), "parental-title.png", kTitleW * gs, kTitleH * gs, kTitleX, kTitleY);
    close_ = d.newImageRect(panelGroup_.get(), std::string(kDir) + "close.png", kCloseW * gs, kCloseH * gs);
    close_->setPosition(panel_->width() - 5 * gs, 5 * gs);
    close_->setName("gate-close");
    close_->listen(scope_, "touch", [this](const engine::Event& e) {
        // Last: the owner may drop the gate in its handler.
        if (ended(e)) group_->dispatchEvent(engine::Event{"onClose", {}});
        return true;
    });

    // The first sum comes before the keypad, whose y is read from text_. It needs panel_ and
    // panelGroup_ in turn.
    pose();

    keypad_ = d.newGroup(panelGroup_.get());
    for (int i = kFirstKey; i <= kLastKey; ++i) {
        Key k;
        k.group = d.newGroup(keypad_.get());
        k.group->setName("gate-key-" + std::to_string(i));
        k.picture = d.newImageRect(k.group.get(), std::string(kDir) + "parental-number.png", kKeyW * gs, kKeyH * gs);
        k.digit = Text::renderWithStyle(ctx_, std::to_string(i), 30, plain(kDigitColor, 0.5));
        k.group->insert(k.digit);
        // Three keys to a row: 6 gives column 5 % 3 = 2 and row 5 / 3 = 1, the right end of the
        // second row. The half key added below is there because a key's contents are centred on
        // its group's origin.
        const int col = (i - 1) % 3, row = (i - 1) / 3;
        const double kw = k.group->width(), kh = k.group->height();
        k.group->setPosition((kw + kKeyGap) * col + kw / 2, (kh + kKeyGap) * row + kh / 2);
        k.group->listen(scope_, "touch", [this, i](const engine::Event& e) {
            const auto* t = e.as<engine::TouchEvent>();
            return t && keyTouch(i, *t);
        });
        keys_.push_back(std::move(k));
    }
    // Placed by the first question; later ones do not move it.
    keypad_->setPosition((panel_->width() - keypad_->width()) / 2, text_->y() + text_->height() + 10);

    // Centred by the unscaled bounds, the close button's overhang included.
    const engine::Vec2 rest = parents_overlay::enter(ctx_, scope_, *backdrop_, *panelGroup_, kScale);
    // Kept for the shake, whose targets are absolute, so that repeated shakes do not drift.
    restX_ = rest.x;
    restY_ = rest.y;
}

// Runs once while building and again after each wrong key's wait. Nothing compares the new sum
// with the last, so the same one may come up twice. The text is centred anew by its own width; at
// a globalScale of 1 its y is 10 + 36.5 + 10 = 56.5.
void Gate::pose() {
    if (text_) text_->removeSelf();
    question_ = newQuestion(ctx_.random);
    text_ = Text::renderWithStyle(ctx_, question_.text(), 50, plain(kQuestionColor, 0));
    panelGroup_->insert(text_);
    text_->setPosition((panel_->width() - text_->width()) / 2, kTitleY + kTitleH * ctx_.screen.globalScale + 10);
}

bool Gate::keyTouch(int digit, const engine::TouchEvent& t) {
    // keys_ was filled in digit order from kFirstKey, so digit 1 sits at index 0.
    Key& k = keys_[static_cast<std::size_t>(digit - kFirstKey)];
    if (t.phase == engine::TouchPhase::Began) {
        k.picture->setFillColor(hex2rgbOr(kDigitColor));
        k.digit->setTextColor(kLitDigitColor);
        return false;  // the panel beneath takes it
    }
    if (t.phase != engine::TouchPhase::Ended) return false;
    k.picture->setFillColor(1, 1, 1);
    k.digit->setTextColor(kDigitColor);
    if (digit == question_.sum()) {
        // Taken here: the owner drops the gate in its handler, and the panel that would have
        // taken this end goes with it, so nothing beneath may see it.
        group_->dispatchEvent(engine::Event{"onCorrect", {}});
        // No member is read past the dispatch, as the gate may be gone by now.
        return true;
    }
    no();
    // The wait lasts as long as the shake, 4 x 250 = 1000 ms, so the new sum appears on a panel at
    // rest.
    auto wait = Overlay::overlayAndWait(ctx_, kCooldownMs, scope_.guard([this] { pose(); }));
    // Ties the blocker to the gate: a gate dropped during the wait takes it along.
    cooldown_ = engine::Subscription([wait] { wait->clean(); });
    return false;
}

void Gate::no() {
    // With a rest x of 100 the panel goes to 90, 110, 90 and back to 100. The last entry has to be
    // the rest x, or the panel would stay off centre.
    const double moves[] = {restX_ - 10, restX_ + 10, restX_ - 10, restX_};
    for (int i = 0; i < 4; ++i) {
        // One after the other: each starts from where the one before it ended.
        engine::TweenParams p;
        p.props = {{engine::Prop::X, moves[i]}};
        p.time = 250;
        p.delay = 250.0 * i;
        p.easing = "outExpo";
        engine::tween(scope_, ctx_.tweens, panelGroup_->ref(), std::move(p));
    }
}

} // namespace game::Parental
