#pragma once
// One labelled dot of a puzzle: a tinted shape with outline and soft shadow under a centred label.
// It greys once joined, pulses as a hint and wiggles with a sound when touched out of turn.
#include <memory>
#include <string>

#include "engine/core/scope.h"
#include "engine/display/display.h"
#include "game/common/comp_easingx.h"
#include "game/settings.h"

namespace engine { class Random; }

namespace game {

class SoundControls;

namespace comp_dot {

// How dots look: the shape and the colour set.
struct DotStyle {
    int shape = 1;  // 1..4: circle, hex, star, heart
    DotColorSet colors = dotColorSet(1);
};
// The style the puzzle settings give.
DotStyle dotStyle(const GameConf& conf);

// What a dot moves and sounds with.
struct DotServices {
    comp_easingx::Engine& tweens;
    SoundControls& sounds;
    engine::Random& random;
};

// "circle", "hex", "star" or "heart" for `shape` 1..4; anything else draws a circle.
std::string shapeName(int shape);
// The shape group (base and border) and the shadow picture of a dot of radius r.
engine::GroupPtr getShape(const DotStyle& style, engine::Display& display, double r);
std::shared_ptr<engine::Picture> getShadow(const DotStyle& style, engine::Display& display, double r);

class Dot {
public:
    static std::shared_ptr<Dot> construct(DotServices services, engine::Display& display, const DotStyle& style,
                                          const std::string& label, double r);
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
    double orig = 0;
    // Set by the dots layer: the label number and whether a touch began on the dot.
    long long index = 0;
    bool hasBegan = false;

private:
    explicit Dot(DotServices services) : services_(services) {}

    DotServices services_;
    double r_ = 0;
    engine::GroupPtr group_, shape_;
    std::shared_ptr<engine::Picture> shadow_, base_, border_;
    std::shared_ptr<engine::Text> label_;
    // The pulse and the wiggle: each ends when it is switched off, and with the dot.
    engine::Subscription pulse_, wiggle_;
};

} // namespace comp_dot
} // namespace game
