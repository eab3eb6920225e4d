#pragma once
// The parents' information panel on iOS, laid over the landing scene once the gate is answered:
// about, rate and contact slides in a paged slider, three tabs that jump between them, and a
// close button that reports "onClose"; the owner then drops the panel.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/scope.h"
#include "engine/display/display.h"

namespace game {

struct Context;
namespace MoreAppsSlider { class Slider; }

namespace InfoPage {

class Panel {
public:
    // Builds the panel into parent and starts its entrance.
    static std::shared_ptr<Panel> construct(Context& ctx, engine::Group& parent);
    ~Panel();
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;

    const engine::GroupPtr& group() const { return group_; }
    MoreAppsSlider::Slider& slider() const { return *slider_; }
    // The lit tab, from 1.
    int litTab() const;
    // Parts, for tests.
    const std::shared_ptr<engine::Rect>& backdrop() const { return backdrop_; }
    const engine::GroupPtr& panelGroup() const { return panelGroup_; }
    const std::shared_ptr<engine::Container>& slideWindow() const { return window_; }
    const std::shared_ptr<engine::Picture>& closeButton() const { return close_; }
    const std::shared_ptr<engine::Picture>& rateButton() const { return rate_; }
    const std::shared_ptr<engine::Picture>& mailButton() const { return mail_; }
    const std::shared_ptr<engine::Picture>& pageButton() const { return page_; }
    const engine::GroupPtr& tab(int i) const { return tabs_.at(static_cast<std::size_t>(i - 1)).group; }

private:
    explicit Panel(Context& ctx) : ctx_(ctx) {}
    void build(engine::Group& parent);
    void light(int index);
    // A slide button acts on a touch that began on it and ended less than 10 across from there;
    // it lets the touch go on to the slider.
    void button(const std::shared_ptr<engine::Picture>& p, std::function<void()> act);
    void release();

    Context& ctx_;
    engine::GroupPtr group_, panelGroup_;
    std::shared_ptr<engine::Rect> backdrop_;
    std::shared_ptr<engine::Picture> panel_, close_, rate_, mail_, page_;
    std::shared_ptr<engine::Container> window_;
    std::shared_ptr<MoreAppsSlider::Slider> slider_;
    struct Tab {
        engine::GroupPtr group;
        std::shared_ptr<engine::Picture> on, off;
    };
    std::vector<Tab> tabs_;
    engine::Scope scope_;
};

} // namespace InfoPage
} // namespace game
