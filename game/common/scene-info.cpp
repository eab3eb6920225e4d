/*
 * Shows a scene of four pages, with a tab bar to switch them and a home button to leave.
 * createScene builds the pages, and their order ties them to the tabs: tab i shows page i, both
 * counted from 1. The first page opens with banner slides; on entering, a loader is started, and
 * the records it delivers replace the slides with a scrolling list. Taps lead out through the
 * native services to the store, the rating popup, mail or the maker's page.
 */
#include "game/common/scene-info.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/app/options.h"
#include "engine/core/log.h"
#include "engine/display/touch.h"
#include "engine/native/native_services.h"
#include "engine/text/font_table.h"
#include "game/comp_cache.h"
#include "game/common/comp_device.h"
#include "game/common/comp_slideView_info.h"
#include "game/common/maker_links.h"
#include "game/context.h"

namespace game::scene_info {

namespace {
constexpr const char* kDir = "common/Images/scene-info/";
constexpr double kTapTravel = 10;
constexpr double kTabSize = 50, kTabGap = 20;
constexpr double kListW = 920, kListH = 520;
constexpr double kRowW = 824, kRowH = 180, kRowGap = 20;
constexpr double kIcon = 132, kShotW = 240, kShotH = 160;
const std::vector<std::string> kAllStores = {"google", "samsung", "amazon"};

struct TabLook {
    const char* icon;
    double w, h;
};
// Must keep the order in which createScene makes the pages, since a tab finds its page by number
// alone.
constexpr TabLook kTabs[] = {
    {"btn-moreapps.png", 40, 36}, {"btn-rate.png", 42, 40}, {"btn-info.png", 10, 36}, {"btn-connect.png", 44, 40}};

engine::Color rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// The x where a touch began on an object, for the horizontal tap test of buttons.
struct TapStart {
    // Empty while no touch that began here is under way.
    std::optional<double> x;
    // Whether this phase ends a tap that began here.
    bool ends(const engine::TouchEvent& t) {
        using P = engine::TouchPhase;
        if (t.phase == P::Began) x = t.x;
        if (t.phase != P::Ended && t.phase != P::Cancelled) return false;
        // A touch from x 100 is a tap if it ends at 109 but not at 110; vertical travel is not
        // looked at. A cancelled touch is never a tap but still clears the start.
        const bool tap = t.phase == P::Ended && x && std::abs(t.x - *x) < kTapTravel;
        x.reset();
        return tap;
    }
};
} // namespace

// The more-apps scene's banners with one more at the end. The list is built on the first call and
// kept, so the reference stays valid.
const std::vector<Banner>& banners() {
    static const std::vector<Banner> list = [] {
        std::vector<Banner> l = scene_more_apps::banners();
        l.push_back({"app8.png", "com.zorvik.apk.BubbleBath"});
        return l;
    }();
    return list;
}

engine::GroupPtr Scene::newPage() {
    const Screen& s = ctx_.screen;
    auto page = ctx_.display.newGroup(view().get());
    // Numbered from 1, as the page is added to pages_ only below.
    page->setName("scene-info-page-" + std::to_string(pages_.size() + 1));
    auto ground = ctx_.display.newRect(page.get(), 0, 0, s.W, s.H);
    ground->setAnchor(0, 0);
    ground->setFillColor(1, 1, 1, 0.01f);
    pages_.push_back(page);
    return page;
}

std::shared_ptr<engine::Picture> Scene::pagePicture(engine::Group& page, const std::string& file, double w, double h) {
    auto p = ctx_.display.newImageRect(&page, kDir + file, w, h);
    p->setPosition(ctx_.screen.W / 2, ctx_.screen.H / 2);
    return p;
}

void Scene::hotSpot(engine::Group& page, const engine::Picture& picture, double dx, double dy, double w, double h,
                    const std::string& name, std::function<void()> act) {
    // Offsets are given from the picture's top left corner, while the picture is placed by its
    // centre. The review picture is 670 wide, so its left edge is at W/2 - 335 and an offset of 15
    // puts the spot at W/2 - 320.
    const double left = picture.x() - picture.width() / 2, top = picture.y() - picture.height() / 2;
    auto spot = ctx_.display.newRect(&page, left + dx, top + dy, w, h);
    spot->setAnchor(0, 0);
    spot->setPosition(left + dx, top + dy);
    // Practically unseen: the artwork below shows the button and this rectangle only takes the
    // touch.
    spot->setAlpha(0.01);
    spot->setName(name);
    // Held by pointer because the listener is a const lambda, yet the start must change between
    // its calls.
    auto start = std::make_shared<TapStart>();
    spot->listen(scope(), "touch", [start, act = std::move(act)](const engine::Event& e) {
        const auto* t = e.as<engine::TouchEvent>();
        if (t && start->ends(*t)) act();
        return true;
    });
}

void Scene::mail() { ctx_.native.composeMail(ctx_.runSettings.makerMailAddress, "Hi!", ""); }

void Scene::buildSlides(engine::Group& page) {
    const Screen& s = ctx_.screen;
    std::vector<engine::ObjectPtr> slides;
    for (const Banner& row : banners()) {
        // Made without a parent, because the slide view receives the slides as a finished list.
        auto slide = ctx_.display.newGroup();
        auto clear = ctx_.display.newRect(slide.get(), 0, 0, s.W, s.H);
        clear->setAnchor(0, 0);
        clear->setAlpha(0);
        auto banner = ctx_.display.newImageRect(slide.get(), std::string(kDir) + "appdata/" + row.image, 768, 375);
        banner->setPosition(s.W / 2, s.H / 2);
        banner->setName("scene-info-banner-" + std::to_string(slides.size() + 1));
        // The Apple identifier is left empty and only one store is named, so a banner leads to the
        // Android package alone.
        banner->listen(scope(), "tap", [this, apk = row.apk](const engine::Event&) {
            ctx_.native.showAppStoreWindow({"", apk, {"google"}});
            return true;
        });
        slides.push_back(slide);
    }
    comp_slideView_info::Options o;
    o.shownav = true;
    o.showpage = true;
    slides_ = comp_slideView_info::SlideView::construct(ctx_.display, ctx_.tweens, s, ctx_.sound_controls,
                                                        std::move(slides), o, std::nullopt, 0, 70);
    // The page shows the view, while slides_ is kept so that showList can hide the slides and
    // bring them back.
    page.insert(slides_->view());
}

void Scene::createScene(const engine::SceneEvent&) {
    const Screen& s = ctx_.screen;
    auto& d = ctx_.display;
    auto& v = *view();
    auto bg = d.newImageRect(&v, std::string(kDir) + "main-bg.png", s.W, s.H);
    bg->setAnchor(0, 0);
    bg->setPosition(0, 0);
    auto logo = d.newImageRect(&v, std::string(kDir) + "logo.png", 242, 106);
    logo->setAnchor(0.5, 0);
    logo->setPosition(s.VW / 2 - 40, 30);

    // This page must come first: showList puts its list into pages_.front().
    buildSlides(*newPage());

    auto rate = newPage();
    auto review = pagePicture(*rate, "review.png", 670, 506);
    hotSpot(*rate, *review, 15, 0, 640, 510, "scene-info-rate", [this] {
        engine::NativeServices::RatingPopup popup;
        // An identifier that does not start with a number gives 0 here.
        popup.iosAppId = std::strtoll(ctx_.ids.appID.c_str(), nullptr, 10);
        popup.androidStores = kAllStores;
        ctx_.native.showRatingPopup(popup);
    });

    auto about = newPage();
    auto aboutPicture = pagePicture(*about, "about.png", 858, 600);
    hotSpot(*about, *aboutPicture, 510, 490, 180, 36, "scene-info-about-mail", [this] { mail(); });

    auto connect = newPage();
    auto connectPicture = pagePicture(*connect, "connect.png", 668, 386);
    hotSpot(*connect, *connectPicture, -6, 60, 240, 240, "scene-info-mail", [this] { mail(); });
    hotSpot(*connect, *connectPicture, 380, 60, 240, 240, "scene-info-social", [this] {
        maker_links::openMakerPage(ctx_.native, ctx_.console, ctx_.runSettings);
    });
    // Starts at 1 to leave the first page showing; current_ counts from 1, so its value 1 means
    // pages_[0].
    for (std::size_t i = 1; i < pages_.size(); ++i) pages_[i]->setVisible(false);
    current_ = 1;

    buildTabs();

    auto home = d.newImageRect(&v, std::string(kDir) + "button-home.png", 82, 72);
    home->setAnchor(0, 0);
    home->setPosition(20, 20);
    home->setName("scene-info-home");
    // Goes through the same object as the back key, so pressing both still leaves only once.
    home->listen(scope(), "tap", [this](const engine::Event&) {
        way_back_.byButton();
        return true;
    });
}

void Scene::buildTabs() {
    const Screen& s = ctx_.screen;
    auto& d = ctx_.display;
    auto bar = d.newGroup(view().get());
    bar->setName("scene-info-tabs");
    for (int i = 1; i <= 4; ++i) {
        const TabLook& look = kTabs[i - 1];
        Tab tab;
        tab.group = d.newGroup(bar.get());
        tab.group->setName("scene-info-tab-" + std::to_string(i));
        // Tabs stand 70 apart, at 0, 70, 140 and 210, so the bar is 260 wide.
        tab.group->setPosition(kTabSize * (i - 1) + kTabGap * (i - 1), 0);
        tab.bg = d.newImageRect(tab.group.get(), std::string(kDir) + "button-bg.png", kTabSize, kTabSize);
        tab.bg->setAnchor(0, 0);
        tab.bg->setPosition(0, 0);
        tab.icon = d.newImageRect(tab.group.get(), std::string(kDir) + look.icon, look.w, look.h);
        tab.icon->setPosition(kTabSize / 2, kTabSize / 2);
        // Captures the number and not the Tab, since tabs_ may move its elements as it grows.
        tab.group->listen(scope(), "touch", [this, i](const engine::Event& e) {
            const auto* t = e.as<engine::TouchEvent>();
            if (t && t->phase == engine::TouchPhase::Ended) selectTab(i);
            return true;
        });
        // Stored before tabOff is called, because tabOff looks the tab up in tabs_ by its number.
        tabs_.push_back(std::move(tab));
        tabOff(i);
    }
    // Placed last, since centring needs the width of the filled bar.
    bar->setPosition((s.VW - bar->contentBounds().width()) / 2, s.VH - 70);
    tabOn(1);
}

void Scene::tabOn(int i) {
    // An activeTab_ of 0 means that none is lit yet. The old tab goes dark first, so at most one
    // is lit.
    if (activeTab_ != 0 && activeTab_ != i) tabOff(activeTab_);
    activeTab_ = i;
    Tab& t = tabs_[static_cast<std::size_t>(i - 1)];
    t.mode = "on";
    t.bg->setAlpha(1);
    t.icon->setFillColor(rgb(255, 44, 0));
}

void Scene::tabOff(int i) {
    Tab& t = tabs_[static_cast<std::size_t>(i - 1)];
    t.mode = "off";
    t.bg->setAlpha(0.01);
    t.icon->setFillColor(1, 1, 1, 1);
}

void Scene::selectTab(int i) {
    if (i < 1 || i > static_cast<int>(pages_.size())) return;
    // Hide first, then show: when the current tab is chosen again both lines touch the same page,
    // and the reverse order would leave it hidden.
    pages_[static_cast<std::size_t>(current_ - 1)]->setVisible(false);
    pages_[static_cast<std::size_t>(i - 1)]->setVisible(true);
    current_ = i;
    tabOn(i);
}

// The list takes the more-apps page's place: its slides go, its rows come. A list with no row
// to show leaves the slides.
void Scene::showList(const std::vector<apps_list::AppRecord>& records) {
    const Screen& s = ctx_.screen;
    // The loader may deliver more than once, so an earlier list is removed before a new one is
    // built.
    if (list_) list_->removeSelf();
    list_.reset();
    const bool android = !ctx_.device.isApple;
    // On Android a record needs a package to be shown; on Apple devices every record passes.
    const auto shown = [android](const apps_list::AppRecord& r) { return !(android && r.apk.empty()); };
    const bool any = std::any_of(records.begin(), records.end(), shown);
    if (slides_) slides_->view()->setVisible(!any);
    if (!any) return;
    list_ = ctx_.display.newScrollView(pages_.front().get(), (s.W - kListW) / 2 + 50, (s.H - kListH) / 2 + 20,
                                       kListW, kListH);
    list_->setName("scene-info-apps-list");
    for (std::size_t i = 0; i < records.size(); ++i) {
        // A row left out on Android keeps its place empty.
        if (!shown(records[i])) continue;
        // Rows are 200 apart by their place in the records: if the second is left out, the third
        // still stands at 400.
        addRow(*list_->content(), records[i], (kRowH + kRowGap) * static_cast<double>(i));
    }
}

std::shared_ptr<engine::DisplayObject> Scene::rowPicture(engine::Group& row, const apps_list::AppRecord& record,
                                                         const std::string& file, double w, double h) {
    namespace fs = std::filesystem;
    // A record with dir set names files inside the loader's folder; otherwise the name is used as
    // it is and the disk is not checked.
    const std::string path = record.dir ? (fs::path(loader_->folder()) / file).string() : file;
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code ec;
    if (!record.dir || fs::is_regular_file(path, ec)) {
        auto p = ctx_.display.newImageRect(&row, path, w, h);
        // The file may exist and still not load as a picture; the placeholder is then taken away
        // and the rectangle below stands in.
        if (!p->placeholder()) return p;
        p->removeSelf();
    }
    // What cannot be shown is a plain rectangle of its size.
    auto r = ctx_.display.newRect(&row, 0, 0, w, h);
    r->setFillColor(0.85f, 0.85f, 0.85f, 1);
    return r;
}

void Scene::addRow(engine::Group& content, const apps_list::AppRecord& record, double y) {
    auto& d = ctx_.display;
    auto row = d.newGroup(&content);
    row->setPosition(0, y);
    row->setName("scene-info-app-row");
    auto ground = d.newRect(row.get(), 0, 0, kRowW, kRowH);
    ground->setAnchor(0, 0);
    ground->setFillColor(1, 1, 1, 0.01f);

    auto icon = rowPicture(*row, record, record.icon, kIcon, kIcon);
    icon->setAnchor(0, 0);
    icon->setPosition(6, 16);
    engine::TextStyle small;
    small.font = engine::kSystemFont;
    small.size = 16;
    auto view = d.newText(row.get(), "View in Store", 0, 0, small);
    view->setFillColor(rgb(0, 39, 97));
    view->setAnchor(0.5, 0);
    // Centred under the icon: x is 6 + 66 = 72 and y is 16 + 132 + 2 = 150.
    view->setPosition(icon->x() + kIcon / 2, icon->y() + kIcon + 2);

    engine::TextStyle big = small;
    big.size = 30;
    auto title = d.newText(row.get(), record.title, 0, 0, big);
    title->setFillColor(1, 1, 1, 1);
    title->setAnchor(0, 0);
    title->setPosition(icon->x() + kIcon + 10, icon->y() - 5);
    engine::TextStyle body = small;
    body.size = 20;
    // The text starts at x 148 and may reach 558, which keeps it clear of the screenshot, whose
    // left edge is at 824 - 240 = 584.
    body.boxWidth = 410;
    body.boxHeight = 140;
    auto description = d.newText(row.get(), record.description, 0, 0, body);
    description->setFillColor(0, 0, 0, 1);
    description->setAnchor(0, 0);
    // Follows the title's measured height, so a change of title size moves the description with
    // it.
    description->setPosition(title->x(), title->y() + title->height());

    auto shot = rowPicture(*row, record, record.screenshot, kShotW, kShotH);
    shot->setAnchor(1, 0);
    shot->setPosition(kRowW, 10);
    // Only these three parts open the store; the title and description have no listener. The cast
    // gives the list a single element type.
    for (const auto& part : {icon, std::shared_ptr<engine::DisplayObject>(view), shot}) rowTouch(part, record);
}

void Scene::rowTouch(const std::shared_ptr<engine::DisplayObject>& part, const apps_list::AppRecord& record) {
    // The record is copied, since the listener outlasts the call that supplied it. The bare
    // pointer avoids a part that owns itself through its own listener.
    part->listen(scope(), "touch", [this, obj = part.get(), record](const engine::Event& e) {
        const auto* t = e.as<engine::TouchEvent>();
        if (!t) return true;
        using P = engine::TouchPhase;
        if (t->phase == P::Began && t->router) t->router->setFocus(obj->shared_from_this(), t->id);
        // Travel is measured both ways here because the list moves vertically: 10 is still a tap,
        // 11 hands the touch to the list.
        if (t->phase == P::Moved && (std::abs(t->x - t->xStart) > kTapTravel || std::abs(t->y - t->yStart) > kTapTravel)) {
            if (list_) list_->takeFocus(*t);  // the list scrolls
        }
        // Has no travel test of its own and relies on the list having taken over the drags.
        if (t->phase == P::Ended)
            ctx_.native.showAppStoreWindow({record.ios, record.apk, kAllStores});
        return true;
    });
}

void Scene::enterScene(const engine::SceneEvent&) {
    if (manager()) manager()->purgeAll();
    way_back_.enter(scope());
    // The cache folder is chosen only when no folder was given and a service address is set; in
    // the remaining cases folder_ is passed on, even if empty.
    std::string folder = folder_.empty() && !ctx_.runSettings.appsListServiceAddress.empty()
                             ? comp_cache::cacheDir(ctx_.console)
                             : folder_;
    // A new loader is made on each entry and bound to the scene's scope.
    loader_ = std::make_unique<apps_list::Loader>(ctx_, scope(), std::move(folder),
                                                  [this](const std::vector<apps_list::AppRecord>& r) { showList(r); });
    // Called only once loader_ is set, because the rows built from its records ask loader_ for the
    // folder.
    loader_->checkUpdate();
}

void Scene::exitScene(const engine::SceneEvent&) { way_back_.exit(); }

void registerScene(Context& ctx, std::string folder) {
    // The context is held by reference and must outlive the registration; the folder is copied for
    // each scene made.
    ctx.scenes.registerScene(kSceneName, [&ctx, folder] { return std::make_unique<Scene>(ctx, folder); });
}

} // namespace game::scene_info
