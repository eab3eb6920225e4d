#pragma once
// The memory game: a grid of lidded boxes, each hiding an animal's picture, every animal in two
// of them. Two boxes opened one after the other stay open when they hide the same animal (its
// name is spoken) and close again when not. A pair can be hidden from the start, and after each
// match the boxes can change places. The last match dispatches "onGameFinished" on group(), once.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scope.h"
#include "engine/display/display_object.h"
#include "engine/display/shapes.h"
#include "game/globals.h"

namespace game {
struct Context;
}

namespace game::Games::Memory {

inline constexpr double kBoxWidth = 126, kBoxHeight = 129;
inline constexpr double kGap = 10;
inline constexpr double kPictureScale = 0.125;
inline constexpr double kMismatchMs = 1000, kMatchMs = 1500, kSwapMatchMs = 1600;

// A box: its bottom, the animal's picture and the lid over them.
class Box {
public:
    const engine::GroupPtr& group() const { return group_; }
    const std::shared_ptr<engine::Picture>& lid() const { return lid_; }
    // The size it was built at: 126 x 129 unless the picture is larger.
    double width() const { return width_; }
    double height() const { return height_; }

    // The lid flies off up and to the right, turning and fading; the box comes to the front.
    void open();
    // The lid comes back.
    void close();

    int cIndex = 0;    // its slot, from 1
    std::string data;  // the animal's name: what a pair shares

    // Touches of the box (its owner listens); ended on a match.
    engine::Subscription touches;

private:
    friend std::shared_ptr<Box> constructBox(Context& ctx, const std::shared_ptr<engine::Picture>& picture);
    explicit Box(Context& ctx) : ctx_(ctx) {}

    Context& ctx_;
    engine::GroupPtr group_;
    std::shared_ptr<engine::Picture> lid_;
    double width_ = kBoxWidth, height_ = kBoxHeight;
    engine::Scope scope_;  // last: ends first
};

// A box around a picture already scaled, centred on the bottom.
std::shared_ptr<Box> constructBox(Context& ctx, const std::shared_ptr<engine::Picture>& picture);

// The themes whose animals go into the boxes, in this order.
const std::vector<std::string>& memoryThemes();

class Memory {
public:
    // columns x rows boxes (an even number), their top-left corner at (0, 0), at scale 1. With
    // `swap`, boxes change places after each match. The game ends when the matched boxes number
    // columns x rows or `finishCount`; a finish count below the number of boxes hides one pair.
    static std::unique_ptr<Memory> construct(Context& ctx, int columns, int rows, bool swap,
                                             std::optional<int> finishCount = std::nullopt);

    const engine::GroupPtr& group() const { return group_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // In slot order as built.
    const std::vector<std::shared_ptr<Box>>& boxes() const { return boxes_; }
    // The box standing in a slot (from 1), null once matched in swap mode.
    Box* slot(int index) const;
    engine::Vec2 slotPosition(int index) const;
    Box* firstOpen() const { return first_; }
    Box* secondOpen() const { return second_; }
    int matched() const { return matched_; }
    bool finished() const { return finished_; }

private:
    explicit Memory(Context& ctx) : ctx_(ctx) {}
    void build(const std::vector<AnimalRecord>& list);
    void hidePair();
    void onTouched(Box& box);
    void judge();
    void swapStep();

    Context& ctx_;
    int columns_ = 0, rows_ = 0;
    bool swap_ = false;
    std::optional<int> finishCount_;
    engine::GroupPtr group_;
    std::vector<std::shared_ptr<Box>> boxes_;
    std::vector<Box*> slots_;                 // by slot number - 1
    std::vector<engine::Vec2> slotPositions_;  // by slot number - 1
    Box* first_ = nullptr;
    Box* second_ = nullptr;
    int matched_ = 0;
    bool finished_ = false;
    engine::Scope scope_;  // last: ends first
};

} // namespace game::Games::Memory
