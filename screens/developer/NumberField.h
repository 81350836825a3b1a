#pragma once

#include <string_view>

namespace Engine {
class InputField;
template <class T>
class Handle;
}  // namespace Engine

namespace Torvask {

// The number typed into a developer panel's text field, read with the invariant parse; NaN, the infinities, a text
// that is no number and a missing field give false.
bool ReadNumberField(const Engine::Handle<Engine::InputField>& field, float& number);

// Empties a developer panel's text field, when there is one.
void ClearNumberField(const Engine::Handle<Engine::InputField>& field);

}  // namespace Torvask
