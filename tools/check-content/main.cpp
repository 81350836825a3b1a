// Loads every asset, prefab and scene of a content folder and fails when anything does not resolve: a type, a
// field, a reference or an operation. Usage: check-content [content-folder]
#include <cstdio>
#include <filesystem>
#include <string>

#include "BakedSkinMesh/BakedSkinMeshTypes.h"
#include "engine/content/Content.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "framework/FrameworkTypes.h"
#include "screens/GameTypes.h"

int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : "content";
    std::error_code error;
    if (!std::filesystem::is_directory(root, error)) {
        std::fprintf(stderr, "check-content: %s is not a folder\n", root.generic_string().c_str());
        return 2;
    }
    // Every library's types, lowest layer first.
    Engine::RegisterTypes(Engine::Registry::Instance());
    Kelvane::RegisterTypes(Engine::Registry::Instance());
    Torvask::RegisterTypes(Engine::Registry::Instance());
    RegisterBakedSkinMeshTypes(Engine::Registry::Instance());
    Engine::Runtime::Reset();

    // Every problem is logged where it is found, also those met after loading (a texture or a sound that does not
    // decode); here the logged errors are only counted.
    const size_t errorsBefore = Engine::Log::errorCount();
    Engine::Content::Load(root);
    const auto scenes = Engine::Content::sceneNames();
    for (const std::string& name : scenes) {
        Engine::Scene& scene = Engine::Scenes::Create("check-content " + name);
        Engine::Content::BuildScene(name, scene);
        Engine::Scenes::Unload(scene);
    }
    const size_t errors = Engine::Log::errorCount() - errorsBefore;
    std::printf("check-content: %zu assets, %zu prefabs, %zu scenes, %zu errors\n", Engine::Content::assets().size(),
                Engine::Content::prefabPaths().size(), scenes.size(), errors);
    Engine::Runtime::Reset();
    return errors == 0 ? 0 : 1;
}
