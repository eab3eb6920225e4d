#pragma once
// A drag-and-drop stage: three accessories come one by one on a panel, and the child puts each
// on its silhouette. Reports "onAccessoriesEnd" after the third.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scope.h"
#include "engine/display/display.h"
#include "engine/sheet/image_sheet.h"

namespace game {

struct Context;

namespace Games::Cleaning {

// The accessories in turn order, with their targets in an 864 x 486 design space.
struct AccessoryRow {
    const char* frame;
    double x, y;
};
const std::vector<AccessoryRow>& accessoryRows();

// The accessories' own sheet.
engine::ImageSheetPtr accessoriesSheet(Context& ctx);

class Accessories {
public:
    struct Piece {
        std::string name;
        std::shared_ptr<engine::SheetPicture> picture, silhouette;
        bool hasBegan = false;  // held by a touch
        double ox = 0, oy = 0;  // its start, on the panel
        bool inPlace = false;
        double targetX = 0, targetY = 0;
        engine::Subscription touch;
    };

    static std::shared_ptr<Accessories> construct(Context& ctx);
    ~Accessories();
    Accessories(const Accessories&) = delete;
    Accessories& operator=(const Accessories&) = delete;

    const engine::GroupPtr& group() const { return group_; }
    const std::vector<Piece>& pieces() const { return pieces_; }
    const std::shared_ptr<engine::Picture>& panel() const { return panel_; }
    int turn() const { return turn_; }
    // The panel slides in to its rest, or back out of sight.
    void show();
    void hide();

private:
    explicit Accessories(Context& ctx) : ctx_(ctx) {}
    void build();
    void nextTurn(double waitMs);
    void takeTurn();
    bool onTouch(Piece& piece, const engine::Event& e);
    void place(Piece& piece, const engine::TouchEvent& t);

    Context& ctx_;
    engine::GroupPtr group_;
    std::vector<Piece> pieces_;
    std::shared_ptr<engine::Picture> panel_;
    double restX_ = 0, restY_ = 0, awayX_ = 0, awayY_ = 0;
    int turn_ = 0;
    engine::Scope scope_;  // last: ends first, and with the group
};

} // namespace Games::Cleaning
} // namespace game
