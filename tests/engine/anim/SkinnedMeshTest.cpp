#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/ModelClip.h"
#include "engine/anim/SkinnedMesh.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "tests/support/EngineTest.h"

namespace Test {
namespace {

using namespace Engine;

// A two-bone arm: "Shoulder" at the origin and "Elbow" one unit up, both under the rig's root, with the mesh on its
// own child. Vertex 0 follows the shoulder, vertex 1 (two up) the elbow, vertex 2 (right of the elbow) both halves,
// vertex 3 has no weight.
class SkinnedMeshTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = GameObject::Create("Rig");
        GameObject* body = GameObject::Create("Body", &root->transform());
        body->transform().SetLocalPosition({0, 0.5f, 0});
        shoulder = &GameObject::Create("Shoulder", &root->transform())->transform();
        elbow = &GameObject::Create("Elbow", shoulder)->transform();
        elbow->SetLocalPosition({0, 1, 0});

        // Rest geometry in the body's space (half a unit above the rig's origin).
        auto rest = std::make_shared<Mesh>();
        rest->SetVertices({{0, -0.5f, 0}, {0, 1.5f, 0}, {1, 0.5f, 0}, {3, 3, 3}});
        rest->SetNormals({{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 1}});
        rest->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        rest->SetTriangles({0, 1, 2});
        skin = body->AddComponent<SkinnedMesh>();
        skin->SetSharedMesh(rest);
        const Matrix4x4 bodyWorld = body->transform().localToWorldMatrix();
        ASSERT_TRUE(skin->SetBones(
            {shoulder, elbow}, {shoulder->worldToLocalMatrix() * bodyWorld, elbow->worldToLocalMatrix() * bodyWorld}));
        BoneWeights toShoulder{{0, 0, 0, 0}, {1, 0, 0, 0}};
        BoneWeights toElbow{{1, 0, 0, 0}, {1, 0, 0, 0}};
        BoneWeights split{{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}};
        ASSERT_TRUE(skin->SetBoneWeights({toShoulder, toElbow, split, BoneWeights{}}));
    }

    std::vector<Vector3> Baked() const {
        Mesh baked;
        skin->BakePose(baked);
        EXPECT_EQ(baked.GetTriangles(0), std::vector<int>({0, 1, 2}));
        EXPECT_EQ(baked.uv().size(), 4u);
        return baked.vertices();
    }

    GameObject* root = nullptr;
    Transform* shoulder = nullptr;
    Transform* elbow = nullptr;
    SkinnedMesh* skin = nullptr;
};

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& where) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << where;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << where;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << where;
}

TEST_F(SkinnedMeshTest, BakesThePoseInItsOwnSpace) {
    struct Case {
        const char* name;
        Quaternion elbowTurn;
        Vector3 shoulderMove;
        std::vector<Vector3> expected;
    };
    const std::vector<Case> cases = {
        {"rest pose", Quaternion::identity(), {}, {{0, -0.5f, 0}, {0, 1.5f, 0}, {1, 0.5f, 0}, {3, 3, 3}}},
        // The elbow turns a quarter left: vertex 1 swings to its left, the split vertex goes half way.
        {"elbow turned", Quaternion::Euler(0, 0, 90), {}, {{0, -0.5f, 0}, {-1, 0.5f, 0}, {0.5f, 1, 0}, {3, 3, 3}}},
        // Moving the shoulder carries the elbow along.
        {"shoulder moved", Quaternion::identity(), {2, 0, 0}, {{2, -0.5f, 0}, {2, 1.5f, 0}, {3, 0.5f, 0}, {3, 3, 3}}},
    };
    for (const Case& c : cases) {
        elbow->SetLocalRotation(c.elbowTurn);
        shoulder->SetLocalPosition(c.shoulderMove);
        // Wherever the whole rig stands, the pose in the mesh's own space stays the same.
        for (const Vector3& place : {Vector3(0, 0, 0), Vector3(5, -2, 7)}) {
            root->transform().SetPositionAndRotation(place, Quaternion::Euler(10, 30, 0));
            const std::vector<Vector3> baked = Baked();
            ASSERT_EQ(baked.size(), c.expected.size());
            for (size_t i = 0; i < baked.size(); ++i)
                ExpectNear(baked[i], c.expected[i], std::string(c.name) + ", vertex " + std::to_string(i));
        }
    }
}

TEST_F(SkinnedMeshTest, NormalsTurnWithTheirBonesAndGoneBonesKeepTheRestPose) {
    elbow->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    Mesh baked;
    skin->BakePose(baked);
    ExpectNear(baked.normals()[0], {1, 0, 0}, "shoulder vertex");
    ExpectNear(baked.normals()[1], {0, 1, 0}, "elbow vertex");
    ExpectNear(baked.normals()[2], Vector3(1, 1, 0).normalized(), "split vertex");
    ExpectNear(baked.normals()[3], {0, 0, 1}, "unweighted vertex");

    Destroy(&elbow->gameObject());
    skin->BakePose(baked);
    ExpectNear(baked.vertices()[1], {0, 1.5f, 0}, "the elbow's share stays at rest");
    ExpectNear(baked.vertices()[2], {1, 0.5f, 0}, "both shares at rest");
}

TEST_F(SkinnedMeshTest, RefusesWeightsOrBindPosesThatDoNotFit) {
    LogCapture log;
    EXPECT_FALSE(skin->SetBones({shoulder}, {}));
    EXPECT_FALSE(skin->SetBoneWeights({BoneWeights{}}));
    EXPECT_FALSE(skin->SetBoneWeights(std::vector<BoneWeights>(4, BoneWeights{{2, 0, 0, 0}, {1, 0, 0, 0}})));
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_EQ(skin->bones().size(), 2u);
    EXPECT_EQ(skin->boneWeights().size(), 4u);
}

// The elbow turns from 0 to 90 degrees over one second, the shoulder slides two units right over the same second.
TEST_F(SkinnedMeshTest, ClipsPoseByTimeHoldingTheEndKeys) {
    ModelClip clip;
    clip.name = "wave";
    clip.length = 1;
    NodeChannel turn{"Elbow", {}, {{0, Quaternion::identity()}, {1, Quaternion::Euler(0, 0, 90)}}, {}};
    NodeChannel slide{"Shoulder", {{0, {0, 0, 0}}, {1, {2, 0, 0}}}, {}, {}};
    NodeChannel absent{"Nobody", {{0, {9, 9, 9}}}, {}, {}};
    clip.channels = {turn, slide, absent};
    struct Case {
        float time;
        float elbowDegrees;
        float shoulderX;
    };
    for (const Case& c : {Case{-1, 0, 0}, Case{0, 0, 0}, Case{0.5f, 45, 1}, Case{1, 90, 2}, Case{3, 90, 2}}) {
        clip.Pose(root->transform(), c.time);
        const std::string where = "t = " + std::to_string(c.time);
        EXPECT_NEAR(Quaternion::Angle(elbow->localRotation(), Quaternion::identity()), c.elbowDegrees, 1e-3f) << where;
        ExpectNear(shoulder->localPosition(), {c.shoulderX, 0, 0}, where);
        ExpectNear(elbow->localPosition(), {0, 1, 0}, where + ": no position channel");
        const float radians = c.elbowDegrees * 3.14159265f / 180;
        ExpectNear(Baked()[1], {c.shoulderX - std::sin(radians), 0.5f + std::cos(radians), 0}, where + ": skinned");
    }
}

TEST_F(SkinnedMeshTest, RotationKeysTurnTheShortWay) {
    // 350 degrees about Z is 10 degrees clockwise: half way is 5 degrees clockwise, not 175 counter-clockwise.
    ModelClip clip;
    clip.length = 1;
    clip.channels = {{"Elbow", {}, {{0, Quaternion::identity()}, {1, Quaternion::Euler(0, 0, 350)}}, {}}};
    clip.Pose(root->transform(), 0.5f);
    EXPECT_NEAR(elbow->localEulerAngles().z, 355, 1e-2f);
}

}  // namespace
}  // namespace Test
