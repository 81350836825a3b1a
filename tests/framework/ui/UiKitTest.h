#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "framework/FrameworkTypes.h"
#include "tests/support/EngineTest.h"

namespace Kelvane::Testing {

// One shared journal of "<who>.<what>" lines for the recording test types.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}
inline std::vector<std::string> TakeJournal() {
    std::vector<std::string> lines = std::move(Journal());
    Journal().clear();
    return lines;
}

// The UI kit's tests: a 1080x1920 screen, the engine's and the framework's types, and scenes from a folder of
// tests/content/uikit.
class UiKitTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::Reset();
        Engine::Screen::SetSize(1080, 1920);
        auto& registry = Engine::Registry::Instance();
        Engine::RegisterTypes(registry);
        Kelvane::RegisterTypes(registry);
        TakeJournal();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Engine::Screen::Reset();
    }

    static void LoadContent(std::string_view folder) {
        const auto errors =
            Engine::Content::Load(std::string(TORVASK_SOURCE_DIR) + "/tests/content/uikit/" + std::string(folder));
        for (const auto& error : errors)
            ADD_FAILURE() << error.ToString();
    }

    // Builds the scene, makes it the active one and enables its objects.
    static Engine::Scene& Open(std::string_view name) {
        Engine::Scene& scene = Engine::Scenes::Create(std::string(name));
        const auto errors = Engine::Content::BuildScene(name, scene);
        for (const auto& error : errors)
            ADD_FAILURE() << error.ToString();
        Engine::Scenes::SetActive(scene);
        Engine::Scenes::Activate(scene);
        return scene;
    }

    // An object by its path from a root of the active scene ("Root/Child").
    static Engine::GameObject* Find(std::string_view path) {
        const size_t slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        for (Engine::GameObject* root : Engine::Scenes::active().rootObjects()) {
            if (root->name() != rootName)
                continue;
            if (slash == std::string_view::npos)
                return root;
            Engine::Transform* found = root->transform().Find(path.substr(slash + 1));
            return found ? &found->gameObject() : nullptr;
        }
        return nullptr;
    }

    template <class T>
    static T& Get(std::string_view path) {
        Engine::GameObject* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        T* component = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }
};

}  // namespace Kelvane::Testing
