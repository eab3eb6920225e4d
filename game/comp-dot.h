#pragma once
// One labelled dot of a puzzle: a tinted shape with outline and soft shadow under a centred label.
// It greys once joined, pulses as a hint and wiggles with a sound when touched out of turn.
#include <memory>
#include <string>

#include "engine/display/display.h"
#include "game/common/comp_easingx.h"

namespace game {

struct Context;

namespace comp_dot {

// "circle", "hex", "star" or "heart" for `shape` 1..4; anything else draws a circle.
std::string shapeName(int shape);
// The shape group (base and border) and the shadow picture of a dot of radius r.
engine::GroupPtr getShape(Context& ctx, engine::Display& display, double r);
std::shared_ptr<engine::Picture> getShadow(Context& ctx, engine::Display& display, double r);

class Dot : public std::enable_shared_from_this<Dot> {
public:
    static std::shared_ptr<Dot> construct(Context& ctx, engine::Display& display, const std::string& label, double r);
    ~Dot();

    const engine::GroupPtr& group() const { return group_; }
    const engine::GroupPtr& shapeGroup() const { return shape_; }
    const std::shared_ptr<engine::Picture>& base() const { return base_; }
    const std::shared_ptr<engine::Picture>& border() const { return border_; }
    const std::shared_ptr<engine::Text>& label() const { return label_; }
    double radius() const { return r_; }

    void age();
    void wooble();
    void woobleoff();
    void shake();
    void shakeoff();

    bool isActive = true;
    bool isWoobleing = false;
    comp_easingx::TweenRef wooblein, woobleout;
    comp_easingx::TweenRef shaket;
    double orig = 0;
    // Set by the dots layer: the label number and whether a touch began on the dot.
    long long index = 0;
    bool hasBegan = false;

private:
    explicit Dot(Context& ctx) : ctx_(ctx) {}
    void shakeStep(std::size_t step);

    Context& ctx_;
    double r_ = 0;
    bool shakeStarted_ = false;
    engine::GroupPtr group_, shape_;
    std::shared_ptr<engine::Picture> shadow_, base_, border_;
    std::shared_ptr<engine::Text> label_;
};

} // namespace comp_dot
} // namespace game
