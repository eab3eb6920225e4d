#pragma once
// The landing scene's four roads into the parents' area, one call each (the landing scene picks
// the road by platform and button, and does its own logging and sound):
// - infoPanel (iOS, information button): the addition gate, then the information panel over the
//   landing scene;
// - moreAppsPage (iOS, more-apps button): the more-apps page over the landing scene (it asks the
//   gate itself before its first store window);
// - parentsScene (Android, information button): the addition gate, then "common.scene-parents",
//   since that scene leads to the maker's other apps too;
// - moreAppsScene (Android, more-apps button): the addition gate, then "common.scene-more-apps".
// What a road laid over the landing scene goes with the Roads.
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
    // Overlays go into view (the landing scene's), above what it holds.
    Roads(Context& ctx, engine::Group& view);
    ~Roads();
    Roads(const Roads&) = delete;
    Roads& operator=(const Roads&) = delete;

    // Each does nothing while something the roads laid still stands.
    void infoPanel();
    void moreAppsPage();
    void parentsScene();
    void moreAppsScene();

    // What stands now, or null.
    Parental::Gate* gate() const { return gate_.get(); }
    InfoPage::Panel* panel() const { return panel_.get(); }
    MoreAppsPage::Page* page() const { return page_.get(); }

private:
    bool busy() const { return gate_ || panel_ || page_; }
    // The gate: on its right answer it goes and `then` runs; its close button only closes it.
    void ask(std::function<void()> then);
    void enter(const char* scene);

    Context& ctx_;
    engine::Group& view_;
    std::shared_ptr<Parental::Gate> gate_;
    std::shared_ptr<InfoPage::Panel> panel_;
    std::shared_ptr<MoreAppsPage::Page> page_;
    engine::Scope gateScope_, panelScope_, pageScope_;
};

} // namespace parents_roads
} // namespace game
