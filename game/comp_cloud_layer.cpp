#include "game/comp_cloud_layer.h"

#include <cmath>

#include "engine/core/random.h"
#include "game/context.h"

namespace game::comp_cloud_layer {

namespace {
long long rnd(Context& ctx, long long lo, long long hi) { return ctx.random ? ctx.random->range(lo, hi) : lo; }
} // namespace

std::string cloudPicture(int i) {
    return "Assets/Images/Farm/main-menu/animated/cloud" + std::to_string(i % 5 + 1) + ".png";
}

std::shared_ptr<CloudLayer> CloudLayer::construct(Context& ctx, engine::Display& display, int count, double width,
                                                  double maxStartY) {
    std::shared_ptr<CloudLayer> layer(new CloudLayer(ctx));
    layer->width_ = width;
    layer->group_ = display.newGroup();
    layer->group_->setName("clouds");
    for (int i = 1; i <= count; ++i) {
        auto cloud = display.newImage(layer->group_.get(), cloudPicture(i));
        double x = (width / count) * (i - 1) + static_cast<double>(rnd(ctx, 0, 100));
        double y = static_cast<double>(rnd(ctx, 0, static_cast<long long>(std::floor(maxStartY))));
        cloud->setPosition(x, y);
        layer->clouds_.push_back(cloud);
        layer->tweens_.push_back(0);
    }
    for (std::size_t i = 0; i < layer->clouds_.size(); ++i) layer->drift(i);
    return layer;
}

CloudLayer::~CloudLayer() { clearTimers(); }

void CloudLayer::drift(std::size_t i) {
    if (!ctx_.tweens) return;
    auto& cloud = clouds_[i];
    double x0 = cloud->x();
    long long lo = static_cast<long long>(std::floor(2000 + 30 * x0));
    long long hi = static_cast<long long>(std::floor(2000 + 40 * x0));
    engine::TweenParams p;
    p.props = {{engine::Prop::X, -2 * cloud->width()}};
    p.time = static_cast<double>(rnd(ctx_, lo, hi));
    p.easing = "linear";
    std::weak_ptr<CloudLayer> weak = weak_from_this();
    p.onComplete = [weak, i] {
        auto self = weak.lock();
        if (!self) return;
        auto& c = self->clouds_[i];
        double h = c->height();
        c->setX(self->width_ + c->width() + 10);
        c->setY(static_cast<double>(rnd(self->ctx_, static_cast<long long>(std::floor(h / 8)),
                                        static_cast<long long>(std::floor(h / 2 + 80)))));
        self->drift(i);
    };
    tweens_[i] = ctx_.tweens->to(cloud, std::move(p));
}

void CloudLayer::pause() {
    if (ctx_.tweens)
        for (auto id : tweens_) ctx_.tweens->pause(id);
}

void CloudLayer::resume() {
    if (ctx_.tweens)
        for (auto id : tweens_) ctx_.tweens->resume(id);
}

void CloudLayer::clearTimers() {
    if (ctx_.tweens)
        for (auto id : tweens_) ctx_.tweens->cancel(id);
    for (auto& id : tweens_) id = 0;
}

} // namespace game::comp_cloud_layer
