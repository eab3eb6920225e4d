// A test build of the program: the game's start-up, plus scenes that show one puzzle piece alone
// for headless scripts ("goto puzzle-test-stage folder=... dificulty=_low", ...). Each scene
// writes what it hears into the act log as "puzzle <event>".
#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/app/program.h"
#include "game/Classes/AnimalAnimation.h"
#include "game/comp-dot.h"
#include "game/comp-dots-layer.h"
#include "game/comp-dots-stage.h"
#include "game/comp_background.h"
#include "game/common/comp_localization.h"
#include "game/config.h"
#include "game/main.h"

namespace {

using engine::App;

// Shared ground of the four test scenes. It keeps references to the app and the game context
// without owning them, so both must outlive every scene. Derived scenes call the helpers at the
// start of createScene, before they build anything, so that draws and settings are in place when
// the pieces are constructed.
class PuzzleScene : public engine::Scene {
public:
    PuzzleScene(App& app, game::Context& ctx) : app_(app), ctx_(ctx) {}

protected:
    void act(const std::string& what) { app_.actlog().act("puzzle", what); }
    // A fresh draw sequence for each scene, so its pictures do not depend on what ran before.
    void reseed(const engine::Params& p) { app_.random().reseed(static_cast<std::uint64_t>(p.num("seed", 1))); }
    // Settings a script may give; the string tables follow the label settings.
    void applySettings(const engine::Params& p) {
        // The script gives them in their stored spellings.
        auto& conf = ctx_.settings.game_conf;
        // The current value in its stored spelling is the fallback, so a parameter the script
        // leaves out changes nothing. The settings are written into the shared context and not
        // restored on exit, so a later scene starts from them.
        conf.dificulty = game::difficultyFromStored(p.str("dificulty", game::toStored(conf.dificulty)));
        // A spelling that names no mode gives an empty result, and value_or then keeps the present
        // mode; order and display below work alike.
        conf.mode = game::modeFromStored(p.str("mode", game::toStored(conf.mode))).value_or(conf.mode);
        conf.order = game::orderFromStored(p.str("order", game::toStored(conf.order))).value_or(conf.order);
        conf.display = game::displayFromStored(p.str("display", game::toStored(conf.display))).value_or(conf.display);
        // The cast drops any fraction, so 2.9 becomes 2.
        conf.shape = static_cast<int>(p.num("shape", conf.shape));
        conf.color_index = static_cast<int>(p.num("color", conf.color_index));
        ctx_.localization.construct();
    }

    App& app_;
    game::Context& ctx_;
};

// The four dot shapes in one colour set, and the same four greyed below them.
class DotsScene : public PuzzleScene {
public:
    using PuzzleScene::PuzzleScene;
    void createScene(const engine::SceneEvent& e) override {
        reseed(e.params);
        applySettings(e.params);
        const game::Screen& s = ctx_.screen;
        auto bg = app_.display().newRect(view().get(), s.W / 2, s.H / 2, s.W, s.H);
        bg->setFillColor(0.85f, 0.92f, 1.0f);
        for (int shape = 1; shape <= 4; ++shape) {
            // Colour and the rest come from the settings, but the loop overwrites the shape, so a
            // script's "shape" has no effect on this scene.
            game::comp_dot::DotStyle style = game::comp_dot::dotStyle(ctx_.settings.game_conf);
            style.shape = shape;
            for (int row = 0; row < 2; ++row) {
                // Labels run 1 to 4 in the upper row and 5 to 8 in the lower. Shape 3 in row 1 is
                // labelled 3 + 4 = 7 and stands at x = 200 + 400 = 600, y = 280 + 200 = 480.
                auto d = game::comp_dot::Dot::construct({ctx_.easingx, ctx_.sound_controls, ctx_.random}, app_.display(),
                                                        style, std::to_string(shape + 4 * row), 40);
                d->group()->setPosition(200 + 200 * (shape - 1), 280 + 200 * row);
                view()->insert(d->group());
                if (row == 1) d->age();
                dots_.push_back(d);
            }
        }
    }

private:
    // Shares ownership of the dots for the scene's life; the view is handed only their groups.
    std::vector<std::shared_ptr<game::comp_dot::Dot>> dots_;
};

// A puzzle folder's stage over its theme background, as the puzzle scene lays them.
class StageScene : public PuzzleScene {
public:
    using PuzzleScene::PuzzleScene;
    void createScene(const engine::SceneEvent& e) override {
        reseed(e.params);
        applySettings(e.params);
        const std::string theme = e.params.str("theme", "Farm");
        // The default folder follows the theme, but a given folder does not change the theme. A
        // script showing another theme's puzzle should pass both.
        const std::string folder = e.params.str("folder", "Assets/Images/" + theme + "/Puzzles/Goat/");
        background_ = game::constructThemeBackground(
            ctx_, theme, game::comp_dots_stage::backgroundVariant(app_.textures().assetRoot(), folder));
        // There may be no background, so it is checked here and on exit. It is inserted before the
        // stage is built, which leaves the stage on top.
        if (background_) view()->insert(background_->group);
        stage_ = game::comp_dots_stage::DotsStage::construct(ctx_, *view(), folder);
        stage_->group()->addEventListener("onFinished", [this](const engine::Event&) { act("onFinished"); });
        // The dots are reached only on a playable stage; otherwise no dot lines are logged and
        // completion is not listened for.
        if (stage_->playable()) {
            stage_->dots()->group()->addEventListener("onDotGameComplete",
                                                      [this](const engine::Event&) { act("onDotGameComplete"); });
            int i = 0;
            for (const auto& d : stage_->dots()->dots()) {
                ++i;
                // Dots are numbered from 1 in the stage's own order. Positions are each group's
                // own x and y, cut to whole numbers, so 123.9 is logged as 123.
                act("dot " + std::to_string(i) + " " + std::to_string(static_cast<int>(d->group()->x())) + " " +
                    std::to_string(static_cast<int>(d->group()->y())));
            }
        }
    }
    // Relies on createScene having built the stage, and runs whether or not the stage is playable.
    void enterScene(const engine::SceneEvent&) override { stage_->showDots(); }
    void exitScene(const engine::SceneEvent&) override {
        if (background_) background_->clean();
        stage_->clenup();
    }

private:
    std::shared_ptr<game::ThemeBackground> background_;
    std::shared_ptr<game::comp_dots_stage::DotsStage> stage_;
};

// A theme background alone. The variant comes straight from "bg" instead of being worked out from
// a puzzle folder, and the game settings stay as they are.
class BackgroundScene : public PuzzleScene {
public:
    using PuzzleScene::PuzzleScene;
    void createScene(const engine::SceneEvent& e) override {
        reseed(e.params);
        background_ = game::constructThemeBackground(ctx_, e.params.str("theme", "Farm"), e.params.str("bg", ""));
        if (background_) view()->insert(background_->group);
    }
    void exitScene(const engine::SceneEvent&) override {
        if (background_) background_->clean();
    }

private:
    std::shared_ptr<game::ThemeBackground> background_;
};

// One mascot on a plain ground. The chosen animation's name is logged at creation, and the end
// listener is attached there too, before enterScene starts the animation, so the end cannot be
// missed.
class MascotScene : public PuzzleScene {
public:
    using PuzzleScene::PuzzleScene;
    void createScene(const engine::SceneEvent& e) override {
        reseed(e.params);
        const game::Screen& s = ctx_.screen;
        auto bg = app_.display().newRect(view().get(), s.W / 2, s.H / 2, s.W, s.H);
        bg->setFillColor(0.85f, 0.92f, 1.0f);
        mascot_ = game::Classes::AnimalAnimation::construct(ctx_, *view(), e.params.str("set", "puzzle"));
        act("mascot " + mascot_->entry().animation);
        mascot_->group()->addEventListener("onAnimationSeqFinished",
                                           [this](const engine::Event&) { act("onAnimationSeqFinished"); });
    }
    void enterScene(const engine::SceneEvent&) override { mascot_->startPuzzleAnimation(); }
    void exitScene(const engine::SceneEvent&) override { mascot_->clean(); }

private:
    std::shared_ptr<game::Classes::AnimalAnimation> mascot_;
};

// Scenes are registered once start has returned the run. The factories capture a plain pointer to
// its context, so the run must last as long as scenes can be made; each call builds a new scene.
void boot(App& app) {
    game::Run& run = game::start(app);
    game::Context* ctx = &run.ctx;
    auto& scenes = app.scenes();
    scenes.registerScene("puzzle-test-dots", [&app, ctx] { return std::make_unique<DotsScene>(app, *ctx); });
    scenes.registerScene("puzzle-test-stage", [&app, ctx] { return std::make_unique<StageScene>(app, *ctx); });
    scenes.registerScene("puzzle-test-background",
                         [&app, ctx] { return std::make_unique<BackgroundScene>(app, *ctx); });
    scenes.registerScene("puzzle-test-mascot", [&app, ctx] { return std::make_unique<MascotScene>(app, *ctx); });
}

} // namespace

int main(int argc, char** argv) { return engine::runProgram(argc, argv, boot); }
