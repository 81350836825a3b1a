#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/Handle.h"

namespace Kelvane::Collections {

// The full name of a type with its namespaces joined by dots ("Torvask.RewardData"); pointer and handle item types
// give the name of the type they point at.
std::string DottedName(const char* mangledName);

template <class T>
struct ItemType {
    using Type = T;
};
template <class T>
struct ItemType<T*> {
    using Type = T;
};

template <class T>
struct ItemType<Engine::Handle<T>> {
    using Type = T;
};

template <class T>
std::string DottedTypeName() {
    return DottedName(typeid(typename ItemType<T>::Type).name());
}

}  // namespace Kelvane::Collections
