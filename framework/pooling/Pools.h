#pragma once

#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/core/BaseSO.h"
#include "framework/pooling/PoolData.h"
#include "framework/pooling/WaitQueue.h"

namespace Kelvane::Core {
class BaseMono;
}

namespace Kelvane::Pooling {

// The shared object pool. Instances are pooled per template: spawning takes the oldest waiting instance of the
// template (creating one when none waits), despawning cleans it up, deactivates it and puts it back under the
// container object "Pool", which survives scene changes.
class Pools : public Core::BaseSO {
public:
    // Templates created in advance at the first initialisation; authored.
    std::vector<PoolData> poolDatas;

    // Once per load: the empty pools, the container "Pool" (kept across scene changes), then PreSpawn.
    void Initialize() override;

    // Takes a waiting instance of the template (or a new one), moves it under `parent` keeping its world pose (no
    // parent: into the active scene), activates it, runs Initialize on its framework behaviours when asked, and
    // returns it. The caller places it.
    Engine::GameObject* Spawn(const Engine::GameObject& prefab, Engine::Transform* parent = nullptr,
                              bool initialize = true);
    // Spawns the object of a template's component and answers the instance's component of the same type (null when
    // no instance could be spawned).
    template <class T>
    requires std::is_base_of_v<Engine::Component, T> T* Spawn(const T& type, Engine::Transform* parent = nullptr,
                                                              bool initialize = true) {
        Engine::GameObject* instance = Spawn(type.gameObject(), parent, initialize);
        return instance ? instance->template GetComponent<T>() : nullptr;
    }

    // Returns an active instance: CleanUp on its framework behaviours, then destroyed, or deactivated and queued
    // under the container. Misuse (not pooled, not active, already queued) is logged and changes nothing.
    void Despawn(Engine::GameObject& gameObject, bool destroy = false);
    // Despawns every active instance in spawn order; entries destroyed elsewhere, or returned by an earlier entry's
    // clean-up, are skipped.
    void DespawnAll();
    // Destroys every waiting instance and forgets the queues; active instances stay as they are.
    void DestroyAll();
    // True when the object came from the pool and waits in its template's queue.
    bool Contains(const Engine::GameObject& gameObject) const;

    // Creates every entry of poolDatas in advance, in order.
    void PreSpawn();
    // Creates one instance of the template where the template stands, marks it as pooled and queues it at once.
    // Adds one new instance to the template's queue; false when none got there.
    bool SpawnNew(const Engine::GameObject& prefab);

    // Initialize or CleanUp on every framework behaviour of the object and its children, inactive ones included.
    void Initialize(Engine::GameObject& obj);
    void CleanUp(Engine::GameObject& obj);

    // A fresh load initialises again.
    void OnAfterLoad() override { initialized = false; }

    bool isInitialized() const { return initialized; }
    Engine::Transform* container() const { return container_.Get(); }
    // Instances out of the pool, in spawn order (entries read as empty once destroyed elsewhere).
    const std::vector<Engine::Handle<Engine::GameObject>>& activePool() const { return activePool_; }
    // The waiting instances of a template; null when it has no queue.
    const WaitQueue* waitPool(const Engine::GameObject& prefab) const;

private:
    template <class Call>
    void ForEachBaseMono(Engine::GameObject& obj, Call call);

    bool initialized = false;
    std::unordered_map<const Engine::GameObject*, WaitQueue> waitPool_;
    std::vector<Engine::Handle<Engine::GameObject>> activePool_;
    Engine::Handle<Engine::Transform> container_;
    // Reused by Initialize and CleanUp so that spawning in play allocates nothing.
    std::vector<Core::BaseMono*> scratch_;
};

}  // namespace Kelvane::Pooling
