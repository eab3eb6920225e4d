// A test build of the program: the game's own start-up and scenes, plus "quiz-test mode=M
// right=N", which stores the quiz mode M (1 to 3) and enters the quiz, where a player answers the
// first N questions rightly by touch as a child would: the asked card dragged from its place onto
// the slot over a few frames, or the right true/false button tapped. Its touches go through the
// program's own input; each answer is written to the act log as "quiz-test answer <n> <animal>".
#include <memory>
#include <string>

#include "engine/app/app.h"
#include "engine/app/program.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences.h"
#include "game/Classes/Games/Education/Board.h"
#include "game/Classes/Games/Education/Education.h"
#include "game/Classes/Games/Education/ImageQuestion.h"
#include "game/Classes/Games/Education/TrueFalse.h"
#include "game/Classes/Util/Overlay.h"
#include "game/Scenes/Games/scene-education.h"
#include "game/boot.h"
#include "game/context.h"
#include "game/main.h"

namespace {

namespace Edu = game::Games::Education;

struct Plan {
    int left = 0;      // right answers still to give
    int given = 0;
    int step = -1;     // frame of the drag under way, -1 when none
    engine::Vec2 from, to;
};

engine::Vec2 centre(const engine::DisplayObject& o) {
    const engine::Bounds b = o.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

class QuizTest : public engine::Scene {
public:
    QuizTest(game::Context& ctx, Plan& plan) : ctx_(ctx), plan_(plan) {}
    void enterScene(const engine::SceneEvent& e) override {
        ctx_.preference.setNumber(Edu::kModeKey, e.params.num("mode", 1));
        plan_ = Plan{};
        plan_.left = static_cast<int>(e.params.num("right", 0));
        manager()->gotoScene(game::scene_education::kSceneName, {});
    }

private:
    game::Context& ctx_;
    Plan& plan_;
};

// Answers the question on screen when it is all in place.
void playFrame(engine::App& app, game::Context& ctx, Plan& plan) {
    auto* quiz = dynamic_cast<game::scene_education::Scene*>(app.scenes().currentScene());
    Edu::Education* g = quiz ? quiz->game() : nullptr;
    if (!g || g->timeUp()) {
        plan.step = -1;
        return;
    }
    constexpr int kSteps = 8;
    if (plan.step >= 0) {
        ++plan.step;
        const double t = static_cast<double>(plan.step) / kSteps;
        const engine::Vec2 p{plan.from.x + (plan.to.x - plan.from.x) * t, plan.from.y + (plan.to.y - plan.from.y) * t};
        app.queueTouch(engine::TouchPhase::Moved, p.x, p.y);
        if (plan.step == kSteps) {
            app.queueTouch(engine::TouchPhase::Ended, p.x, p.y);
            plan.step = -1;
        }
        return;
    }
    if (plan.left <= 0 || !ctx.global_overlays.waits.empty()) return;
    if (auto* tf = g->trueFalse()) {
        if (tf->trueButton()->alpha() < 1 || tf->falseButton()->alpha() < 1) return;
        const engine::Vec2 b = centre(*(tf->statement() ? tf->trueButton() : tf->falseButton()));
        app.queueTouch(engine::TouchPhase::Began, b.x, b.y);
        app.queueTouch(engine::TouchPhase::Ended, b.x, b.y);
        --plan.left;
        app.actlog().act("quiz-test", "answer " + std::to_string(++plan.given) + " " + tf->shown().name);
        return;
    }
    auto* q = g->question();
    auto* board = g->board();
    if (!q || !board || !q->getTarget()->isVisible() || q->getTarget()->alpha() < 1) return;
    Edu::BoardNode* right = nullptr;
    for (const auto& c : board->cards()) {
        if (c->group()->alpha() < 1) return;
        if (c->name().name == q->name().name) right = c.get();
    }
    if (!right) return;
    plan.from = centre(*right->group());
    plan.to = centre(*q->getTarget());
    plan.step = 0;
    app.queueTouch(engine::TouchPhase::Began, plan.from.x, plan.from.y);
    --plan.left;
    app.actlog().act("quiz-test", "answer " + std::to_string(++plan.given) + " " + right->name().name);
}

void boot(engine::App& app) {
    auto plan = std::make_shared<Plan>();
    game::start(app, [&app, plan](game::Context& ctx) {
        game::registerScenes(ctx);
        ctx.scenes.registerScene("quiz-test", [&ctx, plan] { return std::make_unique<QuizTest>(ctx, *plan); });
        app.addFrameHook([&app, &ctx, plan](double) { playFrame(app, ctx, *plan); });
    });
}

} // namespace

int main(int argc, char** argv) { return engine::runProgram(argc, argv, boot); }
