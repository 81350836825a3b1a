/*
 * Draws circles, arcs and arrows and reads the stored segments back from DebugDraw, so the drawing
 * checks are about segment counts and end points. The list is shared and grows until it is cleared
 * or its segments expire, so a test that draws twice clears it in between or counts both shapes
 * together. The last test instead checks what initialising a DebugCanvas does to its object and a
 * child.
 */
#include <gtest/gtest.h>

#include "engine/core/DebugDraw.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "framework/debug/DebugCanvas.h"
#include "framework/debug/Quodrik.h"
#include "tests/support/EngineTest.h"

namespace Kelvane::DebugUtils {
namespace {

using Engine::DebugDraw;
using Engine::Vector3;

class QuodrikDrawTest : public Engine::Testing::EngineTest {};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(QuodrikDrawTest, CirclesAreClosedAndStepByTheirAngle) {
    Quodrik::DrawCircle(Vector3::zero(), 1);  // 63 points at 0, 0.1, ..., 6.2
    EXPECT_EQ(DebugDraw::lines().size(), 63u);
    ExpectNear(DebugDraw::lines().back().to, {1, 0, 0});
    DebugDraw::Clear();
    Quodrik::DrawCircleGizmo(Vector3::zero(), 2, 4);
    ASSERT_EQ(DebugDraw::lines().size(), 4u);
    ExpectNear(DebugDraw::lines()[0].to, {0, 0, 2});
}

TEST_F(QuodrikDrawTest, ArcsWalkTowardsTheSecondAngleEitherWay) {
    Quodrik::DrawArcGizmo(Vector3::zero(), 1, 90, 0, 2, false);
    const auto& lines = DebugDraw::lines();
    ASSERT_EQ(lines.size(), 5u);  // two radii, two steps, the closing segment
    ExpectNear(lines[0].to, {1, 0, 0});
    // Arc angles run from +z towards +x: 90 is (1, 0, 0) and 0 is (0, 0, 1), so the first of two
    // steps ends at 45 degrees.
    ExpectNear(lines[2].to, {0.70710677f, 0, 0.70710677f});
    ExpectNear(lines[3].to, {0, 0, 1});
    DebugDraw::Clear();
    // Zero steps draw nothing, not even the two radii.
    Quodrik::DrawArcGizmo(Vector3::zero(), 1, 0, 90, 0, true);
    EXPECT_TRUE(DebugDraw::lines().empty());
}

TEST_F(QuodrikDrawTest, DebugLinesLastTheirDurationGizmosOneFrame) {
    Quodrik::DrawArrow(Vector3::zero(), Vector3::forward(), 0.1f, Engine::Color::red());
    Quodrik::DrawArrowGizmo(Vector3::zero(), Vector3::forward());
    EXPECT_EQ(DebugDraw::lines().size(), 6u);
    // 200 degrees is a half turn plus 20, so this head stroke runs back from the tip, 20 degrees
    // off the shaft.
    ExpectNear(DebugDraw::lines()[1].to,
               Vector3(0, 0, 1) + Engine::Quaternion::Euler(0, 200, 0) * Vector3(0, 0, 0.25f));
    StepFrames(1);
    EXPECT_EQ(DebugDraw::lines().size(), 3u);
    // Seven frames of 1/60 s make about 0.117 s, past the arrow's 0.1 s.
    StepFrames(6);
    EXPECT_TRUE(DebugDraw::lines().empty());
}

TEST_F(QuodrikDrawTest, DebugCanvasSurvivesSceneChangesAndDropsEditorOnlyObjects) {
    Engine::GameObject* canvas = Engine::GameObject::Create("DebugCanvas");
    Engine::GameObject* tool = Engine::GameObject::Create("Tool", &canvas->transform());
    auto* debug = canvas->AddComponent<DebugCanvas>();
    debug->editorOnly = {Engine::Handle<Engine::GameObject>(tool)};
    debug->Initialize();
    EXPECT_FALSE(tool->IsAlive());
    EXPECT_EQ(&canvas->scene(), &Engine::Scenes::persistent());
}

}  // namespace
}  // namespace Kelvane::DebugUtils
