#pragma once
// The dialog that closes a finished mini-game (the quiz, the washing game): a darkened screen,
// a panel titled "Completed" whose three stars fill one after the other, confetti round the
// panel, and the Home and Replay buttons rising into place.
//
// The owner inserts group() into its scene view without moving it (the dialog's origin is the
// screen's), calls show() and listens to "onButtonSelected" on group() (payload ButtonSelected).
// The dialog only reports: every touch that ends on a button reports again, and it never hides
// or removes itself; the owner decides where to go. From its insertion on, the backdrop takes
// every touch, so nothing beneath it can be touched even before it has faded in.
#include <array>
#include <memory>
#include <string>

#include "engine/core/scope.h"
#include "engine/display/display_object.h"
#include "engine/sheet/image_sheet.h"

namespace game {

struct Context;

namespace Games {

// The payload of "onButtonSelected": "Home", "Replay" (and "Resume" from the pause dialog).
struct ButtonSelected {
    std::string section;
};

class CompletedDialog {
public:
    // Stars outside 0 to 3 are brought into that range.
    static std::unique_ptr<CompletedDialog> construct(Context& ctx, int stars);

    const engine::GroupPtr& group() const { return group_; }
    int stars() const { return stars_; }
    // The opening: fade in, confetti, the earned stars fill at 1200, 1400 and 1600 ms, Home rises
    // from 2200 ms and Replay from 2400 ms.
    void show();

    // For tests and tools.
    const std::shared_ptr<engine::SheetPicture>& home() const { return home_; }
    const std::shared_ptr<engine::SheetPicture>& replay() const { return replay_; }
    const std::shared_ptr<engine::SheetPicture>& panelPicture() const { return bg_; }
    // The full star of star i (0..2), alpha 0 until it fills.
    const std::shared_ptr<engine::SheetPicture>& fullStar(int i) const { return starRow_[static_cast<std::size_t>(i)].full; }

private:
    CompletedDialog(Context& ctx, int stars) : ctx_(ctx), stars_(stars) {}
    struct Star {
        std::shared_ptr<engine::SheetPicture> empty, full, glow;
    };
    void build();
    void showStar(const Star& star, double delay);

    Context& ctx_;
    int stars_;
    engine::Scope scope_;
    engine::GroupPtr group_, panel_;
    std::shared_ptr<engine::SheetPicture> bg_, home_, replay_;
    std::array<Star, 3> starRow_;
};

// The game-dialog sheet, loaded through the texture cache (the pause dialog draws from it too).
engine::ImageSheetPtr gameDialogsSheet(Context& ctx);
// A dialog's group, still transparent, holding the darkened backdrop both dialogs share: W x H
// from the group's origin, taking every touch from the start.
engine::GroupPtr newDialog(Context& ctx, const char* name);
// A dialog button: top-left anchored, scaled by globalScale; a touch that ends on it dispatches
// "onButtonSelected" with `section` on `dialog`, then plays "button". It takes every phase.
std::shared_ptr<engine::SheetPicture> addButton(Context& ctx, engine::Scope& scope, engine::Group& row,
                                                engine::Group& dialog, const char* frame, const char* section);

} // namespace Games
} // namespace game
