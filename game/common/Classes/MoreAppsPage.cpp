/*
 * Builds a full-screen page of app cells, moves it in and out, and leads a tap on a cell to the
 * store. build creates the parts and puts them at their start places, show tweens them to rest,
 * and hide tweens them away and reports "onHide". A tap runs from cellTap, through the gate until
 * it has been passed once, to openStore and then the cell's loader. Cells are added during build
 * alone and reached by index afterwards. release ends the gate, the listeners and the slider, on
 * destruction or when the group is removed.
 */
#include "game/common/Classes/MoreAppsPage.h"

#include <cmath>
#include <optional>

#include "engine/anim/scoped.h"
#include "engine/core/log.h"
#include "engine/display/touch.h"
#include "game/common/Classes/MoreAppsSlider.h"
#include "game/common/Classes/Parental.h"
#include "game/common/comp_easingx.h"
#include "game/context.h"
#include "game/globals.h"
#include "game/main.h"

namespace game::MoreAppsPage {

namespace {
constexpr double k = 1.3;  // the page's art factor
constexpr const char* kDir = "common/Images/V2/MoreApps/";
constexpr double kTapTravel = 10;
// How long a cell stays veiled after its store window was asked for; cellTap refuses the cell for
// that time.
constexpr double kLoaderMs = 2000;
// show uses this as the base delay of its other tweens, so nothing else enters before the wipe is
// over.
constexpr double kWipeMs = 500;
constexpr double kSinkMs = 500;

std::shared_ptr<engine::Picture> placed(engine::Display& d, engine::Group* parent, const std::string& path, double w,
                                        double h, double ax, double ay, double x, double y) {
    auto p = d.newImageRect(parent, path, w, h);
    p->setAnchor(ax, ay);
    p->setPosition(x, y);
    return p;
}

using Props = std::vector<std::pair<engine::Prop, double>>;

// Empty props are of use too: showLoader makes a plain timer from a tween that moves nothing and
// has an onComplete.
engine::TweenParams params(Props props, double time, double delay = 0, const char* easing = "linear",
                           std::function<void()> onComplete = {}) {
    engine::TweenParams p;
    p.props = std::move(props);
    p.time = time;
    p.delay = delay;
    p.easing = easing;
    p.onComplete = std::move(onComplete);
    return p;
}
} // namespace

std::shared_ptr<Page> Page::construct(Context& ctx, engine::Group& parent, const std::vector<MoreAppsConfig::Row>& rows) {
    std::shared_ptr<Page> p(new Page(ctx, parent));
    p->build(rows);
    return p;
}

Page::~Page() {
    // The gate stands in parent_, not in group_, so removing the group alone would leave it on the
    // screen.
    release();
    if (group_) group_->removeSelf();
}

void Page::release() {
    closeGate();
    // This listener is held outside scope_ and has to be dropped by itself.
    backListener_.reset();
    scope_.end();
    slider_.reset();
}

void Page::build(const std::vector<MoreAppsConfig::Row>& rows) {
    auto& d = ctx_.display;
    const auto& s = ctx_.screen;
    const double W = s.W, H = s.H, gs = s.globalScale;
    const std::string dir = kDir;
    group_ = d.newGroup(&parent_);
    // A gate this page opened goes with it.
    group_->addRemoveHook(scope_.guard([this](engine::DisplayObject&) { release(); }));

    background_ = d.newRect(group_.get(), 0, 0, W, H);
    background_->setAnchor(0, 0);
    background_->setFillColor(hex2rgbOr("2660aa"));
    // Together with the tap listener below, this keeps input from reaching the scene the page
    // covers.
    background_->listen(scope_, "touch", [](const engine::Event&) { return true; });
    background_->listen(scope_, "tap", [](const engine::Event&) { return true; });

    auto top = d.newGroup(group_.get());
    topStrip_ = placed(d, top.get(), dir + "splat.png", W, 19.5 * k * gs, 0, 0, 0, 0);
    topSplash_ = placed(d, top.get(), dir + "spat-top.png", 230 * k * gs, 99.5 * k * gs, 0, 0, 0, 0);

    auto figures = d.newGroup(group_.get());
    // The origin lies on the screen's bottom edge, so a positive y in this group is below the
    // screen.
    figures->setPosition(50, H);
    fig_[0] = placed(d, figures.get(), dir + "fig1.png", 68 * k * gs, 72.5 * k * gs, 0.5, 1, 0, -10 * k);
    // Stepping by 0.6 of the neighbour's width makes the figures overlap.
    fig_[1] = placed(d, figures.get(), dir + "fig2.png", 86 * k * gs, 91.5 * k * gs, 0.5, 1, 0.6 * fig_[0]->width(),
                     6 * k);
    fig_[2] = placed(d, figures.get(), dir + "fig3.png", 63.5 * k * gs, 63.5 * k * gs, 0.5, 1,
                     fig_[1]->x() + 0.6 * fig_[1]->width(), -10 * k);
    fig_[2]->toBack();
    for (int i = 0; i < 3; ++i) {
        // The resting y is noted before the figure is moved away, because showFigures tweens back
        // to it. The first figure rests at -13 (-10 times 1.3) and waits at 130.
        figRestY_[i] = fig_[i]->y();
        fig_[i]->setY(100 * k);  // below the screen's bottom edge
        fig_[i]->setVisible(false);
    }

    auto bottom = d.newGroup(group_.get());
    bottom->setPosition(0, H);
    bottomStrip_ = placed(d, bottom.get(), dir + "splat.png", W, 19.5 * k * gs, 0, 1, 0, 0);
    bottomSplash_ = placed(d, bottom.get(), dir + "spat-bottom.png", 230 * k * gs, 99.5 * k * gs, 1, 1, W, 14 * gs);

    std::vector<engine::GroupPtr> pages;
    for (const auto& row : rows) {
        if (!MoreAppsConfig::usable(row)) {
            ctx_.console.print("More apps: the row \"" + row.name + "\" / \"" + row.id +
                               "\" is no icon name and store id; it is left out");
            continue;
        }
        // The slot follows the cells made so far, not the row's number, so a row left out leaves
        // no gap. After six cells the next usable row gets slot 0 and opens a third page.
        const int slot = static_cast<int>(cells_.size() % 3);
        // Pages are made on demand, so none is empty; with no usable row the slider gets no pages
        // and hides its controls.
        if (slot == 0) pages.push_back(d.newGroup());
        addCell(*pages.back(), slot, row);
    }

    // Width and height are left unset here, which makes a slide as large as the screen.
    MoreAppsSlider::Config config;
    config.images = pages;
    config.pagination_padding = 10;
    config.pagination_top_padding = 20;
    config.sensitivity = 40;
    config.slideTime = 500;
    config.slideTopPadding = 10;
    config.nextAndPrevRepos = true;
    config.nextX = W - 10;
    config.nextY = H / 2;
    config.prevX = 10;
    config.prevY = H / 2;
    slider_ = MoreAppsSlider::Slider::construct(d, ctx_.tweens, s, ctx_.sound_controls, std::move(config));
    group_->insert(slider_->group());

    back_ = placed(d, group_.get(), dir + "btn-back.png", 42.5 * k * gs, 42.5 * k * gs, 0, 0,
                   10 * k + (s.IsiPhone() ? 20 : 0), 10 * k);
    back_->setName("moreapps-back");
    // Kept apart from scope_ so that hide can drop it while scope_ goes on carrying the exit's
    // tweens.
    backListener_ = back_->listen("touch", [this](const engine::Event& e) {
        const auto* t = e.as<engine::TouchEvent>();
        if (t && t->phase == engine::TouchPhase::Ended) group_->dispatchEvent(engine::Event{"onClose", {}});
        return false;  // the background takes it
    });

    // Start places.
    topStrip_->setX(-W);
    topSplash_->setX(-W / 2);
    bottomStrip_->setX(2 * W);
    bottomSplash_->setX(1.5 * W);
    // Noted before the shift of 30 below, since show and hide both work out their targets from it.
    sliderRestY_ = slider_->group()->y();
    slider_->group()->setAlpha(0);
    slider_->group()->setY(sliderRestY_ + 30);
    back_->setAlpha(0);
}

void Page::addCell(engine::Group& page, int slot, const MoreAppsConfig::Row& row) {
    auto& d = ctx_.display;
    const double gs = ctx_.screen.globalScale;
    const double side = 132 * k * gs;
    Cell c;
    c.id = row.id;
    c.group = d.newGroup(&page);
    c.icon = d.newRoundedRect(c.group.get(), 0, -8, side, side, 10);
    c.icon->setFillTexture(d.textures().get("common/Images/V2/icons/" + row.name + ".png"));
    // Made between the icon and the frame, so it darkens the picture but not the frame around it.
    c.veil = d.newRoundedRect(c.group.get(), 0, -5 * k, side, side, 10);
    c.veil->setFillColor(0, 0, 0, 0.5f);
    c.veil->setVisible(false);
    c.frame = d.newImageRect(c.group.get(), std::string(kDir) + "icon-frame.png", 144 * k * gs, 145 * k * gs);
    c.frame->setName("moreapps-cell-" + std::to_string(cells_.size() + 1));
    const double cellH = c.group->height();  // before the spinner: the frame is the tallest part
    c.spinner = d.newImageRect(c.group.get(), "common/Images/V2/loading-white.png", 38.75 * gs, 39.75 * gs);
    // showLoader grows it from here to full size.
    c.spinner->setScale(0.1, 0.1);
    c.spinner->setVisible(false);
    const double fw = c.frame->width();
    // Half the frame's width puts the first cell's left edge at the page's origin. With
    // globalScale 1 the frame is 187.2 wide and the cells stand at x 93.6, 330.8 and 568.
    c.group->setPosition((fw + 50) * slot + fw / 2, cellH / 2);

    // The listener keeps an index because cells_ may move its elements as it grows, which would
    // leave a reference dangling.
    const std::size_t index = cells_.size();
    // The x where this cell saw the touch begin; none for a touch that began elsewhere.
    auto began = std::make_shared<std::optional<double>>();
    c.group->listen(scope_, "touch", [this, index, began](const engine::Event& e) {
        const auto* t = e.as<engine::TouchEvent>();
        if (!t) return false;
        using P = engine::TouchPhase;
        if (t->phase == P::Began) *began = t->x;
        if (t->phase != P::Ended && t->phase != P::Cancelled) return false;
        const bool tap = t->phase == P::Ended && *began && std::abs(t->x - **began) < kTapTravel;
        began->reset();
        if (tap) cellTap(index);
        return false;  // the slider sees the same touch
    });
    // Added last: the name and the index above both rely on this cell not being counted yet.
    cells_.push_back(std::move(c));
}

void Page::show() {
    auto& tw = ctx_.tweens;
    engine::FillEffect wipe;
    wipe.kind = engine::FillEffect::Kind::LinearWipe;
    wipe.direction = {1, 1};
    wipe.smoothness = 1;
    wipe.progress = 0;  // nothing of the background shows yet
    background_->setEffect(wipe);
    engine::tween(scope_, tw, background_->ref(), params({{engine::Prop::EffectProgress, 1}}, kWipeMs));
    // Together once the wipe has ended.
    engine::tween(scope_, tw, topStrip_->ref(), params({{engine::Prop::X, 0}}, 800, kWipeMs, "outExpo"));
    engine::tween(scope_, tw, topSplash_->ref(), params({{engine::Prop::X, 0}}, 500, kWipeMs, "outExpo"));
    engine::tween(scope_, tw, bottomStrip_->ref(), params({{engine::Prop::X, 0}}, 800, kWipeMs + 200, "outExpo"));
    // Ends 1200 ms after show (500 wipe, 200 wait, 500 travel), and the figures start from there.
    engine::tween(scope_, tw, bottomSplash_->ref(),
                  params({{engine::Prop::X, ctx_.screen.W}}, 500, kWipeMs + 200, "outExpo", [this] { showFigures(); }));
    engine::tween(scope_, tw, back_->ref(), params({{engine::Prop::Alpha, 1}}, 500, kWipeMs + 1000, "outExpo"));
    // The last of the tweens set here to start, at 1700 ms, and it ends at 2200 ms.
    engine::tween(scope_, tw, slider_->group()->ref(),
                  params({{engine::Prop::Alpha, 1}, {engine::Prop::Y, sliderRestY_}}, 500, kWipeMs + 1200, "outExpo"));
}

void Page::hide() {
    // No second "onClose", and no cell acts while the page fades out.
    backListener_.reset();
    // Nothing sets this back, so a page that was hidden cannot be put to use again; a new one has
    // to be constructed.
    closing_ = true;
    auto& tw = ctx_.tweens;
    const double W = ctx_.screen.W;
    engine::tween(scope_, tw, back_->ref(), params({{engine::Prop::Alpha, 0}}, 500, 0, "outExpo"));
    hideFigures();
    engine::tween(scope_, tw, slider_->group()->ref(),
                  params({{engine::Prop::Alpha, 0}, {engine::Prop::Y, sliderRestY_ + 30}}, kSinkMs, 0, "outExpo"));
    // Once the slider has sunk: the strips go back to their start places.
    engine::tween(scope_, tw, topStrip_->ref(), params({{engine::Prop::X, -W}}, 800, kSinkMs + 200, "outExpo"));
    engine::tween(scope_, tw, topSplash_->ref(), params({{engine::Prop::X, -W / 2}}, 500, kSinkMs + 200, "outExpo"));
    engine::tween(scope_, tw, bottomStrip_->ref(), params({{engine::Prop::X, 2 * W}}, 800, kSinkMs, "outExpo"));
    // Arrives at 1000 ms, 500 of delay and 500 of travel, which is when the background's wipe
    // starts; that one ends at 1500 ms.
    engine::tween(scope_, tw, bottomSplash_->ref(), params({{engine::Prop::X, 1.5 * W}}, 500, kSinkMs, "outExpo"));
    // When the bottom splash has arrived the wipe goes back, and then the owner hears of it.
    engine::tween(scope_, tw, background_->ref(),
                  params({{engine::Prop::EffectProgress, 0}}, kWipeMs, kSinkMs + 500, "linear",
                         [this] { group_->dispatchEvent(engine::Event{"onHide", {}}); }));
}

// Runs when the bottom splash has arrived. The middle figure rises first, then the first, then the
// third, which settles 1300 ms after this call (600 and 700).
void Page::showFigures() {
    const double delays[3] = {300, 0, 600};
    for (int i = 0; i < 3; ++i) {
        fig_[i]->setVisible(true);
        engine::tween(scope_, ctx_.tweens, fig_[i]->ref(),
                      params({{engine::Prop::Y, figRestY_[i]}}, 700, delays[i], "outBack"));
    }
}

// The last figure is down after 900 ms (400 and 500), before the background begins to wipe away at
// 1000 ms.
void Page::hideFigures() {
    const double delays[3] = {200, 0, 400};
    for (int i = 0; i < 3; ++i)
        engine::tween(scope_, ctx_.tweens, fig_[i]->ref(), params({{engine::Prop::Y, 200 * k}}, 500, delays[i], "inBack"));
}

void Page::cellTap(std::size_t i) {
    // Ignores the tap while the page is leaving, while a gate already stands, or while this cell's
    // loader is still showing.
    if (closing_ || gate_ || cells_[i].veil->isVisible()) return;
    if (passMark_) {
        openStore(i);
        return;
    }
    // Above the page, in its parent; it goes with the page.
    gate_ = Parental::Gate::construct(ctx_, parent_);
    // A right answer drops the gate, lets later taps on this page skip it, and carries on with the
    // cell that was tapped.
    gate_->group()->listen(gateScope_, "onCorrect", [this, i](const engine::Event&) {
        closeGate();
        passMark_ = true;
        openStore(i);
    });
    // Closing the gate leaves the mark unset, so the next tap asks again.
    gate_->group()->listen(gateScope_, "onClose", [this](const engine::Event&) { closeGate(); });
}

void Page::closeGate() {
    gateScope_.end();
    gate_.reset();
}

// The loader runs for a fixed time and does not wait for the store window to report anything.
void Page::openStore(std::size_t i) {
    ctx_.store.showStoreWindow(cells_[i].id);
    showLoader(i);
}

void Page::showLoader(std::size_t i) {
    Cell& c = cells_[i];
    c.veil->setVisible(true);
    c.spinner->setVisible(true);
    engine::tween(scope_, ctx_.tweens, c.spinner->ref(),
                  params({{engine::Prop::XScale, 1}, {engine::Prop::YScale, 1}}, 250, 0, "outSine"));
    if (!c.spinning) {
        // One endless turn per spinner, however often its loader starts.
        c.spinning = true;
        comp_easingx::Options turn;
        turn.props = {{engine::Prop::Rotation, 360}};
        turn.time = 2000;
        // A copy of the pointer, so the sequence holds the picture itself and no reference into
        // cells_.
        auto spinner = c.spinner;
        // The tween's target is 360, so the rotation must return to 0 after each round or the next
        // one would have nothing left to turn.
        ctx_.easingx.play(scope_, comp_easingx::Sequence()
                                      .then(spinner, turn)
                                      .call([spinner] { spinner->setRotation(0); })
                                      .repeat());
    }
    // A timer without motion. Since cellTap refuses a veiled cell, a second one does not start on
    // the same cell while this runs. It hides the spinner but does not stop its turning.
    engine::tween(scope_, ctx_.tweens, c.spinner->ref(), params({}, kLoaderMs, 0, "linear", [this, i] {
                      cells_[i].veil->setVisible(false);
                      cells_[i].spinner->setVisible(false);
                  }));
}

} // namespace game::MoreAppsPage
