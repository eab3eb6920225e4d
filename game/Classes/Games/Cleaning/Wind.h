#pragma once
// The leaf blower of the first stage: its propeller turns and an air stream with puffs blows
// to the left while it is held.
#include <memory>

#include "game/Classes/Games/Cleaning/Tool.h"

namespace game::Games::Cleaning {

class Wind : public Tool {
public:
    static std::unique_ptr<Wind> construct(Context& ctx);
    void stop() { stopEvents(); }

    const engine::ObjectPtr& stream() const { return stream_; }
    const engine::ObjectPtr& propeller() const { return propeller_; }

private:
    explicit Wind(Context& ctx);
    std::vector<Look> acting() const override;
    void animate() override;
    void stopAnimate() override;
    void onPicked() override;
    void onReleased() override;
    void hideMain() override;
    void onGrownIn() override;
    void puffs();
    void puff(double delay);

    engine::ObjectPtr blower_, propeller_, stream_;
    double rest_ = 2.4;
    double s_ = 1, a_ = 0;  // this turn's width and alpha of the stream
    engine::Subscription spin_;
};

} // namespace game::Games::Cleaning
