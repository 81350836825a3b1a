#pragma once

#include "framework/core/BaseSO.h"

namespace Engine {
class Registry;
}

namespace Torvask {

// The stage list as combat sees it: picking up a map marks the current stage's map found.
class ILevels : public Kelvane::Core::BaseSO {
public:
    // The found flag is changed in memory; the next save writes it.
    virtual void MarkCurrentMapFound() = 0;

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
