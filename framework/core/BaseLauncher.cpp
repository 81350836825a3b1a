/*
 * Copies the templates and initialises their behaviours in two separate loops, skipping and
 * logging empty entries.
 */
#include "framework/core/BaseLauncher.h"

#include "engine/core/GameObject.h"
#include "framework/debug/Quodrik.h"
#include "framework/pooling/Pools.h"

namespace Kelvane::Core {

void BaseLauncher::Initialize() {
    if (pools)
        pools->Initialize();
    std::vector<BaseMono*> monos;
    for (Engine::GameObject* prefab : prefabs) {
        if (!prefab) {
            DebugUtils::Quodrik::LogError(name(), "lists an empty template");
            continue;
        }
        Engine::GameObject* copy = Engine::Instantiate(*prefab);
        // The one list gathers across all templates, so no Initialize runs before the last copy is
        // made.
        copy->GetComponentsInChildren(monos, true);
    }
    for (BaseMono* mono : monos)
        mono->Initialize();
}

}  // namespace Kelvane::Core
