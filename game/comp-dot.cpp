#include "game/comp-dot.h"

#include "engine/core/random.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"
#include "game/globals.h"

namespace game::comp_dot {

namespace {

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

engine::GroupPtr getShape(Context& ctx, engine::Display& display, double r) {
    auto g = display.newGroup();
    const GameConf& conf = ctx.game_conf;
    auto base = display.newImageRect(g.get(), shapePath(conf.shape, ""), 2 * r, 2 * r);
    base->setFillColor(toEngineColor(conf.dot_color));
    base->setName("base");
    auto border = display.newImageRect(g.get(), shapePath(conf.shape, "-outline"), 2 * r, 2 * r);
    border->setFillColor(toEngineColor(conf.border_color));
    border->setName("border");
    return g;
}

std::shared_ptr<engine::Picture> getShadow(Context& ctx, engine::Display& display, double r) {
    auto s = display.newImageRect(nullptr, shapePath(ctx.game_conf.shape, ""), 2 * r + 2, 2 * r + 2);
    s->setFillColor(toEngineColor(ctx.game_conf.dot_color));
    s->setBlendMode(engine::BlendMode::Multiply);
    s->setAlpha(0.25);
    s->setPosition(2, 2);
    return s;
}

std::shared_ptr<Dot> Dot::construct(Context& ctx, engine::Display& display, const std::string& label, double r) {
    std::shared_ptr<Dot> d(new Dot(ctx));
    d->r_ = r;
    d->group_ = display.newGroup();
    d->shape_ = display.newGroup(d->group_.get());
    d->shadow_ = getShadow(ctx, display, r);
    d->shape_->insert(d->shadow_);
    auto shape = getShape(ctx, display, r);
    // The shadow sits under the base and border, all in one group that pulses together.
    for (auto& c : shape->children()) d->shape_->insert(c);
    shape->removeSelf();
    d->base_ = std::static_pointer_cast<engine::Picture>(d->shape_->child(1));
    d->border_ = std::static_pointer_cast<engine::Picture>(d->shape_->child(2));

    engine::TextStyle style;
    style.font = "RobotoCondensed-Bold";
    style.size = ctx.game_conf.shape == 3 ? r - 2 : r;
    style.boxWidth = 2 * r + 3;
    style.align = engine::TextAlign::Center;
    d->label_ = display.newText(d->group_.get(), label, 0, 0, style);
    d->label_->setFillColor(toEngineColor(ctx.game_conf.text_color));
    return d;
}

Dot::~Dot() {
    woobleoff();
    if (shakeStarted_) comp_easingx::cancel(ctx_, shaket);
}

void Dot::age() {
    label_->setFillColor(grey(82));
    base_->setFillColor(grey(150));
    border_->setFillColor(grey(50));
    woobleoff();
    shakeoff();
    isActive = false;
}

void Dot::wooble() {
    if (!isActive || isWoobleing) return;
    isWoobleing = true;
    std::weak_ptr<Dot> weak = weak_from_this();
    comp_easingx::Options in;
    in.props = {{engine::Prop::XScale, 1.3}, {engine::Prop::YScale, 1.3}};
    in.time = 500;
    in.transition = "linear";
    in.onComplete = [weak](engine::DisplayObject&) {
        auto self = weak.lock();
        if (!self) return;
        comp_easingx::Options out;
        out.props = {{engine::Prop::XScale, 1.0}, {engine::Prop::YScale, 1.0}};
        out.time = 500;
        out.transition = "linear";
        out.onComplete = [weak](engine::DisplayObject&) {
            auto me = weak.lock();
            if (!me) return;
            me->isWoobleing = false;
            me->wooble();
        };
        self->woobleout = comp_easingx::to(self->ctx_, self->shape_, out);
    };
    wooblein = comp_easingx::to(ctx_, shape_, in);
}

void Dot::woobleoff() {
    comp_easingx::cancel(ctx_, wooblein);
    comp_easingx::cancel(ctx_, woobleout);
    wooblein = {};
    woobleout = {};
    shape_->setScale(1, 1);
    isWoobleing = false;
}

void Dot::shake() {
    if (!isActive) return;
    if (shakeStarted_) {
        comp_easingx::cancel(ctx_, shaket);
        shape_->setX(orig);
    }
    orig = shape_->x();
    shakeStarted_ = true;
    shakeStep(0);
}

void Dot::shakeStep(std::size_t step) {
    std::weak_ptr<Dot> weak = weak_from_this();
    comp_easingx::Options o;
    o.props = {{engine::Prop::X, orig + kShake[step].dx}};
    o.time = kShake[step].ms;
    o.transition = "linear";
    o.onComplete = [weak, step](engine::DisplayObject&) {
        auto self = weak.lock();
        if (!self) return;
        if (step == 0 && self->ctx_.sound_controls && self->ctx_.random)
            self->ctx_.sound_controls->play_effect(self->ctx_.random->range(1, 10) < 5 ? "no" : "UhOh");
        if (step + 1 < std::size(kShake)) self->shakeStep(step + 1);
    };
    shaket = comp_easingx::to(ctx_, shape_, o);
}

void Dot::shakeoff() {
    if (!shakeStarted_) return;
    comp_easingx::cancel(ctx_, shaket);
    shape_->setX(orig);
}

} // namespace game::comp_dot
