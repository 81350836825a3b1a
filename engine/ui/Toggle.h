#pragma once

#include "engine/content/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Graphic;

// An on/off control: a click flips it; `graphic` (the check mark) is shown while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Handle<Graphic> graphic;
    CallbackList<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the state; a change shows or hides the graphic and runs onValueChanged.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override { UpdateGraphic(); }

private:
    void UpdateGraphic();

    bool isOn_ = true;
};

}  // namespace Engine
