#pragma once

#include "engine/input/Finger.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Kelvane::Inputs {

// The shared input record: the joystick writes the stick value, InputHandler the tracked finger. Shared by pointer
// through an InputHandlerDataVariable.
class InputHandlerData {
public:
    // The finger tracked this frame, or null. Valid until the end of the frame after it lifts.
    Engine::Finger* Finger = nullptr;
    // Input switched off for InputHandler.
    bool Stopped = false;
    // The stick value: x right, y up, length at most 1 once the joystick has processed it.
    Engine::Vector2 Direction;

    bool IsActive() const { return Finger != nullptr; }
    bool Down() const { return Finger && Finger->down; }
    bool Up() const { return Finger && Finger->up; }
    // Held, and not started over the interface.
    bool Drag() const { return Finger && !Finger->startedOverGui && Finger->held; }
    bool Tap() const { return Finger && Finger->tap; }
    // The finger's screen point at `distance` in front of the main camera; zero without a finger or camera.
    Engine::Vector3 GetWorldPosition(float distance) const;
};

}  // namespace Kelvane::Inputs
