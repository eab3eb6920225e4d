/*
 * Assembles a dot from a shadow, a tinted base, an outline and a label, and runs its two motions,
 * the pulse and the wiggle. Both motions move the inner shape group, so the label stays still and
 * the outer group is free for whoever places or scales the whole dot. Each motion is held by its
 * own subscription, and switching it off also puts the scale or x back. age() ends both and clears
 * isActive, after which neither can start again.
 */
#include "game/comp-dot.h"

#include "engine/core/random.h"
#include "game/common/comp_sound-control.h"

namespace game::comp_dot {

namespace {

// Takes a level from 0 to 255: 150 becomes about 0.59 in all three channels.
engine::Color grey(int v) {
    float g = static_cast<float>(v) / 255.0f;
    return {g, g, g, 1};
}

std::string shapePath(int shape, const char* suffix) {
    return "Assets/Images/gameplay/dots/" + shapeName(shape) + suffix + ".png";
}

// The wiggle's x offsets from the resting place and their times.
struct ShakeStep {
    double dx;
    double ms;
};
// The last offset must be 0, since the next shake() takes the x it finds as the resting place. The
// whole wiggle lasts 555 ms.
constexpr ShakeStep kShake[] = {{7, 120}, {-7, 120}, {4, 120}, {-4, 120}, {0, 75}};

} // namespace

std::string shapeName(int shape) {
    switch (shape) {
    case 2: return "hex";
    case 3: return "star";
    case 4: return "heart";
    default: return "circle";
    }
}

DotStyle dotStyle(const GameConf& conf) { return {conf.shape, conf.colors()}; }

// The base goes in before the border; Dot::construct() finds them by that order.
engine::GroupPtr getShape(const DotStyle& style, engine::Display& display, double r) {
    auto g = display.newGroup();
    auto base = display.newImageRect(g.get(), shapePath(style.shape, ""), 2 * r, 2 * r);
    base->setFillColor(style.colors.dot_color);
    base->setName("base");
    auto border = display.newImageRect(g.get(), shapePath(style.shape, "-outline"), 2 * r, 2 * r);
    border->setFillColor(style.colors.border_color);
    border->setName("border");
    return g;
}

// Made without a parent, so the caller has to insert it. For r = 25 it is 52 across and set 2 to
// the right and 2 down, which lets its edge show past the base.
std::shared_ptr<engine::Picture> getShadow(const DotStyle& style, engine::Display& display, double r) {
    auto s = display.newImageRect(nullptr, shapePath(style.shape, ""), 2 * r + 2, 2 * r + 2);
    s->setFillColor(style.colors.dot_color);
    s->setBlendMode(engine::BlendMode::Multiply);
    s->setAlpha(0.25);
    s->setPosition(2, 2);
    return s;
}

std::shared_ptr<Dot> Dot::construct(DotServices services, engine::Display& display, const DotStyle& style,
                                    const std::string& label, double r) {
    std::shared_ptr<Dot> d(new Dot(services));
    d->r_ = r;
    d->group_ = display.newGroup();
    d->shape_ = display.newGroup(d->group_.get());
    d->shadow_ = getShadow(style, display, r);
    d->shape_->insert(d->shadow_);
    auto shape = getShape(style, display, r);
    // The shadow sits under the base and border, all in one group that pulses together.
    for (auto& c : shape->children()) d->shape_->insert(c);
    shape->removeSelf();
    // The shadow is child 0, so base and border are 1 and 2. Another picture inserted ahead of
    // them would break these casts' targets.
    d->base_ = std::static_pointer_cast<engine::Picture>(d->shape_->child(1));
    d->border_ = std::static_pointer_cast<engine::Picture>(d->shape_->child(2));

    engine::TextStyle text;
    text.font = "RobotoCondensed-Bold";
    // The star gets a label 2 smaller than the other shapes, 23 instead of 25 for r = 25.
    text.size = style.shape == 3 ? r - 2 : r;
    text.boxWidth = 2 * r + 3;
    text.align = engine::TextAlign::Center;
    d->label_ = display.newText(d->group_.get(), label, 0, 0, text);
    d->label_->setFillColor(style.colors.text_color);
    return d;
}

// The pulse's scale goes back with it.
Dot::~Dot() { woobleoff(); }

void Dot::age() {
    label_->setFillColor(grey(82));
    base_->setFillColor(grey(150));
    border_->setFillColor(grey(50));
    woobleoff();
    shakeoff();
    isActive = false;
}

// Grows and shrinks in one second, then calls itself from the end of the sequence, so it goes on
// until woobleoff() or age(). The flag is cleared before that call, or the guard above would stop
// the pulse after one round.
void Dot::wooble() {
    if (!isActive || isWoobleing) return;
    isWoobleing = true;
    comp_easingx::Options in;
    in.props = {{engine::Prop::XScale, 1.3}, {engine::Prop::YScale, 1.3}};
    in.time = 500;
    in.transition = "linear";
    comp_easingx::Options out;
    out.props = {{engine::Prop::XScale, 1.0}, {engine::Prop::YScale, 1.0}};
    out.time = 500;
    out.transition = "linear";
    // Dots are owned by their layer, which outlives every step of the pulse.
    pulse_ = services_.tweens.held(services_.tweens.play(comp_easingx::Sequence()
                                                            .then(shape_, in)
                                                            .then(shape_, out)
                                                            .call([this] {
                                                                isWoobleing = false;
                                                                wooble();
                                                            })));
}

void Dot::woobleoff() {
    // The pulse ends first; a step still running could overwrite the scale set next.
    pulse_.reset();
    shape_->setScale(1, 1);
    isWoobleing = false;
}

void Dot::shake() {
    if (!isActive) return;
    // A second touch in mid-wiggle puts the shape back before its x is read. Otherwise a dot
    // caught at +7 would take that as its resting place and drift.
    if (wiggle_) {
        wiggle_.reset();
        shape_->setX(orig);
    }
    orig = shape_->x();
    comp_easingx::Sequence seq;
    for (std::size_t step = 0; step < std::size(kShake); ++step) {
        comp_easingx::Options o;
        o.props = {{engine::Prop::X, orig + kShake[step].dx}};
        o.time = kShake[step].ms;
        o.transition = "linear";
        seq.then(shape_, o);
        // The sound joins the sequence after the first swing, 120 ms in: draws below 5 give "no",
        // the rest "UhOh".
        if (step == 0)
            seq.call([this] { services_.sounds.play_effect(services_.random.range(1, 10) < 5 ? "no" : "UhOh"); });
    }
    wiggle_ = services_.tweens.held(services_.tweens.play(std::move(seq)));
}

void Dot::shakeoff() {
    if (!wiggle_) return;
    wiggle_.reset();
    shape_->setX(orig);
}

} // namespace game::comp_dot
