/*
 * Registers simple scenes and overlays that show a "not built yet" text in place of real content.
 * The register functions store a factory with the scene manager, and the object is made when the
 * manager calls it. Both kinds draw through sayNotBuilt; a scene leaves by button or back key to a
 * named scene, while an overlay hides itself on a tap.
 */
#include "game/placeholder-scene.h"

#include "engine/core/log.h"
#include "engine/display/display.h"
#include "engine/display/touch.h"
#include "game/button-tap.h"
#include "game/common/comp_backbutton.h"
#include "game/context.h"

namespace game {

namespace {

// The rectangle is added before the text, so the text lies on top of it. The text box takes 80% of
// the width, so 800 of 1000, to leave a margin for long names.
void sayNotBuilt(Context& ctx, engine::Group& view, const std::string& what, engine::Color backdrop) {
    const double W = ctx.screen.W, H = ctx.screen.H;
    auto bg = ctx.display.newRect(&view, W / 2, H / 2, W, H);
    bg->setFillColor(backdrop);
    engine::TextStyle style;
    style.font = "RobotoCondensed-Regular";
    style.size = 40;
    style.boxWidth = W * 0.8;
    style.align = engine::TextAlign::Center;
    auto text = ctx.display.newText(&view, what + " is not built yet", W / 2, H / 2, style);
    text->setName("placeholder");
}

class PlaceholderScene : public engine::Scene {
public:
    PlaceholderScene(Context& ctx, std::string what, std::string backTo, engine::SceneEffect effect)
        : ctx_(ctx), what_(std::move(what)), backTo_(std::move(backTo)), effect_(effect) {}

    void createScene(const engine::SceneEvent&) override {
        sayNotBuilt(ctx_, *view(), what_, {0.25f, 0.3f, 0.4f, 1});
        // With its anchor at the top left corner, the 77 by 77 button covers x 20 to 97 and y 15
        // to 92.
        auto back = ctx_.display.newImageRect(view().get(), "Assets/Images/interface/button-back.png", 77, 77);
        back->setAnchor(0, 0);
        back->setPosition(20, 15);
        onButtonTap(*back, scope(), 15, [this] { leave(); });
    }
    void enterScene(const engine::SceneEvent&) override {
        manager()->purgeAll();
        // The reset must come before the push; the other way round it would drop this scene's own
        // handler and leave the back key without an action.
        ctx_.backbutton.reset();
        ctx_.backbutton.push(scope(), [this] { leave(); });
    }
private:
    void leave() { ctx_.scenes.gotoScene(backTo_, {effect_, 400, {}}); }

    Context& ctx_;
    std::string what_, backTo_;
    engine::SceneEffect effect_;
};

class PlaceholderOverlay : public engine::Scene {
public:
    PlaceholderOverlay(Context& ctx, std::string what) : ctx_(ctx), what_(std::move(what)) {}
    void createScene(const engine::SceneEvent&) override {
        // An alpha of 0.75 lets the scene underneath show through.
        sayNotBuilt(ctx_, *view(), what_, {0, 0, 0, 0.75f});
        view()->listen(scope(), "touch", [this](const engine::Event& e) {
            const auto* t = e.as<engine::TouchEvent>();
            if (t && t->phase == engine::TouchPhase::Ended) ctx_.scenes.hideOverlay();
            // Touches are reported as handled in every phase, so they do not go on to the scene
            // below; only the end of a touch closes the overlay.
            return true;
        });
    }
private:
    Context& ctx_;
    std::string what_;
};

} // namespace

void registerPlaceholderScene(Context& ctx, const std::string& name, const std::string& what, const std::string& backTo,
                              engine::SceneEffect backEffect) {
    if (ctx.scenes.isRegistered(name)) return;
    // The factory runs later, so it copies the strings and the effect. ctx is held by reference
    // and must outlive the registration.
    ctx.scenes.registerScene(name, [&ctx, what, backTo, backEffect] {
        return std::make_unique<PlaceholderScene>(ctx, what, backTo, backEffect);
    });
}

void registerPlaceholderOverlay(Context& ctx, const std::string& name, const std::string& what) {
    if (ctx.scenes.isRegistered(name)) return;
    ctx.scenes.registerScene(name, [&ctx, what] { return std::make_unique<PlaceholderOverlay>(ctx, what); });
}

} // namespace game
