/*
 * Plays runs of sheet frames by clock time. Each update adds the elapsed time to the current frame
 * and steps on while a full frame time is used up, showing the new frame before its event goes
 * out. Listeners may change the sprite from inside an event, so every such change bumps a counter,
 * and update stops as soon as it sees the counter moved.
 */
#include "engine/sheet/sprite_sequence.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {
// Frames handled in one update at most, so a tiny frame time cannot spin the frame.
constexpr int kMaxStepsPerUpdate = 1000;
const std::string kNoName;
}

SpriteSequence::SpriteSequence(const Clock& clock, ImageSheetPtr sheet, std::vector<SpriteSequenceData> sequences,
                               Console* console)
    : clock_(clock), sheet_(std::move(sheet)), sequences_(std::move(sequences)), console_(console) {
    // Without any sequences the whole sheet becomes one unnamed run, starting at index 1.
    if (sequences_.empty() && sheet_) {
        SpriteSequenceData all;
        all.count = sheet_->frameCount();
        sequences_.push_back(all);
    }
    show();
}

const SpriteSequenceData* SpriteSequence::seq() const {
    return current_ < sequences_.size() ? &sequences_[current_] : nullptr;
}

const std::string& SpriteSequence::sequence() const { return seq() ? seq()->name : kNoName; }

int SpriteSequence::numFrames() const {
    const SpriteSequenceData* s = seq();
    if (!s) return 0;
    return s->frames.empty() ? std::max(0, s->count) : static_cast<int>(s->frames.size());
}

int SpriteSequence::sheetIndex(int frame) const {
    const SpriteSequenceData* s = seq();
    int n = numFrames();
    if (!s || n == 0) return 0;
    // Bounce plays odd passes backwards.
    if (s->loopDirection == LoopDirection::Bounce && pass_ % 2 == 1) frame = n - 1 - frame;
    return s->frames.empty() ? s->start + frame : s->frames[frame];
}

double SpriteSequence::frameMs() const {
    const SpriteSequenceData* s = seq();
    int n = numFrames();
    if (!s || n == 0 || s->time <= 0) return Clock::kFrameMs;
    // time covers the whole pass: 1000 ms over 4 frames is 250 ms each.
    return s->time / n;
}

void SpriteSequence::show() {
    const SpriteSequenceData* s = seq();
    const ImageSheetPtr& sheet = s && s->sheet ? s->sheet : sheet_;
    showFrame(sheet, sheetIndex(frame_), false);
}

void SpriteSequence::play() {
    if (removed_ || playing_) return;
    ++epoch_;
    if (numFrames() == 0) return;
    const SpriteSequenceData* s = seq();
    // Playing an ended sequence again starts it over.
    if (s->loopCount > 0 && pass_ >= s->loopCount) {
        pass_ = 0;
        frame_ = 0;
        inFrame_ = 0;
        show();
    }
    playing_ = true;
    beganDue_ = true;
    // Time is counted from this moment, so a pause does not turn into skipped frames.
    lastNow_ = clock_.now();
}

void SpriteSequence::pause() {
    if (removed_) return;
    ++epoch_;
    playing_ = false;
    beganDue_ = false;
}

void SpriteSequence::setSequence(std::string_view name) {
    if (removed_) return;
    // The first match wins when two sequences share a name.
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        if (sequences_[i].name != name) continue;
        ++epoch_;
        current_ = i;
        frame_ = 0;
        pass_ = 0;
        inFrame_ = 0;
        playing_ = false;
        beganDue_ = false;
        show();
        return;
    }
    if (console_) console_->print("Sprite has no sequence \"" + std::string(name) + "\"");
}

void SpriteSequence::setFrame(int frame) {
    if (removed_) return;
    int n = numFrames();
    if (n == 0) return;
    ++epoch_;
    frame_ = std::clamp(frame, 1, n) - 1;
    inFrame_ = 0;
    lastNow_ = clock_.now();
    show();
}

bool SpriteSequence::emit(const char* phase) {
    unsigned before = epoch_;
    dispatchEvent(Event{"sprite", SpriteEvent{phase, sequence(), frame_ + 1}});
    // False also when the listener removed the sprite.
    return !removed_ && epoch_ == before;
}

void SpriteSequence::update(double nowMs) {
    if (removed_ || !playing_) return;
    double dt = nowMs - lastNow_;
    lastNow_ = nowMs;
    if (beganDue_) {
        beganDue_ = false;
        if (!emit("began")) return;
    }
    // Example: at 100 ms per frame, 250 ms from a fresh frame takes two steps and leaves 50 ms for
    // the next update.
    if (dt > 0) inFrame_ += dt;
    const SpriteSequenceData* s = seq();
    int n = numFrames();
    double ft = frameMs();
    for (int steps = 0; s && n > 0 && inFrame_ + 1e-9 >= ft && steps < kMaxStepsPerUpdate; ++steps) {
        inFrame_ -= ft;
        if (frame_ + 1 < n) {
            ++frame_;
            show();
            // s, n and ft were read before the loop and hold only while the sequence is unchanged,
            // hence the return.
            if (!emit("next")) return;
            continue;
        }
        ++pass_;
        if (s->loopCount > 0 && pass_ >= s->loopCount) {
            // playing_ is cleared before the event, so a listener can call play() to start over.
            // The last frame is not shown again, because pass_ has already moved on and would flip
            // a Bounce sequence.
            playing_ = false;
            inFrame_ = 0;
            emit("ended");
            return;
        }
        frame_ = 0;
        show();
        if (!emit("loop")) return;
    }
    if (inFrame_ >= ft) inFrame_ = 0;  // capped: drop the backlog rather than replay it later
}

} // namespace engine
