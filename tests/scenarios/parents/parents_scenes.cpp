// A test build of the program: the game's start-up with the parents' area, and a stand-in for
// the landing scene under "scene-theme-menu" whose information and more-apps buttons (the landing
// scene's pictures and places, "landing-info" and "landing-more-apps") take the roads as the
// landing scene does. While a gate stands its right key is named "gate-answer", so a script can
// answer it by `tap-on` whatever the seed asked.
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/app.h"
#include "engine/app/program.h"
#include "engine/core/log.h"
#include "engine/display/touch.h"
#include "game/common/Classes/MoreAppsPage.h"
#include "game/common/Classes/Parental.h"
#include "game/common/comp_backbutton.h"
#include "game/common/comp_sound-control.h"
#include "game/common/parents-roads.h"
#include "game/common/scene-more-apps.h"
#include "game/common/scene-parents.h"
#include "game/context.h"
#include "game/main.h"

namespace {

class Landing : public engine::Scene {
public:
    explicit Landing(game::Context& ctx) : ctx_(ctx) {}
    void createScene(const engine::SceneEvent&) override {
        auto& d = ctx_.display;
        const auto& s = ctx_.screen;
        auto& v = *view();
        auto bg = d.newRect(&v, 0, 0, s.W, s.H);
        bg->setAnchor(0, 0);
        bg->setFillColor(0.72f, 0.97f, 1);
        roads_ = std::make_unique<game::parents_roads::Roads>(ctx_, v);
        auto info = d.newImageRect(&v, "Assets/Images/interface/button-info.png", 77, 77);
        info->setAnchor(0, 1);
        info->setPosition(40, s.H - 20);
        button(info, "landing-info", [this] {
            if (ctx_.screen.isIOS()) roads_->infoPanel();
            else roads_->parentsScene();
        });
        auto more = d.newImageRect(&v, "Assets/Images/more-apps.png", 156.4, 60.4);
        more->setAnchor(0.5, 1);
        more->setPosition(s.W / 2, s.H - 20);
        button(more, "landing-more-apps", [this] {
            if (!ctx_.screen.isIOS()) {
                roads_->moreAppsScene();
                return;
            }
            ctx_.analytics.logEvent("Parents Click");
            ctx_.sound_controls.play_effect("Button");
            roads_->moreAppsPage();
        });
        ctx_.stage.runtime().listen(scope(), "enterFrame", [this](const engine::Event&) {
            nameTheAnswer();
            logWhatStands();
            return false;
        });
    }
    void enterScene(const engine::SceneEvent&) override {
        if (manager()) manager()->purgeAll();
        ctx_.backbutton.reset();
    }
    void destroyScene(const engine::SceneEvent&) override { roads_.reset(); }

private:
    // Acts on a touch that began on it and ended less than 15 across, as the landing's buttons.
    void button(const std::shared_ptr<engine::Picture>& b, const char* name, std::function<void()> act) {
        b->setName(name);
        auto began = std::make_shared<std::optional<double>>();
        b->listen(scope(), "touch", [began, act = std::move(act)](const engine::Event& e) {
            const auto* t = e.as<engine::TouchEvent>();
            if (!t) return true;
            if (t->phase == engine::TouchPhase::Began) *began = t->x;
            if (t->phase == engine::TouchPhase::Ended) {
                const bool tap = *began && std::abs(t->x - **began) < 15;
                began->reset();
                if (tap) act();
            }
            return true;
        });
    }
    // "parents-test shows gate|panel|page|nothing" as that changes, and each question asked.
    void logWhatStands() {
        game::Parental::Gate* gate = roads_->gate();
        if (!gate && roads_->page()) gate = roads_->page()->gate();
        const std::string shows = gate ? "gate" : roads_->panel() ? "panel" : roads_->page() ? "page" : "nothing";
        if (shows != shown_) ctx_.actlog.act("parents-test", "shows " + shows);
        shown_ = shows;
        const std::string question = gate ? gate->question().text() : "";
        if (!question.empty() && question != asked_) ctx_.actlog.act("parents-test", "question " + question);
        asked_ = question;
    }
    void nameTheAnswer() {
        if (!roads_) return;
        game::Parental::Gate* gate = roads_->gate();
        if (!gate && roads_->page()) gate = roads_->page()->gate();
        if (!gate) return;
        for (int d = game::Parental::kFirstKey; d <= game::Parental::kLastKey; ++d)
            gate->key(d)->setName(d == gate->question().sum() ? "gate-answer" : "gate-key-" + std::to_string(d));
    }

    game::Context& ctx_;
    std::unique_ptr<game::parents_roads::Roads> roads_;
    std::string shown_ = "nothing", asked_;
};

void boot(engine::App& app) {
    game::start(app, [&app](game::Context& ctx) {
        game::scene_parents::registerScene(ctx);
        game::scene_more_apps::registerScene(ctx);
        game::Context* c = &ctx;
        app.scenes().registerScene("scene-theme-menu", [c] { return std::make_unique<Landing>(*c); });
    });
}

} // namespace

int main(int argc, char** argv) { return engine::runProgram(argc, argv, boot); }
