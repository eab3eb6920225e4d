#include "game/Classes/Util/Overlay.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/clock.h"
#include "engine/input/stage.h"
#include "game/context.h"

namespace game::Overlay {
namespace {

std::string keyOf(const Wait& wait) { return std::to_string(reinterpret_cast<std::uintptr_t>(wait.group.get())); }

// The view of the scene shown on top: the one a wait made now belongs to.
engine::ObjectPtr topSceneView(Context& ctx) {
    auto views = ctx.stage.sceneLayer()->children();
    return views.empty() ? nullptr : views.back();
}

} // namespace

void Blocker::clean() {
    touch.reset();
    tap.reset();
}

void Wait::clean() {
    if (cleaned_) return;
    cleaned_ = true;
    ctx_.tweens.cancelTag("overlayTimer" + id);
    if (gr) gr->clean();
    Context& ctx = ctx_;
    const std::string key = keyOf(*this);
    if (group) group->removeSelf();
    gr.reset();
    // Last: the registry may have held the only other reference.
    ctx.global_overlays.waits.erase(key);
}

std::shared_ptr<Blocker> getOverlay(const Screen& screen) {
    auto b = std::make_shared<Blocker>();
    b->rect = std::make_shared<engine::Rect>(screen.W, screen.H);
    b->rect->setAnchor(0, 0);
    b->rect->setPosition(screen.OX, screen.OY);
    b->rect->setAlpha(0);
    b->rect->setHitTestable(true);
    b->touch = b->rect->listen("touch", [](const engine::Event&) { return true; });
    b->tap = b->rect->listen("tap", [](const engine::Event&) { return true; });
    return b;
}

WaitPtr overlayAndWait(Context& ctx, double ms, std::function<void()> fn, bool hidden) {
    auto wait = std::shared_ptr<Wait>(new Wait(ctx));
    wait->group = std::make_shared<engine::Group>();
    ctx.stage.overlayLayer()->insert(wait->group);
    if (!hidden) {
        wait->gr = getOverlay(ctx.screen);
        wait->group->insert(wait->gr->rect);
    }
    long long count = ++ctx.global_overlays.GOvID;
    double seconds = std::floor(ctx.clock.now() / 1000);
    wait->id = std::to_string(static_cast<long long>(seconds)) + "." + std::to_string(count);

    std::weak_ptr<Wait> weak = wait;
    {
        engine::TweenParams p;
        p.time = ms;
        p.tag = "overlayTimer" + wait->id;
        p.onComplete = [weak, fn = std::move(fn)] {
            if (fn) fn();
            if (auto w = weak.lock()) w->clean();
        };
        // A cancel-all of the engine's tweens would otherwise strand the blocker for the run.
        p.onCancel = [weak] {
            if (auto w = weak.lock()) w->clean();
        };
        ctx.tweens.to(engine::Ref<engine::DisplayObject>(wait->group), std::move(p));
    }
    // A blocker left over from a scene that is gone would swallow every touch of the next one.
    if (auto view = hidden ? nullptr : topSceneView(ctx)) {
        view->addRemoveHook([weak](engine::DisplayObject&) {
            if (auto w = weak.lock()) w->clean();
        });
    }
    if (hidden) wait->group->setVisible(false);
    add(ctx, wait);
    return wait;
}

void add(Context& ctx, const WaitPtr& wait) {
    if (wait) ctx.global_overlays.waits[keyOf(*wait)] = wait;
}

void remove(Context& ctx, const WaitPtr& wait) {
    if (wait) ctx.global_overlays.waits.erase(keyOf(*wait));
}

void clean(Context& ctx) {
    std::vector<WaitPtr> pending;
    for (auto& [k, w] : ctx.global_overlays.waits) pending.push_back(w);
    for (auto& w : pending) w->clean();
    ctx.global_overlays.waits.clear();
}

} // namespace game::Overlay
