#pragma once
// The game itself: the dots of one layout, joined in order by touch, with the rubber band, the
// fixed lines, the spoken labels, the hints, the closing of the figure and the dots' share of
// the completion. Reports "onDotGameComplete" and "onStarsComplete" on its group.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/timers.h"
#include "engine/display/display.h"
#include "game/comp-dot.h"
#include "game/comp-dots-stage.h"

namespace game {

struct Context;

namespace comp_dots_layer {

// Label number of the i-th dot (1-based) of n for the mode, order and difficulty; C is the
// number of entries of the label list.
long long labelNumber(long long i, long long n, const std::string& mode, const std::string& order, bool hard,
                      long long C);
// 22 in Hard, 25 in Easy, 3 more on a tall screen.
double dotRadius(bool hard, bool isTall);
// Whole numbers, halves up; the dot sits 5 units below its layout y.
engine::Vec2 dotCentre(double x, double y);
// "Assets/Sound/Speech/<mode>/<language>/<k>.mp3"
std::string speechPath(const std::string& mode, const std::string& language, long long k);

class DotsLayer : public std::enable_shared_from_this<DotsLayer> {
public:
    static std::shared_ptr<DotsLayer> construct(Context& ctx, engine::Display& display,
                                                const std::vector<comp_dots_stage::DotRecord>& records);
    ~DotsLayer();

    const engine::GroupPtr& group() const { return group_; }

    void showDots();
    void show_polygon(double cx, double cy);
    void hide_lines();
    void kill_dot_events();

    // For the stage, tests and tools.
    const std::vector<std::shared_ptr<comp_dot::Dot>>& dots() const { return dots_; }
    const std::vector<std::shared_ptr<comp_dot::Dot>>& path() const { return path_; }
    const std::vector<std::shared_ptr<engine::Line>>& lines() const { return lines_; }
    const std::shared_ptr<engine::Line>& rubberBand() const { return band_; }
    const std::shared_ptr<engine::Polygon>& polygon() const { return polygon_; }
    bool closed() const { return closed_; }
    bool playing() const { return screenToken_ != 0; }

private:
    DotsLayer(Context& ctx, engine::Display& display) : ctx_(ctx), display_(display) {}

    void init_first_dot();
    void init_dot_events();
    bool draw_line_on_runtime(const engine::TouchEvent& e);
    std::shared_ptr<engine::Line> add_line(engine::Vec2 from, engine::Vec2 to);
    void listenWrongDot(const std::shared_ptr<comp_dot::Dot>& dot);
    void stopListening(const std::shared_ptr<comp_dot::Dot>& dot);
    void onStart(const std::shared_ptr<comp_dot::Dot>& dot);
    void reach(const engine::TouchEvent& e);
    void closeFigure();
    void startHint();
    void speak(const comp_dot::Dot& dot);
    void removeBand();
    engine::Vec2 centreOf(const comp_dot::Dot& dot) const;
    void burst(engine::Vec2 at, double radius, double duration, bool randomColours, int perShot, int shots);
    void keepTimer(engine::TimerId id) { timers_.push_back(id); }

    Context& ctx_;
    engine::Display& display_;
    engine::GroupPtr group_;
    std::vector<comp_dots_stage::DotRecord> records_;
    std::vector<std::shared_ptr<comp_dot::Dot>> dots_;
    std::vector<std::shared_ptr<comp_dot::Dot>> path_;
    std::vector<std::shared_ptr<engine::Line>> lines_;
    std::shared_ptr<engine::Line> band_;
    std::shared_ptr<engine::Polygon> polygon_;
    comp_easingx::TweenRef hint_;
    std::vector<comp_easingx::TweenRef> tweens_;
    // Every timer of the completion and of the bursts, so teardown cancels them all.
    std::vector<engine::TimerId> timers_;
    std::map<const comp_dot::Dot*, engine::ListenerId> dotTokens_;
    engine::ListenerId screenToken_ = 0;
    bool closed_ = false;
    bool starsDone_ = false;
    bool killed_ = false;
};

} // namespace comp_dots_layer
} // namespace game
