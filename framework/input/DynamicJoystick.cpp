/*
 * Hides the background until a press puts it under the finger, then lets it trail a finger pulled
 * past the threshold; the stick value itself is left to the base class.
 */
#include "framework/input/DynamicJoystick.h"

#include <cmath>

#include "engine/ui/PointerEventData.h"

void DynamicJoystick::SetMoveThreshold(float value) {
    moveThreshold = std::fabs(value);
}

void DynamicJoystick::Initialize() {
    SetMoveThreshold(moveThreshold);
    Joystick::Initialize();
    HideBackground();
}

void DynamicJoystick::OnPointerDown(Engine::PointerEventData& eventData) {
    // Comes before the base press, which measures the finger from the background's centre.
    ShowBackgroundAt(eventData.position);
    Joystick::OnPointerDown(eventData);
}

void DynamicJoystick::OnPointerUp(Engine::PointerEventData& eventData) {
    HideBackground();
    Joystick::OnPointerUp(eventData);
}

void DynamicJoystick::HandleInput(float magnitude, Engine::Vector2 normalised, Engine::Vector2 radius,
                                  const Engine::Camera* camera) {
    FollowFinger(magnitude, normalised, radius, moveThreshold);
    Joystick::HandleInput(magnitude, normalised, radius, camera);
}
