#pragma once
// The pictures of one puzzle: the animal's coloured solution picture, its dim silhouette shown
// while the child plays, the reveal, and four playful animations of the revealed picture.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/display.h"
#include "game/common/comp_easingx.h"
#include "game/comp-dots-stage.h"

namespace game {

struct Context;

namespace comp_assets_layer {

class AssetsLayer : public std::enable_shared_from_this<AssetsLayer> {
public:
    static std::shared_ptr<AssetsLayer> construct(Context& ctx, engine::Display& display,
                                                  const std::vector<comp_dots_stage::PictureRecord>& records,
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
    AssetsLayer(Context& ctx) : ctx_(ctx) {}
    void run(std::shared_ptr<std::vector<Step>> steps, std::size_t i, std::function<void()> done);
    void animate(std::vector<Step> steps, std::function<void()> before, std::function<void()> after);
    // Moves the anchor keeping the picture where it is on screen.
    void moveAnchor(double ax, double ay);
    int draw(int lo, int hi);

    Context& ctx_;
    engine::GroupPtr group_;
    std::vector<comp_dots_stage::PictureRecord> records_;
    std::vector<std::shared_ptr<engine::Picture>> plain_;
    std::shared_ptr<engine::Picture> solution_, silhouette_;
    comp_easingx::TweenRef current_;
    std::vector<comp_easingx::TweenRef> reveal_;
};

} // namespace comp_assets_layer
} // namespace game
