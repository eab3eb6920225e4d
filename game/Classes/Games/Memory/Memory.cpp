/*
 * Deals pairs of animal boxes into a grid and runs the play on them. construct picks and shuffles
 * the animals, build places the boxes and hooks up their touches, and each ended touch goes
 * through onTouched to judge once two boxes are open. boxes_ owns the boxes for the whole game,
 * while slots_, first_ and second_ only point into it. In swap mode a box's cIndex and its entry
 * in slots_ must change together, since judge finds the slot to empty through cIndex.
 */
#include "game/Classes/Games/Memory/Memory.h"

#include <utility>

#include "engine/anim/scoped.h"
#include "engine/core/log.h"
#include "engine/display/display.h"
#include "engine/display/touch.h"
#include "game/Classes/CartoonFX.h"
#include "game/Classes/Games/Education/BoardNode.h"
#include "game/Classes/Util/Overlay.h"
#include "game/Classes/Util/Touches.h"
#include "game/Classes/Util/TweenSteps.h"
#include "game/common/comp_sound-control.h"
#include "game/context.h"

namespace game::Games::Memory {
namespace {

using engine::Prop;

// The lid's four corners, top-left, bottom-left, bottom-right, top-right, pushed apart as it lifts.
std::vector<std::pair<Prop, double>> corners(double k) {
    // With k 1 each corner coordinate is offset by 10 units one way or the other; with k 0 all
    // offsets are zero, which gives close the lid's original shape.
    return {{Prop::Corner1X, -10 * k}, {Prop::Corner1Y, -10 * k}, {Prop::Corner2X, -10 * k}, {Prop::Corner2Y, 10 * k},
            {Prop::Corner3X, -10 * k}, {Prop::Corner3Y, -10 * k}, {Prop::Corner4X, -10 * k}, {Prop::Corner4Y, 10 * k}};
}

} // namespace

const std::vector<std::string>& memoryThemes() {
    static const std::vector<std::string> themes{"Grassland", "Jungle", "Farm", "Watter"};
    return themes;
}

std::shared_ptr<Box> constructBox(Context& ctx, const std::shared_ptr<engine::Picture>& picture) {
    std::shared_ptr<Box> box(new Box(ctx));
    box->group_ = ctx.display.newGroup(nullptr);
    auto bottom = ctx.display.newImageRect(box->group_.get(), "Assets/Images/interface/box-bottom.png", kBoxWidth, kBoxHeight);
    bottom->setAnchor(0, 0);
    bottom->setPosition(0, 0);
    if (picture) {
        picture->setAnchor(0, 0);
        picture->setPosition((kBoxWidth - picture->width() * picture->xScale()) / 2,
                             (kBoxHeight - picture->height() * picture->yScale()) / 2);
        box->group_->insert(picture);
    }
    box->lid_ = ctx.display.newImageRect(box->group_.get(), "Assets/Images/interface/box-top.png", kBoxWidth, kBoxHeight);
    box->lid_->setAnchor(0, 0);
    box->lid_->setPosition(0, 0);
    // Measured while the group has no parent and with the picture already inside, so a picture
    // larger than the box widens the spacing that build derives from this size.
    const engine::Bounds b = box->group_->contentBounds();
    box->width_ = b.xMax - b.xMin;
    box->height_ = b.yMax - b.yMin;
    return box;
}

void Box::open() {
    auto move = step(750, "outExpo", {{Prop::X, 100}, {Prop::Y, 15}, {Prop::XScale, 0.4}, {Prop::YScale, 0.8},
                                         {Prop::Rotation, -10}});
    for (auto& c : corners(1)) move.props.push_back(c);
    engine::tween(scope_, ctx_.tweens, lid_->ref(), std::move(move));
    // The fade is a tween of its own because it needs another easing: inExpo keeps the lid visible
    // for most of its flight, while outExpo moves it quickly at the start.
    engine::tween(scope_, ctx_.tweens, lid_->ref(), step(750, "inExpo", {{Prop::Alpha, 0}}));
    // The lid passes over the neighbours.
    group_->toFront();
}

void Box::close() {
    auto back = step(750, "outExpo", {{Prop::X, 0}, {Prop::Y, 0}, {Prop::XScale, 1}, {Prop::YScale, 1}, {Prop::Rotation, 0}});
    for (auto& c : corners(0)) back.props.push_back(c);
    engine::tween(scope_, ctx_.tweens, lid_->ref(), std::move(back));
    // Full opacity returns in 250 ms, well before the 750 ms movement ends, so the lid is seen
    // coming back.
    engine::tween(scope_, ctx_.tweens, lid_->ref(), step(250, "linear", {{Prop::Alpha, 1}}));
}

std::unique_ptr<Memory> Memory::construct(Context& ctx, int columns, int rows, bool swap, std::optional<int> finishCount) {
    std::unique_ptr<Memory> game(new Memory(ctx));
    game->columns_ = std::max(1, columns);
    game->rows_ = std::max(1, rows);
    game->swap_ = swap;
    game->finishCount_ = finishCount;
    game->group_ = ctx.display.newGroup(nullptr);
    game->group_->setName("memory");

    std::vector<AnimalRecord> animals = getAnimals(memoryThemes(), ctx.assetsDir(), ctx.console);
    shuffle(animals, ctx.random);
    std::vector<AnimalRecord> pool = table_copy(animals);
    shuffle(pool, ctx.random);
    // Integer division drops an odd place: 3 x 3 gives 4 pairs and so 8 boxes.
    std::size_t pairs = static_cast<std::size_t>(game->columns_ * game->rows_ / 2);
    if (pool.size() < pairs) {
        ctx.console.print("Memory: " + std::to_string(pool.size()) + " animals in the theme maps for " +
                          std::to_string(pairs) + " pairs; playing with fewer boxes");
        pairs = pool.size();
    }
    std::vector<AnimalRecord> list = table_crop(pool, pairs);
    // The copy is needed because inserting a vector's own range into itself is undefined: the
    // insertion may invalidate the iterators it reads from.
    const std::vector<AnimalRecord> once = list;
    list.insert(list.end(), once.begin(), once.end());
    shuffle(list, ctx.random);
    game->build(list);
    game->hidePair();
    return game;
}

void Memory::build(const std::vector<AnimalRecord>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const AnimalRecord& animal = list[i];
        auto picture = ctx_.display.newImage(nullptr, Education::animalPicture(animal));
        picture->setScale(kPictureScale, kPictureScale);
        auto box = constructBox(ctx_, picture);
        box->data = animal.name;
        box->cIndex = static_cast<int>(i) + 1;
        box->group()->setName("box " + animal.name);
        // Slots fill row by row: with 4 columns, i 5 is column 1, row 1, which puts a 126 x 129
        // box at (136, 139).
        const int c = static_cast<int>(i) % columns_, r = static_cast<int>(i) / columns_;
        const engine::Vec2 at{(box->width() + kGap) * c, (box->height() + kGap) * r};
        box->group()->setPosition(at.x, at.y);
        group_->insert(box->group());
        // The box is captured as a plain pointer because the subscription is stored in that same
        // box.
        box->touches = box->group()->listen("touch", [this, b = box.get()](const engine::Event& e) {
            if (touchEnded(e)) onTouched(*b);
            return true;
        });
        slotPositions_.push_back(at);
        slots_.push_back(box.get());
        boxes_.push_back(std::move(box));
    }
}

void Memory::hidePair() {
    const int count = static_cast<int>(boxes_.size());
    // No pair is hidden when the finish count needs every box. The test for an empty board also
    // keeps the random pick below from having nothing to choose from.
    if (!finishCount_ || *finishCount_ >= count || count == 0) return;
    // Picking a random box picks its animal; hiding goes by name, so both boxes of the pair
    // vanish. They keep their slots and still count in boxes_.
    const std::string hidden = boxes_[static_cast<std::size_t>(ctx_.random.upTo(count) - 1)]->data;
    for (auto& b : boxes_)
        if (b->data == hidden) b->group()->setVisible(false);
}

Box* Memory::slot(int index) const {
    if (index < 1 || index > static_cast<int>(slots_.size())) return nullptr;
    return slots_[static_cast<std::size_t>(index - 1)];
}

engine::Vec2 Memory::slotPosition(int index) const {
    // A slot out of range gives the same point as slot 1, so the result alone does not tell a
    // caller that the index was wrong.
    if (index < 1 || index > static_cast<int>(slotPositions_.size())) return {0, 0};
    return slotPositions_[static_cast<std::size_t>(index - 1)];
}

void Memory::onTouched(Box& box) {
    // Without this a second touch on an open box would pair it with itself, and judge would find
    // equal names.
    if (&box == first_ || &box == second_) return;
    box.open();
    ctx_.sound_controls.play_effect("coverbox-open");
    if (!first_) {
        first_ = &box;
        return;
    }
    second_ = &box;
    judge();
}

void Memory::judge() {
    Box* a = first_;
    Box* b = second_;
    if (a->data != b->data) {
        // The wait of 1000 ms outlasts the 750 ms opening, so both pictures are seen before the
        // lids return. first_ and second_ stay set until the callback, and no third box may be
        // opened before then, as onTouched would put it in second_.
        Overlay::overlayAndWait(ctx_, kMismatchMs, scope_.guard([this, a, b] {
            a->close();
            b->close();
            first_ = second_ = nullptr;
        }));
        return;
    }
    for (Box* box : {a, b}) {
        const engine::GroupPtr& g = box->group();
        group_->insert(CartoonFX::emitSmallStarsFromPoint(ctx_, g->x() + box->width() / 2, g->y() + box->height() / 2));
        // A matched box must stop reporting touches, because onTouched only rejects the two boxes
        // currently open.
        box->touches.reset();
    }
    ctx_.sound_controls.prepare_effect("item_name", animalNameSpeech(ctx_.settings.language, a->data));
    ctx_.sound_controls.play_effect("item_name");
    matched_ += 2;
    // The box count matters when the board came out smaller than asked: 4 x 4 with 6 animals has
    // 12 boxes, so matched_ never reaches 16. With 12 boxes and a finish count of 10, one pair is
    // hidden and the fifth match ends the game.
    if (!finished_ && (matched_ == columns_ * rows_ || matched_ == static_cast<int>(boxes_.size()) ||
                       (finishCount_ && matched_ == *finishCount_))) {
        finished_ = true;
        group_->dispatchEvent(engine::Event{"onGameFinished", {}});
    }
    first_ = second_ = nullptr;
    if (!swap_) {
        Overlay::overlayAndWait(ctx_, kMatchMs);
        return;
    }
    for (Box* box : {a, b}) {
        // The slot is emptied at once, before the fade, so that swapStep no longer sees the box as
        // live. The box itself stays in boxes_.
        slots_[static_cast<std::size_t>(box->cIndex - 1)] = nullptr;
        engine::tween(scope_, ctx_.tweens, box->group()->ref(), step(500, "linear", {{Prop::Alpha, 0}}, 1000));
    }
    // The fade waits 1000 ms and lasts 500, so it is over at 1500 ms, just before the swap at
    // 1600.
    Overlay::overlayAndWait(ctx_, kSwapMatchMs, scope_.guard([this] { swapStep(); }));
}

// Exchanges two random pairs of slots. A pair hidden from the start is still live here, so a
// visible box can move into a place that looked empty.
void Memory::swapStep() {
    std::vector<int> live;
    for (int i = 1; i <= static_cast<int>(slots_.size()); ++i)
        if (slot(i)) live.push_back(i);
    shuffle(live, ctx_.random);
    // Two exchanges need four different slots; with fewer boxes left they all stay where they are.
    if (live.size() < 4) return;
    std::vector<Box*> moved;
    // If live begins 5, 2, 8, 1, the boxes in slots 5 and 2 trade places, then those in 8 and 1.
    // The slots are distinct, so neither exchange disturbs the other.
    for (std::size_t k = 0; k < 4; k += 2) {
        const int s1 = live[k], s2 = live[k + 1];
        Box* b1 = slot(s1);
        Box* b2 = slot(s2);
        b1->cIndex = s2;
        b2->cIndex = s1;
        slots_[static_cast<std::size_t>(s1 - 1)] = b2;
        slots_[static_cast<std::size_t>(s2 - 1)] = b1;
        moved.push_back(b1);
        moved.push_back(b2);
    }
    for (Box* box : moved) {
        // cIndex already holds the new slot, so the table is right from the start of the movement
        // and only the picture lags behind.
        const engine::Vec2 to = slotPosition(box->cIndex);
        engine::tween(scope_, ctx_.tweens, box->group()->ref(), step(800, "outExpo", {{Prop::X, to.x}, {Prop::Y, to.y}}, 100));
    }
}

} // namespace game::Games::Memory
