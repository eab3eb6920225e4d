/*
 * Builds a panel of three slides over a backdrop and wires its tabs, slide buttons and close
 * button. The slider decides which page is open: a tab asks it to jump, and its "onSlideJump"
 * comes back to light the matching tab, so swipes and tabs stay in step. Slide buttons let their
 * touches pass on, so the slider can follow a drag that starts on one of them. The listeners made
 * here hang on one scope, which ends when the group is removed or the Panel is destroyed,
 * whichever comes first.
 */
#include "game/common/Classes/InfoPage.h"

#include <cmath>
#include <optional>

#include "engine/app/options.h"
#include "engine/display/touch.h"
#include "engine/native/native_services.h"
#include "game/common/Classes/MoreAppsSlider.h"
#include "game/common/Classes/parents_overlay.h"
#include "game/common/maker_links.h"
#include "game/context.h"
#include "game/main.h"

namespace game::InfoPage {

namespace {
constexpr const char* kDir = "common/Images/V2/Parents/";
constexpr double kScale = 1.7;
// Times globalScale this is also the slider's slide size, so neighbouring slides lie one window
// width apart.
constexpr double kWindowW = 496.5, kWindowH = 232;
constexpr double kTab = 34;
// The limit itself is no tap: from x 200, an end at 209 acts and one at 210 does not.
constexpr double kTapTravel = 10;

using parents_overlay::topLeft;
bool takeAll(const engine::Event&) { return true; }
} // namespace

std::shared_ptr<Panel> Panel::construct(Context& ctx, engine::Group& parent) {
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<Panel> p(new Panel(ctx));
    p->build(parent);
    return p;
}

Panel::~Panel() {
    // Listeners and slider go before the group does; group_ is still null if build never got that
    // far.
    release();
    if (group_) group_->removeSelf();
}

// Called from the destructor and from the group's remove hook, so it has to bear running twice.
void Panel::release() {
    scope_.end();
    slider_.reset();
}

void Panel::build(engine::Group& parent) {
    auto& d = ctx_.display;
    const auto& screen = ctx_.screen;
    const double gs = screen.globalScale;
    const std::string dir = kDir;
    group_ = d.newGroup(&parent);
    group_->addRemoveHook(scope_.guard([this](engine::DisplayObject&) { release(); }));

    backdrop_ = parents_overlay::backdrop(ctx_, *group_, scope_);

    panelGroup_ = d.newGroup(group_.get());
    panel_ = topLeft(d, panelGroup_.get(), dir + "panel.png", 500.5 * gs, 350 * gs);
    // Takes touches on the panel's own area so that they do not fall through to the backdrop
    // behind it.
    panel_->listen(scope_, "touch", takeAll);
    close_ = d.newImageRect(panelGroup_.get(), "common/Images/V2/close.png", 35.4 * gs, 36.6 * gs);
    close_->setPosition(panel_->width() - 5 * gs, 25 * gs);
    close_->setName("info-close");
    close_->listen(scope_, "touch", [this](const engine::Event& e) {
        const auto* t = e.as<engine::TouchEvent>();
        // Last: the owner drops the panel in its handler.
        if (t && t->phase == engine::TouchPhase::Ended) group_->dispatchEvent(engine::Event{"onClose", {}});
        return true;
    });

    // The slides' children keep their places, measured from the window's top-left corner.
    window_ = d.newContainer(panelGroup_.get(), kWindowW * gs, kWindowH * gs);
    window_->setAnchor(0, 0);
    window_->setPosition(3, 70);

    // The three contents are made without a parent. The slider's build inserts them into its
    // slides and sets their positions, so the offsets below count from each content's own origin.
    auto about = d.newGroup();
    topLeft(d, about.get(), dir + "aboutUs.png", 381.6 * gs, 215.1 * gs, 0, -15);
    auto rate = d.newGroup();
    topLeft(d, rate.get(), dir + "like-art.png", 156.15 * gs, 197.1 * gs, 10 * gs, 0);
    rate_ = topLeft(d, rate.get(), dir + "likeOrReview.png", 160.65 * gs, 106.2 * gs, 200 * gs, 20);
    auto contact = d.newGroup();
    topLeft(d, contact.get(), dir + "contact-image.png", 295.65 * gs, 118.35 * gs, 30, -10);
    mail_ = topLeft(d, contact.get(), dir + "mail.png", 144 * gs, 60.75 * gs, -16, 136);
    page_ = topLeft(d, contact.get(), dir + "fb.png", 155.7 * gs, 63 * gs, 216, 136);
    rate_->setName("info-rate");
    mail_->setName("info-mail");
    page_->setName("info-page");

    // These actions read runSettings at the moment of the tap, not while the panel is being built.
    button(rate_, [this] { ctx_.store.showStoreWindow(ctx_.runSettings.infoRateStoreID); });
    button(mail_, [this] { ctx_.native.composeMail(ctx_.runSettings.makerMailAddress, "Hi!", ""); });
    button(page_, [this] { maker_links::openMakerPage(ctx_.native, ctx_.console, ctx_.runSettings); });

    MoreAppsSlider::Config config;
    config.images = {about, rate, contact};
    config.w = kWindowW * gs;
    config.h = kWindowH * gs;
    config.pagination_padding = 10;
    config.pagination_top_padding = 20;
    config.sensitivity = 40;
    config.slideTime = 500;
    config.slideTopPadding = 10;
    config.nextAndPrevRepos = true;
    config.nextX = screen.W - 10;
    config.nextY = screen.H / 2;
    config.prevX = 10;
    config.prevY = screen.H / 2;
    slider_ = MoreAppsSlider::Slider::construct(d, ctx_.tweens, screen, ctx_.sound_controls, std::move(config));
    window_->insert(slider_->group());
    // Hides the dots and arrows, leaving paging to the tabs and to swipes. The slider still
    // updates them on a jump, but their group stays hidden.
    slider_->hideControls();
    // Jumps from tabs and from swipes both arrive here, which is why the tab handler does not
    // light anything itself.
    slider_->group()->listen(scope_, "onSlideJump", [this](const engine::Event& e) {
        if (const auto* j = e.as<MoreAppsSlider::SlideJump>()) light(j->index);
    });

    auto row = d.newGroup(panelGroup_.get());
    const char* names[] = {"info", "heart", "like"};
    for (int i = 1; i <= 3; ++i) {
        Tab t;
        t.group = d.newGroup(row.get());
        t.group->setName("info-tab-" + std::to_string(i));
        const std::string base = dir + "buttons/" + names[i - 1];
        t.on = topLeft(d, t.group.get(), base + "-on.png", kTab * gs, kTab * gs);
        t.off = topLeft(d, t.group.get(), base + "-off.png", kTab * gs, kTab * gs);
        // Spaced by the tab's own measured width: where that is 34, the tabs stand at x 0, 54 and
        // 108.
        t.group->setX((t.group->width() + 20) * (i - 1));
        // Every phase jumps; the panel beneath takes the touch.
        t.group->listen(scope_, "touch", [this, i](const engine::Event&) {
            slider_->jumpToSlide(i, 500);
            return false;
        });
        tabs_.push_back(std::move(t));
    }
    // Has to follow the loop, since the row's width and height come from the tabs in it.
    row->setPosition((panel_->width() - row->width()) / 2, panel_->height() - row->height() - 10);
    light(1);  // the slider's first jump came before anyone listened

    parents_overlay::enter(ctx_, scope_, *backdrop_, *panelGroup_, kScale);
}

// Gives 0 when no tab is lit.
int Panel::litTab() const {
    for (std::size_t i = 0; i < tabs_.size(); ++i)
        if (tabs_[i].on->isVisible()) return static_cast<int>(i) + 1;
    return 0;
}

// Counts from 1; an index that matches no tab turns them all off.
void Panel::light(int index) {
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        const bool on = static_cast<int>(i) + 1 == index;
        tabs_[i].on->setVisible(on);
        tabs_[i].off->setVisible(!on);
    }
}

void Panel::button(const std::shared_ptr<engine::Picture>& p, std::function<void()> act) {
    // The x where this button saw the touch begin; none for a touch that began elsewhere.
    auto began = std::make_shared<std::optional<double>>();
    // The start is held through a shared pointer because this lambda is not mutable: an optional
    // captured by value could not be written here.
    p->listen(scope_, "touch", [began, act = std::move(act)](const engine::Event& e) {
        const auto* t = e.as<engine::TouchEvent>();
        if (!t) return false;
        using P = engine::TouchPhase;
        if (t->phase == P::Began) *began = t->x;
        if (t->phase != P::Ended && t->phase != P::Cancelled) return false;
        // The check that a start exists must come before its value is read.
        const bool tap = t->phase == P::Ended && *began && std::abs(t->x - **began) < kTapTravel;
        began->reset();
        if (tap) act();
        return false;  // the slider sees the same touch and settles
    });
}

} // namespace game::InfoPage
