#pragma once
// The landing scene: the title, the four theme panels that open their maps, and along the bottom
// the more-apps, information, rate and settings buttons.
#include <map>
#include <string>
#include <vector>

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

} // namespace game::scene_theme_menu
