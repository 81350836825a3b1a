/*
 * Follows colliders all the way to a usable navigation mesh. Each test builds a small level, has
 * Collect sort its parts into ground triangles, obstacles and cuts, bakes that input, loads the
 * bytes and queries the mesh. The collected input is checked before the bake, so a collecting
 * mistake shows up apart from a baking one.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavBaker.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshCut.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/nav/TwoRooms.h"
#include "tests/support/EngineTest.h"

namespace Engine {
namespace {

using Testing::TwoRooms;

constexpr int kGround = 1;
constexpr int kWall = 2;

class NavBakeCollectTest : public Testing::EngineTest {
protected:
    template <class T>
    static T* Add(Transform& parent, const char* name, const Vector3& position, int layer) {
        GameObject* object = GameObject::Create(name, &parent);
        object->transform().SetLocalPosition(position);
        object->SetLayer(layer);
        return object->AddComponent<T>();
    }
};

// The two rooms built from colliders as a level would hold them: a ground box split in two halves, two wall boxes
// (one turned a quarter with its size swapped), a pillar that is a capsule, and the door's cut.
TEST_F(NavBakeCollectTest, LevelCollidersBakeIntoTheTwoRooms) {
    GameObject* level = GameObject::Create("Level");
    level->SetActive(false);  // inactive parts count too
    Transform& root = level->transform();
    // A box 1 high centred at -0.5 has its top at height 0, where the points queried below lie.
    Add<BoxCollider>(root, "GroundA", {-5, -0.5f, 0}, kGround)->SetSize({10, 1, 10});
    Add<BoxCollider>(root, "GroundB", {5, -0.5f, 0}, kGround)->SetSize({10, 1, 10});
    Add<BoxCollider>(root, "WallNorth", {0, 1.5f, 3}, kWall)->SetSize({0.5f, 3, 4});
    auto* south = Add<BoxCollider>(root, "WallSouth", {0, 1.5f, -3}, kWall);
    // The 4 along x becomes 4 along z after the quarter turn, so this wall covers z -5..-1 and is
    // 0.5 thick in x, like the north one.
    south->SetSize({4, 3, 0.5f});
    south->transform().SetLocalEulerAngles({0, 90, 0});
    auto* pillar = Add<CapsuleCollider>(root, "Pillar", {-5, 1, 3}, kWall);
    pillar->SetRadius(0.5f);
    auto* decoration = Add<SphereCollider>(root, "Trigger", {5, 0, 0}, kWall);
    decoration->SetTrigger(true);  // triggers are not obstacles
    // Layer 0 is in neither mask given to Collect, yet one cut is expected below: cuts are
    // gathered whatever their layer.
    auto* door = Add<NavMeshCut>(root, "Door", TwoRooms::Door().center, 0);
    door->SetSize(TwoRooms::Door().halfExtents * 2.0f);

    const NavBakeInput input = NavBaker::Collect(*level, 1 << kGround, 1 << kWall);
    // Two boxes of 12 triangles, 3 indices each: 72. Walls and pillar add nothing here.
    EXPECT_EQ(input.triangles.size(), 2u * 12u * 3u);
    ASSERT_EQ(input.obstacles.size(), 3u);
    ASSERT_EQ(input.cuts.size(), 1u);

    NavMesh mesh;
    ASSERT_TRUE(mesh.LoadFromBytes(NavBaker::Bake(input)));
    EXPECT_TRUE(mesh.IsOnMesh({-5, 0, 0}));
    EXPECT_TRUE(mesh.IsOnMesh({5, 0, 0}));
    EXPECT_FALSE(mesh.IsOnMesh({0, 0, -3}));   // the turned wall
    EXPECT_FALSE(mesh.IsOnMesh({-5, 0, 3}));   // the pillar
    EXPECT_TRUE(mesh.IsOnMesh({5, 0, 0.2f}));  // under the trigger
    EXPECT_FALSE(mesh.IsOnMesh({0, 3, 4}));    // nor are wall tops
    EXPECT_TRUE(mesh.Linecast({-5, 0, 3.8f}, {5, 0, 3.8f}));
    NavPath path;
    ASSERT_TRUE(mesh.CalculatePath({-5, 0, -3}, {5, 0, -3}, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    // The cut leaves the doorway open after the bake, so the first path is complete. Only blocking
    // the collected box parts the rooms.
    const NavBox cut = input.cuts[0];
    mesh.SetBlockedAreas(std::span<const NavBox>(&cut, 1));
    ASSERT_TRUE(mesh.CalculatePath({-5, 0, -3}, {5, 0, -3}, path));
    EXPECT_EQ(path.status, NavPathStatus::Partial);
}

TEST_F(NavBakeCollectTest, MeshGroundKeepsItsTrianglesAndDropsBrokenOnes) {
    GameObject* level = GameObject::Create("Level");
    auto* ground = Add<MeshCollider>(level->transform(), "Ground", {0, 0, 0}, kGround);
    ground->transform().SetLocalScale({2, 1, 2});
    // The third triple names vertex 9 of 4 and the last index stands alone, so just the first six
    // indices may survive.
    ground->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2, 0, 9, 1, 3});
    const NavBakeInput input = NavBaker::Collect(*level, 1 << kGround, 1 << kWall);
    EXPECT_EQ(input.triangles, (std::vector<int>{0, 2, 1, 0, 3, 2}));
    ASSERT_EQ(input.vertices.size(), 4u);
    // The scale of 2 is baked into the vertices: (5, 0, 5) becomes (10, 0, 10).
    EXPECT_EQ(input.vertices[2], Vector3(10, 0, 10));
    NavMesh mesh;
    ASSERT_TRUE(mesh.LoadFromBytes(NavBaker::Bake(input)));
    // Without the scale the ground would end at x 5 and this point would miss it.
    EXPECT_TRUE(mesh.IsOnMesh({8, 0, -8}));
}

}  // namespace
}  // namespace Engine
