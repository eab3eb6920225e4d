/*
 * Drives the game as a chain of events between the held tool and the animal. A tool's moves make
 * the animal check for hits, and holding it runs the animal's timed help. Once the animal reports
 * a kind finished, the stage waits for the tool's release, plays it out, and after a pause starts
 * the next stage or the finale. Listeners and waits that last the whole game live in scope_, while
 * those of the running tool live in toolScope_, which is emptied and filled again for each stage.
 */
#include "game/Classes/Games/Cleaning/Cleaning.h"

#include <functional>
#include <utility>
#include <vector>

#include "engine/anim/scoped.h"
#include "engine/anim/transition.h"
#include "engine/core/log.h"
#include "engine/data/xml.h"
#include "engine/display/display.h"
#include "game/Classes/CartoonFX.h"
#include "game/Classes/Games/Cleaning/Pony.h"
#include "game/Classes/Games/Cleaning/ProgressIndicator.h"
#include "game/Classes/Games/Cleaning/Rain.h"
#include "game/Classes/Games/Cleaning/Sponge.h"
#include "game/Classes/Games/Cleaning/Sun.h"
#include "game/Classes/Games/Cleaning/Wind.h"
#include "game/Classes/Util/Overlay.h"
#include "game/comp_background.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"
#include "game/globals.h"

namespace game::Games::Cleaning {

// Stage k uses row k - 1, and makeTool() must build its tools in the same order.
const std::array<StageRow, 4> kStages = {{
    {"Wind", Item::Leaves, 1000, "bar-blow", "onLeavesEnd"},
    {"Sponge", Item::Stains, 2000, "bar-sponge", "onDirtEnd"},
    {"Rain", Item::Foam, 1000, "bar-rain", "onFoamEnd"},
    {"Sun", Item::Drops, 1000, "bar-sun", "onDropsEnd"},
}};

// An effect's name is its file name without the extension: "leaf-detach.mp3" becomes
// "leaf-detach", which is what the play calls use.
const std::vector<std::pair<std::string, std::string>> kEffects = [] {
    const std::string dir = "Assets/Images/Games/Cleaning/Sounds/";
    std::vector<std::pair<std::string, std::string>> e;
    for (const char* n : {"appear.mp3", "vanish.mp3", "wind.wav", "leaf-detach.mp3", "sponge-loop.mp3",
                          "bubble-pop.mp3", "rain.wav", "sun.wav", "water_fire1.mp3", "water_fire2.mp3", "Star.mp3"}) {
        std::string file = n;
        e.emplace_back(file.substr(0, file.rfind('.')), dir + file);
    }
    return e;
}();

namespace {

// The finale's burst points, as fractions of the screen.
const std::vector<std::pair<double, double>> kBursts = {
    {0.15, 0.15}, {0.3, 0.15}, {0.6, 0.15}, {0.85, 0.15}, {0.15, 0.6},
    {0.85, 0.6},  {0.15, 0.8}, {0.3, 0.8},  {0.6, 0.8},   {0.85, 0.8},
};

std::unique_ptr<Tool> makeTool(Context& ctx, int k) {
    switch (k) {
    case 1: return Wind::construct(ctx);
    case 2: return Sponge::construct(ctx);
    case 3: return Rain::construct(ctx);
    default: return Sun::construct(ctx);
    }
}

} // namespace

Cleaning::Cleaning(Context& ctx, std::string animal) : ctx_(ctx), animal_(std::move(animal)) {}

std::unique_ptr<Cleaning> Cleaning::construct(Context& ctx, const std::string& animal) {
    std::unique_ptr<Cleaning> g(new Cleaning(ctx, animal));
    // Must come before startStage(), which plays "appear" at once.
    ctx.sound_controls.prepare_effect(kEffects);
    std::string theme = getAnimalTheme(animal);
    std::string folder = "Assets/Images/" + theme + "/Puzzles/" + animal + "/";
    engine::XmlElement layout = engine::xml::load(joinAssetPath(ctx.assetsDir(), folder + "layout.xml"), ctx.console);
    const std::string* bgName = layout.attribute("bg");
    std::string bg = bgName ? *bgName : "";
    g->group_ = ctx.display.newGroup();
    g->group_->setName("washing-game");
    g->background_ = constructThemeBackground(ctx, theme, bg);
    // The theme may yield no background; the game then runs without one.
    if (g->background_) g->group_->insert(g->background_->group);
    const Screen& s = ctx.screen;
    g->pony_ = Pony::construct(ctx, animal);
    g->pony_->group()->setPosition(0.4 * s.W, 0.6 * s.H);
    g->group_->insert(g->pony_->group());
    // A raw pointer is enough: returning the unique_ptr does not move the object, and the
    // destructor ends the scope that holds these listeners.
    Cleaning* self = g.get();
    // All four end events are heard from the start; stageEnded() drops those that are not for the
    // running stage.
    for (int k = 1; k <= 4; ++k)
        g->pony_->group()->listen(g->scope_, kStages[k - 1].endEvent, [self, k](const engine::Event&) { self->stageEnded(k); });
    g->bar_ = ProgressIndicator::construct(ctx);
    engine::Group& bar = *g->bar_->group();
    g->group_->insert(g->bar_->group());
    // Read before the scale is set, hence the factor 2 below: a bar of 100 on a screen of 1000
    // starts at (1000 - 200) / 2 = 400.
    double barWidth = bar.width();
    bar.setScale(2, 2);
    bar.setPosition((s.W - barWidth * 2) / 2, 30);
    g->pony_->group()->listen(g->scope_, "onProgress", [self](const engine::Event& e) {
        if (const auto* p = e.as<Progress>()) self->bar_->setPC(p->value);
    });
    g->startStage(1);
    return g;
}

// The scopes end first, so that no listener or wait in them runs while the tools, the background
// and the group are taken down.
Cleaning::~Cleaning() {
    toolScope_.end();
    scope_.end();
    for (auto& t : tools_) t.reset();
    if (background_) background_->clean();
    group_->removeSelf();
}

// Null before the first stage and after the fourth, and also between stages, when the closed tool
// is destroyed and the next not yet made.
Tool* Cleaning::tool() const { return stage_ >= 1 && stage_ <= 4 ? tools_[stage_ - 1].get() : nullptr; }

// Tied to scope_, so ending the scope also cleans up a wait that is still pending.
void Cleaning::wait(double ms, std::function<void()> then) {
    auto w = Overlay::overlayAndWait(ctx_, ms, std::move(then), true);
    scope_.onEnd([w] { w->clean(); });
}

void Cleaning::startStage(int k) {
    stage_ = k;
    const StageRow& row = kStages[k - 1];
    ctx_.sound_controls.play_effect_single("appear");
    tools_[k - 1] = makeTool(ctx_, k);
    Tool& tool = *tools_[k - 1];
    group_->insert(tool.group());
    const Screen& s = ctx_.screen;
    // Leaves exactly the tool's height above the bottom edge: 200 on a screen of 768 gives y =
    // 568. The shower uses its own getHeight() and stands 100 higher.
    double y = s.H - tool.group()->height();
    if (auto* shower = dynamic_cast<Rain*>(&tool)) y = s.H - shower->getHeight() - 100;
    tool.group()->setPosition(0.8 * s.W, y);
    // The listener may keep a raw pointer because toolScope_ is always ended before the tool is
    // destroyed.
    Tool* t = &tool;
    tool.group()->listen(toolScope_, "onMoved", [this, t, kind = row.items](const engine::Event&) {
        pony_->check(kind, *t->sensor());
    });
    tool.group()->listen(toolScope_, "picked", [this, kind = row.items, period = row.period](const engine::Event&) {
        pony_->startTimedAction(kind, period);
    });
    tool.group()->listen(toolScope_, "released", [this](const engine::Event&) { pony_->stopTimedAction(); });
    tool.explodeIn();
    bar_->setIcon(row.icon);
    // The previous stage left the bar at its last value.
    bar_->setPC(0);
}

// Comes from a check, so while the tool is held: its next release closes the stage.
void Cleaning::stageEnded(int k) {
    // Only the running stage's event counts, and only while its tool exists.
    if (k != stage_ || !tool()) return;
    if (k == 3) ctx_.console.print("onFoamEnd");
    // Drops the move, pick-up and release listeners, so the tool cleans nothing more; a single
    // release listener takes their place.
    toolScope_.end();
    tool()->group()->listen(toolScope_, "released", [this, k](const engine::Event&) { closeStage(k); });
}

void Cleaning::closeStage(int k) {
    Tool& tool = *tools_[k - 1];
    tool.stopEvents();
    ctx_.sound_controls.play_effect_single("vanish");
    tool.explodeOut();
    engine::TweenParams gone;
    // A tween without properties, as a timer: the tool must outlive explodeOut(), so it is
    // destroyed only after these 700 ms.
    gone.time = 700;
    gone.onComplete = [this, k] {
        toolScope_.end();
        tools_[k - 1].reset();
        pony_->happy();
        if (k < 4) {
            // The pause leaves time for the animal's three hops, which take 1.5 s.
            wait(2000, [this, k] { startStage(k + 1); });
            return;
        }
        // Past the last stage, so tool() returns null from here on.
        stage_ = 5;
        ctx_.sound_controls.play_effect("aplause");
        wait(4000, [this] { finale(); });
    };
    ctx_.tweens.to(tool.group(), std::move(gone));
}

void Cleaning::finale() {
    // A shuffled copy; kBursts itself stays as it is.
    std::vector<std::pair<double, double>> points = kBursts;
    shuffle(points, ctx_.random);
    const Screen& s = ctx_.screen;
    for (std::size_t i = 0; i < points.size(); ++i) {
        engine::TweenParams burst;
        burst.time = 1;
        // One burst every 200 ms: the first after 200 ms, the tenth after 2000 ms.
        burst.delay = static_cast<double>(i + 1) * 200;
        burst.onComplete = [this, x = points[i].first * s.W, y = points[i].second * s.H] {
            group_->insert(CartoonFX::emitSmallCirclesFromPoint(ctx_, x, y));
        };
        engine::tween(scope_, ctx_.tweens, group_, std::move(burst));
    }
    // Counted from the start of the finale, so about 2.5 s pass after the last burst starts.
    wait(4500, [this] { group_->dispatchEvent(engine::Event{"onGameEnd", GameEnd{3}}); });
}

// Stops the activity but keeps the objects; the destructor takes them down later.
void Cleaning::clean() {
    scope_.end();
    toolScope_.end();
    if (Tool* t = tool()) t->quiet();
    pony_->stopTimedAction();
}

} // namespace game::Games::Cleaning
