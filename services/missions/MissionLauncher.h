#pragma once

#include <vector>

#include "framework/core/BaseMono.h"

namespace Engine {
class Registry;
}

namespace Torvask {

class MissionGroup;

// Keeps the mission groups going for the whole application: they listen while it is enabled, are initialised with
// it (which may reset them) and are ticked every frame (remaining time, resets at midnight). Needs the tick flag.
class MissionLauncher : public Kelvane::Core::BaseMono {
public:
    std::vector<MissionGroup*> groups;

    void ListenEvents() override;
    void StopListenEvents() override;
    // Survives scene loads from here on.
    void Initialize() override;
    void Tick() override;

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
