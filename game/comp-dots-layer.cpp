/*
 * Lays out a puzzle's numbered dots and follows the finger as it joins them in order, up to the
 * closing line and the farewell of stars. path_ holds the dots still to be joined, with the one
 * the line now leaves at the front and the first dot repeated at the end. Touching the first dot
 * starts a screen-wide listener, which stretches a band to the finger and calls reach() when the
 * finger is inside the next dot. closeFigure() then ends play and sends "onDotGameComplete";
 * hide_lines() later sends "onStarsComplete". A listener may kill the layer during such an event,
 * so code that runs on afterwards checks killed_.
 */
#include "game/comp-dots-layer.h"

#include <cmath>

#include "engine/anim/scoped.h"
#include "engine/audio/mixer.h"
#include "engine/input/stage.h"
#include "game/common/comp_device.h"
#include "game/common/comp_lib_emitter.h"
#include "game/common/comp_localization.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"
#include "game/globals.h"

namespace game::comp_dots_layer {

namespace {

constexpr const char* kStroke = "Assets/Images/gameplay/stroke.png";
constexpr const char* kStar = "Assets/Images/gameplay/star.png";
// How long a player may linger before the next dot begins to pulse.
constexpr double kHintMs = 8000;

// Points on the edge do not count, and empty bounds contain nothing.
bool strictlyInside(const engine::Bounds& b, double x, double y) {
    return !b.empty && x > b.xMin && x < b.xMax && y > b.yMin && y < b.yMax;
}

// Counts from 1: the first item waits 1550 ms, the tenth 2000. Lines, dots and star bursts share
// it, so those with the same number go together.
double completionDelay(std::size_t i) { return 1500.0 + 50.0 * static_cast<double>(i); }

} // namespace

// Gives the label of the i-th dot of n, counting from 1. From the end of an alphabet of C = 26
// with n = 10, easy play runs 17 to 26 and hard play 26 down to 17. In the other modes easy play
// runs 11 to 20 and hard play 10 down to 1.
long long labelNumber(long long i, long long n, Mode mode, Order order, bool hard, long long C) {
    if (order != Order::End) return i;
    if (mode == Mode::Alphabets) return hard ? C + 1 - i : C - n + i;
    return hard ? n + 1 - i : 20 - n + i;
}

// Runs from 22 for hard play on an ordinary screen to 28 for easy play on a tall one.
double dotRadius(bool hard, bool isTall) { return (hard ? 22 : 25) + (isTall ? 3 : 0); }

// Rounds to whole units, halves upward, then moves 5 down: (10.5, 20.2) becomes (11, 25).
engine::Vec2 dotCentre(double x, double y) { return {std::floor(x + 0.5), std::floor(y + 0.5) + 5}; }

// k is the label number, not the dot's place in the path, so the voice says what the dot shows.
std::string speechPath(Mode mode, const std::string& language, long long k) {
    return std::string("Assets/Sound/Speech/") + modeName(mode) + "/" + language + "/" + std::to_string(k) + ".mp3";
}

DotsLayer::DotsLayer(Context& ctx) : ctx_(ctx), display_(ctx.display) {}

// Makes the dots hidden and ready for touches; showDots() brings them in. The records must come in
// joining order, because labels and path follow it.
std::shared_ptr<DotsLayer> DotsLayer::construct(Context& ctx, const std::vector<DotRecord>& records) {
    std::shared_ptr<DotsLayer> layer(new DotsLayer(ctx));
    engine::Display& display = ctx.display;
    layer->group_ = display.newGroup();
    layer->group_->setName("dots");
    layer->records_ = records;
    const GameConf& conf = ctx.settings.game_conf;
    const bool hard = conf.hard();
    const long long n = static_cast<long long>(records.size());
    const long long C = ctx.localization.get_alphabet_count();
    const double r = dotRadius(hard, ctx.device.isTall);
    const comp_dot::DotStyle style = comp_dot::dotStyle(conf);
    for (long long i = 1; i <= n; ++i) {
        const auto& rec = records[static_cast<std::size_t>(i - 1)];
        long long k = labelNumber(i, n, conf.mode, conf.order, hard, C);
        std::string text = ctx.localization.get(std::to_string(k));
        auto dot = comp_dot::Dot::construct({ctx.easingx, ctx.sound_controls, ctx.random}, display, style, text, r);
        engine::Vec2 c = dotCentre(rec.x, rec.y);
        dot->group()->setPosition(c.x, c.y);
        dot->index = k;
        // Named in joining order, so a scripted finger can find the next one.
        dot->group()->setName("dot " + std::to_string(i));
        layer->dots_.push_back(dot);
        layer->path_.push_back(dot);
        layer->group_->insert(dot->group());
        dot->group()->setVisible(false);
    }
    // Three dots give the path 1, 2, 3, 1. Two entries left therefore mean that only the closing
    // line is missing.
    if (!layer->dots_.empty()) layer->path_.push_back(layer->dots_.front());
    layer->init_first_dot();
    // Each dot says its number when it is reached: decode them now, off the game's thread.
    std::vector<std::string> numbers;
    for (const auto& dot : layer->dots_)
        numbers.push_back(joinAssetPath(display.textures().assetRoot(), speechPath(conf.mode, ctx.settings.language, dot->index)));
    ctx.mixer.preload(numbers);
    return layer;
}

// Shares the explicit kill, which does nothing the second time.
DotsLayer::~DotsLayer() { kill_dot_events(); }

engine::Vec2 DotsLayer::centreOf(const comp_dot::Dot& dot) const { return {dot.group()->x(), dot.group()->y()}; }

// The dot shakes only if the touch both began and ended on it, so a finger that drags across while
// drawing sets nothing off.
void DotsLayer::listenWrongDot(const std::shared_ptr<comp_dot::Dot>& dot) {
    // One handler per dot however often the path hands them out again.
    if (dotTouch_.count(dot.get())) return;
    comp_dot::Dot* d = dot.get();  // the layer holds its dots longer than their listeners
    dotTouch_[d] = dot->group()->listen("touch", [d](const engine::Event& ev) {
        const auto* t = ev.as<engine::TouchEvent>();
        if (!t) return false;
        if (t->phase == engine::TouchPhase::Began) {
            d->hasBegan = true;
        } else if (t->phase == engine::TouchPhase::Ended && d->hasBegan) {
            d->shake();
            d->hasBegan = false;
        }
        return false;
    });
}

void DotsLayer::stopListening(const std::shared_ptr<comp_dot::Dot>& dot) { dotTouch_.erase(dot.get()); }

void DotsLayer::init_dot_events() {
    if (path_.size() <= 2) return;
    // Starts at 1 because the front dot is where the line leaves from and is not a wrong choice.
    for (std::size_t i = 1; i < path_.size(); ++i) listenWrongDot(path_[i]);
}

void DotsLayer::init_first_dot() {
    init_dot_events();
    if (dots_.empty()) return;
    auto first = dots_.front();
    // The first dot also stands at the end of the path and has just been given the wrong-dot
    // handler; that one must go before the starting handler takes its place.
    stopListening(first);
    dotTouch_[first.get()] = first->group()->listen("touch", [this, first](const engine::Event& ev) {
        const auto* t = ev.as<engine::TouchEvent>();
        if (t && t->phase == engine::TouchPhase::Began) onStart(first);
        return false;
    });
}

// Starts play once: an existing screen listener or a closed figure makes it return. Ageing the dot
// also ends the pulse that showDots() gave it.
void DotsLayer::onStart(const std::shared_ptr<comp_dot::Dot>& dot) {
    if (screen_ || closed_) return;
    // Held: the listener that called may go with it.
    auto keep = dot;
    stopListening(keep);
    keep->age();
    speak(*keep);
    screen_ = ctx_.stage.runtime().listen("touch", [this](const engine::Event& ev) {
        const auto* t = ev.as<engine::TouchEvent>();
        return t ? draw_line_on_runtime(*t) : false;
    });
    startHint();
}

void DotsLayer::speak(const comp_dot::Dot& dot) {
    const Settings& settings = ctx_.settings;
    // One effect name serves all numbers, so it is prepared with this dot's file before it plays.
    ctx_.sound_controls.prepare_effect("number", speechPath(settings.game_conf.mode, settings.language, dot.index));
    ctx_.sound_controls.play_effect("number");
}

void DotsLayer::removeBand() {
    if (band_) band_->removeSelf();
    band_.reset();
}

// Draws a finished join in fixed grey; the ends are in the group's own coordinates, as centreOf()
// gives them.
std::shared_ptr<engine::Line> DotsLayer::add_line(engine::Vec2 from, engine::Vec2 to) {
    auto line = display_.newLine(group_.get(), from, to);
    line->setStrokeWidth(10);
    line->setStrokeTexture(display_.textures().get(kStroke));
    const float grey = static_cast<float>(82.0 / 255);
    line->setStrokeColor({grey, grey, grey, 1});
    return line;
}

// While the finger is down the band follows it and the next dot is tested. Any other phase removes
// the band but keeps the path, so the player can lift the finger and go on from the same dot.
bool DotsLayer::draw_line_on_runtime(const engine::TouchEvent& e) {
    if (closed_ || path_.empty()) return false;
    if (e.phase == engine::TouchPhase::Began || e.phase == engine::TouchPhase::Moved) {
        // The band needs the finger in group coordinates, while the bounds test below uses content
        // coordinates as they arrive.
        engine::Vec2 local = group_->contentToLocal({e.x, e.y});
        // The band follows the finger: one line whose end moves, on top as a new one would be.
        if (band_ && !band_->isRemoved()) {
            band_->setEnds(centreOf(*path_.front()), local);
            band_->toFront();
        } else {
            removeBand();
            band_ = display_.newLine(group_.get(), centreOf(*path_.front()), local);
            band_->setStrokeWidth(10);
            band_->setStrokeTexture(display_.textures().get(kStroke));
        }
        band_->setStrokeColor(ctx_.settings.game_conf.colors().line_color);
        // A puzzle of one dot has just two path entries from the start, so its first touch after
        // onStart() closes the figure.
        if (path_.size() > 2) {
            if (strictlyInside(path_[1]->group()->contentBounds(), e.x, e.y)) reach(e);
        } else {
            closeFigure();
        }
        if (!path_.empty() && !killed_) path_.front()->group()->toFront();
    } else {
        if (!path_.empty()) path_.front()->group()->toFront();
        removeBand();
    }
    return false;
}

// Joins the front dot to the next and makes the next one the front. With dots 1 to 3, reaching 2
// leaves 2, 3, 1; reaching 3 leaves 3, 1 and closes the figure. Both dots are held here, since the
// erase drops the path's hold on the left one.
void DotsLayer::reach(const engine::TouchEvent& e) {
    auto left = path_.front();
    auto next = path_[1];
    removeBand();
    lines_.push_back(add_line(centreOf(*left), centreOf(*next)));
    path_.erase(path_.begin());
    init_dot_events();
    speak(*next);
    // The new line was added on top, so both dots are raised to cover its ends.
    left->group()->toFront();
    stopListening(left);
    next->group()->toFront();
    stopListening(next);
    next->age();
    if (path_.size() == 2) closeFigure();
    // The completion event may have led to kill_dot_events(); the dots are then removed and
    // neither hint nor stars may follow.
    if (killed_) return;
    startHint();
    burst(group_->contentToLocal({e.x, e.y}), 120, 800, true, 3, 10);
}

void DotsLayer::closeFigure() {
    // However the last touch arrives, the figure closes once.
    if (closed_ || killed_) return;
    closed_ = true;
    screen_.reset();
    removeBand();
    auto last = path_.front();
    auto first = dots_.front();
    auto closing = add_line(centreOf(*last), centreOf(*first));
    // The closing line goes behind everything else in the group. With it there are as many lines
    // as dots, which keeps the pairs in hide_lines() even.
    closing->toBack();
    lines_.push_back(closing);
    first->group()->toFront();
    last->group()->toFront();
    stopListening(first);
    stopListening(last);
    // Sent last, when the screen listener is gone and the lines are complete, so a listener may
    // start the reveal or kill the layer at once.
    engine::Event ev;
    ev.name = "onDotGameComplete";
    group_->dispatchEvent(ev);
}

// Uses a tween without properties as a timer on the next dot. Each new call drops the old wait, so
// the 8 seconds count from the latest join. After the close the next dot is the aged first one,
// whose wooble() returns at once.
void DotsLayer::startHint() {
    hint_.reset();
    if (path_.size() < 2) return;
    comp_easingx::Options o;
    o.time = kHintMs;
    o.onComplete = [this](engine::DisplayObject&) {
        if (path_.size() >= 2) path_[1]->wooble();
    };
    hint_ = ctx_.easingx.held(ctx_.easingx.to(path_[1]->group(), o));
}

void DotsLayer::showDots() {
    if (killed_) return;
    for (std::size_t i = 1; i <= dots_.size(); ++i) {
        const auto& dot = dots_[i - 1];
        dot->group()->setVisible(true);
        dot->group()->setScale(0.01, 0.01);
        // Dots pop up 110 ms apart: 50, 160, 270 and so on.
        double d = 60.0 * static_cast<double>(i - 1) + 50.0 * static_cast<double>(i);
        comp_easingx::Options o;
        o.props = {{engine::Prop::XScale, 1.0}, {engine::Prop::YScale, 1.0}};
        o.time = 1200;
        o.delay = d;
        o.transition = "outElastic";
        // The sound's fraction grows with the delay, from 0.01 for the first dot (50 / 1250 / 4),
        // and stays below a quarter.
        o.onFrac = comp_easingx::Options::Frac{
            d / (1200 + d) / 4, [this](engine::DisplayObject&) { ctx_.sound_controls.play_effect("dot-appear"); }};
        ctx_.easingx.to(scope_, dot->group(), o);
    }
    // The pulse scales the inner shape while the entrance scales the outer group, so the two can
    // run together.
    if (!dots_.empty()) dots_.front()->wooble();
}

// Flashes the figure's area, with the dot centres as corners in joining order. It brightens and
// grows for 1750 ms, then fades for as long while still growing; the invisible polygon stays until
// the layer is killed.
void DotsLayer::show_polygon(double cx, double cy) {
    if (killed_ || dots_.empty()) return;
    std::vector<engine::Vec2> verts;
    for (const auto& d : dots_) verts.push_back(centreOf(*d));
    polygon_ = display_.newPolygon(group_.get(), cx, cy, verts);
    polygon_->setFillColor(1, 1, 1, 1);
    engine::FillEffect fx;
    fx.kind = engine::FillEffect::Kind::Vignette;
    fx.innerRadius = 0.6;
    fx.outerRadius = 0.1;
    polygon_->setEffect(fx);
    polygon_->setBlendMode(engine::BlendMode::Add);
    polygon_->setAlpha(0);
    polygon_->toBack();
    comp_easingx::Options in;
    in.props = {{engine::Prop::Alpha, 1.0}, {engine::Prop::XScale, 1.25}, {engine::Prop::YScale, 1.25}};
    in.time = 1750;
    in.transition = "inQuart";
    comp_easingx::Options out;
    out.props = {{engine::Prop::Alpha, 0.0}, {engine::Prop::XScale, 1.5}, {engine::Prop::YScale, 1.5}};
    out.time = 1750;
    out.transition = "outQuart";
    ctx_.easingx.play(scope_, comp_easingx::Sequence().then(polygon_, in).then(polygon_, out));
}

// Cheers at once, then lets lines and dots vanish one after another. With ten dots the last begins
// at 2000 ms and ends at 2400.
void DotsLayer::hide_lines() {
    if (killed_) return;
    ctx_.sound_controls.play_effect("cheer");
    for (std::size_t j = 1; j <= lines_.size(); ++j) {
        comp_easingx::Options o;
        o.props = {{engine::Prop::Alpha, 0.0}};
        o.time = 400;
        o.delay = completionDelay(j);
        o.transition = "outCubic";
        ctx_.easingx.to(scope_, lines_[j - 1], o);
    }
    for (std::size_t i = 1; i <= dots_.size(); ++i) {
        const auto& dot = dots_[i - 1];
        comp_easingx::Options o;
        o.props = {{engine::Prop::XScale, 0.01}, {engine::Prop::YScale, 0.01}};
        o.time = 400;
        o.delay = completionDelay(i);
        o.transition = "outCubic";
        // The last dot has the longest delay, so its end marks the end of all; starsDone_ lets the
        // event out only once.
        if (i == dots_.size()) {
            o.onComplete = [this](engine::DisplayObject&) {
                if (starsDone_) return;
                starsDone_ = true;
                engine::Event ev;
                ev.name = "onStarsComplete";
                group_->dispatchEvent(ev);
            };
        }
        ctx_.easingx.to(scope_, dot->group(), o);
        engine::Vec2 at = centreOf(*dot);
        engine::after(
            scope_, ctx_.timers, completionDelay(i),
            [this, at](const engine::TimerEvent&) { burst(at, 60, 500, false, 1, 20); }, 1, group_);
    }
}

// Fires `shots` times, 10 ms apart, with `perShot` stars each: 30 stars for a reached dot, 20 for
// a vanishing one. The timer's function shares ownership of the emitter and so keeps it alive
// between shots. An empty colour leaves the choice to the emitter.
void DotsLayer::burst(engine::Vec2 at, double radius, double duration, bool randomColours, int perShot, int shots) {
    if (killed_) return;
    auto emitter = std::make_shared<comp_lib_emitter::Emitter>(comp_lib_emitter::createEmitter(
        ctx_, radius, 0, duration, 1, 0, kStar, 16, 16,
        randomColours ? std::optional<Color>{} : std::optional<Color>{ctx_.settings.game_conf.colors().dot_color}));
    engine::after(
        scope_, ctx_.timers, 10,
        [this, emitter, at, perShot](const engine::TimerEvent&) {
            for (int k = 0; k < perShot; ++k) emitter->emit(*group_, at.x, at.y);
        },
        shots, group_);
}

// Ends tweens, timers and listeners before it removes the objects they act on, so no callback
// finds a removed dot. dots_ and path_ keep their entries, which is why other methods test killed_
// and not whether these are empty.
void DotsLayer::kill_dot_events() {
    if (killed_) return;
    killed_ = true;
    scope_.end();
    screen_.reset();
    hint_.reset();
    dotTouch_.clear();
    for (auto& d : dots_) {
        d->woobleoff();
        d->shakeoff();
        d->group()->removeSelf();
    }
    for (auto& l : lines_) l->removeSelf();
    lines_.clear();
    if (polygon_) polygon_->removeSelf();
    removeBand();
}

} // namespace game::comp_dots_layer
