// A test build of the program whose scenes exercise the engine alone: a start scene with a button
// that slides up to a scene showing a mask, an additive blend, a linear wipe and a per-corner
// distortion, with a tap target that changes colour.
#include <cmath>

#include "engine/app/app.h"
#include "engine/app/program.h"

namespace {

using engine::App;

engine::TexturePtr discMask(int size) {
    engine::Image img(size, size);
    const double r = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x + 0.5 - r, y + 0.5 - r) / r;
            const auto v = static_cast<std::uint8_t>(d < 0.7 ? 255 : d < 1 ? 255 * (1 - d) / 0.3 : 0);
            auto* p = img.at(x, y);
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    return std::make_shared<engine::Texture>(std::move(img));
}

engine::TexturePtr checker(int size, int cell) {
    engine::Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            auto* p = img.at(x, y);
            const bool on = ((x / cell) + (y / cell)) % 2 == 0;
            p[0] = on ? 250 : 30;
            p[1] = on ? 200 : 60;
            p[2] = on ? 40 : 160;
            p[3] = 255;
        }
    return std::make_shared<engine::Texture>(std::move(img));
}

class StartScene : public engine::Scene {
public:
    explicit StartScene(App& app) : app_(app) {}
    void createScene(const engine::SceneEvent&) override {
        auto& d = app_.display();
        auto* v = view().get();
        auto bg = d.newRect(v, 512, 384, 1024, 768);
        bg->setFillColor(0.1f, 0.3f, 0.6f);
        auto button = d.newRect(v, 512, 384, 240, 140);
        button->setName("start-button");
        button->setFillColor(0.9f, 0.2f, 0.2f);
        button->addEventListener("tap", [this](const engine::Event&) {
            app_.actlog().act("tap", "start-button");
            engine::GotoOptions o;
            o.effect = engine::SceneEffect::SlideUp;
            o.time = 400;
            app_.scenes().gotoScene("scenario-effects", o);
            return true;
        });
    }

private:
    App& app_;
};

class EffectsScene : public engine::Scene {
public:
    explicit EffectsScene(App& app) : app_(app) {}
    void createScene(const engine::SceneEvent&) override {
        auto& d = app_.display();
        auto* v = view().get();
        auto bg = d.newRect(v, 512, 384, 1024, 768);
        bg->setFillColor(0.12f, 0.12f, 0.14f);

        // Top left: a checkered square seen through a soft round mask.
        auto masked = std::make_shared<engine::Picture>(checker(256, 32), 300, 300);
        d.place(v, masked);
        masked->setPosition(256, 192);
        masked->setName("masked");
        masked->setMask(discMask(128));
        masked->setMaskScaleX(2);
        masked->setMaskScaleY(2);

        // Top right: red and green light added where they overlap.
        for (int i = 0; i < 2; ++i) {
            auto c = d.newCircle(v, 720 + i * 90, 192, 110);
            c->setFillColor(i == 0 ? 0.8f : 0.f, i == 0 ? 0.f : 0.8f, 0.1f);
            c->setBlendMode(engine::BlendMode::Add);
        }

        // Bottom left: a linear wipe half way across a white panel.
        auto wipe = d.newRect(v, 256, 576, 320, 220);
        wipe->setName("wipe");
        engine::FillEffect fx;
        fx.kind = engine::FillEffect::Kind::LinearWipe;
        fx.direction = {1, 0};
        fx.progress = 0.5;
        fx.smoothness = 0.2;
        wipe->setEffect(fx);

        // Bottom right: a checkered picture with its corners pulled about.
        auto bent = std::make_shared<engine::Picture>(checker(128, 16), 260, 200);
        d.place(v, bent);
        bent->setPosition(768, 576);
        bent->setName("bent");
        bent->setCornerOffset(0, {-30, -20});
        bent->setCornerOffset(1, {20, 30});
        bent->setCornerOffset(2, {-10, 0});
        bent->setCornerOffset(3, {40, -30});

        // Tap target: turns from grey to cyan on a tap.
        auto target = d.newRect(v, 512, 720, 120, 60);
        target->setName("tap-target");
        target->setFillColor(0.5f, 0.5f, 0.5f);
        std::weak_ptr<engine::Rect> weak = target;
        target->addEventListener("tap", [this, weak](const engine::Event&) {
            if (auto t = weak.lock()) t->setFillColor(0.f, 0.9f, 0.9f);
            app_.actlog().act("tap", "tap-target");
            return true;
        });
    }

private:
    App& app_;
};

void bootScenarios(App& app) {
    app.scenes().registerScene("scenario-start", [&app] { return std::make_unique<StartScene>(app); });
    app.scenes().registerScene("scenario-effects", [&app] { return std::make_unique<EffectsScene>(app); });
    app.scenes().gotoScene("scenario-start");
}

} // namespace

int main(int argc, char** argv) { return engine::runProgram(argc, argv, bootScenarios); }
