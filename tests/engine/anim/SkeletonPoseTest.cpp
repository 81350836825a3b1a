/*
 * Tests the pose arithmetic alone, with no scene, clock or rendering. Each test builds a Skeleton
 * from the fixture asset, changes it through clips, skins or direct edits, and compares bones,
 * slots and corners with hand-worked values. Bone values and world transforms are separate: edits
 * show up in world positions only after UpdateWorldTransform.
 */
#include <gtest/gtest.h>

#include "engine/anim/Skeleton.h"
#include "tests/engine/anim/SkeletonFixture.h"

namespace Test {
namespace {

using Engine::Skeleton;
using Engine::Vector2;

class SkeletonPoseTest : public ::testing::Test {
protected:
    void SetUp() override {
        asset = ParseSkeleton(kTestSkeleton);
        ASSERT_TRUE(asset);
        skeleton = std::make_unique<Skeleton>(*asset);
    }
    // Uses the world transform as last computed. It works straight after construction, so a new
    // skeleton already has one.
    Vector2 ArmWorld(Vector2 local) { return skeleton->FindBone("arm")->LocalToWorld(local); }

    // Declared before skeleton, so it is destroyed after it; the skeleton is built from this asset
    // and its slots point at the asset's attachments.
    std::unique_ptr<Engine::SkeletonAsset> asset;
    std::unique_ptr<Skeleton> skeleton;
};

TEST_F(SkeletonPoseTest, WorldTransformsFollowTheParentsAndMirrorWithNegativeScale) {
    // The arm sits one unit right of the body, which sits one unit up; the arm is turned a quarter to the left.
    EXPECT_EQ(ArmWorld({0, 0}), Vector2(1, 1));
    // The arm's own x axis points up after its quarter turn, so one unit along it goes from (1, 1)
    // to (1, 2).
    EXPECT_EQ(ArmWorld({1, 0}), Vector2(1, 2));

    std::array<Vector2, 4> corners;
    ASSERT_TRUE(skeleton->ComputeQuad(1, corners));
    // The hand (0.5 wide, centred 0.25 along the arm) spans arm x 0..0.5, y -0.25..0.25.
    EXPECT_EQ(corners[0], Vector2(1.25f, 1.0f));
    // A quarter turn left maps (x, y) to (-y, x). Corner 0 at (0, -0.25) becomes (0.25, 0) and
    // corner 2 at (0.5, 0.25) becomes (-0.25, 0.5); adding the arm's (1, 1) gives both results.
    EXPECT_EQ(corners[2], Vector2(0.75f, 1.5f));

    skeleton->scaleX = -1;
    skeleton->UpdateWorldTransform();
    EXPECT_EQ(ArmWorld({0, 0}), Vector2(-1, 1));
    EXPECT_EQ(ArmWorld({1, 0}), Vector2(-1, 2));
    ASSERT_TRUE(skeleton->ComputeQuad(1, corners));
    EXPECT_EQ(corners[0], Vector2(-1.25f, 1.0f));
}

TEST_F(SkeletonPoseTest, LinearKeysInterpolateSteppedKeysHoldAndScaleMultipliesTheSetup) {
    const Engine::SkeletalClip& walk = *asset->FindAnimation("walk");
    Engine::Bone& body = *skeleton->FindBone("body");
    struct Case {
        float time;
        float rotation;
        float x;
    };
    // At 0.5 the stepped key takes over at once, while just before it x would still be 0. Times
    // outside the clip hold the nearest key: 2.0 gives the last, -1.0 the first.
    for (const Case& c : {Case{0.0f, 0.0f, 0.0f}, Case{0.25f, 22.5f, 0.0f}, Case{0.5f, 45.0f, 1.0f},
                          Case{0.9f, 81.0f, 1.0f}, Case{2.0f, 90.0f, 1.0f}, Case{-1.0f, 0.0f, 0.0f}}) {
        // Starts each case from the setup pose so that no value is left over from the previous
        // time.
        skeleton->SetBonesToSetupPose();
        walk.Apply(*skeleton, c.time, 1.0f);
        EXPECT_FLOAT_EQ(body.rotation, c.rotation) << "at " << c.time;
        EXPECT_FLOAT_EQ(body.x, c.x) << "at " << c.time;
        EXPECT_FLOAT_EQ(body.y, 1.0f) << "translation adds to the setup position";
    }

    skeleton->SetBonesToSetupPose();
    asset->FindAnimation("jump")->Apply(*skeleton, 0.25f, 1.0f);
    // Halfway between the keys, x is 1 + 0.5 x (2 - 1) and y is 1 + 0.5 x (3 - 1).
    EXPECT_FLOAT_EQ(body.scaleX, 1.5f);
    EXPECT_FLOAT_EQ(body.scaleY, 2.0f);

    // Half the weight: halfway between the current pose and the animation's.
    skeleton->SetBonesToSetupPose();
    // At full weight this time gives 90 degrees and x = 1; half the weight from a setup pose of 0
    // gives half of each.
    walk.Apply(*skeleton, 1.0f, 0.5f);
    EXPECT_FLOAT_EQ(body.rotation, 45.0f);
    EXPECT_FLOAT_EQ(body.x, 0.5f);
}

TEST_F(SkeletonPoseTest, SkinsChangeAttachmentsAndFallBackToTheDefaultSkin) {
    // A reference to the live slots, so the later checks see each change without fetching them
    // again.
    const auto& slots = skeleton->slots();
    EXPECT_FLOAT_EQ(slots[0].attachment->width, 2.0f);

    ASSERT_TRUE(skeleton->SetSkin("big"));
    EXPECT_FLOAT_EQ(slots[0].attachment->width, 2.0f) << "slots keep what they show until set to the setup pose";
    skeleton->SetSlotsToSetupPose();
    EXPECT_FLOAT_EQ(slots[0].attachment->width, 4.0f);
    EXPECT_EQ(slots[1].attachment, asset->defaultSkin().Find(1, "hand")) << "the big skin has no hand";

    // An unknown skin is refused and the current one stays.
    EXPECT_FALSE(skeleton->SetSkin("tiny"));
    EXPECT_EQ(skeleton->skin().name(), "big");
    ASSERT_TRUE(skeleton->SetSkin("default"));
    skeleton->SetSlotsToSetupPose();
    EXPECT_FLOAT_EQ(slots[0].attachment->width, 2.0f);
}

TEST_F(SkeletonPoseTest, SetupPoseRestoresBonesAndSlots) {
    Engine::Bone& arm = *skeleton->FindBone("arm");
    arm.rotation = 10;
    arm.x = 5;
    arm.scaleY = 3;
    // The skin is a choice, not part of the pose, so the reset below keeps it and fills the slots
    // from it.
    skeleton->SetSkin("big");
    skeleton->SetToSetupPose();
    EXPECT_FLOAT_EQ(arm.rotation, 90.0f);
    EXPECT_FLOAT_EQ(arm.x, 1.0f);
    EXPECT_FLOAT_EQ(arm.scaleY, 1.0f);
    EXPECT_FLOAT_EQ(skeleton->slots()[0].attachment->width, 4.0f) << "the setup pose shows the current skin";
    EXPECT_EQ(skeleton->slots()[0].color, Engine::Color(1, 0, 0, 1));
}

}  // namespace
}  // namespace Test
