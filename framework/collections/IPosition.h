#pragma once

#include "engine/math/Vector3.h"

namespace Kelvane::Collections {

// Something with a place in the world, as a spatial collection sees it.
class IPosition {
public:
    virtual ~IPosition() = default;
    virtual Engine::Vector3 Position() const = 0;
    virtual void SetPosition(Engine::Vector3 position) = 0;
};

}  // namespace Kelvane::Collections
