#pragma once

#include <vector>

#include "framework/core/BaseMono.h"

namespace Engine {
class GameObject;
}

namespace Kelvane::Core {

// Brings a scene's framework objects to life in a known order: the shared pool first, then every template object
// copied into the active scene, and only when all of them exist (and listen), Initialize on each of their framework
// behaviours.
class BaseLauncher : public BaseMono {
public:
    // Copied in this order; authored.
    std::vector<Engine::GameObject*> prefabs;

    // Sets up the pool, copies every template to the root of the active scene, then runs Initialize on every
    // framework behaviour of the copies, inactive ones included, in hierarchy order. A failing Initialize ends the
    // run and reaches the caller.
    void Initialize() override;
};

}  // namespace Kelvane::Core
