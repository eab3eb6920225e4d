#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/scope.h"
#include "engine/display/display_object.h"

namespace engine {

class Console;
class Stage;

// A scene's parameters: names to text or numbers.
class Params {
public:
    using Value = std::variant<std::string, double>;
    Params() = default;
    Params(std::initializer_list<std::pair<const std::string, Value>> init) : map_(init) {}
    void set(const std::string& k, Value v) { map_[k] = std::move(v); }
    bool has(const std::string& k) const { return map_.count(k) != 0; }
    // The text, or def when missing or a number.
    std::string str(const std::string& k, const std::string& def = {}) const;
    // The number, or def when missing; a numeric text is read as its number.
    double num(const std::string& k, double def = 0) const;
    const std::map<std::string, Value>& all() const { return map_; }
    bool empty() const { return map_.empty(); }

private:
    std::map<std::string, Value> map_;
};

struct SceneEvent {
    std::string name;  // "createScene", "enterScene", "exitScene", "destroyScene"
    Params params;
};

class SceneManager;

// One scene: its view group and the four handlers.
class Scene {
public:
    virtual ~Scene() = default;
    virtual void createScene(const SceneEvent& e) {}
    virtual void enterScene(const SceneEvent& e) {}
    virtual void exitScene(const SceneEvent& e) {}
    virtual void destroyScene(const SceneEvent& e) {}

    const GroupPtr& view() const { return view_; }
    const std::string& sceneName() const { return name_; }
    SceneManager* manager() const { return manager_; }
    // What the scene started: listeners, timers, tweens, callbacks bound here end right after its
    // exitScene (and at its destruction at the latest).
    Scope& scope() { return scope_; }

private:
    friend class SceneManager;
    Scope scope_;
    GroupPtr view_;
    std::string name_;
    SceneManager* manager_ = nullptr;
};

enum class SceneEffect { None, Fade, CrossFade, SlideLeft, SlideRight, SlideUp, SlideDown };
// "fade", "crossFade", "slideLeft", ...; anything else (and "") is None, with a console message
// for names that are not empty.
SceneEffect sceneEffectFromName(const std::string& name, Console* console = nullptr);

struct GotoOptions {
    SceneEffect effect = SceneEffect::None;
    double time = 500;  // ms
    Params params;
};

// Scenes by name. A change: the old scene's exitScene, the new scene's createScene (unless it
// exists), the effect, the new scene's enterScene, then every other scene is purged (destroyScene,
// view removed). From the request until that enterScene touches are swallowed and further requests
// ignored with a console print; one made inside enterScene goes ahead at the next safe point. The
// effect runs on the stage's frames, not as an engine tween.
class SceneManager {
public:
    using Factory = std::function<std::unique_ptr<Scene>()>;
    SceneManager(Stage& stage, Console* console = nullptr);
    ~SceneManager();

    void registerScene(const std::string& name, Factory factory);
    bool isRegistered(const std::string& name) const;
    // Returns false when the request was ignored, with a console print: a change under way, an
    // unknown name, or the scene already showing.
    bool gotoScene(const std::string& name, GotoOptions options = {});
    // Purges one scene that is not current (destroyScene, view removed); it is made anew next time.
    void removeScene(const std::string& name);
    // Purges every scene but the current one.
    void purgeAll();
    const std::string& currentSceneName() const { return current_; }
    Scene* currentScene() const;
    Scene* find(const std::string& name) const;
    bool changing() const { return state_ != State::Idle; }
    // Told when a change starts (the new scene made, its effect about to run): for the act log.
    using ChangeListener = std::function<void(const std::string& name, const GotoOptions& options)>;
    void setChangeListener(ChangeListener fn) { onChange_ = std::move(fn); }

    // A scene shown above the current one without leaving it (createScene/enterScene on show,
    // exitScene/destroyScene on hide). One at a time.
    bool showOverlay(const std::string& name, GotoOptions options = {});
    void hideOverlay();
    const std::string& overlayName() const { return overlay_; }

private:
    enum class State { Idle, Pending, Effect };
    void safePoint();
    void begin();
    void finish();
    void applyEffect(double t);
    void purgeOthers();
    void destroy(const std::string& name);
    Scene* make(const std::string& name);

    Stage& stage_;
    Console* console_;
    std::map<std::string, Factory> factories_;
    std::map<std::string, std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> overlayScene_;
    // Scenes let go of wait here until the next safe point, out of any of their own calls.
    std::vector<std::unique_ptr<Scene>> graveyard_;
    std::string current_, previous_, target_, overlay_;
    GotoOptions options_;
    State state_ = State::Idle;
    double effectStart_ = 0;
    bool inEnter_ = false;
    std::uint64_t safePoint_ = 0;
    ChangeListener onChange_;
};

} // namespace engine
