/*
 * Checks what a character shows on its skeleton: the side it faces, the flash and animation of a
 * hit, the outline, giant size, skins and animation lengths. Drawn hangs a skeleton under a test
 * fighter and initialises the fighter again, and the tests then call the character and read the
 * result back from the skeleton, its tracks and its renderer.
 */
#include <gtest/gtest.h>

#include "combat/characters/Character.h"
#include "engine/anim/SkeletalAnimation.h"
#include "engine/anim/Skeletons.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/combat/support/CombatTest.h"

namespace Torvask::Testing {
namespace {

class CharacterVisualTest : public CombatTest {
protected:
    // A fighter drawn with the hero skeleton on a child object, set up again with it.
    TestFighter* Drawn(bool authoredFlipped) {
        TestFighter* fighter = Fighter("Drawn", {0, 0, 0});
        Engine::GameObject* visual = Engine::GameObject::Create("Visual", &fighter->transform());
        auto* skeleton = visual->AddComponent<Engine::SkeletalAnimation>();
        skeleton->skeletonData = Engine::Skeletons::Load("hero");
        skeleton->initialFlipX = authoredFlipped;
        skeleton->startingAnimation = "idle";
        skeleton->loop = true;
        fighter->visual = &visual->transform();
        fighter->animator = skeleton;
        fighter->hitAnim = "hit";
        fighter->Initialize();
        return fighter;
    }
    // The sign tells the facing: a negative scale mirrors the skeleton.
    static float ScaleX(TestFighter& fighter) { return fighter.animator->skeleton()->scaleX; }
    // The flash strength is read from the renderer's property block and not from its material. 1
    // is a full flash and 0 is none.
    static float Fill(TestFighter& fighter) {
        Engine::MaterialPropertyBlock block;
        fighter.animator->meshRenderer()->GetPropertyBlock(block);
        return block.GetFloat("_FillPhase");
    }
};

TEST_F(CharacterVisualTest, FacingFollowsTheDirectionAndTheAuthoredFlip) {
    // The rows of one flip setting build on each other, because a direction of 0 keeps the last
    // facing: after -1 the third row still faces left. A skeleton authored flipped has the
    // opposite sign, so facing right gives 1 without the flip and -1 with it.
    const struct {
        bool flipped;
        float directionX;
        bool right;
        float scaleX;
    } steps[] = {
        {false, 0, true, 1}, {false, -1, false, -1},  {false, 0, false, -1},  {false, 2, true, 1},
        {true, 0, true, -1}, {true, -0.5f, false, 1}, {true, 0.5f, true, -1},
    };
    TestFighter* fighter = nullptr;
    bool current = false;
    for (const auto& step : steps) {
        // A new fighter is made only when the flip changes. Making one for each row would reset
        // the facing and lose what the zero rows check.
        if (!fighter || current != step.flipped) {
            fighter = Drawn(step.flipped);  // starts facing right
            current = step.flipped;
        }
        fighter->Direction = {step.directionX, 0, 0};
        fighter->Rotate();
        EXPECT_EQ(fighter->IsRight(), step.right) << step.flipped << " " << step.directionX;
        EXPECT_FLOAT_EQ(ScaleX(*fighter), step.scaleX) << step.flipped << " " << step.directionX;
    }
}

TEST_F(CharacterVisualTest, AHitFlashesAndPlaysTheHitAnimationOnceThrough) {
    TestFighter* fighter = Drawn(false);
    DamageData hit;
    hit.Damage = 5;
    fighter->TakeDamage(hit);
    Engine::AnimationTracks* tracks = fighter->animator->tracks();
    // The hit plays on track 1 over the idle animation, which goes on in track 0.
    ASSERT_NE(tracks->GetCurrent(1), nullptr);
    EXPECT_EQ(tracks->GetCurrent(1)->animation().name, "hit");
    StepFrames(1);
    EXPECT_GT(Fill(*fighter), 0.9f);  // from 1 towards 0 over half a second
    // Half a second is 30 frames: the checks fall on frame 1, near the full flash, on frame 15,
    // midway, and on frame 35, past the end.
    StepFrames(14);
    EXPECT_GT(Fill(*fighter), 0.05f);
    EXPECT_LT(Fill(*fighter), 0.9f);
    StepFrames(20);
    EXPECT_FLOAT_EQ(Fill(*fighter), 0);
    EXPECT_EQ(tracks->GetCurrent(1), nullptr);  // a one-off animation leaves its track when it ends
    EXPECT_EQ(tracks->GetCurrent(0)->animation().name, "idle");

    // The outline is a keyword of the material, so it would outlast the status that switched it on
    // if ResetStatus did not clear it.
    fighter->SetVisualOutlineEnable(true);
    EXPECT_TRUE(fighter->animator->meshRenderer()->material()->IsKeywordEnabled("_USE8NEIGHBOURHOOD_ON"));
    fighter->ResetStatus();
    EXPECT_FALSE(fighter->animator->meshRenderer()->material()->IsKeywordEnabled("_USE8NEIGHBOURHOOD_ON"));
}

TEST_F(CharacterVisualTest, GiantScaleAndSkins) {
    TestFighter* fighter = Drawn(false);
    // The offset is there to show that DoGiant also moves the visual back to its parent's origin.
    fighter->visual->SetLocalPosition({0, 2, 0});
    fighter->DoGiant(1.5f);
    EXPECT_EQ(fighter->visual->localScale(), Engine::Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_EQ(fighter->visual->localPosition(), Engine::Vector3::zero());
    fighter->ChangeSkin("skin2");
    EXPECT_EQ(fighter->animator->skeleton()->skin().name(), "skin2");
    // An unknown skin leaves the current one in place, and below an unknown animation has a length
    // of 0.
    fighter->ChangeSkin("no such skin");
    EXPECT_EQ(fighter->animator->skeleton()->skin().name(), "skin2");
    EXPECT_FLOAT_EQ(fighter->GetAnimationDuration("dead"), 4.4f);
    EXPECT_FLOAT_EQ(fighter->GetAnimationDuration("none"), 0);
}

}  // namespace
}  // namespace Torvask::Testing
