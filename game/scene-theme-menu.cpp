/*
 * Builds the landing scene and leads from it to a theme's map, the parents' area, the other apps
 * or a rating. createScene lays everything out once, and the listeners it attaches carry all later
 * control. A touch on a panel goes to choose, which sets leaving_; from then on the roads to the
 * parents' area and the other apps stay shut. The buttons split by platform before they reach the
 * shared Roads object, and closing the settings window rewrites the texts through refreshTexts.
 */
#include "game/scene-theme-menu.h"

#include <charconv>

#include "engine/app/options.h"
#include "engine/core/log.h"
#include "engine/display/touch.h"
#include "engine/native/native_services.h"
#include "engine/prefs/preferences.h"
#include "game/button-tap.h"
#include "game/comp-settings-menu.h"
#include "game/common/comp_backbutton.h"
#include "game/common/comp_device.h"
#include "game/common/comp_localization.h"
#include "game/common/comp_sound-control.h"
#include "game/common/parents-roads.h"
#include "game/context.h"
#include "game/globals.h"
#include "game/main.h"
#include "game/placeholder-scene.h"

namespace game::scene_theme_menu {

const std::vector<Panel>& panels() {
    static const std::vector<Panel> table = {
        {"farm", "Farm", "Assets/Images/landing/panel-domestic.png"},
        {"aquatic", "Watter", "Assets/Images/landing/panel-watter.png"},
        {"jungle", "Jungle", "Assets/Images/landing/panel-jungle.png"},
        {"grassland", "Grassland", "Assets/Images/landing/panel-grassland.png"},
    };
    return table;
}

const std::map<std::string, std::string>& global_titles() {
    // Filled once, on the first call. "English" must stay in the list: titleFor falls back to it
    // with at(), which throws when the key is missing.
    static const std::map<std::string, std::string> titles = [] {
        std::map<std::string, std::string> t;
        for (const char* lang : {"English", "English(UK)", "Arabic", "Chinese", "Danish", "Dutch", "Filipino", "Finnish",
                                 "French", "German", "Greek", "Hindi", "Indonesian", "Italian", "Japanese", "Korean",
                                 "Macedonian", "Malay", "Norwegian", "Polish", "Portuguese", "Russian", "Serbian",
                                 "Spanish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "Afrikaans", "Swedish",
                                 "Bengali"})
            t[lang] = "Pindlewick";
        return t;
    }();
    return titles;
}

std::string titleFor(const std::string& language) {
    const auto& t = global_titles();
    auto it = t.find(language);
    return it != t.end() ? it->second : t.at("English");
}

double titleSize(const std::string& language) { return language == "Japanese" ? 40 : 60; }

// On long screens the height is the limit and 220 units stay free for the title and the buttons;
// on the others the width is, with 350 or 120 units left over. The 1.8 test must come first, since
// such a screen passes the 1.5 test too. At 4:3 with W 1024 and a row 961 wide the scale is 904 /
// 961, about 0.94. An empty row gives 1 instead of a division by zero.
double rowScale(double aspectRatio, double W, double H, double rowW, double rowH) {
    if (rowW <= 0 || rowH <= 0) return 1;
    if (aspectRatio >= 1.8) return (H - 220) / rowH;
    if (aspectRatio >= 1.5) return (W - 350) / rowW;
    return (W - 120) / rowW;
}

RateRoad iosRateRoad(const std::string& platformVersion) {
    // An empty version becomes "0", which reads as a number and ends at the popup like any old
    // version.
    const std::string head = platformVersion.empty() ? "0" : platformVersion.substr(0, 4);
    // The four characters as a whole must be a number: "9.3." is none.
    double v = 0;
    const char* end = head.data() + head.size();
    auto [p, ec] = std::from_chars(head.data(), end, v, std::chars_format::fixed);
    if (ec != std::errc() || p != end) return RateRoad::Popup;
    // "10.3.1" is cut to "10.3", which reads as the same double as the literal, so the boundary
    // version itself gets the review prompt.
    return v >= 10.3 ? RateRoad::Review : RateRoad::Popup;
}

namespace {

// A step of 242 leaves 7 units between panels 235 wide, so four panels span 3 * 242 + 235 = 961
// units before scaling.
constexpr double kPanelW = 235, kPanelH = 462, kPanelStep = 242;

void act(Context& ctx, const std::string& what) { ctx.actlog.act("landing", what); }

// The title and its shadow both take this style, so they wrap and centre alike and differ only in
// place and colour.
engine::TextStyle titleStyle(const std::string& language, double W) {
    engine::TextStyle s;
    s.font = "RobotoCondensed-Bold";
    s.size = titleSize(language);
    s.boxWidth = W;
    s.align = engine::TextAlign::Center;
    return s;
}

} // namespace

Scene::Scene(Context& ctx) : ctx_(ctx) {}
// Defined here, where Roads is a complete type; the header only declares it, and the unique_ptr
// could not delete it there.
Scene::~Scene() = default;

void Scene::createScene(const engine::SceneEvent&) {
    const double W = ctx_.screen.W, H = ctx_.screen.H;
    engine::Display& display = ctx_.display;
    engine::Group& view = *this->view();
    ctx_.backbutton.reset();

    auto bg = display.newImageRect(&view, "Assets/Images/landing/main-bg.png", W + 100, H);
    bg->setAnchor(0, 0);
    bg->setPosition(0, 0);

    const std::string& language = ctx_.settings.language;
    // The shadow is inserted before the title so that it lies beneath it, 2 units to the right and
    // 2 down.
    titleShadow_ = display.newText(&view, titleFor(language), 0, 0, titleStyle(language, W));
    titleShadow_->setAnchor(0, 0);
    titleShadow_->setPosition(2, 32);
    titleShadow_->setFillColor(0, 0, 0, 0.15f);
    title_ = display.newText(&view, titleFor(language), 0, 0, titleStyle(language, W));
    title_->setAnchor(0, 0);
    title_->setPosition(0, 30);
    title_->setName("title");

    row_ = display.newGroup(&view);
    row_->setName("panels");
    engine::TextStyle caption;
    caption.font = "RobotoCondensed-Regular";
    caption.size = 32;
    caption.boxWidth = kPanelW - 15;
    caption.align = engine::TextAlign::Center;
    const engine::Color shadow = hex2rgbOr("661aa2");
    double i = 0;
    for (const Panel& p : panels()) {
        auto panel = display.newGroup(row_.get());
        panel->setName(std::string("panel ") + p.theme);
        panel->setPosition(kPanelStep * i++, 0);
        auto pic = display.newImageRect(panel.get(), p.picture, kPanelW, kPanelH);
        pic->setAnchor(0, 0);
        pic->setPosition(0, 0);
        const std::string text = ctx_.localization.get(p.caption);
        auto under = display.newText(panel.get(), text, 0, 0, caption);
        under->setAnchor(0, 0);
        under->setPosition(11, 466);
        under->setFillColor(shadow);
        auto over = display.newText(panel.get(), text, 0, 0, caption);
        over->setAnchor(0, 0);
        over->setPosition(10, 467);
        // Kept in the order of panels(), because refreshTexts matches captions to panels by index.
        captions_.emplace_back(under, over);
        // Any touch that ends on a panel chooses it, wherever it began; what lies below sees it too.
        panel->listen(scope(), "touch", [this, theme = std::string(p.theme)](const engine::Event& e) {
            const auto* t = e.as<engine::TouchEvent>();
            if (t && t->phase == engine::TouchPhase::Ended) choose(theme);
            return false;
        });
    }
    // Measured only now, with all panels and captions in place, because the scale is worked out
    // from the full size of the row.
    const double rowW = row_->width(), rowH = row_->height();
    const double scale = rowScale(ctx_.screen.aspectRatio, W, H, rowW, rowH);
    row_->setScale(scale, scale);
    // Centres the scaled row: 904 units on a screen 1024 wide leave 60 on either side. The top
    // follows the title's measured height, so the title has to exist first.
    row_->setPosition((W - rowW * scale) / 2, title_->y() + title_->height() + (ctx_.device.is_iPad ? 60 : 20));

    auto more = display.newImageRect(&view, "Assets/Images/more-apps.png", 156.4, 60.4);
    more->setAnchor(0.5, 1);
    more->setPosition(W / 2, H - 20);
    onButtonTap(*more, scope(), 15, [this] { moreApps(); });

    auto info = display.newImageRect(&view, "Assets/Images/interface/button-info.png", 77, 77);
    info->setAnchor(0, 1);
    info->setPosition(40, H - 20);
    onButtonTap(*info, scope(), 15, [this] { information(); });

    rate_ = display.newImageRect(&view, "Assets/Images/interface/button-rate.png", 77, 77);
    rate_->setAnchor(0, 1);
    rate_->setPosition(127, H - 20);
    const nlohmann::json hearts = ctx_.preference.get("heart_count");
    // The same limit as in rate(): once two taps are stored, the button stays hidden on later
    // visits. A missing or non-numeric count leaves it showing.
    if (hearts.is_number() && hearts.get<double>() >= 2) rate_->setVisible(false);
    onButtonTap(*rate_, scope(), 15, [this] { rate(); });

    settings_ = comp_settings_menu::SettingsMenu::construct(ctx_);
    view.insert(settings_->group());
    // The language may have changed while the window was open, so both closing events write the
    // texts anew.
    settings_->group()->listen(scope(), "onClose", [this](const engine::Event&) {
        refreshTexts();
        settings_->clean();
        settings_->removeWindow();
    });
    settings_->group()->listen(scope(), "onClosed", [this](const engine::Event&) { refreshTexts(); });

    ctx_.sound_controls.set_music("Assets/Sound/music/Landing.mp3", 0);
    ctx_.sound_controls.play_music();
    if (ctx_.screen.platform == "Android") ctx_.native.setImmersiveMode("immersiveSticky");
    // Last, so the gate, the panel and the page lie above everything of the landing scene.
    roads_ = std::make_unique<parents_roads::Roads>(ctx_, view);
}

void Scene::enterScene(const engine::SceneEvent&) { manager()->purgeAll(); }

void Scene::exitScene(const engine::SceneEvent&) {
    if (settings_) settings_->clean();
}

// Sets new text on the existing objects, each caption and the title together with its shadow, so
// that the pairs keep matching. The row keeps the scale and place that createScene gave it.
void Scene::refreshTexts() {
    const auto& list = panels();
    for (std::size_t i = 0; i < captions_.size() && i < list.size(); ++i) {
        const std::string text = ctx_.localization.get(list[i].caption);
        captions_[i].first->setText(text);
        captions_[i].second->setText(text);
    }
    const std::string& language = ctx_.settings.language;
    for (const auto& t : {titleShadow_, title_}) {
        t->setText(titleFor(language));
        t->setFontSize(titleSize(language));
    }
}

// The flag is never cleared in this scene, so a second finger lifted during the slide can neither
// change the theme nor start another scene change. The scene change carries no parameters: the
// theme travels in the shared settings and must be set before it.
void Scene::choose(const std::string& theme) {
    if (leaving_) return;
    leaving_ = true;
    ctx_.settings.game_conf.theme = theme;
    ctx_.sound_controls.play_effect("Theme-touch");
    ctx_.scenes.gotoScene("scene-main-menu", {engine::SceneEffect::SlideUp, 400, {}});
}

void Scene::moreApps() {
    if (ctx_.screen.isIOS()) openMoreAppsPage();
    else openMoreAppsScene();
}

void Scene::information() {
    if (ctx_.screen.isIOS()) openInfoPanel();
    else openParentsScene();
}

// Outside iOS the store page opens and nothing is counted. On iOS each tap is counted before the
// road is chosen: the first stores 1 and keeps the button, the second stores 2 and hides it, yet
// still asks for the rating.
void Scene::rate() {
    if (!ctx_.screen.isIOS()) {
        ctx_.native.openURL("market://details?id=" + ctx_.ids.apkID);
        return;
    }
    const nlohmann::json stored = ctx_.preference.get("heart_count");
    const double hearts = (stored.is_number() ? stored.get<double>() : 0) + 1;
    ctx_.preference.set("heart_count", hearts);
    if (hearts >= 2) rate_->setVisible(false);
    if (iosRateRoad(ctx_.device.platformVersion) == RateRoad::Review) {
        ctx_.store.rqReview();
        return;
    }
    engine::NativeServices::RatingPopup popup;
    const std::string& id = ctx_.runSettings.ratePopupStoreID;
    long long numeric = 0;
    auto [p, ec] = std::from_chars(id.data(), id.data() + id.size(), numeric);
    // The whole id must be a number: an empty one, or one with trailing characters such as "123a",
    // is reported on the console and no popup opens.
    if (ec != std::errc() || p != id.data() + id.size()) {
        ctx_.console.print("Rating popup: \"" + id + "\" is not a numeric store id");
        return;
    }
    popup.iosAppId = numeric;
    popup.androidStores = {"google"};
    ctx_.native.showRatingPopup(popup);
}

// The parents' area: Android goes to scenes of its own, iOS lays panels over this scene; the
// gate guards the information panel and every road to the maker's other apps.
void Scene::openParentsScene() {
    // The gate first: the parents' scene leads to the maker's other apps too.
    act(ctx_, std::string("road ") + kGate + " then " + kParentsScene);
    // The tap is logged above even when it is refused here, after a theme was chosen or before
    // createScene has made roads_. The other roads follow the same order.
    if (leaving_ || !roads_) return;
    roads_->parentsScene();
}

void Scene::openMoreAppsScene() {
    act(ctx_, std::string("road ") + kGate + " then " + kMoreAppsScene);
    if (leaving_ || !roads_) return;
    roads_->moreAppsScene();
}

void Scene::openInfoPanel() {
    act(ctx_, std::string("road ") + kGate + " then " + kInfoPage);
    if (leaving_ || !roads_) return;
    roads_->infoPanel();
}

void Scene::openMoreAppsPage() {
    act(ctx_, std::string("road ") + kMoreAppsPage);
    if (leaving_ || !roads_) return;
    // Placed after the check, so a refused tap is neither counted in the analytics nor heard.
    ctx_.analytics.logEvent("Parents Click");
    ctx_.sound_controls.play_effect("Button");
    roads_->moreAppsPage();
}

void registerScene(Context& ctx) {
    ctx.scenes.registerScene(kSceneName, [&ctx] { return std::make_unique<Scene>(ctx); });
    registerPlaceholderScene(ctx, kParentsScene, "The parents' area", kSceneName, engine::SceneEffect::SlideDown);
    registerPlaceholderScene(ctx, kMoreAppsScene, "The maker's other apps", kSceneName, engine::SceneEffect::SlideDown);
}

} // namespace game::scene_theme_menu
