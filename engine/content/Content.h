#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/reflect/ContentError.h"

namespace Engine {

class GameObject;
class Scene;

// The authored content of the run: every data asset of <root>/assets/**.json and every prefab of
// <root>/prefabs/**.json, loaded once, plus the scene files of <root>/scenes, built on request. Types are looked up in
// Registry::Instance(). Problems are logged as they are found and returned; loading goes on with the rest.
class Content {
public:
    // Loads (or reloads) the assets and prefabs under `root`: creates every asset, reads their fields, builds every
    // prefab into dormant template storage, then runs each asset's OnAfterLoad in load order. A reload frees the
    // previous assets at once, so it belongs on a blank runtime (after Runtime::Reset), where no live object still
    // points at them.
    static std::vector<ContentError> Load(const std::filesystem::path& root = "content");
    static bool isLoaded();

    // Whether the next load keeps developer-only content. A development build (TORVASK_DEVELOPER_TOOLS) keeps it; a
    // release build drops it before anything is resolved: every JSON object marked "developerOnly": true, with all it
    // holds, and every file under a "developer" folder. Fields pointing into dropped content read empty. A developer
    // type met outside such content is a content error in both builds.
    static void SetDeveloperContent(bool keep);
    static bool developerContent();
    static const std::filesystem::path& root();

    // A loaded asset by name; null when there is none.
    static Asset* FindAsset(std::string_view name);
    template <class T>
    static T* Find(std::string_view name) {
        return dynamic_cast<T*>(FindAsset(name));
    }
    // Every loaded asset, in load order (files sorted by path, entries in file order).
    static std::vector<Asset*> assets();

    // The template object of a prefab, by its path under prefabs/ without ".json" ("UI/PausePopup"); null when there
    // is none. Templates never receive callbacks; copy them with Instantiate.
    static GameObject* FindPrefab(std::string_view path);
    static std::vector<std::string> prefabPaths();

    // True when <root>/scenes/<name>.json exists.
    static bool HasScene(std::string_view name);
    static std::vector<std::string> sceneNames();
    // Builds the objects of a scene file as roots of `scene` (which stays dormant until activated).
    static std::vector<ContentError> BuildScene(std::string_view name, Scene& scene);

    // Takes ownership of a run-time asset (a CloneAsset copy) until the content is released.
    static Asset* Keep(std::unique_ptr<Asset> asset);

    // Frees every asset and template. The runtime's reset does this too.
    static void Release();
};

}  // namespace Engine
