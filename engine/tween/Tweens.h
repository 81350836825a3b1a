#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTween.h"

namespace Engine {

// The tween manager: creates tweens, advances them and kills them by target or id. Tweens run in creation order;
// a tween created while tweens are being advanced first moves in the next update.
class Tweens {
public:
    // A tween of any value through a getter and a setter.
    template <class T>
    static ValueTween<T>& To(std::type_identity_t<std::function<T()>> getter,
                             std::type_identity_t<std::function<void(const T&)>> setter, const T& end, float duration) {
        return Create<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
    }

    // The same for a value of the engine object `animated`: it becomes the tween's target, nothing is written once it
    // is destroyed, and its destruction kills the tween.
    template <class T>
    static ValueTween<T>& To(const Object& animated, std::type_identity_t<std::function<T()>> getter,
                             std::type_identity_t<std::function<void(const T&)>> setter, const T& end, float duration) {
        auto& tween = To<T>(std::move(getter), std::move(setter), end, duration);
        static_cast<Tween&>(tween).Animate(&animated);
        return tween;
    }

    // A tween of a property of the engine object `owner` through its getter and setter member functions, as above.
    // This is the building block of the shortcuts beside each component.
    template <class Owner, class Get, class Set, class T>
    static ValueTween<T>& ToProperty(Owner& owner, Get get, Set set, const T& end, float duration) {
        static_assert(std::is_base_of_v<Object, Owner>, "the owner of a tweened property is an engine object");
        Owner* object = &owner;
        return To<T>(
            owner, [object, get] { return static_cast<T>(std::invoke(get, *object)); },
            [object, set](const T& value) { std::invoke(set, *object, value); }, end, duration);
    }

    static Sequence& NewSequence() { return Create<Sequence>(); }

    // Creates a tween of a custom kind, owned and advanced by the manager.
    template <class T, class... Args>
    static T& Create(Args&&... args) {
        T* tween = new T(std::forward<Args>(args)...);
        Adopt(tween);
        return *tween;
    }

    // Advances the normal tweens: those that ignore the time scale by `unscaledDelta`, the others by `scaledDelta`.
    // The frame loop calls it once per frame.
    static void Update(float scaledDelta, float unscaledDelta);
    // Advances the manual tweens the same way.
    static void ManualUpdate(float scaledDelta, float unscaledDelta);

    // Kill the running tweens whose target is `target`, or whose id is `id`; with `complete` each first jumps to its
    // end and runs its completion callbacks. Return how many were killed. Tweens inside sequences are not matched.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static int Kill(int id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const Object* target);
    static int Complete(std::string_view id);
    static int Complete(int id);

    // Running top-level tweens (sequences count once).
    static int ActiveCount();

    // Frees every tween at once, without callbacks (runtime reset).
    static void Reset();

    // Puts Update into the frame loop (normal tweens after Update and the coroutines) and Reset into the runtime's
    // reset. Later calls do nothing.
    static void InstallHooks();

private:
    friend class Tween;
    friend class TweenHandle;
    friend class Sequence;

    // Holds compaction off while the list is walked or a tween's callbacks run, also when one throws.
    struct WalkScope {
        WalkScope();
        ~WalkScope();
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;
    };

    static void Adopt(Tween* tween);
    static void Detach(Tween* tween);
    static void MarkDirty();
    static uint32_t AcquireSlot(Tween* tween);
    static void ReleaseSlot(uint32_t slot);
    static uint32_t SlotGeneration(uint32_t slot);
    static Tween* ResolveSlot(uint32_t slot, uint32_t generation);
    static void Run(UpdateMode mode, float scaledDelta, float unscaledDelta);
    static int KillMatching(const std::function<bool(const Tween&)>& match, bool complete);
    static void Compact();
};

}  // namespace Engine
