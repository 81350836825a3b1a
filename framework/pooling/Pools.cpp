/*
 * Recycles instances of template objects: Spawn takes one from its template's waiting queue, and
 * Despawn cleans it up, deactivates it and puts it back. A new instance goes the same way, being
 * listed as active and despawned at once, so Spawn has a single source. Queues are keyed by the
 * template's address, which PooledObjectId keeps on the instance, while `activePool_` lists those
 * in use. Setup happens once, at the first Spawn or an earlier Initialize.
 */
#include "framework/pooling/Pools.h"

#include <algorithm>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "framework/core/BaseMono.h"
#include "framework/debug/Quodrik.h"
#include "framework/pooling/PooledObjectId.h"

namespace Kelvane::Pooling {

namespace {

using DebugUtils::Quodrik;

}  // namespace

template <class Call>
void Pools::ForEachBaseMono(Engine::GameObject& obj, Call call) {
    // Borrow the scratch list; a nested call (an Initialize that spawns) finds it taken and uses its own.
    std::vector<Core::BaseMono*> list = std::move(scratch_);
    list.clear();
    obj.GetComponentsInChildren<Core::BaseMono>(list, true);
    struct GiveBack {
        std::vector<Core::BaseMono*>& list;
        std::vector<Core::BaseMono*>& scratch;
        ~GiveBack() {
            // A nested call may have given back its own list already; the larger buffer is kept.
            if (list.capacity() > scratch.capacity())
                scratch = std::move(list);
        }
    } giveBack{list, scratch_};
    for (Core::BaseMono* mono : list)
        call(*mono);
}

void Pools::Initialize() {
    if (initialized)
        return;
    // Set before PreSpawn, so a Spawn made by some clean-up during it does not start the setup
    // again.
    initialized = true;
    waitPool_.clear();
    activePool_.clear();
    Engine::GameObject* object = Engine::GameObject::Create("Pool");
    Engine::DontDestroyOnLoad(object);
    container_ = &object->transform();
    PreSpawn();
}

Engine::GameObject* Pools::Spawn(const Engine::GameObject& prefab, Engine::Transform* parent, bool initialize) {
    Initialize();
    WaitQueue& queue = waitPool_[&prefab];
    Engine::GameObject* instance = nullptr;
    while (!instance) {
        if (queue.empty() && !SpawnNew(prefab)) {
            Quodrik::LogError("Cannot spawn " + prefab.name() + ": a new instance did not reach its pool");
            return nullptr;
        }
        // An instance destroyed while it waited is dropped.
        instance = queue.Pop().Get();
    }
    Engine::Transform& transform = instance->transform();
    transform.SetParent(parent, true);
    // The container survives scene loads, so an instance leaving it without a parent is moved to
    // the active scene.
    if (!parent)
        Engine::Scenes::MoveToScene(*instance, Engine::Scenes::active());
    instance->SetActive(true);
    // Runs on an object that is active but not yet listed, so an instance must not be despawned
    // from its own Initialize: Despawn would log an error and ignore it.
    if (initialize)
        Initialize(*instance);
    activePool_.emplace_back(instance);
    return instance;
}

void Pools::Despawn(Engine::GameObject& gameObject, bool destroy) {
    const PooledObjectId* id = gameObject.GetComponent<PooledObjectId>();
    if (!id) {
        Quodrik::LogError(gameObject.name() + " is not a pooled object!");
        return;
    }
    const auto active = std::find(activePool_.begin(), activePool_.end(), &gameObject);
    if (active == activePool_.end()) {
        Quodrik::LogError(gameObject.name() + " is not in active pool!");
        return;
    }
    // Removed before CleanUp, so a nested Despawn of the same object stops at the check above and
    // cannot queue it twice.
    activePool_.erase(active);
    WaitQueue& queue = waitPool_[id->prefab];
    if (queue.Contains(gameObject)) {
        Quodrik::LogError(gameObject.name() + " is already pooled!");
        return;
    }
    CleanUp(gameObject);
    if (destroy) {
        Engine::Destroy(&gameObject);
        return;
    }
    gameObject.SetActive(false);
    gameObject.transform().SetParent(container_.Get(), true);
    queue.Push(gameObject);
}

void Pools::DespawnAll() {
    std::erase_if(activePool_, [](const Engine::Handle<Engine::GameObject>& entry) { return !entry; });
    // Despawn erases from `activePool_`, so the loop walks a copy.
    const std::vector<Engine::Handle<Engine::GameObject>> snapshot = activePool_;
    for (const auto& entry : snapshot) {
        // A despawn's clean-up may have destroyed a later entry, or returned it already.
        Engine::GameObject* instance = entry.Get();
        if (instance && std::find(activePool_.begin(), activePool_.end(), instance) != activePool_.end())
            Despawn(*instance);
    }
}

// Destroys waiting instances only. Those in use stay listed, and a later Despawn makes a new queue
// for them; pre-spawning is not repeated, as `initialized` stays set.
void Pools::DestroyAll() {
    std::vector<Engine::Handle<Engine::GameObject>> waiting;
    for (const auto& [prefab, queue] : waitPool_) {
        for (size_t i = 0; i < queue.size(); ++i)
            waiting.push_back(queue.At(i));
    }
    for (const auto& entry : waiting) {
        if (Engine::GameObject* instance = entry.Get())
            Engine::Destroy(instance);
    }
    waitPool_.clear();
}

// True only for an instance waiting in its queue; one in use gives false.
bool Pools::Contains(const Engine::GameObject& gameObject) const {
    const PooledObjectId* id = gameObject.GetComponent<PooledObjectId>();
    if (!id)
        return false;
    const WaitQueue* queue = waitPool(*id->prefab);
    return queue && queue->Contains(gameObject);
}

void Pools::PreSpawn() {
    for (const PoolData& data : poolDatas) {
        if (!data.prefab)
            continue;
        // A zero or negative count creates nothing.
        for (int32_t i = 0; i < data.preSpawn; ++i)
            SpawnNew(*data.prefab);
    }
}

bool Pools::SpawnNew(const Engine::GameObject& prefab) {
    Engine::GameObject* instance = Engine::Instantiate(prefab);
    // A copy of a pooled instance carries its id already: it belongs to the template it was copied for now.
    PooledObjectId* id = instance->GetComponent<PooledObjectId>();
    if (!id)
        id = instance->AddComponent<PooledObjectId>();
    id->prefab = &prefab;
    // Listed so that Despawn accepts it; that call then cleans it up, deactivates it and queues
    // it.
    activePool_.emplace_back(instance);
    Despawn(*instance);
    // An instance that destroys itself while it is set up never reaches the queue.
    return instance->IsAlive() && !waitPool_[&prefab].empty();
}

void Pools::Initialize(Engine::GameObject& obj) {
    ForEachBaseMono(obj, [](Core::BaseMono& mono) { mono.Initialize(); });
}

void Pools::CleanUp(Engine::GameObject& obj) {
    ForEachBaseMono(obj, [](Core::BaseMono& mono) { mono.CleanUp(); });
}

const WaitQueue* Pools::waitPool(const Engine::GameObject& prefab) const {
    // Uses find because operator[] would add an empty queue for an unknown template.
    const auto found = waitPool_.find(&prefab);
    return found == waitPool_.end() ? nullptr : &found->second;
}

}  // namespace Kelvane::Pooling
