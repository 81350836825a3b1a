#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Transform;

// Something attached to a scene object. The object owns its components; a component never outlives it.
class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    const std::string& name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

protected:
    Component() = default;
    // A copy belongs to no object until the copying object adopts it.
    Component(const Component& other) : Object(other) {}

    // The owning object became active in the hierarchy, or stopped being so.
    virtual void OnObjectActivated() {}
    virtual void OnObjectDeactivated() {}
    // The whole object is being destroyed: tear down without touching other components.
    virtual void OnOwnerDestroyed() {}
    void OnDestroyRequested() override;

private:
    friend class GameObject;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* gameObject_ = nullptr;
    Cloner cloner_ = nullptr;
};

}  // namespace Engine
