/*
 * Keeps an on/off state and its check mark in step, updating the graphic before listeners hear of
 * a change.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace Engine {

void Toggle::SetIsOn(bool value) {
    // Setting the state it already has runs no listeners.
    if (value == isOn_) {
        return;
    }
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    UpdateGraphic();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

void Toggle::UpdateGraphic() {
    if (Graphic* check = graphic.Get()) {
        check->SetEnabled(isOn_);
    }
}

}  // namespace Engine
