#include "game/boot.h"

#include "engine/app/app.h"

namespace game {

namespace {

// Shown until the game's own start-up takes this file's place.
class NotBuiltScene : public engine::Scene {
public:
    explicit NotBuiltScene(engine::App& app) : app_(app) {}

    void createScene(const engine::SceneEvent&) override {
        const auto& vp = app_.stage().viewport();
        const double w = vp.contentWidth(), h = vp.contentHeight();
        auto bg = app_.display().newRect(view().get(), w / 2, h / 2, w, h);
        bg->setFillColor(0.16f, 0.42f, 0.30f);
        engine::TextStyle style;
        style.size = 40;
        style.boxWidth = w * 0.8;
        style.align = engine::TextAlign::Center;
        auto text = app_.display().newText(view().get(), "Pindlewick: the game is not built yet", w / 2,
                                           h / 2, style);
        text->setName("not-built");
    }

private:
    engine::App& app_;
};

} // namespace

void boot(engine::App& app) {
    app.scenes().registerScene("not-built", [&app] { return std::make_unique<NotBuiltScene>(app); });
    app.scenes().gotoScene("not-built");
}

} // namespace game
