/*
 * Scrolls stacked layers at their own speeds and builds the theme maps from them. newScene makes
 * the base layer, whose position is the scroll position of the whole scene; newLayer puts each
 * further layer behind those before it, so a landscape is written from front to back. move shifts
 * and limits the base, then derives the other layers' positions from it. buildLandscape picks the
 * layers by theme and hands back the clouds and windmills too, so that their animations can be
 * stopped through clean.
 */
#include "game/comp_parallax.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "game/comp_cloud_layer.h"
#include "game/comp_windmill.h"
#include "game/context.h"

namespace game::comp_parallax {

std::shared_ptr<Parallax> Parallax::newScene(engine::Display& display, const Screen& screen,
                                             const SceneOptions& options) {
    std::shared_ptr<Parallax> p(new Parallax(display, screen));
    p->options_ = options;
    // mx_ and my_ widen the scene's limits: with left 0, width 2128 and mx_ 50, xMin_ is -50 and
    // xMax_ is 2178.
    p->mx_ = screen.CW - screen.VW - screen.OX;
    p->my_ = screen.CH - screen.VH - screen.OY;
    p->xMin_ = options.left - p->mx_;
    p->xMax_ = options.width + p->mx_;
    p->yMax_ = options.height + p->my_;
    p->group_ = display.newGroup();
    p->group_->setName("parallax");
    Layer base;
    base.group = display.newGroup(p->group_.get());
    base.group->setX(0);
    // top wins when both are given. Otherwise the base is set its own height above bottom: bottom
    // 768, height 640 and my_ 0 give y 128.
    base.group->setY(options.top ? *options.top - p->my_ : options.bottom.value_or(0) - p->my_ - options.height);
    p->layers_.push_back(std::move(base));
    return p;
}

// Adds a layer behind all present ones, from a picture or from a ready group. The reference
// returned points into layers_, so it holds only until the next newLayer call, which may move the
// elements.
Layer& Parallax::newLayer(const LayerOptions& o) {
    Layer layer;
    layer.group = display_.newGroup();
    layer.speed = o.speed;
    layer.repeated = o.repeated;
    layer.xoffset = o.xoffset;
    double baseLeft = layers_.front().group->x();
    // Both values place the layer's upper edge, measured downwards; bottom only adds the margin,
    // so bottom 160 with my_ 20 gives 180.
    double y = o.top ? *o.top : o.bottom.value_or(0) + my_;
    if (o.group) {
        layer.group->insert(o.group);
        layer.first = o.group;
    } else {
        auto pic = display_.newImageRect(layer.group.get(), o.image, o.width, o.height);
        pic->setAnchor(0, 0);
        layer.first = pic;
    }
    layer.first->setPosition(o.left + baseLeft, y);
    // Later layers lie behind earlier ones; the base layer stays in front of all.
    group_->insert(0, layer.group);
    if (o.repeated == "horizontal" && !o.group && o.width > 0) {
        double w = o.width;
        // Enough copies for the distance this layer covers at its speed, and one more. With xMax_
        // 3000, speed 1.2 and w 1024, 3600 / 1024 rounds up to 4 and n is 5; the first picture
        // counts as one, so four copies are made. Without a speed n is 1 and none is made.
        int n = static_cast<int>(std::ceil(xMax_ * o.speed.value_or(0) / w)) + 1;
        for (int i = 2; i <= n; ++i) {
            auto copy = display_.newImageRect(nullptr, o.image, o.width, o.height);
            copy->setAnchor(0, 0);
            // A negative xoffset makes neighbours overlap: with w 742.4, xoffset -200 and xMin_ 0,
            // copy 2 lies at 342.4 and copy 3 at 884.8, a step of 542.4 instead of 742.4.
            copy->setPosition(w * (i - 1) + xMin_ + o.xoffset * i, y);
            layer.group->insert(0, copy);
            layer.copies.push_back(copy);
        }
    }
    layers_.push_back(std::move(layer));
    return layers_.back();
}

void Parallax::move(double dx, double dy) {
    auto& base = layers_.front().group;
    base->translate(dx, dy);
    if (options_.repeated.empty()) {
        // The furthest the base may go to the left: CW 1024, OX 0 and xMax_ 2128 give -1014. For a
        // scene too narrow to scroll this comes out positive; the min below then makes it 0, which
        // pins the base and keeps the bounds of clamp in order.
        double lo = screen_.CW + 90 - 2 * screen_.OX - xMax_;
        base->setX(std::clamp(base->x(), std::min(lo, 0.0), 0.0));
        double yHi = yMax_ - screen_.CH + 2 * screen_.OY;
        if (base->y() < 0)
            base->setY(0);
        else if (base->y() > yHi)
            base->setY(yHi);
    }
    // Starts at 1 because the base has been moved already. Each position is worked out afresh from
    // the base, so no rounding adds up: with the base at -400, speed 0.5 gives -200, speed 1.2
    // gives -480 and speed 0 stays at 0. A layer without a speed keeps its place.
    for (std::size_t i = 1; i < layers_.size(); ++i) {
        if (!layers_[i].speed) continue;
        layers_[i].group->setPosition(base->x() * *layers_[i].speed, base->y() * *layers_[i].speed);
    }
}

double Parallax::getX() const { return layers_.front().group->x(); }

void Parallax::insertObj(const engine::ObjectPtr& obj, int index) {
    // An index outside the list means the base layer, so the object is always inserted somewhere.
    if (index < 1 || index > static_cast<int>(layers_.size())) index = 1;
    layers_[static_cast<std::size_t>(index - 1)].group->insert(obj);
}

// Ends the animations only; the pictures stay. clouds is null for a theme without a landscape,
// hence the check.
void Landscape::clean() {
    if (clouds) clouds->clearTimers();
    for (auto& w : windmills) w->clearTimer();
}

namespace {

// Describes a picture layer. Callers give either top or bottom and pass nothing for the other,
// since newLayer ignores bottom when top is set.
LayerOptions picture(std::string path, double w, double h, double left, std::optional<double> top,
                     std::optional<double> bottom, double speed, std::string repeated = {}, double xoffset = 0) {
    LayerOptions o;
    o.image = std::move(path);
    o.width = w;
    o.height = h;
    o.left = left;
    o.top = top;
    o.bottom = bottom;
    o.speed = speed;
    o.repeated = std::move(repeated);
    o.xoffset = xoffset;
    return o;
}

LayerOptions group(engine::GroupPtr g, double left, std::optional<double> top, std::optional<double> bottom,
                   double speed) {
    LayerOptions o;
    o.group = std::move(g);
    o.left = left;
    o.top = top;
    o.bottom = bottom;
    o.speed = speed;
    return o;
}

} // namespace

Landscape buildLandscape(Context& ctx, const std::string& theme, const engine::GroupPtr& animals) {
    engine::Display& display = ctx.display;
    const Screen& screen = ctx.screen;
    static const std::map<std::string, double> widths{
        {"Farm", 2128}, {"Watter", 3000}, {"Jungle", 3120}, {"Grassland", 3120}};
    Landscape out;
    auto it = widths.find(theme);
    SceneOptions so;
    // An unknown theme gets a scene as wide as the screen, and no branch below adds layers to it.
    so.width = it == widths.end() ? screen.W : it->second;
    so.height = screen.H;
    so.bottom = 768;
    so.left = 0;
    out.scroller = Parallax::newScene(display, screen, so);
    auto& s = *out.scroller;
    const auto none = std::nullopt;
    // Makes the clouds when a branch calls it and also stores them in out, so that clean can reach
    // them. Each branch calls it at the depth where the clouds belong.
    auto clouds = [&] {
        out.clouds = comp_cloud_layer::CloudLayer::construct(display, ctx.tweens, ctx.random, 6, 1698, 154);
        return out.clouds->group();
    };
    if (theme == "Farm") {
        const std::string d = "Assets/Images/Farm/main-menu/";
        s.newLayer(group(animals, 0, 0.0, none, 1));
        s.newLayer(picture(d + "hills-front.png", 2128, 611, 0, none, 160.0, 1));
        s.newLayer(picture(d + "hills-back.png", 2128, 248, 0, none, 140.0, 0.5));
        auto mills = display.newGroup();
        struct Mill { double period, x, y, scale; };
        static constexpr Mill kMills[] = {
            {3, 490, 143, 0.55}, {3.5, 550, 133, 0.5}, {5, 620, 133, 0.65}, {3, 1190, 133, 0.65}, {4.5, 1300, 123, 0.75}};
        for (const Mill& m : kMills) {
            // Every mill turns with its own period, so the propellers do not run in step.
            auto w = comp_windmill::Windmill::generate(display, ctx.tweens, m.period);
            w->group()->setPosition(m.x, m.y);
            w->group()->setScale(m.scale, m.scale);
            mills->insert(w->group());
            out.windmills.push_back(w);
        }
        s.newLayer(group(mills, 0, 0.0, none, 0.5));
        s.newLayer(group(clouds(), 200, 20.0, none, 0.2));
        s.newLayer(picture(d + "skies.png", 1024, 384, 0, 0.0, none, 0));
        // The layer heights are laid out for a screen 768 high. Moving the whole group by the
        // difference keeps the lower edge in place: a screen of 640 shifts it up by 128.
        s.group()->setY(screen.H - 768);
    } else if (theme == "Watter") {
        const std::string d = "Assets/Images/Watter/main-menu/";
        s.newLayer(group(animals, 75, 0.0, none, 1));
        s.newLayer(picture(d + "island.png", 335, 361, 710, none, 70.0, 1));
        s.newLayer(picture(d + "ground.png", 3000, 488, 0, none, 281.0, 1));
        s.newLayer(picture(d + "sea.png", 1024, 68, 0, 340.0, none, 1.2, "horizontal"));
        s.newLayer(picture(d + "ground-back.png", 3000, 94, 0, none, 598.0, 0.6, "horizontal"));
        s.newLayer(group(clouds(), 50, none, 30.0, 0.2));
        s.newLayer(picture(d + "main-color.png", 3000, 1024, 0, none, -110.0, 1));
        s.group()->setY(screen.H - 768);
    } else if (theme == "Jungle") {
        const std::string d = "Assets/Images/Jungle/main-menu/";
        s.newLayer(group(animals, 75, 0.0, none, 1));
        s.newLayer(picture(d + "grass.png", 742.4, 133.4, -100, 738.0, none, 1.3, "horizontal", -200));
        s.newLayer(picture(d + "grass.png", 691.2, 124.2, -100, 708.0, none, 1.25, "horizontal", -200));
        s.newLayer(picture(d + "grass.png", 691.2, 124.2, 0, 675.0, none, 1.2, "horizontal", -200));
        s.newLayer(picture(d + "front-leaves.png", 448, 217, 1030, none, 506.0, 1));
        s.newLayer(picture(d + "poljana.png", 3120, 768, 0, none, 0.0, 1));
        s.newLayer(group(clouds(), 50, none, 30.0, 0.2));
        s.newLayer(picture(d + "bg-gradient.png", 3120, 768, 0, none, -110.0, 1));
    } else if (theme == "Grassland") {
        const std::string d = "Assets/Images/Grassland/main-menu/";
        // Added before the animals, so these two strips of grass are drawn in front of them and,
        // with speeds above 1, move faster.
        s.newLayer(picture(d + "grass.png", 3744, 254.4, 5, none, 621.6, 1.25));
        s.newLayer(picture(d + "grass.png", 3744, 254.4, -205, none, 573.6, 1.2));
        s.newLayer(group(animals, 70, 0.0, none, 1));
        s.newLayer(picture(d + "flowers.png", 206, 170, 2500, none, 578.0, 1));
        s.newLayer(picture(d + "grassland-main.png", 3120, 718, 0, none, 65.0, 1));
        s.newLayer(group(clouds(), 50, none, 30.0, 0.2));
        s.newLayer(picture(d + "bg-gradient.png", 3120, 360, 0, none, 0.0, 1));
    }
    return out;
}

} // namespace game::comp_parallax
