#pragma once

// Start-up shared by the benchmarks that open the game's own scenes.

#include <filesystem>
#include <string>

#include "BakedSkinMesh/BakedSkinMeshTypes.h"
#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/physics/Layers.h"
#include "engine/reflect/Registry.h"
#include "framework/FrameworkTypes.h"
#include "framework/storage/GameData.h"
#include "screens/GameTypes.h"

namespace Bench {

// A blank runtime on a 540×960 screen with an empty save in the temporary folder `dataFolder`, and the game's
// content loaded; false when the layers or any of the content did not load.
inline bool LoadGameContent(const char* dataFolder) {
    Engine::Initialize();
    Engine::Runtime::Reset();
    Engine::Application::Reset();
    Engine::Screen::SetSize(540, 960);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / dataFolder;
    std::filesystem::remove_all(data);
    Engine::Application::SetPersistentDataPath(data.string());
    Kelvane::DataStorage::GameData::Clear();
    auto& registry = Engine::Registry::Instance();
    Engine::RegisterTypes(registry);
    Kelvane::RegisterTypes(registry);
    Torvask::RegisterTypes(registry);
    RegisterBakedSkinMeshTypes(registry);
    const std::string content = std::string(TORVASK_SOURCE_DIR) + "/content";
    return Engine::Layers::Load(content + "/settings.json") && Engine::Content::Load(content).empty();
}

}  // namespace Bench
