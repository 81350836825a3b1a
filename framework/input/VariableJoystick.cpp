/*
 * Switches one stick between three behaviours at run time. `joystickType` decides in each handler
 * whether the background moves to a press, hides on release or trails the finger, and the base
 * class computes the value in every mode.
 */
#include "framework/input/VariableJoystick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/PointerEventData.h"

void VariableJoystick::SetMoveThreshold(float value) {
    moveThreshold = std::fabs(value);
}

void VariableJoystick::SetMode(JoystickType type) {
    // Kept even without a background, as the pointer handlers read it.
    joystickType = type;
    if (!background)
        return;
    if (type == JoystickType::Fixed) {
        background->SetAnchoredPosition(fixedPosition);
        background->gameObject().SetActive(true);
    } else {
        HideBackground();
    }
}

void VariableJoystick::Initialize() {
    Joystick::Initialize();
    // Must be recorded before SetMode, which in fixed mode moves the background to this position.
    if (background)
        fixedPosition = background->anchoredPosition();
    SetMode(joystickType);
}

void VariableJoystick::OnPointerDown(Engine::PointerEventData& eventData) {
    // Placed before the base press, so the finger is measured from the new centre.
    if (joystickType != JoystickType::Fixed)
        ShowBackgroundAt(eventData.position);
    Joystick::OnPointerDown(eventData);
}

void VariableJoystick::OnPointerUp(Engine::PointerEventData& eventData) {
    if (joystickType != JoystickType::Fixed)
        HideBackground();
    Joystick::OnPointerUp(eventData);
}

void VariableJoystick::HandleInput(float magnitude, Engine::Vector2 normalised, Engine::Vector2 radius,
                                   const Engine::Camera* camera) {
    if (joystickType == JoystickType::Dynamic)
        FollowFinger(magnitude, normalised, radius, moveThreshold);
    Joystick::HandleInput(magnitude, normalised, radius, camera);
}
