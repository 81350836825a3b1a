/*
 * Carries scene objects through creation, activation, copying, scene changes and destruction. An
 * object owns its components, its transform among them; the tree is made of links between
 * transforms, and objects without a parent stand in their scene's roots_. Activity is cached in
 * activeInHierarchy_: RefreshActivity compares it with ShouldBeActive and runs the callbacks of
 * the subtree when they differ. Copying builds and links the whole tree while it is inactive and
 * activates it last. Destruction runs its callbacks while the tree is still intact and then hands
 * the top object to the runtime's free queue.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Engine {

namespace {
// While this is null, InstantiateAt leaves the references in copied components as the cloners made
// them.
ReferenceRemapper referenceRemapper = nullptr;

// The cast is unchecked, so a component's cloner_ must be made for its exact type: one made for a
// base type would copy only the base part.
template <class T>
std::unique_ptr<Component> CloneAs(const Component& original) {
    return std::make_unique<T>(static_cast<const T&>(original));
}
}  // namespace

// The transform becomes components_[0], which UseRectTransform and CloneTree rely on. CloneTree
// passes false for `withTransform`, because the copied transform arrives as the first cloned
// component.
GameObject::GameObject(std::string name, Scene* scene, bool withTransform) : Object(std::move(name)), scene_(scene) {
    if (!withTransform)
        return;
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform->gameObject_ = this;
    transform->cloner_ = &CloneAs<Transform>;
    components_.push_back(std::move(transform));
}

// Frees the whole subtree, as each child deletes its own children in turn. children_ is emptied
// before the components go, so the transform is not destroyed while it still lists freed objects.
GameObject::~GameObject() {
    for (Transform* child : transform_->children_) {
        child->parent_ = nullptr;
        delete &child->gameObject();
    }
    transform_->children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : Scenes::active();
    auto* object = new GameObject(std::move(name), &scene, true);
    if (parent) {
        object->transform_->parent_ = parent;
        parent->children_.push_back(object->transform_);
    } else {
        scene.roots_.push_back(object);
    }
    // Set directly instead of through RefreshActivity: the object holds nothing but its new
    // transform, so no callbacks are run.
    object->activeInHierarchy_ = object->ShouldBeActive();
    return object;
}

GameObject* GameObject::Create(std::string name, Scene& scene) {
    auto* object = new GameObject(std::move(name), &scene, true);
    scene.roots_.push_back(object);
    object->activeInHierarchy_ = object->ShouldBeActive();
    return object;
}

Scene& GameObject::scene() const {
    return *scene_;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("Layer " + std::to_string(layer) + " of '" + name() + "' is outside 0..31");
        return;
    }
    if (layer != layer_)
        ++Transform::changeStamp_;
    layer_ = layer;
}

// Changes the object's own switch only. Under an inactive parent RefreshActivity then finds no
// difference, and the callbacks wait until the parent is activated.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || !IsAlive())
        return;
    activeSelf_ = active;
    RefreshActivity();
}

bool GameObject::ShouldBeActive() const {
    if (!activeSelf_ || !IsAlive() || destroying() || !scene_->activated_)
        return false;
    // Reads the parent's cached flag instead of walking up the tree, so a parent's flag must be up
    // to date before its children are asked. ActivateTree sets its own flag first for this reason.
    const Transform* parent = transform_->parent_;
    return !parent || parent->gameObject().activeInHierarchy_;
}

void GameObject::RefreshActivity() {
    const bool active = ShouldBeActive();
    if (active && !activeInHierarchy_) {
        ActivateTree();
    } else if (!active && activeInHierarchy_) {
        DeactivateTree();
    }
}

void GameObject::ActivateTree() {
    activeInHierarchy_ = true;
    // An index and a fresh size on each pass keep the loop valid when a callback adds a component
    // and the vector reallocates.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i].get();
        if (!component->IsAlive() || component->destroying())
            continue;
        component->OnObjectActivated();
        if (!activeInHierarchy_)
            return;  // a callback switched the object off again
    }
    auto& children = transform_->children_;
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject& child = children[i]->gameObject();
        // A child that is switched off is passed over with its whole subtree; one that a callback
        // has already activated is not activated twice.
        if (!child.activeInHierarchy_ && child.ShouldBeActive())
            child.ActivateTree();
        if (!activeInHierarchy_)
            return;
    }
}

void GameObject::DeactivateTree() {
    // Cleared before the callbacks, so they already read the object as inactive.
    activeInHierarchy_ = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i].get();
        // Unlike ActivateTree, this does not skip components marked as destroying:
        // OnDestroyRequested marks the tree first and still needs them to be deactivated.
        if (component->IsAlive())
            component->OnObjectDeactivated();
    }
    auto& children = transform_->children_;
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject& child = children[i]->gameObject();
        if (child.activeInHierarchy_)
            child.DeactivateTree();
    }
}

Component* GameObject::Attach(std::unique_ptr<Component> component, Component::Cloner cloner) {
    Component* attached = component.get();
    // The owner must be set before OnObjectActivated runs, since the callbacks may ask for it.
    attached->gameObject_ = this;
    attached->cloner_ = cloner;
    components_.push_back(std::move(component));
    if (activeInHierarchy_)
        attached->OnObjectActivated();
    return attached;
}

// Swaps the plain transform for a RectTransform in place, keeping its local values, parent and
// children. An object that already has one gets it back unchanged.
RectTransform* GameObject::UseRectTransform() {
    if (auto* rect = dynamic_cast<RectTransform*>(transform_))
        return rect;
    auto rect = std::make_unique<RectTransform>();
    Transform& old = *transform_;
    rect->gameObject_ = this;
    rect->cloner_ = &CloneAs<RectTransform>;
    rect->localPosition_ = old.localPosition_;
    rect->localRotation_ = old.localRotation_;
    rect->localScale_ = old.localScale_;
    rect->parent_ = old.parent_;
    rect->children_ = std::move(old.children_);
    for (Transform* child : rect->children_)
        child->parent_ = rect.get();
    // Replacing the entry where it stands keeps the object's position among its siblings.
    if (rect->parent_)
        std::replace(rect->parent_->children_.begin(), rect->parent_->children_.end(), &old,
                     static_cast<Transform*>(rect.get()));
    RectTransform* result = rect.get();
    transform_ = result;
    // Frees the old transform, so `old` and every raw pointer to it end here. The values and links
    // have to be taken over before this line.
    components_[0] = std::move(rect);
    result->OnLocalPositionSet();
    return result;
}

void GameObject::RemoveDestroyedComponent(Component* component) {
    std::erase_if(components_,
                  [component](const std::unique_ptr<Component>& owned) { return owned.get() == component; });
}

void GameObject::OnDestroyRequested() {
    // Tear down parent first: disable the subtree, then OnDestroy, then mark everything destroyed.
    struct Tree {
        static void MarkDestroying(GameObject& object) {
            object.MarkDestroying();
            for (auto& component : object.components_)
                component->MarkDestroying();
            for (Transform* child : object.transform_->children_)
                MarkDestroying(child->gameObject());
        }
        static void NotifyDestroyed(GameObject& object) {
            for (size_t i = 0; i < object.components_.size(); ++i) {
                Component* component = object.components_[i].get();
                if (component->IsAlive())
                    component->OnOwnerDestroyed();
            }
            for (size_t i = 0; i < object.transform_->children_.size(); ++i) {
                NotifyDestroyed(object.transform_->children_[i]->gameObject());
            }
        }
        static void MarkDestroyed(GameObject& object) {
            object.MarkDestroyed();
            for (auto& component : object.components_)
                component->MarkDestroyed();
            for (Transform* child : object.transform_->children_)
                MarkDestroyed(child->gameObject());
        }
    };
    // Marking the whole subtree first makes ShouldBeActive false throughout it, so a callback that
    // calls SetActive(true) cannot switch part of it back on.
    Tree::MarkDestroying(*this);
    if (activeInHierarchy_)
        DeactivateTree();
    Tree::NotifyDestroyed(*this);
    // Comes after the notifications, so that OnOwnerDestroyed runs while the other objects of the
    // subtree do not yet count as destroyed.
    Tree::MarkDestroyed(*this);
    // Only the top object is queued, because its destructor deletes the children.
    Runtime::QueueFree(this);
}

// Unlinks the object from its parent or from its scene's roots, without freeing it or changing its
// scene_.
void GameObject::Detach(GameObject& object) {
    if (Transform* parent = object.transform_->parent_) {
        parent->RemoveChild(object.transform_);
        object.transform_->parent_ = nullptr;
    } else {
        std::erase(object.scene_->roots_, &object);
    }
}

// Copies the object and then its living children, depth first, without running activation
// callbacks. The result has no parent and is in no roots_ list; InstantiateAt links it.
GameObject* GameObject::CloneTree(const GameObject& original, Scene* scene, CloneMap& map) {
    auto* copy = new GameObject(original.name(), scene, false);
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    map.Add(&original, copy);
    for (const auto& component : original.components_) {
        if (!component->IsAlive())
            continue;
        if (!component->cloner_) {
            Log::Error("A component of '" + original.name() + "' cannot be copied; the copy goes without it");
            continue;
        }
        std::unique_ptr<Component> clone = component->cloner_(*component);
        clone->gameObject_ = copy;
        clone->cloner_ = component->cloner_;
        // Components are mapped as well as objects, so references to either can be re-pointed.
        map.Add(component.get(), clone.get());
        // The first clone is taken as the transform; the unchecked cast holds because the
        // transform stands first in components_.
        if (!copy->transform_)
            copy->transform_ = static_cast<Transform*>(clone.get());
        copy->components_.push_back(std::move(clone));
    }
    for (Transform* child : original.transform_->children_) {
        const GameObject& childObject = child->gameObject();
        if (!childObject.IsAlive())
            continue;
        GameObject* childCopy = CloneTree(childObject, scene, map);
        childCopy->transform_->parent_ = copy->transform_;
        copy->transform_->children_.push_back(childCopy->transform_);
    }
    return copy;
}

GameObject* GameObject::InstantiateAt(const GameObject& original, Transform* parent, const Vector3* position,
                                      const Quaternion* rotation) {
    Scene* scene = parent ? &parent->gameObject().scene() : &Scenes::active();
    CloneMap map;
    GameObject* copy = CloneTree(original, scene, map);
    copy->SetName(original.name() + " (Clone)");
    Transform& transform = *copy->transform_;
    // Linking waits until CloneTree has returned. With a parent inside the template, an earlier
    // link would make the copy part of what is being copied.
    if (parent) {
        transform.parent_ = parent;
        parent->children_.push_back(&transform);
    } else {
        scene->roots_.push_back(copy);
    }
    transform.OnParentChanged(false);
    transform.MarkWorldDirty();
    if (position)
        transform.SetPosition(*position);
    if (rotation)
        transform.SetRotation(*rotation);
    // Needs the complete map: a component may refer to an object copied after it. The cast passes
    // over the entries that are game objects.
    if (referenceRemapper) {
        for (const auto& [from, to] : map.pairs()) {
            if (auto* component = dynamic_cast<Component*>(to))
                referenceRemapper(*component, map);
        }
    }
    // Comes last, so that callbacks find the copy placed and its references re-pointed. A copy
    // whose own switch is off, or whose parent is inactive, stays inactive and runs none.
    copy->RefreshActivity();
    return copy;
}

// Expects a root object: it moves the entry between the two roots_ lists and leaves the parent
// link alone.
void GameObject::MoveToScene(Scene& scene) {
    if (scene_ == &scene)
        return;
    std::erase(scene_->roots_, this);
    scene.roots_.push_back(this);
    SetSceneOfTree(&scene);
    // Activity depends on the scene's activated_, so the move itself can activate or deactivate
    // the subtree.
    RefreshActivity();
}

void GameObject::SetSceneOfTree(Scene* scene) {
    scene_ = scene;
    for (Transform* child : transform_->children_)
        child->gameObject().SetSceneOfTree(scene);
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    return GameObject::InstantiateAt(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return GameObject::InstantiateAt(original, parent, &position, &rotation);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object)
        return;
    Scenes::MoveToScene(*object, Scenes::persistent());
}

Object* CloneMap::Find(const Object* original) const {
    for (const auto& [from, to] : pairs_) {
        if (from == original)
            return to;
    }
    return nullptr;
}

void SetReferenceRemapper(ReferenceRemapper remapper) {
    referenceRemapper = remapper;
}

}  // namespace Engine
