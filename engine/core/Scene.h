#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// A set of root objects. Objects of a scene that is not yet activated stay dormant (no callbacks) until Activate;
// template storage uses a scene that is never activated.
class Scene {
public:
    const std::string& name() const { return name_; }
    bool isActivated() const { return activated_; }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }

private:
    friend class GameObject;
    friend class Transform;
    friend class Scenes;
    friend class Runtime;
    explicit Scene(std::string name) : name_(std::move(name)) {}

    std::string name_;
    std::vector<GameObject*> roots_;
    bool activated_ = false;
};

// The loaded scenes. New objects without a parent join the active scene.
class Scenes {
public:
    static Scene& active();
    static void SetActive(Scene& scene);
    static Scene& Create(std::string name);
    static Scene* Find(std::string_view name);
    // The scene of objects marked to survive scene changes.
    static Scene& persistent();

    // Enables the scene's objects (Awake, OnEnable, parent first, root by root), then runs their Starts.
    static void Activate(Scene& scene);
    // Moves a root object (with its subtree) into another scene; a child is moved with its root.
    static void MoveToScene(GameObject& object, Scene& scene);
    // Destroys every object of the scene and forgets it.
    static void Unload(Scene& scene);

private:
    friend class Runtime;
    static void Reset();
    static void FreeUnloaded();
};

}  // namespace Engine
