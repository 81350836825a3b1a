#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace Engine {

// A weak reference to an object: reads as empty once the object is destroyed. T may be an object type or an
// interface implemented by one.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* pointer) { Assign(pointer); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) {
        Assign(other.Get());
    }

    T* Get() const {
        if (slot_ == ObjectTable::kNoSlot || !ObjectTable::Resolve(slot_, generation_))
            return nullptr;
        return pointer_;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() { *this = Handle(); }

    // Two handles are equal when they name the same object (or both name nothing alive).
    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    void Assign(T* pointer) {
        if (!pointer)
            return;
        const Object* object;
        if constexpr (std::is_base_of_v<Object, T>) {
            object = pointer;
        } else {
            object = dynamic_cast<const Object*>(pointer);
        }
        if (!object)
            return;
        pointer_ = pointer;
        slot_ = object->slot();
        generation_ = object->generation();
    }

    T* pointer_ = nullptr;
    uint32_t slot_ = ObjectTable::kNoSlot;
    uint32_t generation_ = 0;
};

}  // namespace Engine
