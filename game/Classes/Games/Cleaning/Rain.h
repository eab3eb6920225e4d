#pragma once
// The shower of the third stage: a head on a hose that reaches below the screen, pulsing and
// spraying drops to the left while held. It can be taken above its head too.
#include <memory>

#include "game/Classes/Games/Cleaning/Tool.h"

namespace game::Games::Cleaning {

class Rain : public Tool {
public:
    static std::unique_ptr<Rain> construct(Context& ctx);
    // The head picture's own height, without its scale.
    double getHeight() const;

    const engine::ObjectPtr& head() const { return head_; }
    const engine::ObjectPtr& hose() const { return hose_; }

private:
    explicit Rain(Context& ctx) : Tool(ctx, "Rain", "rain", 200) {}
    std::vector<Look> acting() const override { return {{head_, rest_}, {hose_, rest_}}; }
    void animate() override;
    void stopAnimate() override;
    void vanishMore(engine::TweenParams& params, const Look& look) const override;
    void moveHose(double scale, double x);
    void sprays();
    void spray(double delay);

    engine::ObjectPtr head_, hose_;
    double rest_ = 2;
    double p_ = 2;  // this turn's scale
};

} // namespace game::Games::Cleaning
