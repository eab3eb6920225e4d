#include "game/scene-main-gameplay.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/anim/transition.h"
#include "engine/app/app.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "engine/display/touch.h"
#include "engine/native/native_services.h"
#include "engine/prefs/preferences.h"
#include "game/Classes/AnimalAnimation.h"
#include "game/comp-dots-stage.h"
#include "game/comp_background_Farm.h"
#include "game/comp_cache.h"
#include "game/comp_facts.h"
#include "game/comp_ingame_menu.h"
#include "game/common/comp_backbutton.h"
#include "game/common/comp_easingx.h"
#include "game/common/comp_fx.h"
#include "game/common/comp_localization.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"
#include "game/globals.h"

namespace game::scene_main_gameplay {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

void act(Context& ctx, const std::string& what) {
    if (ctx.actlog) ctx.actlog->act("gameplay", what);
}

// Until the theme map is registered under its name, back from a puzzle lands here.
class MainMenuStandIn : public engine::Scene {
public:
    MainMenuStandIn(Context& ctx, engine::Display& display) : ctx_(ctx), display_(display) {}
    void createScene(const engine::SceneEvent&) override {
        auto bg = display_.newRect(view().get(), ctx_.W / 2, ctx_.H / 2, ctx_.W, ctx_.H);
        bg->setFillColor(0.75f, 0.9f, 0.7f);
    }
    void enterScene(const engine::SceneEvent&) override {
        if (manager()) manager()->purgeAll();
    }

private:
    Context& ctx_;
    engine::Display& display_;
};

} // namespace

std::string nextAnimal(const std::vector<std::string>& list, const std::string& animal) {
    if (list.empty()) return {};
    auto it = std::find(list.begin(), list.end(), animal);
    if (it == list.end()) return list.size() > 1 ? list[1] : list[0];
    ++it;
    return it == list.end() ? list.front() : *it;
}

void markSolved(Context& ctx, const std::string& theme, const std::string& animal) {
    ctx.solved_puzzles[theme][animal] = 1;
    nlohmann::json table = ctx.preference ? ctx.preference->get("solved_puzzles") : nlohmann::json();
    if (!table.is_object()) table = nlohmann::json::object();
    // The run's table and the stored one together: no theme's marks are ever dropped.
    for (const auto& [t, animals] : ctx.solved_puzzles) {
        if (!table.contains(t) || !table[t].is_object()) table[t] = nlohmann::json::object();
        for (const auto& [name, mark] : animals) table[t][name] = mark;
    }
    if (ctx.preference) ctx.preference->set("solved_puzzles", table);
}

Scene::Scene(Context& ctx, engine::Display& display) : ctx_(ctx), display_(display) {}

Scene::~Scene() {
    *alive_ = false;
    if (ctx_.sound_controls && soundToken_) ctx_.sound_controls->removeEventListener(soundToken_);
}

void Scene::createScene(const engine::SceneEvent& e) {
    // The celebration's big pictures decode off the game's thread while the puzzle is played.
    display_.textures().prefetch(comp_fx::celebrationPictures());
    world_ = display_.newGroup(view().get());
    cache_ = comp_cache::Cache::construct(ctx_);

    const std::string theme = ctx_.game_conf.theme;
    if (e.params.has("selected_object")) {
        animal_ = e.params.str("selected_object");
        folder_ = "Assets/Images/" + theme + "/Puzzles/" + animal_ + "/";
    } else {
        animal_.clear();
        folder_ = "Assets/Images/Farm/Puzzles/Goat/";
    }

    photos_ = comp_cache::photoAddresses(ctx_, animal_);
    std::weak_ptr<bool> alive = alive_;
    prefetchToken_ = cache_->addEventListener("onLoaded", [this, alive](const engine::Event&) {
        if (alive.lock() && !exited_) prefetch();
    });
    prefetch();

    const std::string bg = comp_dots_stage::backgroundVariant(display_.textures().assetRoot(), folder_);
    background_ = constructThemeBackground(ctx_, display_, theme, bg);
    if (background_ && background_->group) world_->insert(background_->group);

    stage_ = comp_dots_stage::DotsStage::construct(ctx_, display_, *world_, folder_);
    mascot_ = Classes::AnimalAnimation::construct(ctx_, display_, *view(), "puzzle");
    mascot_->group()->addEventListener("onAnimationSeqFinished", [this, alive](const engine::Event&) {
        if (alive.lock() && !exited_) endMenu();
    });
    stage_->group()->addEventListener("onFinished", [this, alive](const engine::Event&) {
        if (alive.lock() && !exited_) onFinished();
    });
    stage_->group()->addEventListener("onFXEnded", [this, alive](const engine::Event&) {
        if (alive.lock() && !exited_) onFXEnded();
    });

    const double scale = ctx_.aspectRatio < 1.5 ? 0.85 : 1.0;
    stage_->group()->setScale(scale, scale);
    stage_->group()->setX((ctx_.W - stage_->getWidth() * scale - stage_->getX()) / 3);

    backButton_ = display_.newImageRect(view().get(), "Assets/Images/interface/button-back.png", 77, 77);
    backButton_->setAnchor(0, 0);
    backButton_->setPosition(20, 15);
    backButton_->addEventListener("touch", [this, alive](const engine::Event& ev) {
        const auto* t = ev.as<engine::TouchEvent>();
        if (!t || !alive.lock()) return true;
        if (t->phase == engine::TouchPhase::Began) {
            backBegan_ = true;
            backX0_ = t->x;
        } else if (t->phase == engine::TouchPhase::Ended) {
            if (backBegan_ && std::abs(t->x - backX0_) < 15 && !leaving_) {
                if (ctx_.sound_controls) ctx_.sound_controls->play_effect("Button");
                if (ctx_.backbutton) ctx_.backbutton->pop();
                leaveTo("scene-main-menu", engine::SceneEffect::SlideUp, 400, {});
            }
            backBegan_ = false;
        }
        return true;
    });

    stage_->group()->toFront();

    if (ctx_.backbutton) {
        engine::SceneManager* scenes = ctx_.scenes;
        ctx_.backbutton->push([scenes] {
            if (scenes) scenes->gotoScene("scene-main-menu", {engine::SceneEffect::SlideUp, 400, {}});
        });
    }
    if (ctx_.platform == "Android" && ctx_.native) ctx_.native->setImmersiveMode("immersiveSticky");
}

void Scene::enterScene(const engine::SceneEvent&) {
    if (manager()) manager()->purgeAll();
    stage_->showDots();
}

void Scene::exitScene(const engine::SceneEvent&) {
    // Nothing this scene started may act once it has gone.
    exited_ = true;
    display_.textures().prefetch({});  // nothing ahead of a celebration that will not come
    if (background_) background_->clean();
    if (mascot_) mascot_->clean();
    if (ctx_.tweens) ctx_.tweens->cancelAll();
    if (ctx_.sound_controls && soundToken_) ctx_.sound_controls->removeEventListener(soundToken_);
    soundToken_ = 0;
    if (cache_) cache_->removeEventListener(prefetchToken_);
    photos_.clear();
    if (tapChannel_ && ctx_.mixer) ctx_.mixer->stop(tapChannel_);
    tapChannel_ = 0;
}

void Scene::destroyScene(const engine::SceneEvent&) {
    if (stage_) stage_->clenup();
}

void Scene::leaveTo(const std::string& scene, engine::SceneEffect effect, double time, engine::Params params) {
    leaving_ = true;
    if (ctx_.scenes) ctx_.scenes->gotoScene(scene, {effect, time, std::move(params)});
}

void Scene::prefetch() {
    while (!photos_.empty() && cache_) {
        const std::string address = photos_.front();
        photos_.erase(photos_.begin());
        if (!cache_->get_file(address)) return;  // its "onLoaded" takes the next one
    }
}

void Scene::onFinished() {
    act(ctx_, "onFinished " + animal_);
    markSolved(ctx_, ctx_.game_conf.theme, animal_);
    fx_ = comp_fx::Fx::create(ctx_, display_);
    act(ctx_, "celebration");
    fx_->show_smily(stage_->group());
}

void Scene::onFXEnded() {
    act(ctx_, "onFXEnded");
    if (fx_) fx_->clean();
    if (ctx_.tweens && mascot_) {
        engine::TweenParams wait;
        wait.time = 1500;
        std::weak_ptr<Classes::AnimalAnimation> mascot = mascot_;
        std::weak_ptr<bool> alive = alive_;
        wait.onComplete = [this, mascot, alive] {
            auto m = mascot.lock();
            if (!m || !alive.lock() || exited_) return;
            act(ctx_, "mascot");
            m->startPuzzleAnimation();
        };
        ctx_.tweens->to(engine::Ref<engine::DisplayObject>(mascot_->group()), wait);
    }
    nameAndCry();
    stage_->shakeSolutionLite();
}

void Scene::listenSoundComplete() {
    if (!ctx_.sound_controls || soundToken_) return;
    std::weak_ptr<bool> alive = alive_;
    soundToken_ = ctx_.sound_controls->addEventListener("onSoundComplete", [this, alive](const engine::Event&) {
        if (!alive.lock()) return;
        isAudioPlaying_ = false;
        ctx_.sound_controls->removeEventListener(soundToken_);
        soundToken_ = 0;
    });
}

void Scene::nameAndCry() {
    if (isAudioPlaying_ || !ctx_.sound_controls) return;
    auto it = sounds.find(animal_);
    if (it == sounds.end()) {
        speakName();
        return;
    }
    isAudioPlaying_ = true;
    const long long k = it->second > 1 && ctx_.random ? ctx_.random->range(1, it->second) : 1;
    const std::string cry = animal_ + std::to_string(k) + ".mp3";
    ctx_.sound_controls->prepare_effect("object_sound", "Assets/Sound/Sounds/" + cry);
    ctx_.sound_controls->prepare_effect("object_name", animalNameSpeech(ctx_.language, animal_));
    act(ctx_, "name and cry " + cry);
    listenSoundComplete();
    ctx_.sound_controls->play_effectseq({"object_name", "object_sound"});
}

void Scene::speakName() {
    if (isAudioPlaying_ || !ctx_.sound_controls) return;
    isAudioPlaying_ = true;
    ctx_.sound_controls->prepare_effect("object_name", animalNameSpeech(ctx_.language, animal_));
    ctx_.sound_controls->play_effect("object_name");
    listenSoundComplete();
}

void Scene::cryOnTap() {
    const bool effectsOn = ctx_.sound != "off" && ctx_.sound != "false";
    auto it = sounds.find(animal_);
    if (effectsOn && !isAudioPlaying_ && it != sounds.end() && ctx_.mixer && !exited_) {
        isAudioPlaying_ = true;
        const long long k = ctx_.random ? ctx_.random->range(1, it->second) : 1;
        const std::string path = joinAssetPath(display_.textures().assetRoot(),
                                               "Assets/Sound/Sounds/" + animal_ + std::to_string(k) + ".mp3");
        // One name for every tap's cry: loading the next one lets the last one go.
        ctx_.mixer->load("gameplay_tap_cry", path);
        std::weak_ptr<bool> alive = alive_;
        tapChannel_ = ctx_.mixer->play("gameplay_tap_cry", 0, 0, [this, alive](engine::audio::EndReason) {
            if (!alive.lock()) return;
            isAudioPlaying_ = false;
            tapChannel_ = 0;
        });
        if (!tapChannel_) isAudioPlaying_ = false;
    }
    stage_->shakeSolution();
}

void Scene::endMenu() {
    act(ctx_, "menu");
    facts_ = comp_facts::Facts::construct(ctx_, display_, animal_);
    menu_ = comp_ingame_menu::Menu::construct(ctx_, display_, nextAnimal(ctx_.animal_list, animal_), *facts_);
    std::weak_ptr<bool> alive = alive_;
    menu_->group()->addEventListener("onMenuItemSelected", [this, alive](const engine::Event& ev) {
        const auto* s = ev.as<comp_ingame_menu::Selected>();
        if (!s || !alive.lock() || exited_) return;
        if (s->action == "sound") cryOnTap();
        else facts_->showFacts(s->action);
    });
    menu_->group()->addEventListener("onNextLevelSelected", [this, alive](const engine::Event& ev) {
        const auto* s = ev.as<comp_ingame_menu::Selected>();
        if (!s || !alive.lock() || exited_ || leaving_) return;
        act(ctx_, "next " + s->action);
        leaveTo("scene-scene-loader", engine::SceneEffect::SlideLeft, 400, {{"selected_object", s->action}});
    });
    isAudioPlaying_ = false;

    const auto& g = menu_->group();
    const double restX = ctx_.W - g->width() - 10, restY = ctx_.H - g->height();
    g->setPosition(ctx_.W, restY);
    view()->insert(g);

    comp_easingx::Options world;
    world.props = {{engine::Prop::X, -50}, {engine::Prop::Y, -25}, {engine::Prop::XScale, 1.05}, {engine::Prop::YScale, 1.05}};
    world.time = 1500;
    world.transition = "outQuart";
    comp_easingx::to(ctx_, world_, world);

    const auto& sg = stage_->group();
    comp_easingx::Options st;
    st.props = {{engine::Prop::X, sg->x() - 30}, {engine::Prop::Y, sg->y() + 40}, {engine::Prop::XScale, 0.9},
                {engine::Prop::YScale, 0.9}};
    st.time = 1500;
    st.transition = "outQuart";
    st.onComplete = [this, alive](engine::DisplayObject&) {
        if (alive.lock() && !exited_) showNameBoard();
    };
    comp_easingx::to(ctx_, sg, st);

    comp_easingx::Options in;
    in.props = {{engine::Prop::X, restX}, {engine::Prop::Y, restY}};
    in.time = 1200;
    in.transition = "outQuart";
    comp_easingx::to(ctx_, g, in);
}

void Scene::showNameBoard() {
    act(ctx_, "name board");
    board_ = display_.newGroup(view().get());
    auto plank = display_.newImageRect(board_.get(), "Assets/Images/interface/daska.png", 665, 79);
    plank->setAnchor(0, 0);
    const std::string name = ctx_.localization ? ctx_.localization->get(lower(animal_)) : lower(animal_);
    engine::TextStyle style;
    style.font = "RobotoCondensed-Regular";
    style.size = 60;
    auto shadow = display_.newText(board_.get(), name, 0, 0, style);
    shadow->setAnchor(0, 0);
    const Color magenta = hex2rgbOr("a81959");
    shadow->setFillColor(static_cast<float>(magenta[0]), static_cast<float>(magenta[1]), static_cast<float>(magenta[2]));
    shadow->setPosition((665 - shadow->width()) / 2 + 3, (79 - shadow->height()) / 2 - 4);
    auto white = display_.newText(board_.get(), name, 0, 0, style);
    white->setAnchor(0, 0);
    white->setPosition(shadow->x() - 3, shadow->y() - 2);

    board_->setX((ctx_.VW - board_->width()) / 2);
    const double restY = ctx_.H - board_->height();
    board_->setY(ctx_.H + 100);
    comp_easingx::Options in;
    in.props = {{engine::Prop::Y, restY + 13}};
    in.time = 1250;
    in.transition = "outElastic";
    comp_easingx::to(ctx_, board_, in);

    std::weak_ptr<bool> alive = alive_;
    board_->addEventListener("touch", [this, alive](const engine::Event& ev) {
        const auto* t = ev.as<engine::TouchEvent>();
        if (t && t->phase == engine::TouchPhase::Ended && alive.lock() && !exited_) speakName();
        return false;
    });
    stage_->group()->addEventListener("touch", [this, alive](const engine::Event& ev) {
        const auto* t = ev.as<engine::TouchEvent>();
        if (t && t->phase == engine::TouchPhase::Ended && alive.lock() && !exited_) cryOnTap();
        return false;
    });
    stage_->group()->toFront();
}

void registerScene(Context& ctx, engine::Display& display, engine::SceneManager& scenes) {
    scenes.registerScene(kSceneName, [&ctx, &display] { return std::make_unique<Scene>(ctx, display); });
    if (!scenes.isRegistered("scene-main-menu"))
        scenes.registerScene("scene-main-menu",
                             [&ctx, &display] { return std::make_unique<MainMenuStandIn>(ctx, display); });
}

} // namespace game::scene_main_gameplay
