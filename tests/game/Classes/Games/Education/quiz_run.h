#pragma once
// A run with the quiz scene registered (and the pass-through scene and a stand-in theme map), and
// a player that answers the question on screen by touch, as a child would.
#include <gtest/gtest.h>

#include "game/Classes/Games/CompletedDialog.h"
#include "game/Classes/Games/Education/Board.h"
#include "game/Classes/Games/Education/Education.h"
#include "game/Classes/Games/Education/ImageQuestion.h"
#include "game/Classes/Games/Education/TrueFalse.h"
#include "game/Scenes/Games/scene-education.h"
#include "game/transition-helper.h"
#include "tests/game/Classes/Games/games_run.h"

namespace quiztest {

namespace Edu = game::Games::Education;
using gamestest::centre;

struct QuizRun : gamestest::GamesRun {
    int mapVisits = 0;

    explicit QuizRun(std::uint64_t seed = 7) : GamesRun(seed) {
        game::transition_helper::registerScene(ctx);
        game::scene_education::registerScene(ctx);
        scenes.registerScene("scene-main-menu", [this] {
            struct Map : engine::Scene {
                int* visits;
                explicit Map(int* v) : visits(v) {}
                void enterScene(const engine::SceneEvent&) override { ++*visits; }
            };
            return std::make_unique<Map>(&mapVisits);
        });
    }
    // Enters the quiz as the theme map does (the effect aside) with the given stored mode.
    void enter(std::optional<nlohmann::json> stored = std::nullopt) {
        if (stored) preference.set(Edu::kModeKey, *stored);
        scenes.gotoScene(game::scene_education::kSceneName, {});
        frames(2);
    }
    game::scene_education::Scene* quiz() {
        return dynamic_cast<game::scene_education::Scene*>(scenes.currentScene());
    }
    Edu::Education* game() { return quiz() ? quiz()->game() : nullptr; }
    nlohmann::json storedMode() { return preference.get(Edu::kModeKey); }

    // Whether the question on screen is all in place and takes answers.
    bool ready() {
        auto* g = game();
        if (!g || !overlays.waits.empty()) return false;
        if (auto* tf = g->trueFalse())
            return tf->trueButton()->alpha() == 1 && tf->falseButton()->alpha() == 1;
        auto* q = g->question();
        auto* b = g->board();
        if (!q || !b || !q->getTarget()->isVisible() || q->getTarget()->alpha() < 1) return false;
        for (const auto& c : b->cards())
            if (c->group()->alpha() < 1) return false;
        return true;
    }
    // Frames until the question takes answers; false when none comes within ms.
    bool waitReady(double ms = 5000) {
        const double end = clock.now() + ms;
        while (!ready()) {
            if (clock.now() > end) return false;
            frame();
        }
        return true;
    }
    Edu::BoardNode* card(bool right) {
        auto* g = game();
        for (const auto& c : g->board()->cards())
            if ((c->name().name == g->question()->name().name) == right) return c.get();
        return nullptr;
    }
    // Answers rightly: the asked card onto the slot, or the true/false button that is right.
    void answerRight() {
        auto* g = game();
        if (auto* tf = g->trueFalse()) {
            const engine::Vec2 b = centre(*(tf->statement() ? tf->trueButton() : tf->falseButton()));
            tap(b.x, b.y);
            return;
        }
        drag(centre(*card(true)->group()), centre(*g->question()->getTarget()), 6);
    }
    // Plays right answers until `count` are in (or the time is up).
    int play(int count) {
        int given = 0;
        while (given < count && waitReady()) {
            answerRight();
            ++given;
            frame();
        }
        return given;
    }
    // Frames until the completed dialog is up; false if it never comes within ms.
    bool untilDialog(double ms = 100000) {
        const double end = clock.now() + ms;
        while (!(quiz() && quiz()->dialog())) {
            if (clock.now() > end) return false;
            frame();
        }
        return true;
    }
    // Taps a dialog button once it has risen.
    void tapButton(const std::shared_ptr<engine::SheetPicture>& b) {
        const engine::Vec2 c = centre(*b);
        tap(c.x, c.y);
    }
};

} // namespace quiztest
