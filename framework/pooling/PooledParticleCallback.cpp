/*
 * Listens for the particle system's stop while the component is enabled and then hands the object
 * back to the pool. Unsubscribing on disable keeps a reused instance from gathering one listener
 * per use.
 */
#include "framework/pooling/PooledParticleCallback.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "framework/pooling/Pools.h"
#include "framework/utils/BehaviourExtension.h"

namespace Kelvane::Pooling {

void PooledParticleCallback::DoEnable() {
    BaseMono::DoEnable();
    if (auto* particles = GetComponent<Engine::ParticleSystem>())
        listener = particles->AddStoppedListener([this] { OnParticleSystemStopped(); });
}

void PooledParticleCallback::DoDisable() {
    if (auto* particles = GetComponent<Engine::ParticleSystem>(); particles && listener != 0)
        particles->RemoveStoppedListener(listener);
    // Zero means no subscription, so a repeated disable removes nothing.
    listener = 0;
    BaseMono::DoDisable();
}

void PooledParticleCallback::OnParticleSystemStopped() {
    Utils::BehaviourExtension::Delay(*this, 1, [this] {
        if (pools)
            pools->Despawn(gameObject());
    });
}

}  // namespace Kelvane::Pooling
