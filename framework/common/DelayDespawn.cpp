/*
 * Starts a delayed despawn on each enabling.
 */
#include "framework/common/DelayDespawn.h"

#include "engine/core/GameObject.h"
#include "framework/pooling/Pools.h"
#include "framework/utils/BehaviourExtension.h"

namespace Kelvane::Common {

void DelayDespawn::DoEnable() {
    BaseMono::DoEnable();
    // Activity is checked when the delay ends, since the object may have been deactivated
    // meanwhile; without pools nothing happens.
    Utils::BehaviourExtension::Delay(*this, delay, false, [this] {
        if (gameObject().activeInHierarchy() && pools)
            pools->Despawn(gameObject());
    });
}

}  // namespace Kelvane::Common
