#pragma once

#include <memory>
#include <vector>

#include "engine/input/Finger.h"
#include "framework/core/BaseMono.h"
#include "framework/input/InputHandlerDataVariable.h"

namespace Kelvane::Inputs {

// Publishes the first touching finger (ignoring fingers that started over the interface) into its own record,
// which it makes the variable's value.
class InputHandler : public Core::BaseMono {
public:
    Variables::InputHandlerDataVariable* inputHandlerDataVariable = nullptr;
    std::shared_ptr<InputHandlerData> data = std::make_shared<InputHandlerData>();
    std::vector<Engine::Finger*> fingers;

    InputHandler() = default;
    // A copy has its own record.
    InputHandler(const InputHandler& other);

    void Initialize() override;
    // Clears the finger, then, unless stopped, tracks the first of this frame's fingers.
    void Tick() override;
    // Stops input for good.
    void OnStopInput();
};

}  // namespace Kelvane::Inputs
