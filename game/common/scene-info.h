#pragma once
// A four-tab parents' scene: the maker's other apps as slides of banners, a rating page, an
// about page and a contact page, with a home button back to the landing scene. When the apps-list
// service's address is set, entering it checks the service's update id, and a new list takes
// the more-apps page's place as a scrolling list of rows.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "engine/scene/scene_manager.h"
#include "game/common/apps_list.h"
#include "game/common/parents_scene_parts.h"
#include "game/common/scene-more-apps.h"

namespace game {

struct Context;
namespace comp_slideView_info { class SlideView; }

namespace scene_info {

inline constexpr const char* kSceneName = "common.scene-info";

using Banner = scene_more_apps::Banner;
// The Android more-apps scene's banners and one more.
const std::vector<Banner>& banners();

// A tab of the bar: its backdrop and icon.
struct Tab {
    engine::GroupPtr group;
    std::shared_ptr<engine::Picture> bg, icon;
    std::string mode = "off";
};

class Scene : public engine::Scene {
public:
    // `folder`: where the list's pictures go ("" : the game's temporary folder).
    Scene(Context& ctx, std::string folder) : ctx_(ctx), folder_(std::move(folder)) {}
    void createScene(const engine::SceneEvent& e) override;
    void enterScene(const engine::SceneEvent& e) override;
    void exitScene(const engine::SceneEvent& e) override;

    // Parts, for tests.
    const std::vector<engine::GroupPtr>& pages() const { return pages_; }
    int currentPage() const { return current_; }
    const std::vector<Tab>& tabs() const { return tabs_; }
    const std::shared_ptr<comp_slideView_info::SlideView>& slides() const { return slides_; }
    // The remote list, once one has loaded.
    const std::shared_ptr<engine::ScrollView>& list() const { return list_; }
    apps_list::Loader* loader() const { return loader_.get(); }
    // Shows tab i's page (from 1), as a touch on the tab does.
    void selectTab(int i);

private:
    engine::GroupPtr newPage();
    std::shared_ptr<engine::Picture> pagePicture(engine::Group& page, const std::string& file, double w, double h);
    void hotSpot(engine::Group& page, const engine::Picture& picture, double dx, double dy, double w, double h,
                 const std::string& name, std::function<void()> act);
    void buildSlides(engine::Group& page);
    void buildTabs();
    void tabOn(int i);
    void tabOff(int i);
    void showList(const std::vector<apps_list::AppRecord>& records);
    void addRow(engine::Group& content, const apps_list::AppRecord& record, double y);
    std::shared_ptr<engine::DisplayObject> rowPicture(engine::Group& row, const apps_list::AppRecord& record,
                                                      const std::string& file, double w, double h);
    void rowTouch(const std::shared_ptr<engine::DisplayObject>& part, const apps_list::AppRecord& record);
    void mail();

    Context& ctx_;
    std::string folder_;
    std::vector<engine::GroupPtr> pages_;
    int current_ = 1;
    std::vector<Tab> tabs_;
    int activeTab_ = 0;  // 0: none yet
    std::shared_ptr<comp_slideView_info::SlideView> slides_;
    std::shared_ptr<engine::ScrollView> list_;
    std::unique_ptr<apps_list::Loader> loader_;
    parents_scene_parts::WayBack way_back_{ctx_, engine::SceneEffect::SlideLeft};
};

// Registers the scene under kSceneName.
void registerScene(Context& ctx, std::string folder = {});

} // namespace scene_info
} // namespace game
