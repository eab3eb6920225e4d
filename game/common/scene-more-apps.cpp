#include "game/common/scene-more-apps.h"

namespace game::scene_more_apps {

const std::vector<Banner>& banners() {
    // Stand-in catalogue of the maker's other apps, in banner order.
    static const std::vector<Banner> list = {
        {"app1.png", "com.zorvik.apk.FarmFriends"},  {"app2.png", "com.zorvik.apk.SeaSongs"},
        {"app3.png", "com.zorvik.apk.JungleJigsaw"}, {"app4.png", "com.zorvik.apk.SavannaSounds"},
        {"app5.png", "com.zorvik.apk.ColourPond"},   {"app6.png", "com.zorvik.apk.LetterLadder"},
        {"app7.png", "com.zorvik.apk.NumberNest"},
    };
    return list;
}

} // namespace game::scene_more_apps
