#pragma once
// The languages in two columns by their own names, the chosen one checked: a pick changes and
// saves the language, rebuilds the string tables and goes back where the scene was opened from.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scope.h"
#include "engine/display/display.h"
#include "engine/scene/scene_manager.h"

namespace game {

struct Context;

namespace scene_languages {

inline constexpr const char* kSceneName = "common.scene-languages";
// Where the scene returns when no `coming_from` is given, and where the back key leads.
inline constexpr const char* kDefaultReturn = "scene-main-menu";

// One entry of the list.
struct Entry {
    std::shared_ptr<engine::Text> text;
    std::string value;      // the English name, as stored under "language"
    std::string lang_name;  // the language's own name, shown
};

class Scene : public engine::Scene {
public:
    explicit Scene(Context& ctx) : ctx_(ctx) {}
    void createScene(const engine::SceneEvent& e) override;
    void enterScene(const engine::SceneEvent& e) override;
    void exitScene(const engine::SceneEvent& e) override;

    const std::vector<Entry>& entries() const { return entries_; }
    // Null when the stored language is none of the list's.
    const std::shared_ptr<engine::Picture>& check() const { return check_; }
    const std::shared_ptr<engine::Picture>& closeButton() const { return close_; }
    const engine::GroupPtr& list() const { return list_; }

private:
    void pick(const Entry& entry);
    void leave(const std::string& scene, engine::SceneEffect effect);

    Context& ctx_;
    std::string returnTo_ = kDefaultReturn;
    std::vector<Entry> entries_;
    engine::GroupPtr list_;
    std::shared_ptr<engine::Picture> check_, close_;
    engine::Subscription held_;  // our go-back function on the stack
    bool leaving_ = false;       // one way out, taken once
};

void registerScene(Context& ctx);

} // namespace scene_languages
} // namespace game
