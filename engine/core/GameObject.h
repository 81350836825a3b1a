#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {

class RectTransform;
class Scene;
class Transform;
class CloneMap;
struct Vector3;
struct Quaternion;

// A scene object: a name, a layer, a tag, an active switch, a transform and an ordered list of components.
class GameObject final : public Object {
public:
    // A new active object under `parent`, or a root of the active scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // A new root object of the given scene.
    static GameObject* Create(std::string name, Scene& scene);

    ~GameObject() override;

    Transform& transform() const { return *transform_; }
    Scene& scene() const;

    int layer() const { return layer_; }
    void SetLayer(int layer);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation is synchronous: Awake/OnEnable (or OnDisable) of the whole subtree run before it returns.
    void SetActive(bool active);

    // Adds a component; on an active object its Awake and OnEnable run before this returns. Adding a RectTransform
    // turns the object's transform into one.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    // Own components first, then the children depth first.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

protected:
    void OnDestroyRequested() override;

private:
    friend class Transform;
    friend class Component;
    friend class Runtime;
    friend class Scenes;
    friend GameObject* Instantiate(const GameObject&, Transform*);
    friend GameObject* Instantiate(const GameObject&, const Vector3&, const Quaternion&, Transform*);
    friend void DontDestroyOnLoad(GameObject*);

    GameObject(std::string name, Scene* scene, bool withTransform);
    Component* Attach(std::unique_ptr<Component> component, Component::Cloner cloner);
    RectTransform* UseRectTransform();
    void RemoveDestroyedComponent(Component* component);
    static void Detach(GameObject& object);
    void MoveToScene(Scene& scene);
    void SetSceneOfTree(Scene* scene);

    static GameObject* CloneTree(const GameObject& original, Scene* scene, CloneMap& map);
    static GameObject* InstantiateAt(const GameObject& original, Transform* parent, const Vector3* position,
                                     const Quaternion* rotation);

    // Effective activity: switched on here and above, in an activated scene, not being destroyed.
    bool ShouldBeActive() const;
    // Runs the activation or deactivation callbacks of the subtree when the effective activity changed.
    void RefreshActivity();
    void ActivateTree();
    void DeactivateTree();

    template <class T>
    static T* Find(const std::vector<std::unique_ptr<Component>>& components);

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    Scene* scene_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
};

// A deep copy of the template and its children (components, names, active switches). The copy's name is the
// template's followed by " (Clone)". References held by the copy's components to objects inside the template are
// re-pointed to their copies. When the copy is active in the hierarchy, its subtree is enabled before this returns.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Copies the template object of a component and answers the copy's matching component.
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr);

// Moves a root object into the scene of objects that survive scene changes.
void DontDestroyOnLoad(GameObject* object);

// Maps the objects of a template tree to their copies; Instantiate hands it to the reference re-pointer.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { pairs_.push_back({original, copy}); }
    // The copy of `original`, or null when it lies outside the template.
    Object* Find(const Object* original) const;
    const std::vector<std::pair<const Object*, Object*>>& pairs() const { return pairs_; }

private:
    std::vector<std::pair<const Object*, Object*>> pairs_;
};

// Installed by the reflection layer: re-points the references of a copied component (its handles to objects in the
// template tree) through the map.
using ReferenceRemapper = void (*)(Component& copy, const CloneMap& map);
void SetReferenceRemapper(ReferenceRemapper remapper);

}  // namespace Engine

#include "engine/core/GameObject.inl"
