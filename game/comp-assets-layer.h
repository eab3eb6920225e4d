#pragma once
// The pictures of one puzzle: the animal's coloured solution picture, its dim silhouette shown
// while the child plays, the reveal, and four playful animations of the revealed picture.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scope.h"
#include "engine/display/display.h"
#include "game/common/comp_easingx.h"

namespace engine { class Random; }

namespace game {

struct Screen;

namespace comp_assets_layer {

// One picture of a layout file, in layout units; the solution is the animal's coloured picture.
struct PictureRecord {
    double x = 0, y = 0;
    std::string name;
    bool isSolution = false;
};

class AssetsLayer {
public:
    // The pictures "<folder><name>.png"; tweens and random draws of the animations come from
    // `tweens` and `random`, their places from the screen.
    static std::shared_ptr<AssetsLayer> construct(engine::Display& display, comp_easingx::Engine& tweens,
                                                  engine::Random& random, const Screen& screen,
                                                  const std::vector<PictureRecord>& records,
                                                  const std::string& folder);
    ~AssetsLayer();

    const engine::GroupPtr& group() const { return group_; }

    void show_shadow();
    void show_solution();
    engine::Vec2 get_solution_xy() const;
    engine::Vec2 get_solution_wh() const;
    void shakeSolutionLite();
    void shakeSolution();
    void shake1();
    void shake2();
    void shake3();
    void shake4();
    void hide_assets();

    bool isShaking = false;
    const std::shared_ptr<engine::Picture>& solution() const { return solution_; }
    const std::shared_ptr<engine::Picture>& silhouette() const { return silhouette_; }
    const std::vector<std::shared_ptr<engine::Picture>>& pictures() const { return plain_; }

    // One step of an animation, made when the step begins so its random draws are fresh.
    using Step = std::function<comp_easingx::Options()>;

private:
    AssetsLayer(comp_easingx::Engine& tweens, engine::Random& random, const Screen& screen)
        : tweens_(tweens), random_(random), screen_(screen) {}
    void animate(std::vector<Step> steps, std::function<void()> before, std::function<void()> after);
    // Moves the anchor keeping the picture where it is on screen.
    void moveAnchor(double ax, double ay);
    int draw(int lo, int hi);

    comp_easingx::Engine& tweens_;
    engine::Random& random_;
    const Screen& screen_;
    engine::GroupPtr group_;
    std::vector<PictureRecord> records_;
    std::vector<std::shared_ptr<engine::Picture>> plain_;
    std::shared_ptr<engine::Picture> solution_, silhouette_;
    engine::Scope scope_;  // the reveal and the animations end with the layer
};

} // namespace comp_assets_layer
} // namespace game
