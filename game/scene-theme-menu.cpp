#include "game/scene-theme-menu.h"

#include <charconv>

namespace game::scene_theme_menu {

const std::vector<Panel>& panels() {
    static const std::vector<Panel> table = {
        {"farm", "Farm", "Assets/Images/landing/panel-domestic.png"},
        {"aquatic", "Watter", "Assets/Images/landing/panel-watter.png"},
        {"jungle", "Jungle", "Assets/Images/landing/panel-jungle.png"},
        {"grassland", "Grassland", "Assets/Images/landing/panel-grassland.png"},
    };
    return table;
}

const std::map<std::string, std::string>& global_titles() {
    static const std::map<std::string, std::string> titles = [] {
        std::map<std::string, std::string> t;
        for (const char* lang : {"English", "English(UK)", "Arabic", "Chinese", "Danish", "Dutch", "Filipino", "Finnish",
                                 "French", "German", "Greek", "Hindi", "Indonesian", "Italian", "Japanese", "Korean",
                                 "Macedonian", "Malay", "Norwegian", "Polish", "Portuguese", "Russian", "Serbian",
                                 "Spanish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "Afrikaans", "Swedish",
                                 "Bengali"})
            t[lang] = "Pindlewick";
        return t;
    }();
    return titles;
}

std::string titleFor(const std::string& language) {
    const auto& t = global_titles();
    auto it = t.find(language);
    return it != t.end() ? it->second : t.at("English");
}

double titleSize(const std::string& language) { return language == "Japanese" ? 40 : 60; }

double rowScale(double aspectRatio, double W, double H, double rowW, double rowH) {
    if (rowW <= 0 || rowH <= 0) return 1;
    if (aspectRatio >= 1.8) return (H - 220) / rowH;
    if (aspectRatio >= 1.5) return (W - 350) / rowW;
    return (W - 120) / rowW;
}

RateRoad iosRateRoad(const std::string& platformVersion) {
    const std::string head = platformVersion.empty() ? "0" : platformVersion.substr(0, 4);
    // The four characters as a whole must be a number: "9.3." is none.
    double v = 0;
    const char* end = head.data() + head.size();
    auto [p, ec] = std::from_chars(head.data(), end, v, std::chars_format::fixed);
    if (ec != std::errc() || p != end) return RateRoad::Popup;
    return v >= 10.3 ? RateRoad::Review : RateRoad::Popup;
}

} // namespace game::scene_theme_menu
