/*
 * Moves between named scenes with a small state machine driven by the stage's safe point.
 * gotoScene only records the request and blocks input; the next safePoint runs begin, later ones
 * move the effect along, and finish hands over to the new scene and purges the rest. Overlays stay
 * outside that machine and are shown or hidden at once. Scenes let go of are parked in graveyard_
 * and freed at the next safe point, so a handler may cause its own scene's removal while it is
 * still running.
 */
#include "engine/scene/scene_manager.h"

#include <cstdlib>

#include "engine/anim/easing.h"
#include "engine/core/log.h"
#include "engine/input/stage.h"

namespace engine {

std::string Params::str(const std::string& k, const std::string& def) const {
    auto it = map_.find(k);
    if (it == map_.end()) return def;
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
    return def;
}

// Text counts as a number only when strtod consumes all of it: "12.5" gives 12.5, while "12px",
// "12 " and "" give def.
double Params::num(const std::string& k, double def) const {
    auto it = map_.find(k);
    if (it == map_.end()) return def;
    if (const auto* d = std::get_if<double>(&it->second)) return *d;
    const std::string& s = std::get<std::string>(it->second);
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    return (end && end != s.c_str() && *end == '\0') ? v : def;
}

// Names match exactly, case included: "crossfade" prints the message and gives None.
SceneEffect sceneEffectFromName(const std::string& name, Console* console) {
    static const std::pair<const char*, SceneEffect> kNames[] = {
        {"none", SceneEffect::None},          {"fade", SceneEffect::Fade},
        {"crossFade", SceneEffect::CrossFade}, {"slideLeft", SceneEffect::SlideLeft},
        {"slideRight", SceneEffect::SlideRight}, {"slideUp", SceneEffect::SlideUp},
        {"slideDown", SceneEffect::SlideDown},
    };
    if (name.empty()) return SceneEffect::None;
    for (const auto& [n, e] : kNames)
        if (name == n) return e;
    if (console) console->print("Unknown scene effect \"" + name + "\", changing without one");
    return SceneEffect::None;
}

// The callback captures this, so the token is kept and the destructor takes the callback off the
// stage.
SceneManager::SceneManager(Stage& stage, Console* console) : stage_(stage), console_(console) {
    safePoint_ = stage_.addSafePoint([this] { safePoint(); });
}

// Scenes get no exitScene or destroyScene here; only their views leave the stage. The stage must
// outlive the manager, since it is used here.
SceneManager::~SceneManager() {
    stage_.removeSafePoint(safePoint_);
    for (auto& [n, s] : scenes_)
        if (s->view_) s->view_->removeSelf();
    if (overlayScene_ && overlayScene_->view_) overlayScene_->view_->removeSelf();
}

void SceneManager::registerScene(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }

bool SceneManager::isRegistered(const std::string& name) const { return factories_.count(name) != 0; }

// Looks at the scenes of the change machine only; an overlay is not found by name.
Scene* SceneManager::find(const std::string& name) const {
    auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : it->second.get();
}

// current_ moves on only in finish(), so during an effect this is still the scene being left.
Scene* SceneManager::currentScene() const { return find(current_); }

// True means accepted, not done: no handler runs before the next safe point. The state is still
// Pending while begin() calls exitScene and createScene, so requests made from those two are
// refused.
bool SceneManager::gotoScene(const std::string& name, GotoOptions options) {
    if (state_ != State::Idle) {
        if (console_) console_->print("Scene change to \"" + name + "\" ignored: a change is under way");
        return false;
    }
    if (!isRegistered(name)) {
        if (console_) console_->print("Scene change to \"" + name + "\" ignored: no such scene");
        return false;
    }
    // Exited and entered again without being made anew, a scene would run on the state its last
    // visit left; a scene that wants a fresh start goes through another one.
    if (name == current_) {
        if (console_) console_->print("Scene change to \"" + name + "\" ignored: it is the scene showing");
        return false;
    }
    target_ = name;
    options_ = std::move(options);
    state_ = State::Pending;
    stage_.setInputBlocked(true);
    return true;
}

// Fills in name, manager and view before any handler can run, but leaves createScene to begin().
// On failure scenes_ is unchanged.
Scene* SceneManager::make(const std::string& name) {
    auto f = factories_.find(name);
    if (f == factories_.end()) return nullptr;
    std::unique_ptr<Scene> s = f->second ? f->second() : nullptr;
    if (!s) {
        if (console_) console_->print("Scene \"" + name + "\" could not be made");
        return nullptr;
    }
    s->name_ = name;
    s->manager_ = this;
    s->view_ = std::make_shared<Group>();
    s->view_->setName(name);
    stage_.sceneLayer()->insert(s->view_);
    Scene* raw = s.get();
    scenes_[name] = std::move(s);
    return raw;
}

// The graveyard is emptied first, when the calls that filled it have returned. The two state tests
// are separate so that a change begun here gets its first effect step at once. If enterScene asks
// for another change during begin(), the state is Pending again and waits for the next safe point.
void SceneManager::safePoint() {
    graveyard_.clear();
    if (state_ == State::Pending) begin();
    if (state_ == State::Effect) {
        // With time 500, 125 elapsed gives t = 0.25. applyEffect sees only values below 1 from
        // here; the resting pose is set by finish().
        double t = options_.time > 0 ? (stage_.clock().now() - effectStart_) / options_.time : 1.0;
        if (t >= 1.0) finish();
        else applyEffect(t);
    }
}

void SceneManager::begin() {
    // Made before the old scene is told to exit: when nothing can be made, the old one goes on.
    Scene* next = find(target_);
    const bool fresh = !next;
    if (fresh) next = make(target_);
    if (!next) {
        state_ = State::Idle;
        stage_.setInputBlocked(false);
        return;
    }
    // An overlay belongs to the scene it was shown over.
    hideOverlay();
    // Empty on the first change, when find() gives null and there is nothing to exit.
    previous_ = current_;
    if (Scene* old = find(previous_)) {
        // exitScene runs before the scope ends, so the handler can still use what the scene bound
        // there. The view stays on the stage for the effect.
        old->exitScene(SceneEvent{"exitScene", {}});
        old->scope_.end();
    }
    // A scene that was kept is entered again without createScene. This happens when B's enterScene
    // asks to go back to A: purgeOthers spares A, and begin() finds it.
    if (fresh) next->createScene(SceneEvent{"createScene", options_.params});
    if (next->view_) {
        // A kept scene was hidden by finish() and may lie under the others, so it is raised and
        // shown again.
        next->view_->toFront();
        next->view_->setVisible(true);
    }
    state_ = State::Effect;
    effectStart_ = stage_.clock().now();
    if (onChange_) onChange_(target_, options_);
    // Without an effect, exit, create and enter all happen within one safe point.
    if (options_.effect == SceneEffect::None || options_.time <= 0) finish();
    else applyEffect(0);
}

// Each pose is worked out from t alone, not from the previous step, so skipped frames do no harm.
// Fades use t directly, slides the eased e.
void SceneManager::applyEffect(double t) {
    Scene* old = previous_ != target_ ? find(previous_) : nullptr;
    Scene* next = find(target_);
    GroupPtr ov = old ? old->view_ : nullptr;
    GroupPtr nv = next ? next->view_ : nullptr;
    double w = stage_.viewport().contentWidth(), h = stage_.viewport().contentHeight();
    double e = easing::outQuad(t);
    auto place = [](const GroupPtr& v, double x, double y, double a) {
        if (!v) return;
        v->setPosition(x, y);
        v->setAlpha(a);
    };
    switch (options_.effect) {
    case SceneEffect::None: place(nv, 0, 0, 1); break;
    // At t = 0.25 the old scene has alpha 0.5 and the new one 0; at t = 0.75 it is 0 and 0.5.
    case SceneEffect::Fade:
        // The old scene fades out, then the new one fades in.
        place(ov, 0, 0, t < 0.5 ? 1 - 2 * t : 0);
        place(nv, 0, 0, t < 0.5 ? 0 : 2 * t - 1);
        break;
    case SceneEffect::CrossFade:
        place(ov, 0, 0, 1 - t);
        place(nv, 0, 0, t);
        break;
    // The two views stay exactly one content width apart: with w = 320 and e = 0.75 the old one is
    // at -240 and the new one at 80. The other slides differ only in axis and sign.
    case SceneEffect::SlideLeft:
        place(ov, -w * e, 0, 1);
        place(nv, w * (1 - e), 0, 1);
        break;
    case SceneEffect::SlideRight:
        place(ov, w * e, 0, 1);
        place(nv, -w * (1 - e), 0, 1);
        break;
    case SceneEffect::SlideUp:
        place(ov, 0, -h * e, 1);
        place(nv, 0, h * (1 - e), 1);
        break;
    case SceneEffect::SlideDown:
        place(ov, 0, h * e, 1);
        place(nv, 0, -h * (1 - e), 1);
        break;
    }
}

void SceneManager::finish() {
    Scene* old = previous_ != target_ ? find(previous_) : nullptr;
    // The old view gets its neutral pose back because the scene may be kept and shown again.
    if (old && old->view_) {
        old->view_->setVisible(false);
        old->view_->setPosition(0, 0);
        old->view_->setAlpha(1);
    }
    Scene* next = find(target_);
    if (next && next->view_) {
        next->view_->setPosition(0, 0);
        next->view_->setAlpha(1);
    }
    // Set before enterScene, so the handler sees its own scene as current and a request for the
    // old one is not refused as already showing.
    current_ = target_;
    // Touches and new requests are welcome again from the new scene's enterScene on.
    state_ = State::Idle;
    stage_.setInputBlocked(false);
    // Copied because a gotoScene inside enterScene overwrites options_.
    Params params = options_.params;
    if (next) {
        inEnter_ = true;
        next->enterScene(SceneEvent{"enterScene", params});
        inEnter_ = false;
    }
    purgeOthers();
}

// The scene leaves the map before its handler runs, so find() no longer returns it and a nested
// removeScene of the same name does nothing. It is parked rather than deleted because the caller
// may be one of its own methods.
void SceneManager::destroy(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) return;
    std::unique_ptr<Scene> s = std::move(it->second);
    scenes_.erase(it);
    s->scope_.end();
    s->destroyScene(SceneEvent{"destroyScene", {}});
    if (s->view_) s->view_->removeSelf();
    graveyard_.push_back(std::move(s));
}

// Names are collected first: destroy() erases from scenes_, and destroyScene handlers may call
// back into the manager, either of which would upset the loop. A name already gone by its turn is
// skipped by destroy().
void SceneManager::purgeOthers() {
    std::vector<std::string> names;
    for (const auto& [n, s] : scenes_)
        // A scene a request from enterScene is about to show is kept for it.
        if (n != current_ && !(state_ == State::Pending && n == target_)) names.push_back(n);
    for (const auto& n : names) destroy(n);
}

// During an effect current_ is the old scene and target_ the new one, so both moving scenes are
// protected. An unknown name is ignored silently.
void SceneManager::removeScene(const std::string& name) {
    if (name == current_ || (state_ != State::Idle && name == target_)) {
        if (console_) console_->print("Scene \"" + name + "\" is showing and stays");
        return;
    }
    destroy(name);
}

void SceneManager::purgeAll() {
    std::vector<std::string> names;
    for (const auto& [n, s] : scenes_)
        if (n != current_ && !(state_ != State::Idle && n == target_)) names.push_back(n);
    for (const auto& n : names) destroy(n);
}

// The name is checked before hideOverlay(), so a mistyped one leaves the present overlay up. The
// scene is made afresh on each call, even if scenes_ holds one of the same name.
bool SceneManager::showOverlay(const std::string& name, GotoOptions options) {
    auto f = factories_.find(name);
    if (f == factories_.end() || !f->second) {
        if (console_) console_->print("Overlay \"" + name + "\" ignored: no such scene");
        return false;
    }
    hideOverlay();
    std::unique_ptr<Scene> s = f->second();
    if (!s) return false;
    s->name_ = name;
    s->manager_ = this;
    s->view_ = std::make_shared<Group>();
    s->view_->setName(name);
    stage_.sceneLayer()->insert(s->view_);
    overlay_ = name;
    overlayScene_ = std::move(s);
    Scene* raw = overlayScene_.get();
    raw->createScene(SceneEvent{"createScene", options.params});
    // createScene may itself hide or replace the overlay; then enterScene is skipped. raw is still
    // fit to compare because the graveyard keeps the old scene alive, so its address cannot be
    // reused yet.
    if (overlayScene_.get() == raw) raw->enterScene(SceneEvent{"enterScene", options.params});
    return true;
}

void SceneManager::hideOverlay() {
    if (!overlayScene_) return;
    // Taken out of the member before the handlers run, so a hideOverlay call from exitScene or
    // destroyScene returns at once instead of repeating them.
    std::unique_ptr<Scene> s = std::move(overlayScene_);
    overlay_.clear();
    s->exitScene(SceneEvent{"exitScene", {}});
    s->scope_.end();
    s->destroyScene(SceneEvent{"destroyScene", {}});
    if (s->view_) s->view_->removeSelf();
    graveyard_.push_back(std::move(s));
}

} // namespace engine
