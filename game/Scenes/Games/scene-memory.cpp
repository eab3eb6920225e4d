/*
 * Plays one level of the memory game and, once it is finished, leads to the next. createScene
 * turns the level parameter into a table row, builds the grid from it and scales and centres it.
 * The game's finish event starts a chain of timed waits that bring the cheer, the balloons and the
 * next button, with the back key locked meanwhile. The lock and the balloon group reach beyond the
 * scene, so exitScene gives both back even if the chain was cut short.
 */
#include "game/Scenes/Games/scene-memory.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/scoped.h"
#include "engine/display/display.h"
#include "engine/input/stage.h"
#include "engine/physics/physics.h"
#include "game/Classes/Background.h"
#include "game/Classes/Games/Memory/Memory.h"
#include "game/Classes/Util/Overlay.h"
#include "game/Classes/Util/Touches.h"
#include "game/common/comp_backbutton.h"
#include "game/common/comp_baloon_emitter.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"

namespace game::scene_memory {
namespace {

using engine::Prop;

// Columns, rows, swap and finish count for levels 1 to 5. Level 2 has 4 * 2 = 8 boxes and ends at
// 6 matched, level 4 has 12 and ends at 10; nullopt plays to the last pair.
const Level kLevelTable[kLevels] = {
    {3, 2, false, std::nullopt},
    {4, 2, false, 6},
    {4, 2, false, std::nullopt},
    {4, 3, false, 10},
    {4, 3, true, std::nullopt},
};

constexpr double kNextW = 134, kNextH = 130;

} // namespace

// Clamped before the subtraction, so level 0 reads the first row and level 9 the last.
const Level& levelRow(int level) { return kLevelTable[std::clamp(level, 1, kLevels) - 1]; }

int levelFrom(const engine::Params& params) {
    if (!params.has("level")) return 1;
    const double v = params.num("level", 1);
    // Infinity and NaN are sorted out before the cast, which is undefined for them: positive
    // infinity gives 5, negative infinity and NaN give 1.
    if (!std::isfinite(v)) return v > 0 ? kLevels : 1;
    // The clamp comes before the cast too, so a huge value cannot overflow int: 2.7 gives 2, 1e12
    // gives 5.
    return static_cast<int>(std::clamp(std::floor(v), 1.0, double(kLevels)));
}

double fitScale(double width, double height, const Screen& screen) {
    if (height <= 0) return 1;
    // On a 1024 by 768 screen a 400 by 400 grid gets 537.6 / 400 = 1.344. An 800 by 400 grid would
    // become 1075.2 wide, past 921.6, and stays at 1.
    const double s = screen.H * 0.7 / height;
    return width * s > screen.W * 0.9 ? 1 : s;
}

Scene::Scene(Context& ctx) : ctx_(ctx) {}
Scene::~Scene() = default;

void Scene::createScene(const engine::SceneEvent& e) {
    view()->insert(Background::construct(ctx_.display, ctx_.screen));
    level_ = levelFrom(e.params);
    const Level& row = levelRow(level_);
    game_ = Games::Memory::Memory::construct(ctx_, row.columns, row.rows, row.swap, row.finishCount);
    const engine::GroupPtr& grid = game_->group();
    view()->insert(grid);
    grid->listen(scope(), "onGameFinished", [this](const engine::Event&) { onGameFinished(); });

    // Measured at scale 1, the hidden pair included.
    const engine::Bounds b = grid->contentBounds();
    const double w = b.xMax - b.xMin, h = b.yMax - b.yMin;
    const double s = fitScale(w, h, ctx_.screen);
    grid->setScale(s, s);
    // Centres the scaled size, so the scale has to be known first.
    grid->setPosition((ctx_.screen.W - w * s) / 2, (ctx_.screen.H - h * s) / 2);

    mini_game::backButton(ctx_, *this, [this] { out_.toMap(ctx_, *this, true); });
}

void Scene::enterScene(const engine::SceneEvent&) {
    mini_game::enter(ctx_, *this, [this] { out_.toMap(ctx_, *this, false); });
}

void Scene::exitScene(const engine::SceneEvent&) {
    mini_game::leave(ctx_);
    // The finish's lock goes with the game.
    releaseLock();
    // The balloons live above every scene: they and their bodies go now.
    if (balloons_) balloons_->removeSelf();
    balloons_.reset();
}

void Scene::onGameFinished() {
    ctx_.backbutton.lock();
    locked_ = true;
    // The inner three waits start together when the cheer does, at 2000 ms: the balloons follow at
    // 3000 ms, the unlock and the button at 9000 ms.
    Overlay::overlayAndWait(ctx_, kCheerMs, scope().guard([this] {
        ctx_.sound_controls.play_effectseq({"cheer", "aplause"});
        Overlay::overlayAndWait(ctx_, kNextMs, scope().guard([this] { releaseLock(); }));
        Overlay::overlayAndWait(ctx_, kNextMs, scope().guard([this] { showNextButton(); }));
        Overlay::overlayAndWait(ctx_, kBalloonsMs, scope().guard([this] { letBalloonsGo(); }));
    }));
}

void Scene::releaseLock() {
    // Called by the wait and by exitScene; the flag matches one unlock to the one lock, whichever
    // comes first.
    if (!locked_) return;
    locked_ = false;
    ctx_.backbutton.unlock();
}

void Scene::letBalloonsGo() {
    ctx_.physics.start();
    ctx_.physics.setGravity(0, 0);
    auto emitter = std::make_shared<comp_baloon_emitter::Emitter>(
        comp_baloon_emitter::createEmitter(ctx_, 100, 1, 5000, 1, 1, "", 85, 113, ctx_.physics));
    emitter->setColor(-1);
    if (balloons_) balloons_->removeSelf();
    // Above the waits' blockers made before it, so the balloons can be popped.
    balloons_ = ctx_.display.newGroup(ctx_.stage.overlayLayer().get());
    balloons_->setName("memory balloons");
    const double CH = ctx_.screen.CH;
    engine::after(
        scope(), ctx_.timers, 10,
        [emitter, g = std::weak_ptr<engine::Group>(balloons_), CH](const engine::TimerEvent&) {
            // The timer holds the group weakly, so a tick after exitScene has dropped the balloons
            // emits nothing. The emitter lives on in the callback itself.
            if (auto group = g.lock()) emitter->emit(*group, 0.0, CH);
        },
        20, engine::Ref<engine::DisplayObject>(balloons_));
}

void Scene::showNextButton() {
    const double W = ctx_.screen.W, H = ctx_.screen.H;
    next_ = ctx_.display.newImageRect(view().get(), "Assets/Images/interface/button-next.png", kNextW, kNextH);
    next_->setName("next level");
    const double x = W - 100, y = (H - 30) / 2;
    // Starts at half size, a quarter of the picture's size (33.5 and 32.5) right of and below its
    // final place, and slides to x, y as it grows.
    next_->setPosition(x + kNextW / 4, y + kNextH / 4);
    next_->setScale(0.5, 0.5);
    next_->setAlpha(0);
    engine::TweenParams fade;
    fade.time = 500;
    fade.props = {{Prop::Alpha, 1}};
    engine::tween(scope(), ctx_.tweens, next_->ref(), std::move(fade));
    engine::TweenParams grow;
    grow.time = 1000;
    grow.easing = "outBack";
    grow.props = {{Prop::XScale, 1}, {Prop::YScale, 1}, {Prop::X, x}, {Prop::Y, y}};
    engine::tween(scope(), ctx_.tweens, next_->ref(), std::move(grow));
    ctx_.sound_controls.play_effect("bubble-pop");
    next_->listen(scope(), "touch", [this](const engine::Event& e) {
        if (touchEnded(e)) {
            ctx_.sound_controls.play_effect("Button");
            // Level 5 asks for 6, which levelFrom brings back to 5, so the last level repeats.
            out_.through(ctx_, *this, kSceneName, {{"level", double(level_ + 1)}});
        }
        return true;
    });
}

void registerScene(Context& ctx) {
    ctx.scenes.registerScene(kSceneName, [&ctx] { return std::make_unique<Scene>(ctx); });
}

} // namespace game::scene_memory
