#pragma once
// The maker's other apps on Android: one banner per app in a slide view; a tap on a banner opens
// the app's page in the store. The back button and the back key return to the landing scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/scene/scene_manager.h"
#include "game/common/parents_scene_parts.h"

namespace game {

struct Context;
namespace comp_slideView_info { class SlideView; }

namespace scene_more_apps {

inline constexpr const char* kSceneName = "common.scene-more-apps";

struct Banner {
    std::string image;  // under "common/Images/scene-info/appdata/"
    std::string apk;    // the app's package identifier
};

const std::vector<Banner>& banners();

class Scene : public engine::Scene {
public:
    explicit Scene(Context& ctx) : ctx_(ctx) {}
    void createScene(const engine::SceneEvent& e) override;
    void enterScene(const engine::SceneEvent& e) override;
    void exitScene(const engine::SceneEvent& e) override;

    // Parts, for tests.
    comp_slideView_info::SlideView& slides() const { return *slides_; }
    const std::vector<std::shared_ptr<engine::Picture>>& bannerPictures() const { return banners_; }
    const std::shared_ptr<engine::Picture>& backButton() const { return back_; }

private:
    std::shared_ptr<engine::Picture> addBanner(engine::Group& slide, const Banner& row);

    Context& ctx_;
    std::shared_ptr<comp_slideView_info::SlideView> slides_;
    std::vector<std::shared_ptr<engine::Picture>> banners_;
    std::shared_ptr<engine::Picture> back_;
    parents_scene_parts::WayBack back_way_{ctx_};
};

// Registers the scene with the run's scene manager.
void registerScene(Context& ctx);

} // namespace scene_more_apps
} // namespace game
