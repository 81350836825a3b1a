// What the arena's end-to-end tests share: the test arena opened with the navigation graph its run start loads, a
// recorded input log replayed from the current frame, and the pictures drawn off-screen (saved to look at, checked
// by colours near points of the world).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputLog.h"
#include "engine/nav/NavGraph.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "framework/core/BaseLauncher.h"
#include "tests/combat/support/HeroTest.h"

namespace Torvask::Testing {

// A phone's screen in pixels, and its name in a parameterised test's name.
struct Shape {
    int width, height;
};
inline std::string ShapeName(const ::testing::TestParamInfo<Shape>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

class ArenaFixture : public HeroTest {
protected:
    void TearDown() override {
        HeroTest::TearDown();
        Engine::Graphics::SetBackend(nullptr);
        Engine::Screen::Reset();
    }

    static Engine::GameObject* Root(const char* name) {
        for (Engine::GameObject* root : Engine::Scenes::active().rootObjects()) {
            if (root->name() == name)
                return root;
        }
        return nullptr;
    }

    // Loads the arena scene, sets up its launcher and the navigation graph; `hero` is the scene's player, not yet
    // initialised.
    void LoadArena() {
        auto load = Engine::SceneManager::LoadSceneAsync("test/Arena");
        for (int frame = 0; frame < 10 && !load->isDone(); ++frame)
            StepFrames(1);
        ASSERT_TRUE(load->isDone());
        Root("Launcher")->GetComponent<Kelvane::Core::BaseLauncher>()->Initialize();
        const auto bytes = Engine::Resources::LoadBytes("AStarPath/AStarPath_arena");
        ASSERT_TRUE(bytes.has_value());
        ASSERT_TRUE(Root("Navigation")->GetComponent<Engine::NavGraph>()->LoadFromBytes(*bytes));
        hero = Root("Hero")->GetComponent<Player>();
    }

    // Where the arena's recorded input logs are kept.
    static std::string LogPath(const char* file) {
        return std::string(TORVASK_SOURCE_DIR) + "/tests/content/combat/" + file;
    }
    // Replays one of them, its frames counted from now.
    void Replay(const char* file) {
        Engine::InputLog recorded;
        std::string error;
        ASSERT_TRUE(Engine::InputLog::Load(LogPath(file), recorded, error)) << error;
        Engine::InputLog shifted(recorded.screenWidth(), recorded.screenHeight());
        start = Engine::Time::frameCount();
        for (const auto& entry : recorded.entries())
            shifted.Add(entry.frame + start, entry.input);
        Engine::Input::Replay(shifted);
    }
    // Frames since the log started.
    int Frame() const { return Engine::Time::frameCount() - start; }

    Engine::Vector2 ScreenOf(const Engine::Vector3& world) const {
        const Engine::Vector3 point = Engine::Camera::main()->WorldToScreenPoint(world);
        return {point.x, point.y};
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

    // True when a pixel within `radius` of the point has the colour (each channel within `tolerance`).
    static bool Shows(const std::vector<Engine::Color32>& pixels, Engine::Vector2 at, Engine::Color32 color, int radius,
                      int tolerance = 24) {
        const int width = Engine::Screen::width();
        const int height = Engine::Screen::height();
        for (int y = static_cast<int>(at.y) - radius; y <= static_cast<int>(at.y) + radius; ++y) {
            for (int x = static_cast<int>(at.x) - radius; x <= static_cast<int>(at.x) + radius; ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height)
                    continue;
                const Engine::Color32 seen = pixels[static_cast<size_t>(y * width + x)];
                if (std::abs(seen.r - color.r) <= tolerance && std::abs(seen.g - color.g) <= tolerance &&
                    std::abs(seen.b - color.b) <= tolerance)
                    return true;
            }
        }
        return false;
    }

    Player* hero = nullptr;
    int start = 0;
};

}  // namespace Torvask::Testing
