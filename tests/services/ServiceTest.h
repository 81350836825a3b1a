#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "BakedSkinMesh/BakedSkinMeshTypes.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/reflect/Registry.h"
#include "framework/storage/GameData.h"
#include "screens/GameTypes.h"
#include "tests/framework/ui/UiKitTest.h"
#include "tests/support/TempFolder.h"

namespace Torvask::Testing {

// The game services' tests: every type of the engine, the framework and the game, a data folder of the test's own,
// and content from the game's folder or a folder of tests/content/services.
class ServiceTest : public Kelvane::Testing::UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        Torvask::RegisterTypes(Engine::Registry::Instance());
        RegisterBakedSkinMeshTypes(Engine::Registry::Instance());
        data = Engine::Testing::FreshTempFolder("services");
        Engine::Application::SetPersistentDataPath(data.string());
        Kelvane::DataStorage::GameData::Clear();
    }
    void TearDown() override {
        Kelvane::DataStorage::GameData::Clear();
        UiKitTest::TearDown();
    }

    static void LoadFolder(const std::string& folder) {
        for (const auto& error : Engine::Content::Load(folder))
            ADD_FAILURE() << error.ToString();
    }
    static void LoadGameContent() { LoadFolder(std::string(TORVASK_SOURCE_DIR) + "/content"); }
    static void LoadTestContent(std::string_view folder) {
        LoadFolder(std::string(TORVASK_SOURCE_DIR) + "/tests/content/services/" + std::string(folder));
    }

    // A root object by name in the active scene or among the objects that outlive scene loads.
    static Engine::GameObject* FindRoot(std::string_view name) {
        for (Engine::Scene* scene : {&Engine::Scenes::active(), &Engine::Scenes::persistent()}) {
            for (Engine::GameObject* root : scene->rootObjects()) {
                if (root->name() == name)
                    return root;
            }
        }
        return nullptr;
    }
    template <class T>
    static T& GetRoot(std::string_view name) {
        Engine::GameObject* object = FindRoot(name);
        EXPECT_NE(object, nullptr) << name;
        T* component = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << name;
        return *component;
    }

    // Steps frames of 1/60 s for about `seconds`.
    static void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    std::filesystem::path data;
};

}  // namespace Torvask::Testing
