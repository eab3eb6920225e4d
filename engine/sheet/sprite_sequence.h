#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/sheet/image_sheet.h"

namespace engine {

class Console;

enum class LoopDirection { Forward, Bounce };

// One named run of sheet frames.
struct SpriteSequenceData {
    std::string name;
    int start = 1;            // first frame index in the sheet...
    int count = 1;            // ...and how many follow it
    std::vector<int> frames;  // or explicit sheet indices (used when not empty)
    double time = 0;          // ms for one pass over all frames; 0: one display frame per frame
    int loopCount = 0;        // passes to play; 0 plays for ever
    LoopDirection loopDirection = LoopDirection::Forward;  // Bounce plays every other pass backwards
    ImageSheetPtr sheet;      // null: the sprite's own sheet
};

// Payload of "sprite" events: phase "began" (playing started), "next" (a new frame), "loop" (a
// pass ended and another starts) or "ended" (the last pass ended; the last frame stays shown).
struct SpriteEvent {
    std::string phase;
    std::string sequence;
    int frame = 1;  // 1-based within the sequence
};

// A picture that plays sheet frames on the clock, advancing in the stage's frame updates.
class SpriteSequence : public SheetPicture {
public:
    SpriteSequence(const Clock& clock, ImageSheetPtr sheet, std::vector<SpriteSequenceData> sequences,
                   Console* console = nullptr);
    const char* typeName() const override { return "sprite"; }

    void play();
    void pause();
    bool isPlaying() const { return playing_; }
    // Switches to a named sequence at its first frame, paused; an unknown name prints a message
    // and changes nothing.
    void setSequence(std::string_view name);
    // Shows a frame (1-based within the sequence) and restarts its time there.
    void setFrame(int frame);

    const std::string& sequence() const;
    int frame() const { return frame_ + 1; }
    int numFrames() const;

    void update(double nowMs) override;

private:
    const SpriteSequenceData* seq() const;
    int sheetIndex(int frame) const;
    double frameMs() const;
    void show();
    // Dispatches a sprite event; false when the listener changed the sprite (stop advancing).
    bool emit(const char* phase);

    const Clock& clock_;
    ImageSheetPtr sheet_;
    std::vector<SpriteSequenceData> sequences_;
    Console* console_;
    std::size_t current_ = 0;
    int frame_ = 0;        // 0-based within the sequence
    int pass_ = 0;         // passes finished
    bool playing_ = false;
    bool beganDue_ = false;
    double lastNow_ = 0;
    double inFrame_ = 0;   // ms spent on the current frame
    unsigned epoch_ = 0;   // bumped by every change a listener might make
};

} // namespace engine
