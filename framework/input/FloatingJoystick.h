#pragma once

#include "engine/core/Handle.h"
#include "framework/input/Joystick.h"
#include "framework/variables/Variables.h"

namespace Engine {
class GameObject;
}

// The game's joystick: the background is hidden until a press and shows up under the finger. The first press ever
// hides the one-time hint.
class FloatingJoystick : public Joystick {
public:
    // Whether the player has already touched the joystick once.
    Kelvane::Variables::BooleanVariable* doneOnBoarding = nullptr;
    Engine::Handle<Engine::GameObject> onBoarding;

    void Initialize() override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

    void DeactivateBG() { HideBackground(); }
};
