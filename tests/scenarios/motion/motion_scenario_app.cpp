// A test build of the program: the game's real start-up, then two scenes of its own. One plays
// the celebration on a stand-in puzzle stage and reports through the act log; the other is where
// the back key leads mid-way, and reports what the celebration left behind.
#include <functional>
#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/app/program.h"
#include "engine/physics/physics.h"
#include "game/common/comp_backbutton.h"
#include "game/common/comp_baloon_emitter.h"
#include "game/common/comp_fx.h"
#include "game/main.h"

namespace {

using engine::App;

// Pictures of balloons anywhere in the tree.
int balloonsIn(const engine::ObjectPtr& o) {
    int n = 0;
    const std::string& name = o->name();
    if (!o->isRemoved() && name.rfind("common/Images/fx/", 0) == 0 && name.size() > 17 &&
        std::isdigit(static_cast<unsigned char>(name[17])))
        ++n;
    if (auto g = std::dynamic_pointer_cast<engine::Group>(o))
        for (const auto& k : g->children()) n += balloonsIn(k);
    return n;
}

class CelebrationScene : public engine::Scene {
public:
    CelebrationScene(App& app, game::Context& ctx) : app_(app), ctx_(ctx) {}

    void createScene(const engine::SceneEvent&) override {
        auto& d = app_.display();
        auto holder = d.newGroup(view().get());
        stage_ = d.newGroup(holder.get());
        const game::Screen& s = ctx_.screen;
        auto puzzle = d.newRect(stage_.get(), s.W / 2, s.H / 2, s.W, s.H);
        puzzle->setFillColor(0.35f, 0.6f, 0.3f);
        puzzle->setName("puzzle");
        puzzle->addEventListener("tap", [this](const engine::Event&) {
            app_.actlog().act("tap", "puzzle");
            return true;
        });
        stage_->addEventListener("onFXEnded", [this](const engine::Event&) {
            double took = app_.clock().now() - startedAt_;
            // The chained steps start on frames; 7300 ms is a whole number of them.
            bool inTime = took >= 7300 - 0.5 && took <= 7300 + engine::Clock::kFrameMs;
            app_.actlog().act("event", std::string("onFXEnded ") + (inTime ? "in-time" : "late") + " after " +
                                           std::to_string(static_cast<long>(took)) + " ms");
            fx_->clean();
        });
    }

    void enterScene(const engine::SceneEvent&) override {
        ctx_.backbutton.reset();
        App* app = &app_;
        ctx_.backbutton.push([app] { app->scenes().gotoScene("scenario-after", {engine::SceneEffect::SlideUp, 400, {}}); });
        fx_ = game::comp_fx::Fx::create(ctx_);
        startedAt_ = app_.clock().now();
        fx_->show_smily(stage_);
    }

private:
    App& app_;
    game::Context& ctx_;
    engine::GroupPtr stage_;
    std::shared_ptr<game::comp_fx::Fx> fx_;
    double startedAt_ = 0;
};

// Reports, a second after it is entered, what is left of a celebration that was cut short.
class AfterScene : public engine::Scene {
public:
    AfterScene(App& app, game::Context& ctx) : app_(app), ctx_(ctx) {}
    void enterScene(const engine::SceneEvent&) override {
        App* app = &app_;
        game::Context* ctx = &ctx_;
        app_.timers().performWithDelay(1000, [app, ctx](const engine::TimerEvent&) {
            // A one-shot timer is no longer counted once it fires.
            std::size_t otherTimers = app->timers().size();
            app->actlog().act("check", "bodies=" + std::to_string(ctx->physics.bodyCount()) +
                                           " balloons=" + std::to_string(balloonsIn(app->stage().root())) +
                                           " timers=" + std::to_string(otherTimers));
        });
    }

private:
    App& app_;
    game::Context& ctx_;
};

void boot(App& app) {
    game::start(app, [&app](game::Context& c) {
        game::Context* ctx = &c;
        app.scenes().registerScene("scenario-celebration",
                                   [&app, ctx] { return std::make_unique<CelebrationScene>(app, *ctx); });
        app.scenes().registerScene("scenario-after", [&app, ctx] { return std::make_unique<AfterScene>(app, *ctx); });
    });
}

} // namespace

int main(int argc, char** argv) { return engine::runProgram(argc, argv, boot); }
