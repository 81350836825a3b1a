#pragma once

// Template members of GameObject and Component. Included by GameObject.h only.

#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/core/Transform.h"

namespace Engine {

namespace Detail {

// The component as a T, or null. A dynamic_cast walks the class graph comparing type names, and look-ups run
// thousands of times a frame, so each thread remembers per concrete class how the cast came out: the pointer
// adjustment from the Component base to T, which is the same for every object of that class.
template <class T>
T* ComponentAs(Component* component) {
    constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    constexpr int kCapacity = 32;
    struct Known {
        const std::type_info* type;
        std::ptrdiff_t offset;
    };
    thread_local Known known[kCapacity];
    thread_local int count = 0;

    const std::type_info* type = &typeid(*component);
    for (int i = 0; i < count; ++i) {
        if (known[i].type == type) {
            return known[i].offset == kNotA
                       ? nullptr
                       : reinterpret_cast<T*>(reinterpret_cast<std::uintptr_t>(component) + known[i].offset);
        }
    }
    T* match = dynamic_cast<T*>(component);
    if (count < kCapacity) {
        const auto offset = static_cast<std::ptrdiff_t>(reinterpret_cast<std::uintptr_t>(match) -
                                                        reinterpret_cast<std::uintptr_t>(component));
        known[count++] = {type, match != nullptr ? offset : kNotA};
    }
    return match;
}

}  // namespace Detail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
    if constexpr (std::is_same_v<T, RectTransform>) {
        return UseRectTransform();
    } else {
        Component::Cloner cloner = nullptr;
        if constexpr (std::is_copy_constructible_v<T>) {
            cloner = [](const Component& original) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(original));
            };
        }
        return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...), cloner));
    }
}

template <class T>
T* GameObject::Find(const std::vector<std::unique_ptr<Component>>& components) {
    for (const auto& component : components) {
        if (!component->IsAlive())
            continue;
        if (auto* match = Detail::ComponentAs<T>(component.get()))
            return match;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponent() const {
    return Find<T>(components_);
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (!component->IsAlive())
            continue;
        if (auto* match = Detail::ComponentAs<T>(component.get()))
            found.push_back(match);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* at = transform_; at; at = at->parent()) {
        const GameObject& object = at->gameObject();
        if (!includeInactive && !object.activeInHierarchy())
            continue;
        if (T* match = object.GetComponent<T>())
            return match;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    GetComponentsInChildren(found, includeInactive);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    GetComponentsInChildren(found, includeInactive);
    return found;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    // Inactive means switched off here or above; templates in dormant storage count as active when switched on.
    if (!IsAlive())
        return;
    if (!includeInactive) {
        for (const Transform* at = transform_; at; at = at->parent()) {
            if (!at->gameObject().activeSelf())
                return;
        }
    }
    struct Walker {
        static void Visit(const GameObject& object, std::vector<T*>& out, bool includeInactive) {
            for (const auto& component : object.components_) {
                if (!component->IsAlive())
                    continue;
                if (auto* match = Detail::ComponentAs<T>(component.get()))
                    out.push_back(match);
            }
            const Transform& transform = object.transform();
            for (int i = 0; i < transform.childCount(); ++i) {
                const GameObject& child = transform.GetChild(i)->gameObject();
                if (!child.IsAlive() || (!includeInactive && !child.activeSelf()))
                    continue;
                Visit(child, out, includeInactive);
            }
        }
    };
    Walker::Visit(*this, out, includeInactive);
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

template <class T>
T* Instantiate(const T& component, Transform* parent) {
    const GameObject& original = component.gameObject();
    GameObject* copy = Instantiate(original, parent);
    // Same position in the same component list.
    const auto& originals = original.components();
    for (size_t i = 0; i < originals.size(); ++i) {
        if (originals[i].get() == &component)
            return static_cast<T*>(copy->components()[i].get());
    }
    return nullptr;
}

}  // namespace Engine
