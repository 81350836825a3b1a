#include "combat/characters/EnemyFieldOfView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "tests/combat/support/EnemyTest.h"

namespace Torvask::Testing {
namespace {

// A gunner's cone in the east room, shown, looking up +z 90 degrees wide and 6 long; the gunner itself runs no
// states, so its looking values stay as set.
class EnemyFieldOfViewTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        hero = Hero({-8, 0, -4});  // behind the wall
        enemy = SpawnEnemy("Gunner", {5, 0, -4}, false);
        StepFrames(1);
        enemy->SetEnabled(false);
        enemy->LookingAngle = 90;
        enemy->LookingDistance = 6;
        enemy->Direction = {0, 0, 1};
        enemy->ToggleFieldOfView(true);
        cone = enemy->fieldOfView.Get();
        StepFrames(1);
        ASSERT_TRUE(cone->isInitialized());
    }

    // The angle (degrees from +z toward +x) and the ground distance of each fan vertex after the centre.
    struct Ray {
        float angle, distance;
    };
    std::vector<Ray> Fan() const {
        std::vector<Ray> rays;
        const std::vector<Engine::Vector3>& vertices = cone->viewMesh()->vertices();
        for (size_t i = 1; i < vertices.size(); ++i) {
            const Engine::Vector3& v = vertices[i];
            rays.push_back({std::atan2(v.x, v.z) * Engine::Mathf::Rad2Deg, std::hypot(v.x, v.z)});
        }
        return rays;
    }

    Player* hero = nullptr;
    Enemy* enemy = nullptr;
    EnemyFieldOfView* cone = nullptr;
};

TEST_F(EnemyFieldOfViewTest, AClearViewIsAPlainFanOfOneRayPerDegree) {
    const std::vector<Ray> rays = Fan();
    ASSERT_EQ(rays.size(), 91u);
    EXPECT_EQ(cone->viewMesh()->GetTriangles(0).size(), 90u * 3);
    for (size_t i = 0; i < rays.size(); ++i) {
        EXPECT_NEAR(rays[i].angle, -45.0f + static_cast<float>(i), 1e-3f);
        EXPECT_NEAR(rays[i].distance, 6, 1e-3f);
    }
    // From the cone's centre on the ground to the end of a ray half a unit up: a little more than the distance.
    EXPECT_NEAR(cone->viewMesh()->uv().back().y, std::hypot(6.0f, 0.5f) / 6, 1e-4f) << "v runs to 1 at the end";
}

TEST_F(EnemyFieldOfViewTest, AWallAcrossHalfTheConeAddsTwoEdgePointsFoundWithinFourHalvings) {
    // A wall three units ahead, its left end half a unit right of the gunner: rays right of that stop at it.
    Engine::GameObject* wall = Engine::GameObject::Create("Wall");
    wall->SetLayer(Layer("Wall"));
    wall->transform().SetPosition({7.5f, 1.5f, -1});
    wall->AddComponent<Engine::BoxCollider>()->SetSize({4, 3, 0.4f});
    StepFrames(1);
    const std::vector<Ray> rays = Fan();
    ASSERT_EQ(rays.size(), 91u + 2u);
    // The true edge: the wall's far corner on its left end (rays just right of it meet the end face).
    const Engine::Vector3 origin = cone->transform().position();
    const float edge = std::atan2(5.5f - origin.x, -0.8f - origin.z) * Engine::Mathf::Rad2Deg;
    size_t first = 0;
    while (first < rays.size() && rays[first].distance > 5.99f)
        ++first;
    ASSERT_GE(first, 2u);
    const Ray& beforeEdge = rays[first - 1];  // the last clear point found by the search
    const Ray& afterEdge = rays[first];       // the first blocked one
    EXPECT_NEAR(beforeEdge.angle, edge, 1.0f / 16 + 1e-3f);
    EXPECT_NEAR(afterEdge.angle, edge, 1.0f / 16 + 1e-3f);
    EXPECT_LT(beforeEdge.angle, afterEdge.angle);
    EXPECT_LT(rays.back().distance, 4.2f) << "the right edge of the cone stops at the wall";
}

TEST_F(EnemyFieldOfViewTest, TheConeTurnsAtThreeHundredSixtyDegreesASecond) {
    enemy->Direction = {0, 0, -1};
    StepSeconds(0.25f);
    EXPECT_NEAR(std::fabs(cone->currentViewDirection().x), 1, 0.02f) << "a quarter turn";
    StepSeconds(0.25f);
    EXPECT_NEAR(cone->currentViewDirection().z, -1, 0.01f) << "reversed in half a second";
}

TEST_F(EnemyFieldOfViewTest, TheConeHidesWhileTheHeroIsSeenAndStillTakesTheAlertColour) {
    auto* renderer = cone->GetComponent<Engine::MeshRenderer>();
    Engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_EQ(block.GetColor("_Color"), cone->normalColor);
    hero->transform().SetPosition({5, 0, -1});
    StepFrames(2);
    ASSERT_TRUE(enemy->CanSeePlayer());
    renderer->GetPropertyBlock(block);
    EXPECT_FALSE(renderer->enabled());
    EXPECT_EQ(block.GetColor("_Color"), cone->alertColor);
}

TEST_F(EnemyFieldOfViewTest, AConeTooNarrowForOneStepDrawsNothingAndNoDistanceGivesNoFade) {
    enemy->LookingAngle = 0.4f;  // rounds to no step
    StepFrames(1);
    EXPECT_EQ(cone->viewMesh()->vertexCount(), 0);
    enemy->LookingAngle = 90;
    enemy->LookingDistance = 0;
    StepFrames(1);
    ASSERT_EQ(cone->viewMesh()->vertexCount(), 92);
    for (const Engine::Vector2& uv : cone->viewMesh()->uv())
        EXPECT_EQ(uv.y, 0);
}

}  // namespace
}  // namespace Torvask::Testing
