#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

// A tracked finger (or the mouse on the desktop) from the frame it goes down to the frame after it lifts.
struct Finger {
    int index = 0;
    Vector2 screenPosition;
    Vector2 startScreenPosition;
    // Seconds of real time since it went down.
    float age = 0.0f;
    bool down = false;  // went down in this frame
    bool up = false;    // went up in this frame
    bool held = false;  // is touching the screen
    bool tap = false;   // went up in this frame as a tap: quickly and without travelling
    bool startedOverGui = false;
};

}  // namespace Engine
