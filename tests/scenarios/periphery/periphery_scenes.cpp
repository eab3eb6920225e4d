// A test build of the program: the game's start-up and scenes, and a few stages for the modules
// that no scene of the game builds, so a script can `goto` each and look at it:
// "showcase.buttons" (the image buttons), "showcase.performance" (the read-out over the landing
// ground) and "showcase.accessories" (the accessory stage on the farm backdrop).
#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/app/program.h"
#include "game/Classes/Button.h"
#include "game/Classes/Games/Cleaning/Accessories.h"
#include "game/Classes/Games/Cleaning/Background.h"
#include "game/Classes/Games/Cleaning/Cleaning.h"
#include "game/boot.h"
#include "game/common/comp_performance_watch.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"
#include "game/main.h"

namespace {

// A stage on the game's light blue ground.
class Stage : public engine::Scene {
public:
    explicit Stage(game::Context& ctx) : ctx_(ctx) {}
    void createScene(const engine::SceneEvent&) override {
        auto ground = ctx_.display.newRect(view().get(), 0, 0, ctx_.screen.W, ctx_.screen.H);
        ground->setAnchor(0, 0);
        ground->setFillColor(184 / 255.0f, 247 / 255.0f, 1);
        build(*view());
    }

protected:
    virtual void build(engine::Group& v) = 0;
    game::Context& ctx_;
};

class Buttons : public Stage {
public:
    using Stage::Stage;

private:
    void build(engine::Group& v) override {
        namespace B = game::Button;
        B::Options o;
        o.parent = &v;
        o.file_on = "Assets/Images/interface/button-next.png";
        o.w = 134;
        o.h = 130;
        B::construct(ctx_, o)->setPosition(100, 100);
        o.file_on = "common/Images/parent-gate/answer-button.png";
        o.w = 92;
        o.h = 60;
        o.label = "Next";
        B::constructWithLabel(ctx_, o)->setPosition(300, 135);
        B::Options s;
        s.parent = &v;
        s.off = "btn-play";
        s.on = "btn-replay";
        s.disabled = "btn-tomenu";
        auto plain = B::constructFromSheet(ctx_, s);
        plain->setPosition(100, 350);
        plain->setName("button-plain");
        s.sc = 1;
        auto big = B::constructFromSheet(ctx_, s);
        big->setPosition(300, 350);
        big->disable();
        s.sc = 0;
        s.onClickedOver = true;
        auto latching = B::constructFromSheet(ctx_, s);
        latching->setPosition(500, 350);
        latching->setName("button-latching");
    }
};

class Performance : public Stage {
public:
    using Stage::Stage;

private:
    void build(engine::Group&) override { watch_ = game::comp_performance_watch::Watch::create(ctx_); }
    std::shared_ptr<game::comp_performance_watch::Watch> watch_;
};

class AccessoryStage : public Stage {
public:
    using Stage::Stage;

private:
    void build(engine::Group& v) override {
        // The washing game registers these sounds as it starts.
        ctx_.sound_controls.prepare_effect(game::Games::Cleaning::kEffects);
        v.insert(game::Games::Cleaning::Background::construct(ctx_.display, ctx_.screen));
        stage_ = game::Games::Cleaning::Accessories::construct(ctx_);
        v.insert(stage_->group());
    }
    std::shared_ptr<game::Games::Cleaning::Accessories> stage_;
};

template <class S>
void add(engine::App& app, game::Context& ctx, const char* name) {
    game::Context* c = &ctx;
    app.scenes().registerScene(name, [c] { return std::make_unique<S>(*c); });
}

void boot(engine::App& app) {
    game::start(app, [&app](game::Context& ctx) {
        game::registerScenes(ctx);
        add<Buttons>(app, ctx, "showcase.buttons");
        add<Performance>(app, ctx, "showcase.performance");
        add<AccessoryStage>(app, ctx, "showcase.accessories");
    });
}

} // namespace

int main(int argc, char** argv) { return engine::runProgram(argc, argv, boot); }
