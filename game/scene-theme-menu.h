#pragma once
// The landing scene: the title, the four theme panels that open their maps, and along the bottom
// the more-apps, information, rate and settings buttons.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scope.h"
#include "engine/display/display.h"
#include "engine/scene/scene_manager.h"

namespace game {
struct Context;
namespace comp_settings_menu { class SettingsMenu; }
}

namespace game::parents_roads { class Roads; }

namespace game::scene_theme_menu {

inline constexpr const char* kSceneName = "scene-theme-menu";

struct Panel {
    const char* caption;  // the localization key of its caption
    const char* theme;    // the theme code it opens
    const char* picture;
};
// Left to right.
const std::vector<Panel>& panels();

// Language name to the title shown at the top.
const std::map<std::string, std::string>& global_titles();
// The title for a language; a language without one gets the English title.
std::string titleFor(const std::string& language);
// 40 for Japanese, 60 for the others.
double titleSize(const std::string& language);

// The one scale of the row of panels (rowW x rowH unscaled) on a screen W x H of the given
// portrait aspect ratio.
double rowScale(double aspectRatio, double W, double H, double rowW, double rowH);

enum class RateRoad { Review, Popup };
// iOS: the platform version's first four characters read as a number; 10.3 and above ask for the
// review prompt, anything older or unreadable opens the rating popup.
RateRoad iosRateRoad(const std::string& platformVersion);

// The module names the parents' area's roads lead to.
inline constexpr const char* kParentsScene = "common.scene-parents";
inline constexpr const char* kMoreAppsScene = "common.scene-more-apps";
inline constexpr const char* kGate = "common.Classes.Parental";
inline constexpr const char* kInfoPage = "common.Classes.InfoPage";
inline constexpr const char* kMoreAppsPage = "common.Classes.MoreAppsPage";

class Scene : public engine::Scene {
public:
    explicit Scene(Context& ctx);
    ~Scene() override;
    void createScene(const engine::SceneEvent& e) override;
    void enterScene(const engine::SceneEvent& e) override;
    void exitScene(const engine::SceneEvent& e) override;

    // For tests.
    const std::shared_ptr<comp_settings_menu::SettingsMenu>& settingsMenu() const { return settings_; }
    const std::shared_ptr<engine::Picture>& rateButton() const { return rate_; }
    const engine::GroupPtr& row() const { return row_; }
    const std::shared_ptr<engine::Text>& title() const { return title_; }
    parents_roads::Roads* roads() const { return roads_.get(); }

private:
    void refreshTexts();
    void choose(const std::string& theme);
    void moreApps();
    void information();
    void rate();
    // The parents' area's roads, one each.
    void openParentsScene();
    void openMoreAppsScene();
    void openInfoPanel();
    void openMoreAppsPage();

    Context& ctx_;
    std::shared_ptr<engine::Text> title_, titleShadow_;
    engine::GroupPtr row_;
    std::vector<std::pair<std::shared_ptr<engine::Text>, std::shared_ptr<engine::Text>>> captions_;
    std::shared_ptr<engine::Picture> rate_;
    std::shared_ptr<comp_settings_menu::SettingsMenu> settings_;
    std::unique_ptr<parents_roads::Roads> roads_;  // the gate, panel and page it lays go with it
    bool leaving_ = false;
};

// Registers the landing scene, and placeholders for the parents' area's scenes and overlays
// that are not registered yet.
void registerScene(Context& ctx);

} // namespace game::scene_theme_menu
