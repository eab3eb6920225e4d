/*
 * Makes one screen-wide slide per banner, hands the slides to a slide view and opens an app's
 * store link when a touch on its banner was a tap and not a drag. The banner and the slide view
 * both see the touch: the banner's listener judges the distance travelled and lets the event pass
 * on. The way back is armed in enterScene and released in exitScene, and the back button goes
 * through the same object.
 */
#include "game/common/scene-more-apps.h"

#include <cmath>
#include <optional>

#include "engine/core/log.h"
#include "engine/display/touch.h"
#include "engine/native/native_services.h"
#include "game/common/comp_slideView_info.h"
#include "game/common/maker_links.h"
#include "game/common/parents_scene_parts.h"
#include "game/context.h"

namespace game::scene_more_apps {

namespace {
constexpr const char* kBanners = "common/Images/scene-info/appdata/";
constexpr double kBannerW = 896, kBannerH = 437.5;
// Compared with horizontal travel alone; up and down movement does not count.
constexpr double kTapTravel = 10;
} // namespace

// The list is built on the first call, and the returned reference stays good afterwards.
const std::vector<Banner>& banners() {
    // Stand-in catalogue of the maker's other apps, in banner order.
    static const std::vector<Banner> list = {
        {"app1.png", "com.zorvik.apk.FarmFriends"},  {"app2.png", "com.zorvik.apk.SeaSongs"},
        {"app3.png", "com.zorvik.apk.JungleJigsaw"}, {"app4.png", "com.zorvik.apk.SavannaSounds"},
        {"app5.png", "com.zorvik.apk.ColourPond"},   {"app6.png", "com.zorvik.apk.LetterLadder"},
        {"app7.png", "com.zorvik.apk.NumberNest"},
    };
    return list;
}

void Scene::createScene(const engine::SceneEvent&) {
    auto& d = ctx_.display;
    const auto& s = ctx_.screen;
    auto& v = *view();
    parents_scene_parts::ground(ctx_, v);

    std::vector<engine::ObjectPtr> slides;
    for (const auto& row : banners()) {
        if (!maker_links::isPackageId(row.apk)) {
            ctx_.console.print("More apps: \"" + row.apk + "\" is no package identifier; its banner is left out");
            continue;
        }
        auto slide = d.newGroup();
        auto clear = d.newRect(slide.get(), 0, 0, s.W, s.H);  // every slide is as wide as the screen
        clear->setAnchor(0, 0);
        clear->setAlpha(0);
        banners_.push_back(addBanner(*slide, row));
        // Numbered by the banners really added: were the second row left out, app3.png would be
        // "banner-2".
        banners_.back()->setName("banner-" + std::to_string(banners_.size()));
        slides.push_back(slide);
    }
    auto holder = d.newGroup(&v);
    comp_slideView_info::Options o;
    o.shownav = true;
    o.showpage = true;
    slides_ = comp_slideView_info::SlideView::construct(d, ctx_.tweens, s, ctx_.sound_controls, std::move(slides), o,
                                                        std::nullopt, 0, 70);
    // Goes in before the veil, which therefore lies over the slides; the back button comes later
    // still and lies over both.
    holder->insert(slides_->view());
    // Almost invisible and without a listener: touches go through it.
    auto veil = d.newRect(holder.get(), 0, 0, s.W, s.VH);
    veil->setAnchor(0, 0);
    veil->setFillColor(1, 1, 1, 0.01f);

    back_ = parents_scene_parts::backButton(ctx_, v, scope(), parents_scene_parts::ClickAt::Ended, [this] { back_way_.byButton(); });
}

std::shared_ptr<engine::Picture> Scene::addBanner(engine::Group& slide, const Banner& row) {
    const auto& s = ctx_.screen;
    auto banner = ctx_.display.newImageRect(&slide, kBanners + row.image, kBannerW, kBannerH);
    banner->setAnchor(0, 0);
    // Centred: on a screen 1024 wide x is (1024 - 896) / 2 = 64. On one narrower than 896, x is
    // negative and the banner overhangs both sides equally.
    banner->setPosition((s.W - kBannerW) / 2, (s.H - kBannerH) / 2);
    // The x where this banner saw the touch begin; none for a touch that began elsewhere.
    auto began = std::make_shared<std::optional<double>>();
    // `began` is shared because it must outlast this call and carry the start from one event to
    // the next. The link is made once, here, and not at each tap.
    banner->listen(scope(), "touch", [this, began, link = maker_links::marketDetails(row.apk)](const engine::Event& e) {
        const auto* t = e.as<engine::TouchEvent>();
        if (!t) return false;
        using P = engine::TouchPhase;
        if (t->phase == P::Began) *began = t->x;
        if (t->phase == P::Ended) {
            // From x 300 to 309 is a tap; to 310 it is not, as 10 is not less than 10. Only the
            // two ends are compared, so a drag that comes back near its start counts as a tap.
            const bool tap = *began && std::abs(t->x - **began) < kTapTravel;
            // Forgetting the start keeps a later touch that began elsewhere from being measured
            // against it.
            began->reset();
            if (tap) ctx_.native.openURL(link);
        }
        if (t->phase == P::Cancelled) began->reset();
        return false;  // a drag that starts on a banner moves the slide view too
    });
    return banner;
}

void Scene::enterScene(const engine::SceneEvent&) {
    if (manager()) manager()->purgeAll();
    back_way_.enter(scope());
}

void Scene::exitScene(const engine::SceneEvent&) {
    back_way_.exit();
}

void registerScene(Context& ctx) {
    // The factory keeps a reference to ctx, so ctx must outlive the registration.
    ctx.scenes.registerScene(kSceneName, [&ctx] { return std::make_unique<Scene>(ctx); });
}

} // namespace game::scene_more_apps
