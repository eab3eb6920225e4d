#pragma once
// The landing scene's two ways into the parents' area, one call per button:
// - information: the addition gate, then on iOS the information panel over the landing scene,
//   elsewhere "common.scene-parents";
// - more apps: on iOS the more-apps page over the landing scene (it asks the gate itself before
//   its first store window), elsewhere the gate, then "common.scene-more-apps".
// What a road opened goes with the Roads (the landing scene's view).
#include <functional>
#include <memory>

#include "engine/core/scope.h"
#include "engine/display/display.h"

namespace game {

struct Context;
namespace Parental { class Gate; }
namespace InfoPage { class Panel; }
namespace MoreAppsPage { class Page; }

namespace parents_roads {

class Roads {
public:
    // Overlays go into view, above what it holds.
    Roads(Context& ctx, engine::Group& view);
    ~Roads();
    Roads(const Roads&) = delete;
    Roads& operator=(const Roads&) = delete;

    // The information button. Nothing happens while something of the parents' area stands.
    void information();
    // The more-apps button. The same.
    void moreApps();

    // What stands now, or null.
    Parental::Gate* gate() const { return gate_.get(); }
    InfoPage::Panel* panel() const { return panel_.get(); }
    MoreAppsPage::Page* page() const { return page_.get(); }

private:
    bool busy() const { return gate_ || panel_ || page_; }
    // The gate; on its right answer it goes and `then` runs, on its close button it just goes.
    void ask(std::function<void()> then);

    Context& ctx_;
    engine::Group& view_;
    std::shared_ptr<Parental::Gate> gate_;
    std::shared_ptr<InfoPage::Panel> panel_;
    std::shared_ptr<MoreAppsPage::Page> page_;
    engine::Scope gateScope_, panelScope_, pageScope_;
};

} // namespace parents_roads
} // namespace game
