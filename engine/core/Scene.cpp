/*
 * Owns the scenes and takes them from creation through activation to unloading. Unload destroys
 * the roots and parks the scene in a second list, from which FreeUnloaded drops it once its roots
 * are gone. Reset deletes everything and builds the persistent scene and an empty active one; the
 * accessors call it when their scene does not exist yet.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Engine {

namespace {
struct SceneList {
    std::vector<std::unique_ptr<Scene>> loaded;
    std::vector<std::unique_ptr<Scene>> unloaded;  // freed once their objects are
    // Neither pointer owns its scene. Scenes are held by unique_ptr, so their addresses stay the
    // same when the vectors grow.
    Scene* active = nullptr;
    Scene* persistent = nullptr;
};

SceneList& scenes() {
    static SceneList instance;
    return instance;
}
}  // namespace

Scene& Scenes::active() {
    if (!scenes().active)
        Reset();
    return *scenes().active;
}

void Scenes::SetActive(Scene& scene) {
    scenes().active = &scene;
}

Scene& Scenes::Create(std::string name) {
    scenes().loaded.push_back(std::unique_ptr<Scene>(new Scene(std::move(name))));
    return *scenes().loaded.back();
}

Scene* Scenes::Find(std::string_view name) {
    for (auto& scene : scenes().loaded) {
        if (scene->name() == name)
            return scene.get();
    }
    return nullptr;
}

Scene& Scenes::persistent() {
    if (!scenes().persistent)
        Reset();
    return *scenes().persistent;
}

void Scenes::Activate(Scene& scene) {
    if (scene.activated_)
        return;
    // Set before any callback runs, so a nested Activate of the same scene returns at once.
    scene.activated_ = true;
    Runtime::MarkLevelLoaded();
    // A copy, because callbacks may add or remove roots; the alive test skips a root that an
    // earlier one destroyed.
    const std::vector<GameObject*> roots = scene.roots_;
    for (GameObject* root : roots) {
        if (root->IsAlive())
            root->RefreshActivity();
    }
    Runtime::RunPendingStarts();
}

void Scenes::MoveToScene(GameObject& object, Scene& scene) {
    object.transform().root()->gameObject().MoveToScene(scene);
}

void Scenes::Unload(Scene& scene) {
    SceneList& list = scenes();
    // The persistent scene is never unloaded; the request is ignored.
    if (&scene == list.persistent)
        return;
    const std::vector<GameObject*> roots = scene.roots_;
    for (GameObject* root : roots)
        Destroy(root);
    auto found = std::find_if(list.loaded.begin(), list.loaded.end(), [&](auto& s) { return s.get() == &scene; });
    if (found == list.loaded.end())
        return;
    // The scene has to outlive its destroyed roots, which stay allocated until the end of the
    // frame.
    list.unloaded.push_back(std::move(*found));
    list.loaded.erase(found);
    // The most recently added of the remaining scenes takes over as active.
    if (list.active == &scene)
        list.active = list.loaded.empty() ? nullptr : list.loaded.back().get();
}

void Scenes::FreeUnloaded() {
    std::erase_if(scenes().unloaded, [](const std::unique_ptr<Scene>& scene) { return scene->roots_.empty(); });
}

void Scenes::Reset() {
    SceneList& list = scenes();
    for (auto* group : {&list.loaded, &list.unloaded}) {
        for (auto& scene : *group) {
            // Walks the root list itself, so an object's destructor must not change that list.
            for (GameObject* root : scene->roots_)
                delete root;
            scene->roots_.clear();
        }
        group->clear();
    }
    list.persistent = &Create("DontDestroyOnLoad");
    list.persistent->activated_ = true;
    list.active = &Create("Untitled");
    // Set directly, without Activate, as the new scene has no roots to enable.
    list.active->activated_ = true;
}

}  // namespace Engine
