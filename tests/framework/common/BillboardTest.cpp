/*
 * Checks a health bar that turns towards the camera. CameraVariableSetter publishes the camera
 * into a variable, the billboard reads it from there, and a late tick applies the rotation, so the
 * camera has to be published before the frame is stepped.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/common/Billboard.h"
#include "framework/common/CameraVariableSetter.h"
#include "framework/core/Ticker.h"
#include "framework/variables/Variables.h"
#include "tests/support/EngineTest.h"

namespace Kelvane::Common {
namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

class BillboardTest : public Engine::Testing::EngineTest {};

TEST_F(BillboardTest, APublishedCameraIsFacedFaceUpKeepingTheParentsHeading) {
    Variables::CameraVariable mainCamera;
    GameObject* eye = GameObject::Create("Eye");
    eye->transform().SetRotation(Quaternion::Euler(60, 20, 0));
    auto* camera = eye->AddComponent<Engine::Camera>();
    auto* setter = eye->AddComponent<CameraVariableSetter>();
    setter->variable = &mainCamera;
    setter->camera = camera;
    setter->Initialize();
    ASSERT_EQ(mainCamera.Value().Get(), camera);

    Core::Ticker ticker;
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->transform().SetRotation(Quaternion::Euler(0, 75, 0));
    GameObject* bar = GameObject::Create("HealthBar", &enemy->transform());
    // Kept inactive until the ticker, late tick and camera variable are set, so enabling finds
    // them in place.
    bar->SetActive(false);
    auto* billboard = bar->AddComponent<Billboard>();
    billboard->ticker = &ticker;
    billboard->lateTick = true;
    billboard->mainCamera = &mainCamera;
    bar->SetActive(true);
    StepFrames(1);

    const Vector3 cameraForward = eye->transform().forward();
    const Engine::Transform& t = bar->transform();
    EXPECT_LT(Vector3::Distance(t.up(), -cameraForward), 1e-4f);
    // The bar's up axis points against the camera's view, so its forward can only be the part of
    // the parent's heading lying in the camera's plane. The parent's yaw of 75 and the camera's of
    // 20 differ, so using the camera's heading instead would fail.
    const Vector3 heading = Vector3::ProjectOnPlane(enemy->transform().forward(), cameraForward).normalized();
    EXPECT_LT(Vector3::Distance(t.forward(), heading), 1e-4f);
}

}  // namespace
}  // namespace Kelvane::Common
