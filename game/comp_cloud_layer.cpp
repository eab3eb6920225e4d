/*
 * Moves cloud pictures from right to left without end. construct places the clouds, then starts
 * one tween for each; when a tween ends, its callback sets the cloud beyond the right edge and
 * calls drift again. clouds_ and drifts_ run in parallel by index and the callbacks keep that
 * index, so neither list may be reordered or shortened.
 */
#include "game/comp_cloud_layer.h"

#include <cmath>

#include "engine/core/random.h"

namespace game::comp_cloud_layer {

std::string cloudPicture(int i) {
    return "Assets/Images/Farm/main-menu/animated/cloud" + std::to_string(i % 5 + 1) + ".png";
}

std::shared_ptr<CloudLayer> CloudLayer::construct(engine::Display& display, engine::Transitions& tweens,
                                                  engine::Random& random, int count, double width,
                                                  double maxStartY) {
    std::shared_ptr<CloudLayer> layer(new CloudLayer(tweens, random));
    layer->width_ = width;
    layer->group_ = display.newGroup();
    layer->group_->setName("clouds");
    for (int i = 1; i <= count; ++i) {
        auto cloud = display.newImage(layer->group_.get(), cloudPicture(i));
        // Each cloud gets an equal slot plus a random shift: with width 1698 and count 6 a slot is
        // 283, so cloud 3 starts between 566 and 666.
        double x = (width / count) * (i - 1) + static_cast<double>(random.range(0, 100));
        double y = static_cast<double>(random.range(0, static_cast<long long>(std::floor(maxStartY))));
        cloud->setPosition(x, y);
        layer->clouds_.push_back(cloud);
        layer->drifts_.push_back(0);
    }
    for (std::size_t i = 0; i < layer->clouds_.size(); ++i) layer->drift(i);
    return layer;
}

CloudLayer::~CloudLayer() { clearTimers(); }

void CloudLayer::drift(std::size_t i) {
    auto& cloud = clouds_[i];
    double x0 = cloud->x();
    // The time grows with the start position, which keeps the speeds alike: x 600 gives 20000 to
    // 26000. A negative x would put lo above hi.
    long long lo = static_cast<long long>(std::floor(2000 + 30 * x0));
    long long hi = static_cast<long long>(std::floor(2000 + 40 * x0));
    engine::TweenParams p;
    p.props = {{engine::Prop::X, -2 * cloud->width()}};
    p.time = static_cast<double>(random_.range(lo, hi));
    p.easing = "linear";
    // The layer cancels its drifts when it goes, so the next one never starts without it.
    p.onComplete = [this, i] {
        auto& c = clouds_[i];
        double h = c->height();
        c->setX(width_ + c->width() + 10);
        c->setY(static_cast<double>(random_.range(static_cast<long long>(std::floor(h / 8)),
                                                  static_cast<long long>(std::floor(h / 2 + 80)))));
        drift(i);
    };
    drifts_[i] = tweens_.to(cloud, std::move(p));
}

void CloudLayer::pause() {
    for (auto id : drifts_) tweens_.pause(id);
}

void CloudLayer::resume() {
    for (auto id : drifts_) tweens_.resume(id);
}

void CloudLayer::clearTimers() {
    for (auto id : drifts_) tweens_.cancel(id);
    // Zeroed so that the destructor, after an earlier call, does not cancel by stale ids.
    for (auto& id : drifts_) id = 0;
}

} // namespace game::comp_cloud_layer
