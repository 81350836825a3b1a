/*
 * Shows the background only during a press, and clears the hint at the first one, noting that in
 * `doneOnBoarding`.
 */
#include "framework/input/FloatingJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/PointerEventData.h"

void FloatingJoystick::Initialize() {
    Joystick::Initialize();
    DeactivateBG();
    // Without a variable the hint is hidden, since a press could not record that it was seen.
    if (Engine::GameObject* hint = onBoarding.Get())
        hint->SetActive(doneOnBoarding && !doneOnBoarding->Value());
}

void FloatingJoystick::OnPointerDown(Engine::PointerEventData& eventData) {
    if (doneOnBoarding && !doneOnBoarding->Value()) {
        if (Engine::GameObject* hint = onBoarding.Get())
            hint->SetActive(false);
        doneOnBoarding->SetValue(true);
    }
    ShowBackgroundAt(eventData.position);
    Joystick::OnPointerDown(eventData);
}

void FloatingJoystick::OnPointerUp(Engine::PointerEventData& eventData) {
    DeactivateBG();
    Joystick::OnPointerUp(eventData);
}
