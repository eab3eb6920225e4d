#pragma once
// The game itself: the dots of one layout, joined in order by touch, with the rubber band, the
// fixed lines, the spoken labels, the hints, the closing of the figure and the dots' share of
// the completion. Reports "onDotGameComplete" and "onStarsComplete" on its group.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scope.h"
#include "engine/display/display.h"
#include "game/comp-dot.h"
#include "game/settings.h"

namespace game {

struct Context;

namespace comp_dots_layer {

// One dot of a layout file, in layout units.
struct DotRecord {
    double x = 0, y = 0;
    std::string name;
};

// Label number of the i-th dot (1-based) of n for the mode, order and difficulty; C is the
// number of entries of the label list.
long long labelNumber(long long i, long long n, Mode mode, Order order, bool hard, long long C);
// 22 in Hard, 25 in Easy, 3 more on a tall screen.
double dotRadius(bool hard, bool isTall);
// Whole numbers, halves up; the dot sits 5 units below its layout y.
engine::Vec2 dotCentre(double x, double y);
// "Assets/Sound/Speech/<mode>/<language>/<k>.mp3"
std::string speechPath(Mode mode, const std::string& language, long long k);

class DotsLayer {
public:
    static std::shared_ptr<DotsLayer> construct(Context& ctx, const std::vector<DotRecord>& records);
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
    bool playing() const { return screen_.active(); }

private:
    explicit DotsLayer(Context& ctx);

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

    Context& ctx_;
    engine::Display& display_;
    engine::GroupPtr group_;
    std::vector<DotRecord> records_;
    std::vector<std::shared_ptr<comp_dot::Dot>> dots_;
    std::vector<std::shared_ptr<comp_dot::Dot>> path_;
    std::vector<std::shared_ptr<engine::Line>> lines_;
    std::shared_ptr<engine::Line> band_;
    std::shared_ptr<engine::Polygon> polygon_;
    // The touch listener of each dot that listens now.
    std::map<const comp_dot::Dot*, engine::Subscription> dotTouch_;
    engine::Subscription screen_;  // the finger's path while the game is played
    engine::Subscription hint_;
    // The pop-in, the completion, the bursts: all end with the layer.
    engine::Scope scope_;
    bool closed_ = false;
    bool starsDone_ = false;
    bool killed_ = false;  // torn down: the layer answers no more calls
};

} // namespace comp_dots_layer
} // namespace game
