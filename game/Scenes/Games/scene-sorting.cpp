/*
 * Deals animals into sets and keeps one set on screen at a time. nextSet builds a set and listens
 * to it; when it is solved, onSolved hides it, and its hidden event brings onHidden, which clears
 * it away and calls nextSet again. The listeners live in setScope_, apart from the scene's own
 * scope, so they can be ended with each set while the back button keeps working.
 */
#include "game/Scenes/Games/scene-sorting.h"

#include "engine/core/random.h"
#include "engine/display/display.h"
#include "game/Classes/Background.h"
#include "game/Classes/GamesFx.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"
#include "game/globals.h"

namespace game::scene_sorting {
namespace {

using Games::Sorting::Item;

// The scene's own tables: one category, "animals", of the farm and the sea.
struct Category {
    std::string name;
    std::vector<std::pair<std::string, std::string>> pairs;  // (left, right) before the swap
    std::vector<std::pair<std::string, const std::vector<std::string>*>> themes;
};

const std::vector<Category>& categories() {
    static const std::vector<Category> all{
        {"animals", {{"Farm", "Watter"}}, {{"Farm", &farm_animals}, {"Watter", &watter_animals}}},
    };
    return all;
}

} // namespace

Deal deal(engine::Random& random) {
    const auto& all = categories();
    // The draw counts from 1, hence the subtraction before indexing.
    const Category& category = all[static_cast<std::size_t>(random.upTo(static_cast<long long>(all.size())) - 1)];
    const auto& pair = category.pairs[static_cast<std::size_t>(random.upTo(static_cast<long long>(category.pairs.size())) - 1)];
    Deal d{pair.first, pair.second, {}};
    if (random.range(1, 10) < 5) std::swap(d.left, d.right);
    for (const auto& [theme, names] : category.themes) {
        if (theme != d.left && theme != d.right) continue;
        // shuffle reorders its list in place, so it works on a copy and leaves the shared animal
        // list in order.
        std::vector<std::string> list = table_copy(*names);
        shuffle(list, random);
        for (const std::string& name : table_crop(list, kPerTheme)) d.items.push_back(Item{name, theme});
    }
    // Items were added theme by theme; without this second shuffle each theme would come as one
    // block.
    shuffle(d.items, random);
    return d;
}

Scene::Scene(Context& ctx) : ctx_(ctx) {}
Scene::~Scene() = default;

void Scene::createScene(const engine::SceneEvent&) {
    view()->insert(Background::construct(ctx_.display, ctx_.screen));
    back_ = mini_game::backButton(ctx_, *this, [this] { out_.toMap(ctx_, *this, true); });
    nextSet();
}

void Scene::enterScene(const engine::SceneEvent&) {
    mini_game::enter(ctx_, *this, [this] { out_.toMap(ctx_, *this, false); });
}

void Scene::exitScene(const engine::SceneEvent&) {
    mini_game::leave(ctx_);
    setScope_.end();
}

void Scene::nextSet() {
    Deal d = deal(ctx_.random);
    set_ = Games::Sorting::Sorting::construct(ctx_, std::move(d.items), d.left, d.right);
    view()->insert(set_->group());
    set_->show(600);
    set_->group()->listen(setScope_, "onSolved", [this](const engine::Event&) {
        onSolved();
        return false;
    });
    set_->group()->listen(setScope_, "onHidden", [this](const engine::Event&) {
        onHidden();
        return false;
    });
    ++sets_;
    // Over the burst of the first set, if there was one.
    back_->toFront();
}

void Scene::onSolved() {
    set_->hide(1500);
    // nextSet has already counted the set on screen, so 1 means the first.
    if (sets_ != 1) return;
    GamesFx::show_smily_no_baloons(ctx_, view());
    ctx_.sound_controls.play_effectseq({"cheer", "aplause"});
}

void Scene::onHidden() {
    // This runs inside the set's own event, so the set is moved to gone_ rather than destroyed
    // here; the move frees the set before it. It must happen before nextSet assigns set_.
    setScope_.end();
    set_->group()->removeSelf();
    gone_ = std::move(set_);
    nextSet();
}

void registerScene(Context& ctx) {
    ctx.scenes.registerScene(kSceneName, [&ctx] { return std::make_unique<Scene>(ctx); });
}

} // namespace game::scene_sorting
