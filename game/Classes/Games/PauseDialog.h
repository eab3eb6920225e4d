#pragma once
// The mini-games' pause dialog: the completed dialog's darkened backdrop, a panel titled
// "Paused" and three buttons, Home, Replay and Resume. The owner inserts group() into its scene
// view unmoved, calls show() and listens to "onButtonSelected" on group() (payload
// Games::ButtonSelected, section "Home", "Replay" or "Resume"); every touch that ends on a button
// reports again and the dialog never closes itself. No game screen offers a pause button yet.
#include <memory>

#include "engine/core/scope.h"
#include "engine/display/display_object.h"
#include "engine/sheet/image_sheet.h"

namespace game {

struct Context;

namespace Games {

class PauseDialog {
public:
    static std::unique_ptr<PauseDialog> construct(Context& ctx);

    const engine::GroupPtr& group() const { return group_; }
    // Fades in over 400 ms, then the buttons rise one after the other.
    void show();

    const std::shared_ptr<engine::SheetPicture>& button(int i) const { return buttons_[static_cast<std::size_t>(i)]; }

private:
    explicit PauseDialog(Context& ctx) : ctx_(ctx) {}
    void build();

    Context& ctx_;
    engine::Scope scope_;
    engine::GroupPtr group_;
    std::shared_ptr<engine::SheetPicture> buttons_[3];
};

} // namespace Games
} // namespace game
