#pragma once

#include <memory>

#include "framework/input/InputHandlerData.h"
#include "framework/variables/BaseVariable.h"

namespace Kelvane::Variables {

// The variable holding the shared input record; its value is the record itself, so every holder sees one record.
class InputHandlerDataVariable : public BaseVariable<std::shared_ptr<Inputs::InputHandlerData>> {};

}  // namespace Kelvane::Variables
