#pragma once
// The parents' page on Android: the logo, four pages chosen by a tab bar (mail; rating this app;
// the maker's apps in the store; mail or the maker's social page) and a back button. The back
// button and the back key return to the landing scene.
#include <memory>
#include <vector>

#include "engine/display/display.h"
#include "engine/scene/scene_manager.h"
#include "game/common/parents_scene_parts.h"

namespace game {

struct Context;

namespace scene_parents {

inline constexpr const char* kSceneName = "common.scene-parents";

enum class Action { Mail, Rate, Store, Social };

// A tap area: its size and centre in the page's picture group, and what it opens.
struct Area {
    double w, h, x, y;
    Action action;
};

// One page: its tab's name, its picture and size, its margin, its y and its tap areas.
struct PageSpec {
    const char* tab;
    const char* picture;
    double pictureW, pictureH;
    double margin;
    double y;
    std::vector<Area> areas;
};
const std::vector<PageSpec>& pages();
// "mail", "rate", "store", "social": the tap areas' names are "parents-<action>".
const char* actionName(Action a);

// A page's picture group is W - this wide: 100 more on screens longer than 1.8.
double marginFor(const PageSpec& page, double aspectRatio);

class Scene : public engine::Scene {
public:
    explicit Scene(Context& ctx) : ctx_(ctx) {}
    void createScene(const engine::SceneEvent& e) override;
    void enterScene(const engine::SceneEvent& e) override;
    void exitScene(const engine::SceneEvent& e) override;

    int currentTab() const { return current_; }
    // Parts, for tests.
    const engine::GroupPtr& page(int i) const { return pages_.at(static_cast<std::size_t>(i - 1)).group; }
    const engine::GroupPtr& pictureGroup(int i) const { return pages_.at(static_cast<std::size_t>(i - 1)).pictures; }
    const engine::GroupPtr& tab(int i) const { return tabs_.at(static_cast<std::size_t>(i - 1)).group; }
    const std::shared_ptr<engine::Picture>& backButton() const { return back_; }

private:
    void addPage(const PageSpec& spec);
    void addTab(int index, const char* name, engine::Group& bar);
    void act(Action a);
    void choose(int i);

    Context& ctx_;
    struct Page {
        engine::GroupPtr group, pictures;
    };
    std::vector<Page> pages_;
    struct Tab {
        engine::GroupPtr group;
        std::shared_ptr<engine::Picture> image, imageon;
    };
    std::vector<Tab> tabs_;
    std::shared_ptr<engine::Picture> back_;
    int current_ = 1;
    parents_scene_parts::WayBack back_way_{ctx_};
};

// Registers the scene with the run's scene manager.
void registerScene(Context& ctx);

} // namespace scene_parents
} // namespace game
