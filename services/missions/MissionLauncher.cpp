/*
 * Hands the life cycle calls of one scene component on to the mission groups, which are assets and
 * depend on this object for their events, initialisation and ticks. Empty slots in the list are
 * skipped in each pass.
 */
#include "services/missions/MissionLauncher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "services/missions/MissionGroup.h"

namespace Torvask {

void MissionLauncher::ListenEvents() {
    BaseMono::ListenEvents();
    for (MissionGroup* group : groups) {
        if (group)
            group->ListenEvents();
    }
}

void MissionLauncher::StopListenEvents() {
    BaseMono::StopListenEvents();
    for (MissionGroup* group : groups) {
        if (group)
            group->StopListenEvents();
    }
}

void MissionLauncher::Initialize() {
    BaseMono::Initialize();
    // Applied to the root object rather than this one, so the whole hierarchy the launcher sits in
    // is kept.
    Engine::DontDestroyOnLoad(&transform().root()->gameObject());
    for (MissionGroup* group : groups) {
        if (group)
            group->Initialize();
    }
}

void MissionLauncher::Tick() {
    for (MissionGroup* group : groups) {
        if (group)
            group->Tick();
    }
}

void MissionLauncher::Reflect(Engine::Registry& registry) {
    registry.Class<MissionLauncher, Kelvane::Core::BaseMono>("Torvask::MissionLauncher")
        .Field("groups", &MissionLauncher::groups);
}

}  // namespace Torvask
