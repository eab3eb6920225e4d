/*
 * Maps each touch phase to a string literal, so callers never free the result.
 */
#include "engine/display/touch.h"

namespace engine {

const char* touchPhaseName(TouchPhase p) {
    switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Cancelled: return "cancelled";
    }
    // Reached only when p holds no named enumerator, such as a cast 7.
    return "?";
}

} // namespace engine
