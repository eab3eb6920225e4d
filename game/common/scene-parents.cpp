/*
 * Builds four pages and a tab bar from one table and shows one page at a time. Pages and tabs are
 * added in the table's order and numbered from 1, so the same number picks a page and its tab in
 * choose. A tap area on the visible page calls act, which logs the action and then opens mail, a
 * store link or the maker's page. createScene has to add every page and tab before its first
 * choose, since choose sets the visibility of those that exist.
 */
#include "game/common/scene-parents.h"

#include <cmath>
#include <optional>

#include "engine/app/options.h"
#include "engine/display/touch.h"
#include "engine/native/native_services.h"
#include "game/common/comp_sound-control.h"
#include "game/common/maker_links.h"
#include "game/common/parents_scene_parts.h"
#include "game/context.h"

namespace game::scene_parents {

namespace {
constexpr const char* kDir = "common/Images/parents/";
constexpr double kTab = 57.75;
constexpr double kBarW = 383.25, kBarH = 78.75;
constexpr double kTapTravel = 15;
} // namespace

// Each area reads width, height, x, y, action. The picture hangs from the middle of its top edge,
// so a negative x lies left of the middle, and y grows downwards from the top.
const std::vector<PageSpec>& pages() {
    static const std::vector<PageSpec> list = {
        {"info", "kids.png", 528, 239, 280, 150, {{140, 30, 45, 190, Action::Mail}}},
        {"heart", "review.png", 458, 179, 500, 140, {{200, 179, -140, 85, Action::Rate}}},
        {"plus", "store.png", 538, 199, 280, 150, {{290, 50, 125, 199 - 25, Action::Store}}},
        {"more", "connect.png", 488, 175, 320, 140,
         {{135, 120, -135, 120, Action::Mail}, {135, 120, 125, 50, Action::Social}}},
    };
    return list;
}

const char* actionName(Action a) {
    switch (a) {
    case Action::Mail: return "mail";
    case Action::Rate: return "rate";
    case Action::Store: return "store";
    case Action::Social: return "social";
    }
    // Reached only by a value outside the enum.
    return "";
}

// The "info" page has 280 at a ratio of 1.7 and 380 at 2.0; exactly 1.8 still gives 280.
double marginFor(const PageSpec& page, double aspectRatio) { return page.margin + (aspectRatio > 1.8 ? 100 : 0); }

void Scene::createScene(const engine::SceneEvent&) {
    auto& d = ctx_.display;
    const double W = ctx_.screen.W, H = ctx_.screen.H;
    auto& v = *view();
    parents_scene_parts::ground(ctx_, v);
    for (const auto& spec : pages()) addPage(spec);

    auto bar = d.newGroup(&v);
    auto ground = d.newImageRect(bar.get(), std::string(kDir) + "slidebg.png", kBarW, kBarH);
    ground->setAnchor(0, 0);
    bar->setPosition((W - kBarW) / 2, H - kBarH - 20);
    // The bar is made after the pages, so it lies over them and stays in reach of touches
    // whichever page is shown.
    for (std::size_t i = 0; i < pages().size(); ++i) addTab(static_cast<int>(i) + 1, pages()[i].tab, *bar);
    // Nothing has been hidden up to here: this hides the other three pages and leaves each tab
    // with one of its two images.
    choose(1);

    back_ = parents_scene_parts::backButton(ctx_, v, scope(), parents_scene_parts::ClickAt::Began, [this] { back_way_.byButton(); });
}

void Scene::addPage(const PageSpec& spec) {
    auto& d = ctx_.display;
    const auto& s = ctx_.screen;
    Page p;
    p.group = d.newGroup(view().get());
    auto clear = d.newRect(p.group.get(), 0, 0, s.W, s.H);
    clear->setAnchor(0, 0);
    clear->setAlpha(0);
    // A group of its own, so that the scaling below moves picture and tap areas together and
    // leaves the screen-sized rectangle as it is.
    p.pictures = d.newGroup(p.group.get());
    auto picture = d.newImageRect(p.pictures.get(), std::string(kDir) + spec.picture, spec.pictureW, spec.pictureH);
    picture->setAnchor(0.5, 0);
    for (const auto& a : spec.areas) {
        // Unseen but tappable; a hidden page takes none of its taps.
        auto r = d.newRect(p.pictures.get(), a.x, a.y, a.w, a.h);
        r->setAlpha(0);
        r->setHitTestable(true);
        r->setName(std::string("parents-") + actionName(a.action));
        // Copies just the action, so the listener does not lean on the loop's variable.
        r->listen(scope(), "tap", [this, action = a.action](const engine::Event&) {
            act(action);
            return true;
        });
    }
    // Scaled by its bounds, the tap areas included.
    const double scale = (s.W - marginFor(spec, s.aspectRatio)) / p.pictures->width();
    p.pictures->setScale(scale, scale);
    p.pictures->setPosition(s.W / 2, spec.y);
    pages_.push_back(std::move(p));
}

void Scene::addTab(int index, const char* name, engine::Group& bar) {
    auto& d = ctx_.display;
    Tab t;
    t.group = d.newGroup(&bar);
    t.image = d.newImageRect(t.group.get(), std::string(kDir) + name + ".png", kTab, kTab);
    t.imageon = d.newImageRect(t.group.get(), std::string(kDir) + name + "-on.png", kTab, kTab);
    // Centres are 98 apart: tab 3 stands at 43.75 + 98 * 2 = 239.75.
    t.group->setPosition(43.75 + 98.0 * (index - 1), 38.5);
    t.group->setName(std::string("parents-tab-") + name);
    auto began = std::make_shared<std::optional<double>>();
    // The plain pointer stays good when the Tab is moved into tabs_: it points at the picture,
    // which tabs_ keeps alive, and not into the Tab.
    t.group->listen(scope(), "touch", [this, index, began, image = t.image.get()](const engine::Event& e) {
        const auto* te = e.as<engine::TouchEvent>();
        if (!te) return true;
        using P = engine::TouchPhase;
        if (te->phase == P::Began) {
            *began = te->x;
            image->setFillColor(0.5f, 1, 1);
            return true;
        }
        // The pressed tint goes at the first event after the start, even a small move.
        image->setFillColor(1, 1, 1);
        if (te->phase == P::Moved) return true;
        // From x 300 to 314 chooses the tab, to 315 does not. A touch that began elsewhere has no
        // start here and chooses nothing.
        const bool tap = *began && std::abs(te->x - **began) < kTapTravel;
        began->reset();
        if (tap) {
            ctx_.sound_controls.play_effect("swipe");
            choose(index);
        }
        return true;
    });
    tabs_.push_back(std::move(t));
}

void Scene::enterScene(const engine::SceneEvent&) {
    if (manager()) manager()->purgeAll();
    back_way_.enter(scope());
    ctx_.analytics.logEvent("select_content", {{"content_type", "scene_enter"}, {"item_id", "Parents Show"}});
}

void Scene::exitScene(const engine::SceneEvent&) {
    back_way_.exit();
}

// Takes a number from 1. Each page and tab is set, not just the old and the new one, so the result
// does not depend on what was shown before; a number out of range would hide every page.
void Scene::choose(int i) {
    for (std::size_t p = 0; p < pages_.size(); ++p) pages_[p].group->setVisible(static_cast<int>(p) + 1 == i);
    for (std::size_t t = 0; t < tabs_.size(); ++t) {
        const bool on = static_cast<int>(t) + 1 == i;
        tabs_[t].imageon->setVisible(on);
        tabs_[t].image->setVisible(!on);
    }
    current_ = i;
}

// Each case logs before its native call, so the event is recorded before another app may come to
// the front. These events share their content_type with the one from enterScene; item_id tells
// them apart.
void Scene::act(Action a) {
    const auto& set = ctx_.runSettings;
    auto log = [this](const char* id) {
        ctx_.analytics.logEvent("select_content", {{"content_type", "scene_enter"}, {"item_id", id}});
    };
    switch (a) {
    case Action::Mail:
        log("Parents Mail Open");
        ctx_.native.composeMail(set.makerMailAddress, "Hi!", "");
        break;
    case Action::Rate:
        log("Parents Rate Open");
        // Uses this app's own identifier, while the Store case below searches by the maker's name.
        ctx_.native.openURL(maker_links::marketDetails(ctx_.ids.apkID));
        break;
    case Action::Store:
        log("Parents Store Page Open");
        ctx_.native.openURL(maker_links::publisherSearch(set.makerPublisherName));
        break;
    case Action::Social:
        log("Parents Facebook Page Open");
        maker_links::openMakerPage(ctx_.native, ctx_.console, set);
        break;
    }
}

void registerScene(Context& ctx) {
    ctx.scenes.registerScene(kSceneName, [&ctx] { return std::make_unique<Scene>(ctx); });
}

} // namespace game::scene_parents
