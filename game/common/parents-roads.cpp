/*
 * Lays the addition gate, the information panel or the more-apps page over a view, or leads
 * through the gate to another scene. Each road first checks that nothing it shares the view with
 * still stands. The overlays report by events, and each kind has its own scope, ended when that
 * overlay is dropped.
 */
#include "game/common/parents-roads.h"

#include "engine/scene/scene_manager.h"
#include "game/common/Classes/InfoPage.h"
#include "game/common/Classes/MoreAppsPage.h"
#include "game/common/Classes/Parental.h"
#include "game/common/scene-more-apps.h"
#include "game/common/scene-parents.h"
#include "game/context.h"

namespace game::parents_roads {

Roads::Roads(Context& ctx, engine::Group& view) : ctx_(ctx), view_(view) {}

Roads::~Roads() {
    // The listeners capture this, so they end before the overlays are released.
    gateScope_.end();
    panelScope_.end();
    pageScope_.end();
}

void Roads::ask(std::function<void()> then) {
    gate_ = Parental::Gate::construct(ctx_, view_);
    gate_->group()->listen(gateScope_, "onCorrect", [this, then](const engine::Event&) {
        // At once, so a second right key cannot take the road twice.
        gateScope_.end();
        // The gate is dropped before the road goes on, so a panel laid by then never shares the
        // view with it.
        gate_.reset();
        then();
    });
    gate_->group()->listen(gateScope_, "onClose", [this](const engine::Event&) {
        gateScope_.end();
        gate_.reset();
    });
}

void Roads::enter(const char* scene) { ctx_.scenes.gotoScene(scene, {engine::SceneEffect::SlideUp, 400, {}}); }

void Roads::infoPanel() {
    if (busy()) return;
    ask([this] {
        panel_ = InfoPage::Panel::construct(ctx_, view_);
        panel_->group()->listen(panelScope_, "onClose", [this](const engine::Event&) {
            panelScope_.end();
            panel_.reset();
        });
    });
}

void Roads::moreAppsPage() {
    if (busy()) return;
    page_ = MoreAppsPage::Page::construct(ctx_, view_);
    // Closing takes two steps: the page is kept while it hides and is released only on "onHide".
    page_->group()->listen(pageScope_, "onClose", [this](const engine::Event&) { page_->hide(); });
    page_->group()->listen(pageScope_, "onHide", [this](const engine::Event&) {
        pageScope_.end();
        page_.reset();
    });
    page_->show();
}

void Roads::parentsScene() {
    if (busy()) return;
    ask([this] { enter(scene_parents::kSceneName); });
}

void Roads::moreAppsScene() {
    if (busy()) return;
    ask([this] { enter(scene_more_apps::kSceneName); });
}

} // namespace game::parents_roads
