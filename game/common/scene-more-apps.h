#pragma once
// The maker's other apps on Android: one banner per app in a slide view; a tap on a banner opens
// the app's page in the store. Back returns to the landing scene.
#include <string>
#include <vector>

namespace game::scene_more_apps {

inline constexpr const char* kSceneName = "common.scene-more-apps";

struct Banner {
    std::string image;  // under "common/Images/scene-info/appdata/"
    std::string apk;    // the app's package identifier
};

const std::vector<Banner>& banners();

} // namespace game::scene_more_apps
