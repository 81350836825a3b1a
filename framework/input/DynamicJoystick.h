#pragma once

#include "framework/input/Joystick.h"

// Like the floating joystick without the hint; the background also follows the finger when the stick is pulled
// beyond `moveThreshold`.
class DynamicJoystick : public Joystick {
public:
    // Stored as its absolute value.
    float moveThreshold = 1.0f;

    float MoveThreshold() const { return moveThreshold; }
    void SetMoveThreshold(float value);

    void Initialize() override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

protected:
    void HandleInput(float magnitude, Engine::Vector2 normalised, Engine::Vector2 radius,
                     const Engine::Camera* camera) override;
};
