// The run world's camera rig stepped on a hero stand-in: the first frame's snap, the damped follow inside the bounds
// (a fixed x, z widened by offsetZ), the boss and loss zooms on orthographic sizes (the perspective game camera's
// field of view following them), the loss close-up one real second later even while paused, looking at the hero, the
// revive, a shake cut short by another ending at rest, and the minimap camera's switch.
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "framework/events/Channels.h"
#include "framework/variables/Variables.h"
#include "stages/camera/CameraConfig.h"
#include "stages/camera/CameraFollow.h"
#include "tests/stages/support/StageTest.h"

namespace Torvask::Testing {
namespace {

using Engine::Vector3;

class CameraFollowTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        config = Asset<CameraConfig>("stageCameraConfig");
        config->horizontal = true;
        config->vertical = true;
        config->min = {2, 10};
        config->max = {2, 30};  // a deep room: x fixed at its centre
        config->offsetZ = 12;
        config->height = 20;
        config->fov = 50;
        Asset<CameraConfigVariable>("currentCameraConfig")->SetValue(config);
        followed = Engine::GameObject::Create("Followed");
        followed->transform().SetPosition({-3, 0, 15});
        Asset<Kelvane::Variables::TransformVariable>("cameraTarget")->SetValue(&followed->transform());
        world = pools->Spawn(*Engine::Content::FindPrefab("stages/World"));
        rig = world->GetComponentInChildren<CameraFollow>();
        ASSERT_NE(rig, nullptr);
        game = rig->camera.Get();
        closeUp = rig->cameraPlayer.Get();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(closeUp, nullptr);
    }

    // Stepped in 0.02 s frames of real time.
    static void Seconds(float seconds) { StepFrames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }

    Vector3 RigAt() const { return rig->transform().position(); }

    CameraConfig* config = nullptr;
    Engine::GameObject* followed = nullptr;
    Engine::GameObject* world = nullptr;
    CameraFollow* rig = nullptr;
    Engine::Camera* game = nullptr;
    Engine::Camera* closeUp = nullptr;
};

TEST_F(CameraFollowTest, SnapsOnTheFirstFrameThenFollowsSmoothlyInsideTheBounds) {
    EXPECT_FALSE(closeUp->gameObject().activeSelf());
    StepFrames(1, 0.02f);
    EXPECT_EQ(RigAt(), Vector3(2, 20, 15));  // x held at the room's centre, the configured height
    EXPECT_EQ(game->fieldOfView(), 50);

    // The hero runs far beyond the bounds: z stops at max z + offsetZ, reached in a damped way.
    followed->transform().SetPosition({9, 0, 80});
    StepFrames(1, 0.02f);
    const float firstStep = RigAt().z - 15;
    EXPECT_GT(firstStep, 0.0f);
    EXPECT_LT(firstStep, 5.0f);
    Seconds(3);
    EXPECT_NEAR(RigAt().z, 42, 0.05f);
    EXPECT_EQ(RigAt().x, 2);
    EXPECT_EQ(RigAt().y, 20);

    // In slow motion the follow slows with scaled time.
    followed->transform().SetPosition({0, 0, 10});
    Engine::Time::SetTimeScale(0.1f);
    Seconds(0.5f);
    const float slowed = 42 - RigAt().z;
    Engine::Time::SetTimeScale(1);
    Seconds(0.05f);
    EXPECT_GT(slowed, 0.0f);
    EXPECT_LT(slowed, 42 - RigAt().z);

    // Bounds switched off: the rig follows freely at the configured height.
    config->horizontal = config->vertical = false;
    followed->transform().SetPosition({-7, 3, 60});
    Seconds(4);
    EXPECT_LT(Vector3::Distance(RigAt(), {-7, 20, 60}), 0.05f);
}

TEST_F(CameraFollowTest, ZoomsForTheBossAndTheLossAndComesBackOnTheRevive) {
    const float normal = game->orthographicSize();
    StepFrames(1, 0.02f);
    ASSERT_FALSE(game->orthographic());
    rig->OnBossFight();
    Seconds(0.1f);
    EXPECT_GT(game->orthographicSize(), normal);
    EXPECT_GT(game->fieldOfView(), 50);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(game->orthographicSize(), rig->bossOrthoSize);
    // The perspective camera shows the boss's arena widened by 16 / 14 around the same centre.
    EXPECT_NEAR(game->fieldOfView(), 56.108f, 0.01f);
    rig->OnBossFightEnd();
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(game->orthographicSize(), normal);
    EXPECT_FLOAT_EQ(game->fieldOfView(), 50);

    // The loss while paused: the close-up comes one real second later and follows the hero exactly.
    Engine::Time::SetTimeScale(0);
    rig->OnLose();
    Seconds(0.9f);
    EXPECT_FALSE(closeUp->gameObject().activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(closeUp->gameObject().activeSelf());
    Engine::Time::SetTimeScale(1);
    const Vector3 hero(30, 1, -40);
    followed->transform().SetPosition(hero);
    Seconds(0.4f);
    EXPECT_EQ(RigAt(), hero);
    EXPECT_FLOAT_EQ(closeUp->orthographicSize(), rig->loseOrthoSize);
    // The close-up looks down on the fallen hero from above, the hero in the middle of its picture.
    const Engine::Transform& eye = closeUp->transform();
    EXPECT_GT(eye.position().y, hero.y + 20);
    const Vector3 toHero = hero - eye.position();
    EXPECT_LT(Vector3::Cross(eye.forward(), toHero).magnitude(), 0.01f);
    EXPECT_GT(Vector3::Dot(eye.forward(), toHero), 0.0f);
    EXPECT_GT(toHero.magnitude(), closeUp->nearClipPlane());

    rig->OnRevive();
    EXPECT_FALSE(closeUp->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(game->orthographicSize(), rig->loseOrthoSize);
    StepFrames(1, 0.02f);
    EXPECT_EQ(RigAt(), Vector3(2, 20, -2));  // back above the bounds at once, never inside the ground
    EXPECT_LT(game->fieldOfView(), 50);      // still close, zooming out
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(game->orthographicSize(), normal);
    EXPECT_FALSE(rig->moveImmediately);
}

TEST_F(CameraFollowTest, AShakeCutShortByTheNextEndsWithTheCameraAtRest) {
    StepFrames(1, 0.02f);
    rig->OnShake();
    Seconds(0.1f);
    EXPECT_GT(game->transform().localPosition().magnitude(), 0.0f);
    EXPECT_LE(game->transform().localPosition().magnitude(), CameraFollow::kShakeStrength * 1.8f);
    rig->OnShake();
    Seconds(0.1f);
    EXPECT_GT(game->transform().localPosition().magnitude(), 0.0f);
    Seconds(0.3f);
    EXPECT_EQ(game->transform().localPosition(), Vector3::zero());
}

TEST_F(CameraFollowTest, TheMinimapCameraIsSwitchedByTheMapPopupsChannel) {
    auto* toggle = Asset<Kelvane::Events::BooleanEvent>("toggleCameraMinimap");
    Engine::Camera* minimap = rig->cameraMiniMap.Get();
    ASSERT_NE(minimap, nullptr);
    EXPECT_FALSE(minimap->gameObject().activeSelf());
    toggle->Raise(true);
    EXPECT_TRUE(minimap->gameObject().activeSelf());
    EXPECT_TRUE(minimap->orthographic());
    toggle->Raise(false);
    EXPECT_FALSE(minimap->gameObject().activeSelf());
}

}  // namespace
}  // namespace Torvask::Testing
