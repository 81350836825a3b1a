#pragma once

#include "engine/math/Vector2.h"

namespace Kelvane::Inputs {

class InputUtils {
public:
    // Whether an interface raycast at the screen point hits any element.
    static bool IsPointerOverUI(Engine::Vector2 pos);
};

}  // namespace Kelvane::Inputs
