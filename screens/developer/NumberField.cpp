/*
 * Reads and empties the developer panels' number fields; the text is parsed into a local first, so
 * a rejected one leaves the caller's number as it was.
 */
#include "screens/developer/NumberField.h"

#include <cmath>

#include "engine/core/Handle.h"
#include "engine/text/Parse.h"
#include "engine/ui/InputField.h"

namespace Torvask {

bool ReadNumberField(const Engine::Handle<Engine::InputField>& field, float& number) {
    const Engine::InputField* input = field.Get();
    float parsed = 0.0f;
    if (!input || !Engine::Strings::TryParseFloat(input->text(), parsed) || !std::isfinite(parsed))
        return false;
    number = parsed;
    return true;
}

void ClearNumberField(const Engine::Handle<Engine::InputField>& field) {
    if (Engine::InputField* input = field.Get())
        input->SetText("");
}

}  // namespace Torvask
