/*
 * Describes the pool's types to the registry, together with the framework base classes that carry
 * a `pools` reference and the launcher. PooledObjectId has no entry here, as the pool itself adds
 * it to instances.
 */
#include "engine/reflect/Registry.h"
#include "framework/FrameworkTypes.h"
#include "framework/core/BaseLauncher.h"
#include "framework/core/BaseMono.h"
#include "framework/core/BaseSO.h"
#include "framework/pooling/PoolData.h"
#include "framework/pooling/PooledParticleCallback.h"
#include "framework/pooling/Pools.h"

namespace Kelvane::Pooling {

void RegisterTypes(Engine::Registry& registry) {
    registry.Record<PoolData>("Kelvane::Pooling::PoolData")
        .Field("prefab", &PoolData::prefab)
        .Field("preSpawn", &PoolData::preSpawn);
    // Only the pre-spawn list is authored; the waiting and active lists are filled at run time.
    registry.Class<Pools, Core::BaseSO>("Kelvane::Pooling::Pools").Field("poolDatas", &Pools::poolDatas);
    // Has no fields of its own: it uses the inherited `pools` and finds its particle system on the
    // object.
    registry.Class<PooledParticleCallback, Core::BaseMono>("Kelvane::Pooling::PooledParticleCallback");
    // Every framework object reaches the shared pool through its `pools` field.
    registry.Class<Core::BaseMono, Engine::Behaviour>("Kelvane::Core::BaseMono").Field("pools", &Core::BaseMono::pools);
    registry.Class<Core::BaseSO, Engine::Asset>("Kelvane::Core::BaseSO").Field("pools", &Core::BaseSO::pools);
    // The launcher sets the pool up before its template objects.
    registry.Class<Core::BaseLauncher, Core::BaseMono>("Kelvane::Core::BaseLauncher")
        .Field("prefabs", &Core::BaseLauncher::prefabs);
}

}  // namespace Kelvane::Pooling
