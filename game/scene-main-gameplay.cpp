/*
 * Runs one dot puzzle from its first dots to the menu that follows it. The steps are chained by
 * events: the stage's "onFinished" saves the mark and starts the celebration, "onFXEnded" plays
 * the name and cry and wakes the mascot, and the mascot's "onAnimationSeqFinished" opens the menu,
 * after which the name board slides in. isAudioPlaying_ is shared by the sound methods so that a
 * new sound is refused while one is playing. Listeners and delayed callbacks are bound to the
 * scene's scope, so they stop acting once the scene is left.
 */
#include "game/scene-main-gameplay.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/anim/scoped.h"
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
#include "game/comp_background.h"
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

void act(Context& ctx, const std::string& what) { ctx.actlog.act("gameplay", what); }

} // namespace

// Walks the list in a circle: in Cow, Horse, Goat, the one after Horse is Goat and after Goat
// comes Cow. An animal not in the list gives the second entry, as if the first had just been
// played, or the only entry if there is one. An empty list gives an empty name.
std::string nextAnimal(const std::vector<std::string>& list, const std::string& animal) {
    if (list.empty()) return {};
    auto it = std::find(list.begin(), list.end(), animal);
    if (it == list.end()) return list.size() > 1 ? list[1] : list[0];
    ++it;
    return it == list.end() ? list.front() : *it;
}

// Records the mark in the run's settings first, then lays the run's marks over the stored table
// and writes it back. If the store holds Farm/Cow and the run has just solved Jungle/Bat, both are
// in the result.
void markSolved(Context& ctx, const std::string& theme, const std::string& animal) {
    SolvedPuzzles& solved = ctx.settings.solved_puzzles;
    solved[theme][animal] = 1;
    nlohmann::json table = ctx.preference.get("solved_puzzles");
    // A missing or malformed entry is replaced by an empty object, here and per theme below,
    // because indexing a string or number by key would throw.
    if (!table.is_object()) table = nlohmann::json::object();
    // The run's table and the stored one together: no theme's marks are ever dropped.
    for (const auto& [t, animals] : solved) {
        if (!table.contains(t) || !table[t].is_object()) table[t] = nlohmann::json::object();
        for (const auto& [name, mark] : animals) table[t][name] = mark;
    }
    ctx.preference.set("solved_puzzles", table);
}

Scene::Scene(Context& ctx) : ctx_(ctx), display_(ctx.display) {}

Scene::~Scene() = default;

void Scene::createScene(const engine::SceneEvent& e) {
    // The celebration's big pictures decode off the game's thread while the puzzle is played.
    display_.textures().prefetch(comp_fx::celebrationPictures());
    // The background goes into this group, so endMenu can move it with one tween. The mascot and
    // the back button sit on the view itself and stay where they are.
    world_ = display_.newGroup(view().get());
    cache_ = comp_cache::Cache::construct(ctx_);

    const std::string theme = ctx_.settings.game_conf.theme;
    if (e.params.has("selected_object")) {
        animal_ = e.params.str("selected_object");
        folder_ = "Assets/Images/" + theme + "/Puzzles/" + animal_ + "/";
    } else {
        animal_.clear();
        folder_ = "Assets/Images/Farm/Puzzles/Goat/";
    }
    // Entered without the map (a script's goto): the theme's map order leads on to a real animal.
    if (ctx_.settings.animal_list.empty())
        for (const auto& a : getAnimals({theme}, ctx_.assetsDir(), ctx_.console))
            ctx_.settings.animal_list.push_back(a.name);

    photos_ = comp_cache::photoAddresses(ctx_, animal_);
    // The listener is attached before the first prefetch, so a load that finishes is not missed
    // and the queue keeps moving.
    cache_->listen(scope(), "onLoaded", [this](const engine::Event&) { prefetch(); });
    prefetch();

    const std::string bg = comp_dots_stage::backgroundVariant(ctx_.assetsDir(), folder_);
    background_ = constructThemeBackground(ctx_, theme, bg);
    if (background_ && background_->group) world_->insert(background_->group);

    stage_ = comp_dots_stage::DotsStage::construct(ctx_, *world_, folder_);
    mascot_ = Classes::AnimalAnimation::construct(ctx_, *view(), "puzzle");
    mascot_->group()->listen(scope(), "onAnimationSeqFinished", [this](const engine::Event&) { endMenu(); });
    stage_->group()->listen(scope(), "onFinished", [this](const engine::Event&) { onFinished(); });
    stage_->group()->listen(scope(), "onFXEnded", [this](const engine::Event&) { onFXEnded(); });

    const Screen& screen = ctx_.screen;
    // Squarer screens get a smaller stage: 4:3 is about 1.33, below 1.5, so the scale is 0.85,
    // while 16:9 keeps 1.
    const double scale = screen.aspectRatio < 1.5 ? 0.85 : 1.0;
    stage_->group()->setScale(scale, scale);
    // A third of the free width goes to the left of the stage, and the rest stays open on the
    // right. With W 1024, a stage 600 wide, scale 0.85 and getX 4, this is (1024 - 510 - 4) / 3 =
    // 170.
    stage_->group()->setX((screen.W - stage_->getWidth() * scale - stage_->getX()) / 3);

    backButton_ = display_.newImageRect(view().get(), "Assets/Images/interface/button-back.png", 77, 77);
    backButton_->setAnchor(0, 0);
    backButton_->setPosition(20, 15);
    backButton_->listen(scope(), "touch", [this](const engine::Event& ev) {
        const auto* t = ev.as<engine::TouchEvent>();
        if (!t) return true;
        if (t->phase == engine::TouchPhase::Began) {
            backBegan_ = true;
            backX0_ = t->x;
        } else if (t->phase == engine::TouchPhase::Ended) {
            // A tap counts when it began on the button and moved less than 15 sideways: from x 40
            // to 54 leaves, from 40 to 55 does not. Vertical movement is not checked. leaving_
            // keeps a second tap from starting another change during the transition.
            if (backBegan_ && std::abs(t->x - backX0_) < 15 && !leaving_) {
                ctx_.sound_controls.play_effect("Button");
                leaveTo("scene-main-menu", engine::SceneEffect::SlideUp, 400, {});
            }
            backBegan_ = false;
        }
        return true;
    });

    stage_->group()->toFront();

    if (screen.platform == "Android") ctx_.native.setImmersiveMode("immersiveSticky");
}

void Scene::enterScene(const engine::SceneEvent&) {
    if (manager()) manager()->purgeAll();
    // Off the stack again when the puzzle is left, by back or by next.
    ctx_.backbutton.push(scope(), [this] { leaveTo("scene-main-menu", engine::SceneEffect::SlideUp, 400, {}); });
    stage_->showDots();
}

// Stops what would otherwise go on after the scene: the waiting tween of onFXEnded, the sound
// subscription, the photo queue and a tap's cry. With photos_ emptied, a late "onLoaded" finds
// nothing to fetch. Tweens started through easingx are not in ctx_.tweens; their callback is held
// back by the scope guard in endMenu.
void Scene::exitScene(const engine::SceneEvent&) {
    // What the scene bound to its scope ends right after this.
    display_.textures().prefetch({});  // nothing ahead of a celebration that will not come
    if (background_) background_->clean();
    if (mascot_) mascot_->clean();
    ctx_.tweens.cancelAll();
    soundDone_.reset();
    photos_.clear();
    if (tapChannel_) ctx_.mixer.stop(tapChannel_);
    tapChannel_ = 0;
}

void Scene::destroyScene(const engine::SceneEvent&) {
    if (stage_) stage_->clenup();
}

// leaving_ is set before the change starts, so the back button and the menu's next item ignore
// touches while the transition runs.
void Scene::leaveTo(const std::string& scene, engine::SceneEffect effect, double time, engine::Params params) {
    leaving_ = true;
    ctx_.scenes.gotoScene(scene, {effect, time, std::move(params)});
}

// Loads the photos one after another. Addresses whose file is already there are passed over in the
// same loop; the first that has to load ends it, and "onLoaded" calls in again.
void Scene::prefetch() {
    while (!photos_.empty() && cache_) {
        // Copied, not referenced, because erase destroys the element before the address is used.
        const std::string address = photos_.front();
        photos_.erase(photos_.begin());
        if (!cache_->get_file(address)) return;  // its "onLoaded" takes the next one
    }
}

void Scene::onFinished() {
    act(ctx_, "onFinished " + animal_);
    // The mark is saved before the celebration starts, so leaving in the middle of it does not
    // lose the solved puzzle.
    markSolved(ctx_, ctx_.settings.game_conf.theme, animal_);
    fx_ = comp_fx::Fx::create(ctx_);
    act(ctx_, "celebration");
    fx_->show_smily(stage_->group());
}

void Scene::onFXEnded() {
    act(ctx_, "onFXEnded");
    if (fx_) fx_->clean();
    // This tween changes no property and serves as a timer on the mascot. Being in ctx_.tweens, it
    // is cancelled by exitScene. The name, the cry and the shake below start at once and do not
    // wait for it.
    engine::TweenParams wait;
    wait.time = 1500;
    wait.onComplete = [this] {
        act(ctx_, "mascot");
        mascot_->startPuzzleAnimation();
    };
    engine::tween(scope(), ctx_.tweens, mascot_->group(), wait);
    nameAndCry();
    stage_->shakeSolutionLite();
}

// Holds at most one subscription, which ends itself after the first "onSoundComplete" and clears
// the playing flag. The early return keeps a second request from replacing one still waiting.
void Scene::listenSoundComplete() {
    if (soundDone_) return;
    soundDone_ = ctx_.sound_controls.listen("onSoundComplete", [this](const engine::Event&) {
        isAudioPlaying_ = false;
        soundDone_.reset();
    });
}

void Scene::nameAndCry() {
    if (isAudioPlaying_) return;
    auto it = sounds.find(animal_);
    if (it == sounds.end()) {
        // The flag must still be false here: speakName tests it too and would return without a
        // sound if it were set above.
        speakName();
        return;
    }
    isAudioPlaying_ = true;
    // Cry files are numbered from 1. "Cow" has 2, so k is 1 or 2 and the file is Cow1.mp3 or
    // Cow2.mp3; an animal with one cry takes 1 without a draw.
    const long long k = it->second > 1 ? ctx_.random.range(1, it->second) : 1;
    const std::string cry = animal_ + std::to_string(k) + ".mp3";
    ctx_.sound_controls.prepare_effect("object_sound", "Assets/Sound/Sounds/" + cry);
    ctx_.sound_controls.prepare_effect("object_name", animalNameSpeech(ctx_.settings.language, animal_));
    act(ctx_, "name and cry " + cry);
    listenSoundComplete();
    ctx_.sound_controls.play_effectseq({"object_name", "object_sound"});
}

void Scene::speakName() {
    if (isAudioPlaying_) return;
    isAudioPlaying_ = true;
    ctx_.sound_controls.prepare_effect("object_name", animalNameSpeech(ctx_.settings.language, animal_));
    ctx_.sound_controls.play_effect("object_name");
    listenSoundComplete();
}

// Plays a random cry directly on the mixer, so it has to check the sound setting itself. With
// sound off, no cry for the animal or another sound playing, the tap only shakes the picture.
void Scene::cryOnTap() {
    const std::string& sound = ctx_.settings.sound;
    const bool effectsOn = sound != "off" && sound != "false";
    auto it = sounds.find(animal_);
    if (effectsOn && !isAudioPlaying_ && it != sounds.end()) {
        isAudioPlaying_ = true;
        const long long k = ctx_.random.range(1, it->second);
        const std::string path = joinAssetPath(ctx_.assetsDir(), "Assets/Sound/Sounds/" + animal_ + std::to_string(k) + ".mp3");
        // One name for every tap's cry: loading the next one lets the last one go.
        ctx_.mixer.load("gameplay_tap_cry", path);
        // The guard keeps the end callback from touching a scene that has been left. The channel
        // is kept so that exitScene can stop a cry still playing.
        tapChannel_ = ctx_.mixer.play("gameplay_tap_cry", 0, 0, scope().guard([this](engine::audio::EndReason) {
            isAudioPlaying_ = false;
            tapChannel_ = 0;
        }));
        // Channel 0 means nothing started, so no end will be reported; without this reset the flag
        // would block later sounds.
        if (!tapChannel_) isAudioPlaying_ = false;
    }
    stage_->shakeSolution();
}

// Facts come before the menu because the menu is built with a reference to them. Then three tweens
// run side by side: the background world grows and shifts, the stage moves aside, and the menu
// slides in.
void Scene::endMenu() {
    act(ctx_, "menu");
    facts_ = comp_facts::Facts::construct(ctx_, animal_);
    // The photo boards lie over the scene and go with it.
    view()->insert(facts_->group());
    menu_ = comp_ingame_menu::Menu::construct(ctx_, nextAnimal(ctx_.settings.animal_list, animal_), *facts_);
    menu_->group()->listen(scope(), "onMenuItemSelected", [this](const engine::Event& ev) {
        const auto* s = ev.as<comp_ingame_menu::Selected>();
        if (!s) return;
        // The action "sound" is handled here; other actions are passed on as the kind of facts to
        // show.
        if (s->action == "sound") cryOnTap();
        else facts_->showFacts(s->action);
    });
    menu_->group()->listen(scope(), "onNextLevelSelected", [this](const engine::Event& ev) {
        const auto* s = ev.as<comp_ingame_menu::Selected>();
        if (!s || leaving_) return;
        act(ctx_, "next " + s->action);
        // For this event the action carries the next animal's name, which the loader scene
        // receives as "selected_object".
        leaveTo("scene-scene-loader", engine::SceneEffect::SlideLeft, 400, {{"selected_object", s->action}});
    });
    // Cleared even if the name and cry have not reported their end, so that the menu's sound item
    // is not refused.
    isAudioPlaying_ = false;

    const Screen& screen = ctx_.screen;
    const auto& g = menu_->group();
    // The menu starts with its left edge at the right end of the screen and slides in to 10 from
    // that end. With W 1024 and a menu 300 wide, it moves from x 1024 to 714.
    const double restX = screen.W - g->width() - 10, restY = screen.H - g->height();
    g->setPosition(screen.W, restY);
    view()->insert(g);

    comp_easingx::Options world;
    world.props = {{engine::Prop::X, -50}, {engine::Prop::Y, -25}, {engine::Prop::XScale, 1.05}, {engine::Prop::YScale, 1.05}};
    world.time = 1500;
    world.transition = "outQuart";
    ctx_.easingx.to(world_, world);

    const auto& sg = stage_->group();
    comp_easingx::Options st;
    // The position is relative to where the stage stands now, but the scale is absolute: a stage
    // at 1 shrinks to 0.9, while one at 0.85 on a squarer screen grows slightly.
    st.props = {{engine::Prop::X, sg->x() - 30}, {engine::Prop::Y, sg->y() + 40}, {engine::Prop::XScale, 0.9},
                {engine::Prop::YScale, 0.9}};
    st.time = 1500;
    st.transition = "outQuart";
    // The tweens run on through the scene's exit; only their end acts no more.
    st.onComplete = scope().guard([this](engine::DisplayObject&) { showNameBoard(); });
    ctx_.easingx.to(sg, st);

    comp_easingx::Options in;
    in.props = {{engine::Prop::X, restX}, {engine::Prop::Y, restY}};
    in.time = 1200;
    in.transition = "outQuart";
    ctx_.easingx.to(g, in);
}

// Called when the stage has reached its place. It builds the plank with the animal's name, raises
// it from below the screen, and only now makes the board and the picture answer to taps, so
// touches during the puzzle play no name or cry.
void Scene::showNameBoard() {
    act(ctx_, "name board");
    board_ = display_.newGroup(view().get());
    if (facts_) facts_->group()->toFront();  // a board already open stays on top
    auto plank = display_.newImageRect(board_.get(), "Assets/Images/interface/daska.png", 665, 79);
    plank->setAnchor(0, 0);
    const std::string name = ctx_.localization.get(lower(animal_));
    engine::TextStyle style;
    style.font = "RobotoCondensed-Regular";
    style.size = 60;
    auto shadow = display_.newText(board_.get(), name, 0, 0, style);
    shadow->setAnchor(0, 0);
    const Color magenta = hex2rgbOr("a81959");
    shadow->setFillColor(magenta.r, magenta.g, magenta.b);
    // The coloured copy is centred and then moved by 3 and -4. The copy on top goes back by 3, so
    // it is exactly centred across: a name 265 wide gives x 203 below and 200 on top.
    shadow->setPosition((665 - shadow->width()) / 2 + 3, (79 - shadow->height()) / 2 - 4);
    auto white = display_.newText(board_.get(), name, 0, 0, style);
    white->setAnchor(0, 0);
    white->setPosition(shadow->x() - 3, shadow->y() - 2);

    const Screen& screen = ctx_.screen;
    // The board's size comes from its children, so it is placed only after the plank and both
    // texts are in.
    board_->setX((screen.VW - board_->width()) / 2);
    const double restY = screen.H - board_->height();
    board_->setY(screen.H + 100);
    comp_easingx::Options in;
    // The board rests 13 lower than flush with the bottom edge: with H 768 and a height of 79, it
    // starts at 868 and settles at 702 instead of 689.
    in.props = {{engine::Prop::Y, restY + 13}};
    in.time = 1250;
    in.transition = "outElastic";
    ctx_.easingx.to(board_, in);

    board_->listen(scope(), "touch", [this](const engine::Event& ev) {
        const auto* t = ev.as<engine::TouchEvent>();
        if (t && t->phase == engine::TouchPhase::Ended) speakName();
        // Returning false lets the touch go on to other listeners, here and for the stage below.
        return false;
    });
    stage_->group()->listen(scope(), "touch", [this](const engine::Event& ev) {
        const auto* t = ev.as<engine::TouchEvent>();
        if (t && t->phase == engine::TouchPhase::Ended) cryOnTap();
        return false;
    });
    stage_->group()->toFront();
}

void registerScene(Context& ctx) {
    engine::SceneManager& scenes = ctx.scenes;
    // The factory makes a new Scene when the manager asks for one, so flags such as leaving_ start
    // afresh with it. ctx is held by reference and must outlive the registration.
    scenes.registerScene(kSceneName, [&ctx] { return std::make_unique<Scene>(ctx); });
}

} // namespace game::scene_main_gameplay
