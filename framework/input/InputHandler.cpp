/*
 * Each tick picks the first usable finger and publishes it through a record that readers reach by
 * pointer.
 */
#include "framework/input/InputHandler.h"

#include "engine/input/Fingers.h"

namespace Kelvane::Inputs {

InputHandler::InputHandler(const InputHandler& other)
    : BaseMono(other), inputHandlerDataVariable(other.inputHandlerDataVariable) {}

void InputHandler::Initialize() {
    BaseMono::Initialize();
    if (inputHandlerDataVariable)
        inputHandlerDataVariable->SetValue(data);
}

void InputHandler::Tick() {
    BaseMono::Tick();
    // Cleared before the stop check, so a finger held when input stops does not stay published.
    data->Finger = nullptr;
    if (data->Stopped)
        return;
    fingers = Engine::Fingers::Get(true);
    if (!fingers.empty())
        data->Finger = fingers.front();
}

void InputHandler::OnStopInput() {
    data->Stopped = true;
}

}  // namespace Kelvane::Inputs
