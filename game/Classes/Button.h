#pragma once
// Image buttons: a plain picture, a picture with a white label, and a two-state button cut from
// frames of the interface sheet, with a pressed look and a click.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/scope.h"
#include "engine/display/display.h"
#include "engine/sheet/image_sheet.h"

namespace game {

struct Context;
class SoundControls;

namespace Button {

struct Options {
    engine::Group* parent = nullptr;  // required but by constructFromSheet
    std::string file_on;              // construct, constructWithLabel: the picture and its size
    double w = 0, h = 0;
    std::string label;                // constructWithLabel
    // constructFromSheet: frame names of the normal, pressed and (optional) disabled looks.
    std::string off, on, disabled;
    int sc = 0;                        // 1: the frames at 1.35 times their size
    std::optional<double> ax, ay;      // the frames' anchor, both used when ax is given
    bool onClickedOver = false;        // the button stays pressed once a touch on it ends
    bool ignoreSound = false;          // no click
    engine::ImageSheetPtr sheet;       // the interface sheet; none: uisheet()
};

// The interface sheet the sheet buttons are cut from when their options name none: the game
// dialogs' sheet, whose round buttons serve.
engine::ImageSheetPtr uisheet(Context& ctx);

// The picture at w x h, top-left at (0, 0) of a group put into parent; no touch handling.
engine::GroupPtr construct(Context& ctx, const Options& options);
// The same with the label (size 20, white) standing at (w / 2, (h + label height) / 2): centred.
engine::GroupPtr constructWithLabel(Context& ctx, const Options& options);

class SheetButton : public engine::Group {
public:
    bool isEnabled() const { return enabled_; }
    // Only a button with a disabled frame changes look; the touch handling goes on either way.
    void disable();
    void enable();
    // Ends the touch handling.
    void clean() { touch_.reset(); }

    const std::shared_ptr<engine::SheetPicture>& offFrame() const { return off_; }
    const std::shared_ptr<engine::SheetPicture>& onFrame() const { return on_; }
    const std::shared_ptr<engine::SheetPicture>& disabledFrame() const { return disabled_; }

private:
    friend std::shared_ptr<SheetButton> constructFromSheet(Context&, const Options&);
    bool onTouch(const engine::Event& e);
    void press(bool down);

    SoundControls* sound_ = nullptr;
    bool latching_ = false, ignoreSound_ = false;
    bool enabled_ = true;
    bool marked_ = false;  // a latching touch began on the button
    std::shared_ptr<engine::SheetPicture> off_, on_, disabled_;
    engine::Subscription touch_;
};

// The off frame, then the on frame (hidden), then the disabled frame when named (hidden, on top);
// put into parent when one is given.
std::shared_ptr<SheetButton> constructFromSheet(Context& ctx, const Options& options);

} // namespace Button
} // namespace game
