/*
 * Starts delayed callbacks as coroutines on a given behaviour. Each starter moves its callback
 * into a matching sequence, which waits and then calls it once. The handle returned is that of the
 * started sequence.
 */
#include "framework/utils/BehaviourExtension.h"

#include <utility>

namespace Kelvane::Utils {

Engine::CoroutineHandle BehaviourExtension::Delay(Engine::Behaviour& behaviour, float time, bool realTime,
                                                  std::function<void()> callback) {
    return behaviour.StartCoroutine(WaitForExtraTime(time, realTime, std::move(callback)));
}

Engine::CoroutineHandle BehaviourExtension::Delay(Engine::Behaviour& behaviour, int frame,
                                                  std::function<void()> callback) {
    // Nothing is started here: the callback has already finished when the caller receives the
    // empty handle.
    if (frame <= 0) {
        if (callback)
            callback();
        return {};
    }
    return behaviour.StartCoroutine(WaitForExtraFrame(frame, std::move(callback)));
}

Engine::CoroutineHandle BehaviourExtension::WaitUntil(Engine::Behaviour& behaviour, std::function<bool()> condition,
                                                      std::function<void()> callback) {
    // The two-argument overload builds the sequence; this one starts it.
    return behaviour.StartCoroutine(WaitUntil(std::move(condition), std::move(callback)));
}

// The callback is taken by value so that the coroutine owns it throughout the wait; a reference
// could dangle once the starter has returned.
Engine::Coroutine BehaviourExtension::WaitForExtraTime(float time, bool realTime, std::function<void()> callback) {
    if (realTime) {
        co_await Engine::WaitForSecondsRealtime(time);
    } else {
        co_await Engine::WaitForSeconds(time);
    }
    // Invoking an empty std::function throws, so without a callback the sequence is just a wait.
    if (callback)
        callback();
}

Engine::Coroutine BehaviourExtension::WaitForExtraFrame(int frame, std::function<void()> callback) {
    co_await Engine::WaitFrames(frame);
    if (callback)
        callback();
}

Engine::Coroutine BehaviourExtension::WaitUntil(std::function<bool()> condition, std::function<void()> callback) {
    // Named first: GCC 12 destroys temporaries that own memory inside a co_await expression twice.
    auto conditionHolds = Engine::WaitUntil(std::move(condition));
    co_await conditionHolds;
    if (callback)
        callback();
}

}  // namespace Kelvane::Utils
