/*
 * Builds a theme's scrolling map and leads from a tapped animal to its puzzle, or from other
 * pictures on the map to further games. createScene lays the landscape first, fills its layer with
 * the animals read from the theme's XML file, and then adds the entries, since the shower badge
 * hangs on an animal already built. The endless motions restart themselves from their own
 * completion callbacks and keep their handles in members, which endAll releases on exit. The ways
 * out of the map meet in leaveTo, where the leaving_ flag lets a single change of scene through.
 */
#include "game/scene-main-menu.h"

#include <charconv>
#include <cmath>

#include "engine/anim/scoped.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/xml.h"
#include "engine/display/touch.h"
#include "engine/native/native_services.h"
#include "engine/prefs/preferences.h"
#include "game/Classes/AnimalAnimation.h"
#include "game/button-tap.h"
#include "game/comp-settings-menu.h"
#include "game/comp_cloud_layer.h"
#include "game/comp_windmill.h"
#include "game/common/comp_backbutton.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"
#include "game/globals.h"
#include "game/placeholder-scene.h"

namespace game::scene_main_menu {

std::string mapFilePath(const std::string& theme) { return "Assets/Data/" + theme + ".xml"; }

// Accepts plain decimal text such as "-12.5" and gives nullopt for the rest. With the fixed format
// "1e3" stops at the "e", and "12px" stops at the "p", so the end check refuses both. from_chars
// also takes no leading space or plus sign.
std::optional<double> parseCoordinate(const std::string& text) {
    if (text.empty()) return std::nullopt;
    double v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v, std::chars_format::fixed);
    // from_chars reads "inf" and "nan" as valid numbers, so the finite check is what keeps them
    // out of the map's positions.
    if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Reads the animals in file order. fullPath is opened, while shownPath appears in the messages. A
// bad entry costs that one animal, and an unreadable file gives an empty list, so the map still
// opens.
std::vector<MapAnimal> readMapFile(const std::string& fullPath, const std::string& shownPath, engine::Console& console) {
    std::vector<MapAnimal> out;
    const engine::XmlElement root = engine::xml::load(fullPath, console);
    if (root.empty()) {
        console.print("The theme map " + shownPath + " could not be read; the map shows no animals");
        return out;
    }
    int index = 0;
    for (const auto& child : root.children) {
        // Counted before the checks, so the number in a message is the entry's place in the file,
        // starting at 1, even after earlier entries were left out.
        ++index;
        const std::string* name = child.attribute("name");
        const std::string* xs = child.attribute("x");
        const std::string* ys = child.attribute("y");
        const auto x = xs ? parseCoordinate(*xs) : std::nullopt;
        const auto y = ys ? parseCoordinate(*ys) : std::nullopt;
        if (!name || name->empty() || !x || !y) {
            console.print(shownPath + ": animal " + std::to_string(index) + " (" + (name ? *name : std::string("no name")) +
                          ") has no name or a coordinate that is no number; left out");
            continue;
        }
        out.push_back({*name, *x, *y});
    }
    return out;
}

// Decides whether to show the swipe hint and what count to store. With nothing numeric stored it
// shows and stores 1; a stored 1 to 4 shows and stores the next number. Starting from no value the
// hint thus appears on five visits, and the stored 5 ends it.
HintDecision swipeHint(const nlohmann::json& stored) {
    if (!stored.is_number()) return {true, 1};
    const double n = stored.get<double>();
    // The floor comparison refuses fractions such as 2.5, which fall through to no hint and leave
    // the stored value untouched.
    if (n >= 1 && n <= 4 && n == std::floor(n)) return {true, static_cast<int>(n) + 1};
    return {false, std::nullopt};
}

// Fixed map positions for the entries. The last value is the submarine's place, and its presence
// also decides in buildEntries between submarine and shower badge. A theme other than the three
// named gets the submarine.
EntryPlaces entryPlaces(const std::string& theme) {
    if (theme == "Farm") return {{400, 70}, {1200, 70}, std::nullopt};
    if (theme == "Grassland") return {{1200, 70}, {500, 70}, std::nullopt};
    if (theme == "Jungle") return {{1800, 70}, {1000, 70}, std::nullopt};
    return {{500, 120}, {2100, 120}, engine::Vec2{1200, 500}};
}

// Per animal: whether the shower badge is mirrored, and its offset from the centre of the animal's
// picture. The table is built on the first call and lives until the program ends, so the returned
// reference stays valid.
const std::vector<ShowerSpot>& shower_table() {
    static const std::vector<ShowerSpot> table = {
        {"Elephant", false, 60, -60}, {"Hippopotamus", false, -80, 0}, {"Zebra", true, 0, -100},
        {"Giraffe", false, -50, -150}, {"Ostrich", false, -50, -70},   {"Horse", false, -50, -70},
        {"Goat", true, -20, -50},      {"Dog", false, -50, -30},       {"Sheep", false, -50, -30},
        {"Donkey", true, 50, -70},     {"Cow", false, -70, -80},       {"Pig", false, -30, -60},
        {"Camel", false, -30, -100},   {"Deer", true, 50, -50},        {"Squirrel", true, 50, -50},
    };
    return table;
}

// Keeps the table's order, not that of `shown`. An animal without a row in the table is passed
// over.
std::vector<ShowerSpot> showerCandidates(const std::vector<std::string>& shown) {
    std::vector<ShowerSpot> out;
    for (const auto& spot : shower_table())
        for (const auto& name : shown)
            if (name == spot.animal) {
                out.push_back(spot);
                // Stops at the first match, so a name that stands twice in `shown` gives one
                // candidate and no greater chance in the draw.
                break;
            }
    return out;
}

namespace {

using engine::Prop;

void act(Context& ctx, const std::string& what) { ctx.actlog.act("map", what); }

long long rnd(Context& ctx, long long lo, long long hi) { return ctx.random.range(lo, hi); }

// Options with a time and no properties to change, which turns a step of a sequence into a plain
// pause.
comp_easingx::Options wait(double ms) {
    comp_easingx::Options o;
    o.time = ms;
    return o;
}

} // namespace

// Keeps the reference and no more; the display objects are made in createScene.
Scene::Scene(Context& ctx) : ctx_(ctx) {}
Scene::~Scene() = default;

void Scene::createScene(const engine::SceneEvent&) {
    const std::string theme = ctx_.settings.game_conf.theme;
    const double W = ctx_.screen.W, H = ctx_.screen.H;
    engine::Group& view = *this->view();

    // Created without a parent because buildLandscape takes it over, and it must exist before
    // buildAnimals and buildEntries put their groups into it.
    layer_ = ctx_.display.newGroup(nullptr);
    layer_->setName("animals");
    landscape_ = comp_parallax::buildLandscape(ctx_, theme, layer_);
    view.insert(landscape_.scroller->group());
    // front() on an empty vector is undefined behaviour, hence the check before the first layer is
    // named.
    if (!landscape_.scroller->layers().empty()) landscape_.scroller->layers().front().group->setName("map base");
    buildAnimals(theme);
    buildEntries(theme);

    ctx_.sound_controls.set_music("Assets/Sound/music/" + theme + ".mp3");
    ctx_.sound_controls.play_music();

    home_ = ctx_.display.newImageRect(&view, "Assets/Images/btn-home.png", 77, 77);
    home_->setAnchor(0, 1);
    home_->setPosition(15, H - 20);
    onButtonTap(*home_, scope(), 15, [this] {
        // leaveTo makes the same check, but testing here as well keeps a second tap from sounding
        // the button again while the change of scene is under way.
        if (leaving_) return;
        ctx_.sound_controls.play_effect("Button");
        leaveTo("scene-theme-menu", engine::SceneEffect::SlideDown, {});
    });

    // The new count is stored before the hint is shown, so a visit counts even if the player
    // swipes the hint away at once.
    const HintDecision hint = swipeHint(ctx_.preference.get("runcount"));
    if (hint.store) ctx_.preference.set("runcount", *hint.store);
    if (hint.show) showHint();

    // The idle wiggle's rhythm: a wait of 5000 ms, a round, and again for as long as the map lives.
    comp_easingx::Sequence idle;
    // home_ merely carries the pause: wait() names no properties, so the button itself does not
    // move.
    idle.then(home_, wait(5000)).call([this] { idleWiggle(); }).repeat();
    idle_ = ctx_.easingx.held(ctx_.easingx.play(std::move(idle)));

    if (ctx_.screen.platform == "Android") ctx_.native.setImmersiveMode("immersiveSticky");

    settings_ = comp_settings_menu::SettingsMenu::construct(ctx_);
    view.insert(settings_->group());
    settings_->group()->listen(scope(), "onClose", [this](const engine::Event&) {
        settings_->clean();
        settings_->removeWindow();
    });

    mascot_ = Classes::AnimalAnimation::construct(ctx_, view, "waiting");
    // This tween has no properties and serves as a timer on the scene's view: after 18 to 25
    // seconds the mascot starts its animation. The callback uses `this`, so the handle is kept in
    // rise_ and released in endAll.
    engine::TweenParams rise;
    rise.time = 1000.0 * static_cast<double>(rnd(ctx_, 18, 25));
    rise.onComplete = [this] { mascot_->startPuzzleAnimation(); };
    rise_ = engine::held(ctx_.tweens, ctx_.tweens.to(engine::Ref<engine::DisplayObject>(this->view()), rise));

    // The scroller follows the finger; touches on the animals and most entries reach it too.
    landscape_.scroller->group()->listen(scope(), "touch", [this](const engine::Event& e) {
        const auto* t = e.as<engine::TouchEvent>();
        if (!t) return false;
        if (t->phase == engine::TouchPhase::Began) {
            removeHint();
            dragX_ = t->x;
        } else if (t->phase == engine::TouchPhase::Moved) {
            // The map moves by the difference from the last touch position. A drag from 300 to 340
            // moves it by 40, and a further step to 350 by 10. Without a stored start, the touch
            // began elsewhere and is ignored.
            if (dragX_) {
                landscape_.scroller->move(t->x - *dragX_, 0);
                dragX_ = t->x;
            }
        } else {
            // A later touch that begins on a button and slides onto the map must not jump it.
            dragX_.reset();
        }
        return false;
    });
}

// Turns the map file into tappable pictures. animals_ keeps file order for the scene, while
// settings.animal_list receives the same names shuffled. An animal without a picture is missing
// from both, so neither names one that the map does not show.
void Scene::buildAnimals(const std::string& theme) {
    const std::string file = mapFilePath(theme);
    // Emptied first, so names of the previous theme do not stay in the shared settings while this
    // map is built.
    ctx_.settings.animal_list.clear();
    std::vector<std::string> shown;
    for (const MapAnimal& a : readMapFile(joinAssetPath(ctx_.assetsDir(), file), file, ctx_.console)) {
        const std::string path = "Assets/Images/" + theme + "/main-menu/objects/" + a.name + ".png";
        if (!ctx_.display.textures().exists(path)) {
            ctx_.console.print(path + " NOT FOUND");
            continue;
        }
        auto view = std::make_shared<MapAnimalView>();
        view->scene = a.name;
        view->x = a.x;
        view->group = ctx_.display.newGroup(layer_.get());
        view->group->setName(a.name);
        view->group->setPosition(a.x, a.y);
        view->image = ctx_.display.newImage(view->group.get(), path);
        view->image->setAnchor(0.5, 1);
        // With the anchor on the bottom edge, moving the picture down by half its height centres
        // it on the file's coordinate: a picture 200 high reaches from -100 to 100 around the
        // group's origin.
        view->image->setPosition(0, view->image->height() / 2);
        // The listener gets a plain pointer; the shared one pushed into animals_ below keeps the
        // view alive.
        MapAnimalView* raw = view.get();
        view->group->listen(scope(), "touch", [this, raw](const engine::Event& e) {
            const auto* t = e.as<engine::TouchEvent>();
            if (!t) return false;
            if (t->phase == engine::TouchPhase::Began) {
                raw->touchX = t->x;
            } else if (t->phase == engine::TouchPhase::Ended && raw->touchX && std::abs(t->x - *raw->touchX) < 20 &&
                       !leaving_) {
                ctx_.sound_controls.play_effect("Animal-touch");
                leaveTo("scene-main-gameplay", engine::SceneEffect::SlideUp, {{"selected_object", raw->scene}});
            }
            return false;
        });
        animals_.push_back(view);
        shown.push_back(a.name);
    }
    ctx_.settings.animal_list = shown;
    shuffle(ctx_.settings.animal_list, ctx_.random);
    std::string order;
    for (const auto& n : ctx_.settings.animal_list) order += (order.empty() ? "" : ",") + n;
    act(ctx_, "animal_list " + theme + " " + order);
}

// Makes a named group on the animals' layer with the picture as its first child at the group's
// origin. Motions then move the group, and the anchor decides which point of the picture sits on
// `place`.
engine::GroupPtr Scene::entry(const std::string& name, const std::string& picture, double w, double h, double ax,
                              double ay, engine::Vec2 place) {
    auto g = ctx_.display.newGroup(layer_.get());
    g->setName(name);
    g->setPosition(place.x, place.y);
    auto pic = ctx_.display.newImageRect(g.get(), picture, w, h);
    pic->setAnchor(ax, ay);
    pic->setPosition(0, 0);
    return g;
}

// Adds the quiz and memory entries to each theme, and either the submarine or a shower badge on
// one randomly drawn animal. Must run after buildAnimals, whose animals_ it searches. With no
// candidate on the map, no badge appears.
void Scene::buildEntries(const std::string& theme) {
    const EntryPlaces places = entryPlaces(theme);
    if (places.submarine) {
        submarine_ = entry("submarine", "Assets/Images/submarine.png", 135, 136.2, 0.5, 0.5, *places.submarine);
        entryTap(submarine_, kSortingScene, {}, false);
        bob(submarine_, bobbing_[2], *places.submarine, true, 0);
        // entry() put an image there as the first child, which makes the cast valid; the bubbles
        // join the same group behind it in the list.
        bubbles(std::static_pointer_cast<engine::Picture>(submarine_->children().front()));
    } else {
        std::vector<std::string> shown;
        for (const auto& a : animals_) shown.push_back(a->scene);
        const auto candidates = showerCandidates(shown);
        if (!candidates.empty()) {
            const ShowerSpot& spot =
                candidates[static_cast<std::size_t>(ctx_.random.upTo(static_cast<long long>(candidates.size())) - 1)];
            for (const auto& a : animals_) {
                if (a->scene != spot.animal) continue;
                badge_ = ctx_.display.newGroup(a->group.get());
                badge_->setName("shower badge");
                badge_->setPosition(spot.dx, spot.dy);
                if (spot.mirrored) badge_->setXScale(-1);
                auto pic = ctx_.display.newImageRect(badge_.get(), "Assets/Images/showerIcon.png", 123, 108);
                pic->setAnchor(1, 1);
                pic->setPosition(0, 0);
                // Raises the animal together with its badge, so that neighbours placed later on
                // the layer do not cover the badge.
                a->group->toFront();
                badgeAnimal_ = a->scene;
                // The badge lies inside the animal's group, so it consumes its touches; passed on,
                // a tap would also reach the animal's own listener and ask for the puzzle.
                entryTap(badge_, kWashingScene, {{"animal", a->scene}}, true);
                shake(badge_, 0);
                break;
            }
        }
    }
    quiz_ = entry("quiz balloons", "Assets/Images/balloons.png", 168, 228.5, 0.5, 0.25, places.quiz);
    entryTap(quiz_, kQuizScene, {}, false);
    bob(quiz_, bobbing_[1], places.quiz, true, 0);
    memory_ = entry("memory icon", "Assets/Images/memoryIcon.png", 100.8, 219.6, 0.5, 0.25, places.memory);
    entryTap(memory_, kMemoryScene, {}, false);
    bob(memory_, bobbing_[0], places.memory, false, 0);
}

// Opens `scene` when the finger lifts less than 10 units from where it went down. `consumes` tells
// whether the touch stops here; with false it goes on to the scroller, and a drag begun on the
// entry still moves the map.
void Scene::entryTap(const engine::GroupPtr& group, std::string scene, engine::Params params, bool consumes) {
    group->listen(scope(), "touch", [this, scene = std::move(scene), params = std::move(params), consumes](const engine::Event& e) {
        const auto* t = e.as<engine::TouchEvent>();
        if (t && t->phase == engine::TouchPhase::Ended && std::abs(t->x - t->xStart) < 10)
            leaveTo(scene, engine::SceneEffect::SlideUp, params);
        return consumes;
    });
}

// Drifts the group to a random point near `place`, then calls itself with the next step. Targets
// are measured from the fixed place, not from the current position, so the group cannot wander
// off: with place.y 70 the target lies between 50 and 80.
void Scene::bob(const engine::GroupPtr& group, engine::Subscription& hold, engine::Vec2 place, bool alternate,
               int step) {
    engine::TweenParams p;
    p.props = {{Prop::X, place.x + static_cast<double>(rnd(ctx_, -20, 20))},
               {Prop::Y, place.y + static_cast<double>(rnd(ctx_, -20, 10))}};
    p.time = 2000;
    p.easing = !alternate ? "linear" : step % 2 == 0 ? "inSine" : "outSine";
    // `hold` is captured by reference, so it must be a member that outlives the tween, as the
    // bobbing_ slots are. The group is held through a Ref and locked first, so the motion ends if
    // the group is gone.
    p.onComplete = [this, ref = engine::Ref<engine::Group>(group), &hold, place, alternate, step] {
        if (auto g = ref.lock()) bob(g, hold, place, alternate, step + 1);
    };
    hold = engine::held(ctx_.tweens, ctx_.tweens.to(engine::Ref<engine::DisplayObject>(group), p));
}

// Sends up three bubbles and starts the next round after 3000 ms. The third waits 1800 ms and then
// rises for 2000 to 3000 ms, so rounds overlap; this is why each bubble removes itself rather than
// being reused.
void Scene::bubbles(const std::shared_ptr<engine::Picture>& submarine) {
    for (int i = 1; i <= 3; ++i) {
        auto bubble = ctx_.display.newImageRect(submarine_.get(), "Assets/Images/bubble.png", 16, 16);
        bubble->setBlendMode(engine::BlendMode::Screen);
        const double sx = static_cast<double>(rnd(ctx_, -10, 10)), sy = -30 + static_cast<double>(rnd(ctx_, -10, 10));
        bubble->setPosition(sx, sy);
        const double scale = static_cast<double>(rnd(ctx_, 7, 15)) / 10;
        bubble->setScale(scale, scale);
        // Hidden through its delay of 600, 1200 or 1800 ms, otherwise the waiting bubbles would
        // hang still on the submarine; onStart shows them.
        bubble->setVisible(false);
        engine::TweenParams up;
        up.props = {{Prop::X, sx + static_cast<double>(rnd(ctx_, 1, 50))}, {Prop::Y, sy - 150}};
        up.delay = 600.0 * i;
        up.time = 1000 + static_cast<double>(rnd(ctx_, 1000, 2000));
        up.easing = "inSine";
        engine::Ref<engine::Picture> ref(bubble);
        up.onStart = [ref] {
            if (auto b = ref.lock()) b->setVisible(true);
        };
        up.onComplete = [ref] {
            if (auto b = ref.lock()) b->removeSelf();
        };
        // The bubble's own tween, reaching only the bubble: it ends with it or with the map.
        ctx_.tweens.to(engine::Ref<engine::DisplayObject>(bubble), up);
    }
    // A tween without properties as the timer for the next round. Its callback needs the scene, so
    // unlike the bubbles' own tweens it is kept in a member.
    engine::TweenParams next;
    next.time = 3000;
    next.onComplete = [this, sub = engine::Ref<engine::Picture>(submarine)] {
        if (auto s = sub.lock()) bubbles(s);
    };
    bubbleWait_ = engine::held(ctx_.tweens, ctx_.tweens.to(engine::Ref<engine::DisplayObject>(submarine), next));
}

// Plays one turn and asks for the next from its callback, with the index wrapping from 3 back to
// 0. The last angle is 0, so the badge rests upright during the pause. A full cycle takes 2000 + 4
// × 200 = 2800 ms.
void Scene::shake(const engine::GroupPtr& badge, int turn) {
    // Four turns of 200 ms after a pause of 2000 ms, for as long as the map lives.
    static constexpr double kTurns[] = {-10, 10, -10, 0};
    engine::TweenParams p;
    p.props = {{Prop::Rotation, kTurns[turn]}};
    p.time = 200;
    p.delay = turn == 0 ? 2000 : 0;
    p.easing = "outSine";
    p.onComplete = [this, ref = engine::Ref<engine::Group>(badge), turn] {
        if (auto b = ref.lock()) shake(b, (turn + 1) % 4);
    };
    shake_ = engine::held(ctx_.tweens, ctx_.tweens.to(engine::Ref<engine::DisplayObject>(badge), p));
}

// The hand starts at W - 230 and slides 170 units left, three times over. A pass takes 500 ms of
// delay and 1000 ms of sliding, so the hint leaves by itself after about 4.5 seconds unless a
// touch on the map removes it sooner.
void Scene::showHint() {
    const double W = ctx_.screen.W, H = ctx_.screen.H;
    hint_ = ctx_.display.newImageRect(view().get(), "Assets/Images/interface/pointing-hand.png", 130, 206);
    hint_->setAlpha(0.9);
    hint_->setAnchor(0, 0.5);
    comp_easingx::Options slide;
    slide.props = {{Prop::X, W - 400}};
    slide.delay = 500;
    slide.time = 1000;
    slide.transition = "outExpo";
    auto put = [this, W, H] {
        if (hint_) hint_->setPosition(W - 230, H / 2 + 200);
    };
    comp_easingx::Sequence passes;
    // `put` runs before each slide to bring the hand back to its start; without it the second and
    // third passes would begin where the first ended.
    for (int i = 0; i < 3; ++i) passes.call(put).then(hint_, slide);
    // Calls dropHint, not removeHint, because removeHint would release the handle of the very
    // sequence that is running this step.
    passes.call([this] { dropHint(); });
    hintHold_ = ctx_.easingx.held(ctx_.easingx.play(std::move(passes)));
}

// Releases the running sequence before the picture goes, so no further step works on a removed
// hand.
void Scene::removeHint() {
    hintHold_.reset();
    dropHint();
}

// May be called repeatedly: every touch that begins on the map comes here, mostly with no hint
// left.
void Scene::dropHint() {
    if (!hint_) return;
    hint_->removeSelf();
    hint_.reset();
}

void Scene::endAll() {
    for (auto* hold : {&hintHold_, &idle_, &wiggle_, &rise_, &bubbleWait_, &shake_, &bobbing_[0], &bobbing_[1], &bobbing_[2]})
        hold->reset();
}

// Tilts and swells the picture one way, then the other, and ends at rotation 0 and scale 1 so the
// animal stands as before. Three steps of 700 ms take 2100 ms, well within the 5000 ms pause
// between rounds.
void Scene::play_effect(MapAnimalView& animal) {
    const double s1 = static_cast<double>(rnd(ctx_, 11, 13)) / 10, s2 = static_cast<double>(rnd(ctx_, 11, 13)) / 10;
    const double r1 = static_cast<double>(rnd(ctx_, 10, 20)), r2 = static_cast<double>(rnd(ctx_, 10, 20));
    auto step = [](double rotation, double scale) {
        comp_easingx::Options o;
        o.props = {{Prop::Rotation, rotation}, {Prop::XScale, scale}, {Prop::YScale, scale}};
        o.time = 700;
        o.transition = "outQuad";
        return o;
    };
    comp_easingx::Sequence wiggle;
    wiggle.then(animal.image, step(r1, s1)).then(animal.image, step(-r2, s2)).then(animal.image, step(0, 1));
    wiggle_ = ctx_.easingx.held(ctx_.easingx.play(std::move(wiggle)));
    // Animals without an entry in `sounds` wiggle silently. The others share one effect name,
    // prepared anew with the chosen animal's file just before it is played.
    if (sounds.count(animal.scene)) {
        ctx_.sound_controls.prepare_effect("object_sound", "Assets/Sound/Sounds/" + animal.scene + "1.mp3");
        ctx_.sound_controls.play_effect_low("object_sound");
    }
}

void Scene::idleWiggle() {
    // The sign of the scroller's position is dropped, leaving the distance scrolled for the test
    // of which animals are in view.
    const double s = std::abs(landscape_.scroller->getX());
    std::vector<MapAnimalView*> qualifying;
    for (const auto& a : animals_)
        if (qualifiesForWiggle(s, a->x, a->group->width(), ctx_.screen.W)) qualifying.push_back(a.get());
    // A stretch of the map without animals in view skips the round; the rhythm goes on.
    if (qualifying.empty()) return;
    MapAnimalView* chosen =
        qualifying[static_cast<std::size_t>(ctx_.random.upTo(static_cast<long long>(qualifying.size())) - 1)];
    act(ctx_, "wiggle " + chosen->scene);
    play_effect(*chosen);
}

void Scene::leaveTo(const std::string& scene, engine::SceneEffect effect, engine::Params params) {
    if (leaving_) return;
    // Set before the change is asked for, so a second tap or the back button during the 400 ms
    // transition does nothing. Nothing here clears it again: a scene object leaves once.
    leaving_ = true;
    ctx_.scenes.gotoScene(scene, {effect, 400, std::move(params)});
}

// The back button takes the same way out as the home button, without its sound, and leaveTo guards
// it against a change already under way.
void Scene::enterScene(const engine::SceneEvent&) {
    manager()->purgeAll();
    // Off the stack again when the map is left, whichever way.
    ctx_.backbutton.push(scope(), [this] { leaveTo("scene-theme-menu", engine::SceneEffect::SlideDown, {}); });
}

// Stops what could still call into the scene. The two cancelAll calls also end motions without a
// handle, such as the rising bubbles, and endAll then releases the handles kept in members.
void Scene::exitScene(const engine::SceneEvent&) {
    landscape_.clean();
    if (mascot_) mascot_->clean();
    if (settings_) settings_->clean();
    ctx_.easingx.cancelAll();
    ctx_.tweens.cancelAll();
    endAll();
}

void registerScene(Context& ctx) {
    // The factory captures the context by reference, so the context must outlive the scene
    // manager's use of it.
    ctx.scenes.registerScene(kSceneName, [&ctx] { return std::make_unique<Scene>(ctx); });
    registerPlaceholderScene(ctx, kMemoryScene, "The memory game", kSceneName, engine::SceneEffect::SlideUp);
    registerPlaceholderScene(ctx, kSortingScene, "The sorting game", kSceneName, engine::SceneEffect::SlideUp);
    registerPlaceholderScene(ctx, kWashingScene, "The washing game", kSceneName, engine::SceneEffect::SlideUp);
}

} // namespace game::scene_main_menu
