#pragma once

#include "engine/math/Vector2.h"
#include "framework/input/Joystick.h"

enum class JoystickType { Fixed = 0, Floating = 1, Dynamic = 2 };

// One joystick that acts as the fixed, floating or dynamic kind by `joystickType`.
class VariableJoystick : public Joystick {
public:
    float moveThreshold = 1.0f;
    JoystickType joystickType = JoystickType::Fixed;
    // The background's authored place, recorded at initialisation.
    Engine::Vector2 fixedPosition;

    float MoveThreshold() const { return moveThreshold; }
    void SetMoveThreshold(float value);

    // Fixed puts the background back at its place and shows it; the other kinds hide it until a press.
    void SetMode(JoystickType type);

    void Initialize() override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

protected:
    void HandleInput(float magnitude, Engine::Vector2 normalised, Engine::Vector2 radius,
                     const Engine::Camera* camera) override;
};
