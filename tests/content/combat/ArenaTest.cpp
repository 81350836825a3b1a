// The arena scene of the game's content played headless from a recorded input log: the hero walks up to a dummy
// enemy, the pistol fires, every hit carries the record the pistol builds, the dummy hears the shots and dies. The
// same run drawn off-screen shows the hero, the dummy and a bullet in flight.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "combat/characters/CharacterAgentController.h"
#include "combat/skills/SkillMono.h"
#include "combat/weapons/Bullet.h"
#include "combat/weapons/PistolWeaponSkill.h"
#include "engine/anim/SkeletalAnimation.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputLog.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "framework/core/BaseLauncher.h"
#include "tests/combat/support/HeroTest.h"
#include "tests/support/OffscreenGL.h"

namespace Torvask::Testing {
namespace {

using Engine::Color32;

class ArenaTest : public HeroTest {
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

    // Opens the scene and makes the run start's calls: the navigation graph, the hero's stats and weapons. The
    // dummy stands up the arena, in the pistol's way.
    void Open() {
        auto load = Engine::SceneManager::LoadSceneAsync("test/Arena");
        for (int frame = 0; frame < 10 && !load->isDone(); ++frame)
            StepFrames(1);
        ASSERT_TRUE(load->isDone());
        Root("Launcher")->GetComponent<Kelvane::Core::BaseLauncher>()->Initialize();
        const auto bytes = Engine::Resources::LoadBytes("AStarPath/AStarPath_arena");
        ASSERT_TRUE(bytes.has_value());
        ASSERT_TRUE(Root("Navigation")->GetComponent<Engine::NavGraph>()->LoadFromBytes(*bytes));
        hero = Root("Hero")->GetComponent<Player>();
        const Engine::Vector3 start = hero->transform().position();
        hero->Initialize();
        hero->transform().SetPosition(start);
        hero->ResetStats(1, 1);
        hero->SetupSkills();
        dummy = MakeDummy({0, 0, 4}, 60);
        pistol = Asset<PistolWeaponSkill>("pistol");
    }

    // The recorded walk, its frames counted from now.
    void ReplayWalk() {
        std::ifstream file(std::string(TORVASK_SOURCE_DIR) + "/tests/content/combat/walk-to-dummy.input");
        std::stringstream text;
        text << file.rdbuf();
        Engine::InputLog recorded;
        std::string error;
        ASSERT_TRUE(Engine::InputLog::Parse(text.str(), recorded, error)) << error;
        Engine::InputLog shifted(recorded.screenWidth(), recorded.screenHeight());
        const int now = Engine::Time::frameCount();
        for (const auto& entry : recorded.entries())
            shifted.Add(entry.frame + now, entry.input);
        Engine::Input::Replay(shifted);
    }

    Engine::Vector2 ScreenOf(const Engine::Vector3& world) const {
        const Engine::Vector3 point = Engine::Camera::main()->WorldToScreenPoint(world);
        return {point.x, point.y};
    }

    Player* hero = nullptr;
    Dummy* dummy = nullptr;
    PistolWeaponSkill* pistol = nullptr;
};

TEST_F(ArenaTest, TheHeroWalksUpAndShootsTheDummyDown) {
    Engine::Screen::SetSize(540, 960);
    Open();
    ReplayWalk();
    const float startZ = hero->transform().position().z;
    int frames = 0;
    while (dummy->alive && frames < 60 * 15) {
        StepFrames(1);
        ++frames;
    }
    ASSERT_FALSE(dummy->alive) << "the dummy still stands after 15 s";
    EXPECT_GT(hero->Position().z, startZ + 3) << "the stick walked the hero up the arena";
    EXPECT_FALSE(enemies->Contains(dummy));

    // Each hit is the pistol's record: the hero's damage plus the pistol's, the critical values of both.
    ASSERT_GE(dummy->hits.size(), 2u);
    for (const DamageData& hit : dummy->hits) {
        EXPECT_EQ(hit.SkillCaster.Get(), hero);
        EXPECT_FLOAT_EQ(hit.Damage, 10 + 5);
        EXPECT_FLOAT_EQ(hit.CriticalRate, 0.05f + 0.05f);
        EXPECT_FLOAT_EQ(hit.CriticalDamage, 1.5f);
        EXPECT_FLOAT_EQ(hit.ExecuteThreshold, 0);
        EXPECT_NEAR(hit.DamageDir.z, 1, 0.05f) << "aimed up the arena at the dummy";
        EXPECT_NEAR(hit.DamageDir.y, 0, 0.02f) << "the gun and the dummy's aim point are at one height";
    }
    // It heard every shot (the pistol's noise) and every bullet that died.
    EXPECT_GE(dummy->noises.size(), 2 * dummy->hits.size() - 1);
    // Each bullet's death made noise with the vibration on.
    EXPECT_GE(haptics->played.size(), dummy->hits.size());
    for (Engine::HapticPreset preset : haptics->played)
        EXPECT_EQ(preset, Engine::HapticPreset::LightSelection);
    EXPECT_FALSE(Engine::Input::replaying());
}

struct Shape {
    int width, height;
};

class ArenaPictureTest : public ArenaTest, public ::testing::WithParamInterface<Shape> {
protected:
    // True when a pixel within `radius` of the point has the colour (each channel within 24).
    static bool Shows(const std::vector<Color32>& pixels, Engine::Vector2 at, Color32 color, int radius = 5) {
        const int width = Engine::Screen::width();
        const int height = Engine::Screen::height();
        for (int y = static_cast<int>(at.y) - radius; y <= static_cast<int>(at.y) + radius; ++y) {
            for (int x = static_cast<int>(at.x) - radius; x <= static_cast<int>(at.x) + radius; ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height)
                    continue;
                const Color32 seen = pixels[static_cast<size_t>(y * width + x)];
                if (std::abs(seen.r - color.r) <= 24 && std::abs(seen.g - color.g) <= 24 &&
                    std::abs(seen.b - color.b) <= 24)
                    return true;
            }
        }
        return false;
    }
};

TEST_P(ArenaPictureTest, DrawsTheHeroTheDummyAndABulletInFlight) {
    const Shape shape = GetParam();
    Engine::Testing::OffscreenGL gl("arena", shape.width, shape.height);
    ASSERT_TRUE(gl.ok());
    Open();
    ReplayWalk();
    Bullet* flying = nullptr;
    for (int frame = 0; frame < 60 * 6 && !flying; ++frame) {
        StepFrames(1);
        for (const auto& handle : pools->activePool()) {
            Engine::GameObject* object = handle.Get();
            Bullet* bullet = object && object->activeSelf() ? object->GetComponent<Bullet>() : nullptr;
            // Halfway to the dummy, clear of the hero.
            if (bullet && bullet->transform().position().z > hero->Position().z + 2)
                flying = bullet;
        }
    }
    ASSERT_NE(flying, nullptr) << "no bullet in flight";
    // The frame drawn is the one just stepped: nothing has moved since.
    const std::vector<Color32> pixels = Engine::Graphics::backend().ReadPixels(nullptr);
    const std::string name = "arena_" + std::to_string(shape.width) + "x" + std::to_string(shape.height);
    const std::vector<uint8_t> png = Engine::EncodePNG(shape.width, shape.height, pixels);
    if (FILE* out = std::fopen((std::string(TORVASK_BINARY_DIR) + "/" + name + ".png").c_str(), "wb")) {
        std::fwrite(png.data(), 1, png.size(), out);
        std::fclose(out);
    }

    const Engine::Transform& body = hero->animator->transform();
    EXPECT_TRUE(Shows(pixels, ScreenOf(body.TransformPoint({0, 0.8f, 0})), {62, 124, 177, 255})) << "the hero's body";
    EXPECT_TRUE(Shows(pixels, ScreenOf(dummy->transform().position() + Engine::Vector3(0, 1, 0)), {230, 38, 38, 255}))
        << "the dummy";
    EXPECT_TRUE(Shows(pixels, ScreenOf(flying->transform().position()), {255, 219, 51, 255}, 3)) << "the bullet";
    EXPECT_TRUE(Shows(pixels, ScreenOf({-5, 0, -4}), {71, 79, 69, 255}, 1)) << "the ground";
    EXPECT_TRUE(Shows(pixels, ScreenOf({-8.5f, 3, 0}), {140, 133, 120, 255}, 1)) << "the west wall's top";
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, ArenaPictureTest, ::testing::Values(Shape{540, 960}, Shape{540, 1200}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace Torvask::Testing
