#pragma once

#include "engine/content/CallbackList.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// A control that runs its authored click list when clicked while interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    CallbackList<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace Engine
