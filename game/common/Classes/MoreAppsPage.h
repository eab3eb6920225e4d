#pragma once
// The maker's other apps on iOS, full screen over the landing scene: a wiped-in background,
// painted strips, three figures, and one cell per app, three to a page of a paged slider. A cell
// tap opens the app's store window; the first one of a page goes through the addition gate.
// Reports "onClose" (back button) and "onHide" (the exit has ended); the owner calls hide on the
// first and drops the page on the second.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scope.h"
#include "engine/display/display.h"
#include "game/common/Classes/MoreAppsConfig.h"

namespace game {

struct Context;
namespace MoreAppsSlider { class Slider; }
namespace Parental { class Gate; }

namespace MoreAppsPage {

class Page {
public:
    // Builds the page into parent with every moving part at its start place; nothing moves until
    // show. Rows that cannot be used are left out with a console line.
    static std::shared_ptr<Page> construct(Context& ctx, engine::Group& parent,
                                           const std::vector<MoreAppsConfig::Row>& rows = MoreAppsConfig::rows());
    // Removes the page and any gate it opened.
    ~Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    const engine::GroupPtr& group() const { return group_; }
    // The entrance.
    void show();
    // The exit: "onHide" at its end, 1500 ms later. From now on no cell acts.
    void hide();

    // Set once the gate was answered right on this page.
    bool passMark() const { return passMark_; }
    // The gate this page opened and that still stands, or null.
    Parental::Gate* gate() const { return gate_.get(); }
    MoreAppsSlider::Slider& slider() const { return *slider_; }

    // Parts, for tests.
    struct Cell {
        engine::GroupPtr group;
        std::shared_ptr<engine::RoundedRect> icon, veil;
        std::shared_ptr<engine::Picture> frame, spinner;
        std::string id;         // the app's store identifier
        bool spinning = false;  // its spinner's endless turn has started
    };
    const std::vector<Cell>& cells() const { return cells_; }
    const std::shared_ptr<engine::Picture>& backButton() const { return back_; }
    const std::shared_ptr<engine::Rect>& background() const { return background_; }
    const std::shared_ptr<engine::Picture>& figure(int i) const { return fig_[i - 1]; }

private:
    Page(Context& ctx, engine::Group& parent) : ctx_(ctx), parent_(parent) {}
    void build(const std::vector<MoreAppsConfig::Row>& rows);
    void addCell(engine::Group& page, int slot, const MoreAppsConfig::Row& row);
    void cellTap(std::size_t i);
    void openStore(std::size_t i);
    void showLoader(std::size_t i);
    void showFigures();
    void hideFigures();
    void closeGate();
    void release();

    Context& ctx_;
    engine::Group& parent_;
    engine::GroupPtr group_;
    std::shared_ptr<engine::Rect> background_;
    std::shared_ptr<engine::Picture> topStrip_, topSplash_, bottomStrip_, bottomSplash_, back_;
    std::shared_ptr<engine::Picture> fig_[3];
    double figRestY_[3] = {0, 0, 0};
    std::shared_ptr<MoreAppsSlider::Slider> slider_;
    double sliderRestY_ = 0;
    std::vector<Cell> cells_;
    std::shared_ptr<Parental::Gate> gate_;
    bool passMark_ = false;
    bool closing_ = false;  // hide was called
    engine::Subscription backListener_;
    engine::Scope gateScope_;  // the standing gate's listeners
    engine::Scope scope_;
};

} // namespace MoreAppsPage
} // namespace game
