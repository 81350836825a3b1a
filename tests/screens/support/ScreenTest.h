#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "BakedSkinMesh/BakedSkinMeshTypes.h"
#include "engine/content/Content.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/physics/Layers.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "engine/text/Format.h"
#include "framework/FrameworkTypes.h"
#include "framework/core/BaseLauncher.h"
#include "framework/events/BaseEvent.h"
#include "framework/storage/GameData.h"
#include "screens/GameTypes.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempFolder.h"

namespace Torvask::Testing {

// Notes what a channel raises, in order, into a shared journal as "<name>" or "<name>:<value>".
class Journal {
public:
    std::vector<std::string> Take() { return std::exchange(lines_, {}); }
    void Note(std::string line) { lines_.push_back(std::move(line)); }

private:
    std::vector<std::string> lines_;
};

class HeardBase {
public:
    virtual ~HeardBase() = default;
};

template <class... T>
class Heard : public HeardBase, public Kelvane::Events::IEventListener<T...> {
public:
    Heard(Kelvane::Events::BaseEvent<T...>& channel, Journal& journal, std::string name)
        : channel_(channel), journal_(journal), name_(std::move(name)) {
        channel.AddListener(*this);
    }
    ~Heard() override { channel_.RemoveListener(*this); }
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;

    void OnEventRaised(const T&... value) override {
        if constexpr (sizeof...(T) == 0) {
            journal_.Note(name_);
        } else {
            journal_.Note(name_ + ":" + Text(value...));
        }
        ++count;
    }
    int count = 0;

private:
    template <class V>
    static std::string Text(const V& value) {
        if constexpr (std::is_same_v<V, bool>)
            return value ? "true" : "false";
        else if constexpr (requires { value.Scene; })
            return value.Scene + " " + Engine::Strings::Format("{0}", value.MinLoadTime);
        else if constexpr (std::is_arithmetic_v<V>)
            return std::to_string(value);
        else if constexpr (std::is_convertible_v<V, double>)
            return std::to_string(static_cast<double>(value));
        else
            return "?";
    }

    Kelvane::Events::BaseEvent<T...>& channel_;
    Journal& journal_;
    std::string name_;
};

// Screen tests run the game's content headless on a phone-shaped screen: every library's types, the content folder,
// game data in a folder of the test's own. The canvas matches the width, so one canvas unit is width / 1080 pixels.
class ScreenTest : public Engine::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::Reset();
        Engine::Screen::SetSize(540, 960);
        Engine::Application::SetPersistentDataPath(Engine::Testing::FreshTempFolder("screens").string());
        Kelvane::DataStorage::GameData::Clear();
        auto& registry = Engine::Registry::Instance();
        Engine::RegisterTypes(registry);
        Kelvane::RegisterTypes(registry);
        Torvask::RegisterTypes(registry);
        RegisterBakedSkinMeshTypes(registry);
        const std::string content = std::string(TORVASK_SOURCE_DIR) + "/content";
        ASSERT_TRUE(Engine::Layers::Load(content + "/settings.json"));
        for (const auto& error : Engine::Content::Load(content))
            ADD_FAILURE() << error.ToString();
    }
    void TearDown() override {
        // Listeners leave their channels while the channels still exist.
        heard_.clear();
        EngineTest::TearDown();
        Engine::Content::Release();
        Kelvane::DataStorage::GameData::Clear();
        Engine::Screen::Reset();
    }

    // Notes each raise of the channel in `journal` under the name.
    template <class... T>
    Heard<T...>& Listen(Kelvane::Events::BaseEvent<T...>* channel, std::string name) {
        auto heard = std::make_unique<Heard<T...>>(*channel, journal, std::move(name));
        Heard<T...>& kept = *heard;
        heard_.push_back(std::move(heard));
        return kept;
    }

    // Loads a scene of the content and lets its launcher initialise what it starts.
    static void OpenScene(const std::string& name) {
        auto load = Engine::SceneManager::LoadSceneAsync(name);
        for (int frame = 0; frame < 10 && !load->isDone(); ++frame)
            StepFrames(1);
        ASSERT_TRUE(load->isDone()) << name;
        Root("Launcher")->GetComponent<Kelvane::Core::BaseLauncher>()->Initialize();
    }

    template <class T>
    static T* Asset(std::string_view name) {
        T* asset = Engine::Content::Find<T>(name);
        EXPECT_NE(asset, nullptr) << name;
        return asset;
    }
    // A run-time asset of the test, owned by the content like a copy.
    template <class T>
    static T* Keep(std::string name) {
        auto made = std::make_unique<T>();
        made->SetName(std::move(name));
        return static_cast<T*>(Engine::Content::Keep(std::move(made)));
    }

    static Engine::GameObject* Root(std::string_view name) {
        for (Engine::GameObject* root : Engine::Scenes::active().rootObjects()) {
            if (root->name() == name)
                return root;
        }
        return nullptr;
    }
    // An object by its path from a root of the active scene ("Root/Child/...").
    static Engine::GameObject* Find(std::string_view path) {
        const size_t slash = path.find('/');
        Engine::GameObject* root = Root(path.substr(0, slash));
        if (!root || slash == std::string_view::npos)
            return root;
        Engine::Transform* found = root->transform().Find(path.substr(slash + 1));
        return found ? &found->gameObject() : nullptr;
    }
    template <class T>
    static T& Get(std::string_view path) {
        Engine::GameObject* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        T* component = object ? object->GetComponent<T>() : nullptr;
        if (!component)
            throw std::runtime_error("no such component at " + std::string(path));
        return *component;
    }

    // The screen point at the centre of an element.
    static Engine::Vector2 CentreOf(const Engine::GameObject& element) {
        const auto corners = static_cast<const Engine::RectTransform&>(element.transform()).GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // A press and release on the element's centre, a frame each.
    static void Tap(const Engine::GameObject& element) {
        const Engine::Vector2 at = CentreOf(element);
        Engine::Input::Queue({0, Engine::PointerAction::Down, at});
        StepFrames(1);
        Engine::Input::Queue({0, Engine::PointerAction::Up, at});
        StepFrames(1);
    }
    // The frame drawn last, and a copy of it as build/<preset>/<name>.png to look at.
    static std::vector<Engine::Color32> Picture(const std::string& name) {
        std::vector<Engine::Color32> pixels = Engine::Graphics::backend().ReadPixels(nullptr);
        const std::vector<uint8_t> png = Engine::EncodePNG(Engine::Screen::width(), Engine::Screen::height(), pixels);
        if (FILE* out = std::fopen((std::string(TORVASK_BINARY_DIR) + "/" + name + ".png").c_str(), "wb")) {
            std::fwrite(png.data(), 1, png.size(), out);
            std::fclose(out);
        }
        return pixels;
    }
    // True when a pixel within `radius` of the point has the colour (each channel within 20).
    static bool Shows(const std::vector<Engine::Color32>& pixels, Engine::Vector2 at, Engine::Color32 color,
                      int radius = 2) {
        const int width = Engine::Screen::width();
        const int height = Engine::Screen::height();
        for (int y = static_cast<int>(at.y) - radius; y <= static_cast<int>(at.y) + radius; ++y) {
            for (int x = static_cast<int>(at.x) - radius; x <= static_cast<int>(at.x) + radius; ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height)
                    continue;
                const Engine::Color32 seen = pixels[static_cast<size_t>(y * width + x)];
                if (std::abs(seen.r - color.r) <= 20 && std::abs(seen.g - color.g) <= 20 &&
                    std::abs(seen.b - color.b) <= 20)
                    return true;
            }
        }
        return false;
    }
    // A point of an element in screen pixels: its centre moved by `offset` canvas units.
    static Engine::Vector2 PointIn(const Engine::GameObject& element, Engine::Vector2 offset = {}) {
        const float unit = static_cast<float>(Engine::Screen::width()) / 1080.0f;
        return CentreOf(element) + offset * unit;
    }

    // The element lies wholly on the screen.
    static void ExpectOnScreen(const Engine::GameObject& element) {
        const auto corners = static_cast<const Engine::RectTransform&>(element.transform()).GetWorldCorners();
        EXPECT_GE(corners[0].x, -0.5f) << element.name();
        EXPECT_GE(corners[0].y, -0.5f) << element.name();
        EXPECT_LE(corners[2].x, static_cast<float>(Engine::Screen::width()) + 0.5f) << element.name();
        EXPECT_LE(corners[2].y, static_cast<float>(Engine::Screen::height()) + 0.5f) << element.name();
    }

    // Frames of 1/60 s of real time for that many seconds.
    static void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    Journal journal;

private:
    std::vector<std::unique_ptr<HeardBase>> heard_;
};

}  // namespace Torvask::Testing
