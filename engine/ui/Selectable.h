#pragma once

#include "engine/core/Behaviour.h"

namespace Engine {

// Base of the controls the pointer can operate. A control reacts only while it is interactable and every canvas group
// above it allows interaction.
class Selectable : public Behaviour {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool IsInteractable() const;

private:
    bool interactable_ = true;
};

}  // namespace Engine
