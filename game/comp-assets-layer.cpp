/*
 * Builds a puzzle's pictures hidden, reveals the solution picture and plays one animation at a
 * time on it. construct() sorts the records into plain pictures, one solution and its silhouette;
 * show_solution() then fades the solution in and moves its anchor to the bottom middle, which the
 * shakes count on. Each shake describes its steps as functions and hands them to animate(), which
 * refuses to start while isShaking is set. The tweens belong to scope_, so they end with the
 * layer, and the engine, random source and screen are held by reference and must outlive it.
 */
#include "game/comp-assets-layer.h"

#include "engine/core/random.h"
#include "game/screen.h"

namespace game::comp_assets_layer {

namespace {

using engine::Prop;

comp_easingx::Options step(double delay, double time, const char* easing,
                           std::vector<std::pair<Prop, double>> props) {
    comp_easingx::Options o;
    o.delay = delay;
    o.time = time;
    o.transition = easing;
    o.props = std::move(props);
    return o;
}

} // namespace

// Without a marked record solution_ and silhouette_ stay null, and the reveal and the shakes then
// do nothing.
std::shared_ptr<AssetsLayer> AssetsLayer::construct(engine::Display& display, comp_easingx::Engine& tweens,
                                                    engine::Random& random, const Screen& screen,
                                                    const std::vector<PictureRecord>& records,
                                                    const std::string& folder) {
    std::shared_ptr<AssetsLayer> layer(new AssetsLayer(tweens, random, screen));
    layer->group_ = display.newGroup();
    layer->group_->setName("assets");
    layer->records_ = records;
    // With several solutions marked, the last one is the solution; the others stay plain.
    int solutionIndex = -1;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].isSolution) solutionIndex = static_cast<int>(i);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& rec = records[i];
        const std::string path = folder + rec.name + ".png";
        auto tex = display.textures().get(path);
        // A texture that is not found gives a picture of size 0 by 0 instead of stopping the
        // build.
        double w = tex ? tex->width() : 0, h = tex ? tex->height() : 0;
        auto pic = display.newImageRect(layer->group_.get(), path, w, h);
        pic->setAnchor(0, 0);
        if (static_cast<int>(i) == solutionIndex) {
            // The solution sits 10 units left of and above its record: (110, 60) in the layout
            // becomes (100, 50). The silhouette needs the same shift to cover the same place.
            pic->setPosition(rec.x - 10, rec.y - 10);
            layer->solution_ = pic;
            auto sil = display.newImageRect(layer->group_.get(), path, w, h);
            sil->setAnchor(0, 0);
            sil->setPosition(rec.x - 10, rec.y - 10);
            sil->setFillColor(0.25f, 0.25f, 0.25f);
            sil->setAlpha(0.2);
            sil->setBlendMode(engine::BlendMode::Multiply);
            sil->setVisible(false);
            sil->setName(path + " (silhouette)");
            layer->silhouette_ = sil;
        } else {
            pic->setPosition(rec.x, rec.y);
            layer->plain_.push_back(pic);
        }
    }
    layer->hide_assets();
    return layer;
}

AssetsLayer::~AssetsLayer() = default;

// The silhouette is left alone here; construct() hides it separately, and show_shadow() brings it
// up.
void AssetsLayer::hide_assets() {
    for (auto& p : plain_) p->setVisible(false);
    if (solution_) solution_->setVisible(false);
}

// Only visibility changes, so after the reveal has faded the silhouette to alpha 0 this call no
// longer brings it into sight.
void AssetsLayer::show_shadow() {
    if (silhouette_) silhouette_->setVisible(true);
}

// The point returned is that of the anchor: the top left corner until the reveal, the bottom
// middle after it.
engine::Vec2 AssetsLayer::get_solution_xy() const {
    return solution_ ? engine::Vec2{solution_->x(), solution_->y()} : engine::Vec2{};
}

engine::Vec2 AssetsLayer::get_solution_wh() const {
    return solution_ ? engine::Vec2{solution_->width(), solution_->height()} : engine::Vec2{};
}

// Shifts the position by the anchor's change times the size. For a 200 by 300 picture, going from
// (0, 0) to (0.5, 1) adds 100 to x and 300 to y. Scale and rotation are not counted, so the
// picture must be upright at scale 1, which is how each shake leaves it. The caller makes sure
// that solution_ is set.
void AssetsLayer::moveAnchor(double ax, double ay) {
    double dx = (ax - solution_->anchorX()) * solution_->width();
    double dy = (ay - solution_->anchorY()) * solution_->height();
    solution_->setAnchor(ax, ay);
    solution_->translate(dx, dy);
}

void AssetsLayer::show_solution() {
    if (!solution_) return;
    moveAnchor(0.5, 1);
    // Alpha drops to 0 before the picture becomes visible, so it cannot flash up at full strength
    // ahead of its delayed fade.
    solution_->setAlpha(0);
    solution_->setVisible(true);
    // Both fades end together: 1500 + 750 ms for the solution and 1750 + 500 ms for the silhouette
    // make 2250.
    tweens_.to(scope_, solution_, step(1500, 750, "outQuart", {{Prop::Alpha, 1.0}}));
    if (silhouette_) tweens_.to(scope_, silhouette_, step(1750, 500, "outQuart", {{Prop::Alpha, 0.0}}));
}

int AssetsLayer::draw(int lo, int hi) { return static_cast<int>(random_.range(lo, hi)); }

// Runs `before` at once, then the steps in order, then `after`. A call during a running animation
// is dropped, not queued. Because a step's options are made only when it begins, a step may read
// what `before` or an earlier step has stored.
void AssetsLayer::animate(std::vector<Step> steps, std::function<void()> before, std::function<void()> after) {
    if (!solution_ || isShaking) return;
    isShaking = true;
    if (before) before();
    comp_easingx::Sequence seq;
    for (auto& s : steps) seq.then(solution_, std::move(s));
    // The flag falls after `after` has run, so the anchor is back in its usual place before
    // another shake can start.
    seq.call([this, after] {
        if (after) after();
        isShaking = false;
    });
    tweens_.play(scope_, std::move(seq));
}

// Tilts to alternating sides, with the angle drawn when the step begins: sign -1 and a draw of 7
// turn it to -7. The row with sign 0 brings rotation and scale back to rest.
void AssetsLayer::shake1() {
    struct Row { int sign; double xs, ys; };
    static constexpr Row rows[] = {{1, 1.02, 1.02}, {-1, 1.07, 1.07}, {1, 1.07, 1.02}, {-1, 1.02, 1.07}, {0, 1, 1}};
    std::vector<Step> steps;
    for (const Row& r : rows)
        steps.push_back([this, r] {
            double rot = r.sign == 0 ? 0.0 : r.sign * draw(5, 10);
            return step(0, 400, "outQuad", {{Prop::XScale, r.xs}, {Prop::YScale, r.ys}, {Prop::Rotation, rot}});
        });
    animate(std::move(steps), nullptr, nullptr);
}

// Y is measured from the bottom of the screen and, with the anchor at the bottom middle, places
// the picture's foot. With H = 768 the first hop goes to 668 and the last row rests at 698. The
// start position is not restored: the picture ends 70 above the bottom wherever it began.
void AssetsLayer::shake2() {
    struct Row { double delay, time, scale; bool turn; double rot, yFromBottom; };
    static constexpr Row rows[] = {{0, 625, 1.05, false, 0, 100}, {0, 375, 1.1, true, -4, 80},
                                   {0, 250, 1.1, true, 7, 80},    {0, 375, 1.05, true, -6, 80},
                                   {0, 300, 1.1, true, 4, 80},    {0, 300, 1.05, true, 0, 80},
                                   {200, 500, 1, true, 0, 70}};
    std::vector<Step> steps;
    for (const Row& r : rows)
        steps.push_back([this, r] {
            std::vector<std::pair<Prop, double>> props{
                {Prop::Y, screen_.H - r.yFromBottom}, {Prop::XScale, r.scale}, {Prop::YScale, r.scale}};
            // The first row leaves rotation out of the tween altogether, so that hop only lifts
            // and stretches.
            if (r.turn) props.push_back({Prop::Rotation, r.rot});
            return step(r.delay, r.time, "outBack", std::move(props));
        });
    animate(std::move(steps), nullptr, nullptr);
}

// Swings about the picture's centre after a single pause of 500 ms; the nine turns take 705 ms
// together and the last returns to 0.
void AssetsLayer::shake3() {
    struct Row { double rot, time; };
    static constexpr Row rows[] = {{20, 100}, {-13, 75}, {11, 95}, {-20, 60}, {17, 75},
                                   {-15, 50}, {17, 75},  {-15, 50}, {0, 125}};
    std::vector<Step> steps;
    bool first = true;
    for (const Row& r : rows) {
        double delay = first ? 500 : 0;
        first = false;
        steps.push_back([r, delay] { return step(delay, r.time, "linear", {{Prop::Rotation, r.rot}}); });
    }
    animate(std::move(steps), [this] { moveAnchor(0.5, 0.5); }, [this] { moveAnchor(0.5, 1); });
}

// Sends the picture up while it shrinks, then lets it sway down like a leaf to where it started.
// `origin` is shared by the closures: the `before` function fills it and the later steps read it
// when they begin.
void AssetsLayer::shake4() {
    auto origin = std::make_shared<engine::Vec2>();
    std::vector<Step> steps;
    steps.push_back([] {
        return step(250, 1200, "outExpo",
                    {{Prop::Y, -200.0}, {Prop::Rotation, 350.0}, {Prop::XScale, 0.5}, {Prop::YScale, 0.5}});
    });
    struct Row { double delay, time; const char* easing; double dx, y, rot, scale; };
    static constexpr Row rows[] = {{500, 1200, "outSine", -160, 50, 20, 0.8},
                                   {0, 1200, "outSine", 0, 150, -25, 0.82},
                                   {0, 1200, "outSine", -160, 250, 20, 0.85},
                                   {0, 1200, "outSine", 0, 350, -20, 0.9}};
    bool first = true;
    for (const Row& r : rows) {
        bool jump = first;
        first = false;
        // The jump happens as the step is made, ahead of its 500 ms delay. Without it the tween
        // would unwind from 350 degrees to 20, nearly a full turn.
        steps.push_back([this, origin, r, jump] {
            // The leaf turns over at once before it starts swaying down.
            if (jump) solution_->setRotation(-20);
            return step(r.delay, r.time, r.easing,
                        {{Prop::X, origin->x + r.dx}, {Prop::Y, r.y}, {Prop::Rotation, r.rot},
                         {Prop::XScale, r.scale}, {Prop::YScale, r.scale}});
        });
    }
    // Lands exactly on the start position at scale 1 and rotation 0, which moveAnchor() needs when
    // `after` puts the anchor back.
    steps.push_back([origin] {
        return step(0, 800, "outSine",
                    {{Prop::X, origin->x}, {Prop::Y, origin->y}, {Prop::Rotation, 0.0},
                     {Prop::XScale, 1.0}, {Prop::YScale, 1.0}});
    });
    animate(
        std::move(steps),
        [this, origin] {
            // The anchor moves before the position is read, so `origin` is the centre. Read
            // earlier, it would be the bottom middle, and the picture would land half its height
            // too low.
            moveAnchor(0.5, 0.5);
            *origin = {solution_->x(), solution_->y()};
        },
        [this] { moveAnchor(0.5, 1); });
}

void AssetsLayer::shakeSolutionLite() {
    switch (draw(1, 3)) {
    case 1: shake1(); break;
    case 2: shake2(); break;
    default: shake3(); break;
    }
}

// Both 4 and 5 lead to shake4(), the flight that shakeSolutionLite() leaves out.
void AssetsLayer::shakeSolution() {
    switch (draw(1, 5)) {
    case 1: shake1(); break;
    case 2: shake2(); break;
    case 3: shake3(); break;
    default: shake4(); break;
    }
}

} // namespace game::comp_assets_layer
