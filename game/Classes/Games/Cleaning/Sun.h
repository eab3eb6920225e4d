#pragma once
// The sun of the fourth stage: its disc is also its sensor; it pulses with a glow while held.
#include <memory>

#include "game/Classes/Games/Cleaning/Tool.h"
#include "game/common/comp_easingx.h"

namespace game::Games::Cleaning {

class Sun : public Tool {
public:
    static std::unique_ptr<Sun> construct(Context& ctx);
    void stop() { stopEvents(); }

    const engine::ObjectPtr& disc() const { return disc_; }
    const engine::ObjectPtr& glow() const { return glow_; }

private:
    explicit Sun(Context& ctx) : Tool(ctx, "Sun", "sun", 500) {}
    // The whole tool grows in and vanishes.
    std::vector<Look> acting() const override { return {{group_, 1}}; }
    void animate() override;
    void stopAnimate() override;
    void placeExplosion(const std::shared_ptr<engine::DisplayObject>& sprite) override;
    void glowOnce();

    engine::ObjectPtr disc_, glow_;
    double rest_ = 2;
    double p_ = 2;  // this turn's scale
    comp_easingx::PlayingRef glowing_;
    engine::Subscription glowHeld_;
};

} // namespace game::Games::Cleaning
