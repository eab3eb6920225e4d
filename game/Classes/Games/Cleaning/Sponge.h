#pragma once
// The sponge of the second stage: it pulses while held and throws soap bubbles as it wipes.
#include <memory>

#include "game/Classes/Games/Cleaning/Tool.h"

namespace game::Games::Cleaning {

class Sponge : public Tool {
public:
    static std::unique_ptr<Sponge> construct(Context& ctx);
    // Four bubbles rising from around the sponge, each popping as it shows.
    void emitSoapBubbles();

private:
    explicit Sponge(Context& ctx) : Tool(ctx, "Sponge", "sponge-loop", 500) {}
    std::vector<Look> acting() const override { return {{sponge_, rest_}}; }
    void animate() override;
    void stopAnimate() override;
    void onGateMove() override { emitSoapBubbles(); }

    engine::ObjectPtr sponge_;
    double rest_ = 2;
};

} // namespace game::Games::Cleaning
