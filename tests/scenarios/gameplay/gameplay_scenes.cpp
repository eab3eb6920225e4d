// A test build of the program: the game's start-up with the puzzle scene, the interstitial and
// the theme map registered, plus "gameplay-test-theme theme=Farm dificulty=_low",
// which sets what the theme map would (the theme, its animal list, the difficulty) and stays
// until the script's next goto; `stored=Theme/Animal` stores a solved table as an earlier run
// would have left it. The puzzle scene writes its dots' places on screen into the act log
// ("gameplay-test dot <n> <x> <y>") once they have popped in, so scripts can join them.
#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/app/program.h"
#include "engine/anim/timers.h"
#include "engine/display/shapes.h"
#include "engine/prefs/preferences.h"
#include "game/comp-dot.h"
#include "game/comp-dots-layer.h"
#include "game/comp-dots-stage.h"
#include "game/config.h"
#include "game/globals.h"
#include "game/main.h"
#include "game/scene-main-gameplay.h"
#include "game/scene-main-menu.h"
#include "game/scene-scene-loader.h"

namespace {

class ThemeScene : public engine::Scene {
public:
    ThemeScene(engine::App& app, game::Context& ctx) : app_(app), ctx_(ctx) {}
    void createScene(const engine::SceneEvent& e) override {
        game::Settings& settings = ctx_.settings;
        auto& conf = settings.game_conf;
        conf.theme = e.params.str("theme", conf.theme);
        // The script gives the difficulty in its stored spelling.
        conf.dificulty = game::difficultyFromStored(e.params.str("dificulty", game::toStored(conf.dificulty)));
        settings.animal_list.clear();
        for (const auto& a : game::getAnimals({conf.theme}, app_.options().assetsDir, ctx_.console))
            settings.animal_list.push_back(a.name);
        if (e.params.has("sound")) settings.sound = e.params.str("sound");
        const std::string stored = e.params.str("stored");
        if (auto slash = stored.find('/'); slash != std::string::npos)
            ctx_.preference.set("solved_puzzles", {{stored.substr(0, slash), {{stored.substr(slash + 1), 1}}}});
        app_.actlog().act("gameplay-test", "theme " + conf.theme + " dificulty=" + game::toStored(conf.dificulty) +
                                               " animals=" + std::to_string(settings.animal_list.size()));
        const game::Screen& s = ctx_.screen;
        auto bg = app_.display().newRect(view().get(), s.W / 2, s.H / 2, s.W, s.H);
        bg->setFillColor(0.2f, 0.2f, 0.2f);
    }

private:
    engine::App& app_;
    game::Context& ctx_;
};

class TracedGameplay : public game::scene_main_gameplay::Scene {
public:
    TracedGameplay(engine::App& app, game::Context& ctx) : Scene(ctx), app_(app) {}
    void enterScene(const engine::SceneEvent& e) override {
        Scene::enterScene(e);
        auto dots = stage() ? stage()->dots() : nullptr;
        if (!dots) return;
        app_.timers().performWithDelay(
            2500,
            [this, weak = std::weak_ptr<game::comp_dots_layer::DotsLayer>(dots)](const engine::TimerEvent&) {
                auto d = weak.lock();
                if (!d) return;
                int n = 0;
                for (const auto& dot : d->dots()) {
                    const auto b = dot->group()->contentBounds();
                    app_.actlog().act("gameplay-test", "dot " + std::to_string(++n) + " " +
                                                           std::to_string(static_cast<int>((b.xMin + b.xMax) / 2)) + " " +
                                                           std::to_string(static_cast<int>((b.yMin + b.yMax) / 2)));
                }
            },
            1, engine::Ref<engine::DisplayObject>(stage()->group()));
    }

private:
    engine::App& app_;
};

void boot(engine::App& app) {
    game::start(app, [&app](game::Context& ctx) {
        game::scene_main_gameplay::registerScene(ctx);
        game::scene_scene_loader::registerScene(ctx);
        game::scene_main_menu::registerScene(ctx);
        game::Context* c = &ctx;
        app.scenes().registerScene(game::scene_main_gameplay::kSceneName,
                                   [&app, c] { return std::make_unique<TracedGameplay>(app, *c); });
        app.scenes().registerScene("gameplay-test-theme", [&app, c] { return std::make_unique<ThemeScene>(app, *c); });
    });
}

} // namespace

int main(int argc, char** argv) { return engine::runProgram(argc, argv, boot); }
