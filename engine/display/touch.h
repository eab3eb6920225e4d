#pragma once
#include <string>

#include "engine/display/display_object.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };
// "began", "moved", "ended", "cancelled"
const char* touchPhaseName(TouchPhase p);

class TouchRouter;

// Payload of "touch" events (on objects and screen-wide), in content units.
struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0, xStart = 0, yStart = 0;
    int id = 0;            // the finger
    double time = 0;       // clock ms
    Ref<DisplayObject> target;  // the object it is delivered to (empty screen-wide)
    TouchRouter* router = nullptr;  // to take focus
    const char* phaseName() const { return touchPhaseName(phase); }
};

// Payload of "tap" events: began and ended on the object within a small distance.
struct TapEvent {
    double x = 0, y = 0;
    int numTaps = 1;
    Ref<DisplayObject> target;
};

// Payload of "key" events (screen-wide): keyName "back", "volumeUp", "volumeDown", ...;
// phase "down" or "up".
struct KeyEvent {
    std::string keyName;
    std::string phase;
};

// Payload of "enterFrame" events.
struct FrameEvent {
    double time = 0;  // clock ms
    std::uint64_t frame = 0;
};

// Who routes the touch (the stage): an object may take the current touch to itself.
class TouchRouter {
public:
    virtual ~TouchRouter() = default;
    // The rest of the touch goes to obj only, until it ends or obj is removed; null releases.
    virtual void setFocus(const ObjectPtr& obj, int touchId) = 0;
    // As setFocus, and whoever else had the touch gets a "cancelled" phase (scroll views).
    virtual void takeOver(const ObjectPtr& obj, const TouchEvent& current) = 0;
};

} // namespace engine
