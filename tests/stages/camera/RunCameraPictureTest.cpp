// The game scene's camera drawn by OpenGL off-screen on two phone shapes, on the first stage: the hero against the
// top wall of its room stays in sight, and after the loss the close-up shows the fallen hero in the middle of the
// screen. The pictures are kept in the build folder to look at.
#include <gtest/gtest.h>

#include <string>

#include "combat/characters/CharacterAgentController.h"
#include "combat/characters/Player.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/events/Channels.h"
#include "stages/camera/CameraFollow.h"
#include "stages/run/GamePlayController.h"
#include "tests/screens/support/ScreenTest.h"
#include "tests/support/OffscreenGL.h"

namespace Torvask::Testing {
namespace {

using Engine::Color32;
using Engine::Vector3;

struct Shape {
    int width, height;
};

const Color32 kWall{143, 135, 122, 255};
const Color32 kFloor{77, 84, 77, 255};

class RunCameraPictureTest : public ScreenTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Engine::Screen::SetSize(GetParam().width, GetParam().height);
        gl = std::make_unique<Engine::Testing::OffscreenGL>("camera", GetParam().width, GetParam().height);
        if (!gl->ok())
            GTEST_SKIP() << "no OpenGL";
        // The game scene's launcher starts the run by itself.
        auto load = Engine::SceneManager::LoadSceneAsync("GameScene");
        for (int frame = 0; frame < 10 && !load->isDone(); ++frame)
            StepFrames(1);
        ASSERT_TRUE(load->isDone());
        StepFrames(1);
        for (Engine::GameObject* root : Engine::Scenes::active().rootObjects()) {
            if (auto* run = root->GetComponent<GamePlayController>())
                hero = run->SpawnedPlayer();
            if (auto* found = root->GetComponentInChildren<CameraFollow>())
                rig = found;
        }
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(rig, nullptr);
    }
    void TearDown() override {
        ScreenTest::TearDown();
        gl.reset();
    }
    std::string Name(const char* what) const {
        return std::string(what) + "_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
    }
    // The share of the pixels in a square of `radius` around the screen point that have the colour.
    static float ShareOf(const std::vector<Color32>& pixels, Engine::Vector2 at, Color32 color, int radius) {
        int matching = 0, total = 0;
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                ++total;
                matching += Shows(pixels, {at.x + static_cast<float>(dx), at.y + static_cast<float>(dy)}, color, 0);
            }
        }
        return static_cast<float>(matching) / static_cast<float>(total);
    }
    // The middle of the hero's figure, which leans back towards the camera from its feet.
    Vector3 FigureMiddle() const {
        const Engine::Transform& figure = *hero->transform().Find("Visual/Skeleton");
        return figure.position() + figure.up() * 0.9f;
    }

    std::unique_ptr<Engine::Testing::OffscreenGL> gl;
    Player* hero = nullptr;
    CameraFollow* rig = nullptr;
};

TEST_P(RunCameraPictureTest, TheHeroAgainstTheTopWallOfItsRoomStaysInSight) {
    // The first room's floor ends at z = 10, where its top wall begins; the hero stands close up to it, off the door.
    hero->agentController->Warp({-3, 0, 9.5f});
    StepSeconds(1.5f);
    const Engine::Camera& camera = *rig->camera.Get();
    const Vector3 middle = camera.WorldToScreenPoint(FigureMiddle());
    ASSERT_GT(middle.x, 0);
    ASSERT_LT(middle.x, static_cast<float>(GetParam().width));
    ASSERT_GT(middle.y, 0);
    ASSERT_LT(middle.y, static_cast<float>(GetParam().height) * 0.85f) << "below the HUD's top bar";
    const auto pixels = Picture(Name("hero_at_top_wall"));
    EXPECT_LT(ShareOf(pixels, {middle.x, middle.y}, kWall, 4), 0.5f) << "the figure is not drawn over by the wall";
}

TEST_P(RunCameraPictureTest, TheLossClosesUpOnTheFallenHero) {
    StepSeconds(0.5f);
    hero->InvincibleDuration = 0;
    DamageData hit;
    hit.Damage = 1e6f;
    hit.IgnoreDefence = true;
    hero->TakeDamage(hit);
    ASSERT_FALSE(hero->Alive());
    Asset<Kelvane::Events::Event>("loseEvent")->Raise();
    StepSeconds(1.35f);  // the close-up comes a second later and zooms in for 0.3 s, before the lose popup
    const Engine::Camera& closeUp = *rig->cameraPlayer.Get();
    ASSERT_TRUE(closeUp.gameObject().activeInHierarchy());
    const Vector3 feet = closeUp.WorldToScreenPoint(hero->transform().position());
    EXPECT_NEAR(feet.x, GetParam().width / 2.0f, GetParam().width * 0.05f);
    EXPECT_NEAR(feet.y, GetParam().height / 2.0f, GetParam().height * 0.05f);
    const auto pixels = Picture(Name("loss_close_up"));
    int floor = 0;
    for (const Color32& pixel : pixels)
        floor += std::abs(pixel.r - kFloor.r) <= 12 && std::abs(pixel.g - kFloor.g) <= 12 &&
                 std::abs(pixel.b - kFloor.b) <= 12;
    EXPECT_GT(floor, static_cast<int>(pixels.size()) / 3) << "the room's floor fills the picture around the hero";
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, RunCameraPictureTest, ::testing::Values(Shape{540, 960}, Shape{540, 1200}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace Torvask::Testing
