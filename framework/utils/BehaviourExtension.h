#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Kelvane::Utils {

// Delayed calls and cached component look-ups for behaviours. A delay is a timed sequence of the behaviour: it stops,
// without calling back, when the behaviour's object is deactivated or destroyed.
class BehaviourExtension {
public:
    // Calls back after `time` seconds of real time when `realTime`, of game time otherwise.
    static Engine::CoroutineHandle Delay(Engine::Behaviour& behaviour, float time, bool realTime,
                                         std::function<void()> callback);
    // Calls back after `frame` frames; at once, within this call, for a count of 0 or less.
    static Engine::CoroutineHandle Delay(Engine::Behaviour& behaviour, int frame, std::function<void()> callback);
    // Calls back in the first frame in which the condition holds.
    static Engine::CoroutineHandle WaitUntil(Engine::Behaviour& behaviour, std::function<bool()> condition,
                                             std::function<void()> callback);

    // The sequences themselves, not started.
    static Engine::Coroutine WaitForExtraTime(float time, bool realTime, std::function<void()> callback);
    static Engine::Coroutine WaitForExtraFrame(int frame, std::function<void()> callback);
    static Engine::Coroutine WaitUntil(std::function<bool()> condition, std::function<void()> callback);

    // The cached component while it is alive; otherwise it is looked up on the behaviour's object (its children,
    // inactive ones when asked; its parents) and cached.
    template <class T>
    static T* GetAndCacheComponent(const Engine::Behaviour& behaviour, Engine::Handle<T>& cache) {
        return Cache(cache, [&] { return behaviour.GetComponent<T>(); });
    }
    template <class T>
    static T* GetAndCacheComponentInChildren(const Engine::Behaviour& behaviour, Engine::Handle<T>& cache,
                                             bool includeInactive = false) {
        return Cache(cache, [&] { return behaviour.GetComponentInChildren<T>(includeInactive); });
    }
    template <class T>
    static T* GetAndCacheComponentInParent(const Engine::Behaviour& behaviour, Engine::Handle<T>& cache) {
        return Cache(cache, [&] { return behaviour.GetComponentInParent<T>(); });
    }
    // The same for lists: a list already cached is returned unchanged.
    template <class T>
    static const std::vector<T*>& GetAndCacheComponents(const Engine::Behaviour& behaviour,
                                                        std::optional<std::vector<T*>>& cache) {
        if (!cache)
            cache = behaviour.gameObject().GetComponents<T>();
        return *cache;
    }
    template <class T>
    static const std::vector<T*>& GetAndCacheComponentsInChildren(const Engine::Behaviour& behaviour,
                                                                  std::optional<std::vector<T*>>& cache,
                                                                  bool includeInactive = false) {
        if (!cache)
            cache = behaviour.GetComponentsInChildren<T>(includeInactive);
        return *cache;
    }

private:
    template <class T, class Find>
    static T* Cache(Engine::Handle<T>& cache, Find find) {
        if (T* alive = cache.Get())
            return alive;
        T* found = find();
        cache = Engine::Handle<T>(found);
        return found;
    }
};

}  // namespace Kelvane::Utils
