#pragma once
// A drop panel of the sorting game: a holder with a theme's masked picture and, beside it, a
// column where the animals dropped right line up small. It blinks on a right drop and shakes on
// a wrong one.
#include <memory>
#include <string>

#include "engine/core/scope.h"
#include "engine/display/display_object.h"
#include "engine/display/shapes.h"

namespace game {
struct Context;
struct Screen;
}

namespace game::Games::Sorting {

enum class Side { Left, Right };

// The panels' size factor: 1.1 on screens longer than 1.9, 0.8 on those shorter than 1.5, else 1.
double panelFactor(double aspectRatio);
// The panels' whole scale.
inline constexpr double kPanelScale = 0.8;
inline constexpr double kColumnWidth = 68;

class ImagePanel {
public:
    static std::unique_ptr<ImagePanel> construct(Context& ctx, const std::string& theme, Side side);

    const engine::GroupPtr& group() const { return group_; }
    // The panel's theme: what a card's theme is compared with.
    const std::string& name() const { return theme_; }
    Side side() const { return side_; }
    const engine::GroupPtr& column() const { return column_; }
    double columnHeight() const { return columnHeight_; }
    const std::shared_ptr<engine::Picture>& picture() const { return picture_; }
    const std::shared_ptr<engine::Picture>& highlight() const { return highlight_; }

    // The highlight flashes up and back, 250 ms each way, after `delay`.
    void blink(double delay = 0);
    // The panel shakes about where it stands, 525 ms.
    void no(double delay = 0);
    // The animal's small picture joins the column, 5 below the one before it, fading in after
    // 500 ms with a "star" and a few stars.
    void addObject(const std::string& animal);

    double ox = 0, oy = 0;  // its place, set by the set

private:
    ImagePanel(Context& ctx, std::string theme, Side side) : ctx_(ctx), theme_(std::move(theme)), side_(side) {}

    Context& ctx_;
    std::string theme_;
    Side side_;
    engine::GroupPtr group_;
    engine::GroupPtr column_;
    std::shared_ptr<engine::Picture> picture_, highlight_;
    // The column's height: its 1-unit spacer and the pictures under it (its stars do not count).
    double columnHeight_ = 1;
    engine::Scope scope_;  // last: ends first
};

} // namespace game::Games::Sorting
