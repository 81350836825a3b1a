// The small scene behaviours, each on an object made in code: the liquid wobble's build-up and recovery (and a frame
// without time), the bobbing props' phases, the delayed self-destruction, the authoring helpers that remove
// themselves or re-centre a parent, the shadow skeleton following the visible one, and the camera's normals pass.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationTracks.h"
#include "engine/anim/SkeletalAnimation.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAsset.h"
#include "engine/anim/Skeletons.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "stages/effects/NormalsReplacementShader.h"
#include "stages/effects/SceneEffects.h"
#include "tests/combat/support/CombatTest.h"

namespace Torvask::Testing {
namespace {

using Engine::Vector3;

class SceneEffectsTest : public CombatTest {
protected:
    // One frame of `dt` seconds, then the wobble's tick (it is not on a ticker here).
    static void TickWobble(Wobble& wobble, float dt) {
        // The step sets the frame's delta time, so it must come before the tick that reads it.
        Engine::Runtime::Step(dt);
        wobble.Tick();
    }
    // The renderer and its material go on before the wobble is initialized, because the wobble
    // writes its values into that material.
    Wobble& MakeWobble() {
        Engine::GameObject* flask = Engine::GameObject::Create("Flask");
        flask->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(Asset<Engine::Material>("HomeFlaskLiquid"));
        auto* wobble = flask->AddComponent<Wobble>();
        wobble->Initialize();
        return *wobble;
    }
};

TEST_F(SceneEffectsTest, AWobbleBuildsUpAtMostMaxWobbleAFrameAndDiesAwayAtRecovery) {
    Wobble& wobble = MakeWobble();
    Engine::Transform& flask = wobble.transform();
    // However fast the flask moves, one frame adds at most MaxWobble.
    for (int frame = 1; frame <= 3; ++frame) {
        // Five units in a tenth of a second is 50 units a second on each axis, fast enough to hit
        // the cap. Three frames can therefore add up to 0.09 at most.
        flask.SetPosition(flask.position() + Vector3{5, 0, -5});
        TickWobble(wobble, 0.1f);
        EXPECT_LE(std::fabs(wobble.WobbleToAddX()), 0.03f * static_cast<float>(frame) + 1e-6f) << frame;
    }
    const float moved = wobble.WobbleToAddX();
    // The liquid leans against the motion: the flask moves towards +x and -z, so the wobble is
    // negative on x and positive on z. The lower bound shows that it really builds up and doesn't
    // just stay under the cap.
    ASSERT_LT(moved, -0.05f);
    EXPECT_GT(wobble.WobbleToAddZ(), 0.05f);
    // Standing still, each frame keeps (1 - dt × Recovery) of it, nothing once dt × Recovery reaches 1.
    struct Case {
        float dt, recovery, kept;
    };
    float expected = moved;
    // The factors multiply from row to row: 0.9, then 0.9 × 0.75 = 0.675, then 0.675 × 0.6 = 0.405
    // of the start. In the last row dt × Recovery is 1.5, and the rest must stop at 0 instead of
    // swinging to the other side.
    for (const Case& row : {Case{0.1f, 1, 0.9f}, Case{0.25f, 1, 0.75f}, Case{0.1f, 4, 0.6f}, Case{0.3f, 5, 0}}) {
        wobble.Recovery = row.recovery;
        TickWobble(wobble, row.dt);
        expected *= row.kept;
        EXPECT_NEAR(wobble.WobbleToAddX(), expected, 1e-5f) << "dt " << row.dt;
    }
}

TEST_F(SceneEffectsTest, AFrameWithoutTimeLeavesTheLiquidReadable) {
    Wobble& wobble = MakeWobble();
    Engine::Renderer& renderer = *wobble.GetComponent<Engine::MeshRenderer>();
    wobble.transform().SetPosition({1, 0, 1});
    // The flask has moved but no time has passed, so a speed taken as distance over time would
    // divide by zero.
    TickWobble(wobble, 0.0f);
    wobble.transform().SetPosition({2, 0, 2});
    TickWobble(wobble, 0.0f);
    // An ordinary frame at the end, because a NaN that had got into the running sum would survive
    // it and show up in the checks below.
    TickWobble(wobble, 0.1f);
    for (const char* property : {"_WobbleX", "_WobbleZ"})
        EXPECT_TRUE(std::isfinite(renderer.material()->GetFloat(property))) << property;
    EXPECT_TRUE(std::isfinite(wobble.WobbleToAddX()));
}

TEST_F(SceneEffectsTest, BobbingPropsTakeTheirPhasesWithoutMovingTheGameRandom) {
    // The phases must not be drawn from the game's shared generator, so its state is compared
    // before and after.
    const Engine::Random::State before = Engine::Random::GetState();
    WaterBob* bobs[2];
    for (WaterBob*& bob : bobs) {
        Engine::GameObject* crate = Engine::GameObject::Create("Crate");
        crate->transform().SetPosition({0, 1, 0});
        bob = crate->AddComponent<WaterBob>();
        // Position and height are set before Initialize. With a base of 1 and a height of 0.5,
        // each crate has to stay between 0.5 and 1.5.
        bob->height = 0.5f;
        bob->Initialize();
    }
    EXPECT_EQ(Engine::Random::GetState(), before) << "a visit home would shift the next run's draws";
    StepFrames(30);
    for (WaterBob* bob : bobs) {
        bob->Tick();
        EXPECT_LE(std::fabs(bob->transform().position().y - 1), 0.5f + 1e-5f);
    }
    EXPECT_NE(bobs[0]->transform().position().y, bobs[1]->transform().position().y) << "each at its own phase";
}

TEST_F(SceneEffectsTest, SelfDestructionWaitsItsSecondsAndZeroKeepsTheObject) {
    struct Case {
        float seconds;
        bool aliveAtOneSecond, aliveAtThree;
    };
    // Zero means no timer at all, so that object is still there after three seconds. With 2 s it
    // survives the first check and is gone at the second; with 0.5 s it is gone at both.
    for (const Case& row : {Case{0, true, true}, Case{2, true, false}, Case{0.5f, false, false}}) {
        Engine::GameObject* spark = Engine::GameObject::Create("Spark");
        spark->AddComponent<SelfDestruct>()->selfdestruct_in = row.seconds;
        // A handle turns null once its object is destroyed, where a plain pointer would be left
        // dangling.
        Engine::Handle<Engine::GameObject> held(spark);
        StepFrames(60);
        EXPECT_EQ(held.Get() != nullptr, row.aliveAtOneSecond) << row.seconds;
        // Two more seconds, three in all since the object was made.
        StepFrames(120);
        EXPECT_EQ(held.Get() != nullptr, row.aliveAtThree) << row.seconds;
        // Only the row with zero seconds leaves an object behind. The extra frame lets its
        // destruction take effect before the next row.
        if (Engine::GameObject* left = held.Get())
            Engine::Destroy(left);
        StepFrames(1);
    }
}

TEST_F(SceneEffectsTest, TheAuthoringHelpersRemoveThemselvesOrCentreTheParent) {
    Engine::GameObject* carrier = Engine::GameObject::Create("Carrier");
    carrier->AddComponent<SampleAnim>()->Initialize();
    StepFrames(1);
    // Only the component removes itself; the object that carried it stays.
    EXPECT_EQ(carrier->GetComponent<SampleAnim>(), nullptr);

    Engine::GameObject* group = Engine::GameObject::Create("Group");
    group->transform().SetPosition({10, 0, 0});
    auto* centre = group->AddComponent<CenterParentToChildren>();
    {
        // The braces end this capture before the second one starts, so each sees just its own
        // call. A group without children gets a warning and must stay where it is, as there is
        // nothing to average.
        Engine::LogCapture log;
        centre->CenterToChildren();
        EXPECT_TRUE(log.Contains("Không có object con để căn giữa.", Engine::LogLevel::Warning));
        EXPECT_EQ(group->transform().position(), (Vector3{10, 0, 0}));
    }
    // The average is ((11 + 13 + 12) / 3, (0 + 2 + 4) / 3, (0 + 0 + 3) / 3) = (12, 2, 1). The
    // centre of the children's bounds would have z 1.5, so the z values tell the two apart.
    const Vector3 places[] = {{11, 0, 0}, {13, 2, 0}, {12, 4, 3}};
    for (const Vector3& place : places)
        Engine::GameObject::Create("Child", &group->transform())->transform().SetPosition(place);
    Engine::LogCapture log;
    centre->CenterToChildren();
    EXPECT_TRUE(log.Contains("✅ Đã căn giữa parent dựa trên vị trí object con.", Engine::LogLevel::Info));
    const Vector3 middle = group->transform().position();
    EXPECT_NEAR(middle.x, 12, 1e-5f);
    EXPECT_NEAR(middle.y, 2, 1e-5f);
    EXPECT_NEAR(middle.z, 1, 1e-5f);
    // Moving a parent carries its children along, so the helper has to put each child back at its
    // old place in the world.
    for (int i = 0; i < 3; ++i) {
        const Vector3 kept = group->transform().GetChild(i)->position();
        EXPECT_NEAR((kept - places[i]).magnitude(), 0, 1e-5f) << i;
    }
}

TEST_F(SceneEffectsTest, TheShadowSkeletonPlaysWhatTheVisibleOnePlays) {
    const Engine::SkeletonAsset* skeleton = Engine::Skeletons::Load("hero");
    ASSERT_NE(skeleton, nullptr);
    Engine::GameObject* hero = Engine::GameObject::Create("Hero");
    auto* visual = Engine::GameObject::Create("Visual", &hero->transform())->AddComponent<Engine::SkeletalAnimation>();
    auto* shadow = Engine::GameObject::Create("Shadow", &hero->transform())->AddComponent<Engine::SkeletalAnimation>();
    // Both play from the same skeleton data, so bones with the same index can be compared at the
    // end.
    visual->skeletonData = skeleton;
    shadow->skeletonData = skeleton;
    auto* sync = hero->AddComponent<SkeletonShadowSync>();
    sync->visualSkeleton = visual;
    sync->shadowSkeleton = shadow;

    shadow->tracks()->SetAnimation(2, "dead", false);  // cleared: the visible skeleton has nothing on track 2
    Engine::TrackEntry* walk = visual->tracks()->SetAnimation(0, "walk", true);
    // Times, speed and weight are moved off their defaults, so a copy that merely started the same
    // animations would fail.
    walk->trackTime = 0.3f;
    walk->timeScale = 1.5f;
    Engine::TrackEntry* hit = visual->tracks()->SetAnimation(1, "hit", false);
    hit->trackTime = 0.1f;
    hit->alpha = 0.4f;
    visual->skeleton()->scaleX = -1;
    // This single call has to copy the tracks, clear the extra one, take over the mirroring and
    // pose the shadow.
    sync->LateTick();

    struct Case {
        int track;
        const char* animation;
        bool loop;
        float time, speed, weight;
    };
    // The speed of "hit" and the weight of "walk" were left alone above, so their defaults of 1
    // are expected.
    for (const Case& row : {Case{0, "walk", true, 0.3f, 1.5f, 1.0f}, Case{1, "hit", false, 0.1f, 1.0f, 0.4f}}) {
        const Engine::TrackEntry* copy = shadow->tracks()->GetCurrent(row.track);
        ASSERT_NE(copy, nullptr) << row.track;
        EXPECT_EQ(copy->animation().name, row.animation);
        EXPECT_EQ(copy->loop, row.loop);
        EXPECT_FLOAT_EQ(copy->trackTime, row.time);
        EXPECT_FLOAT_EQ(copy->timeScale, row.speed);
        EXPECT_FLOAT_EQ(copy->alpha, row.weight);
    }
    EXPECT_EQ(shadow->tracks()->GetCurrent(2), nullptr);
    EXPECT_EQ(shadow->skeleton()->scaleX, -1);
    // Posed alike, bone by bone.
    visual->tracks()->Apply(*visual->skeleton());
    visual->skeleton()->UpdateWorldTransform();
    for (size_t bone = 0; bone < visual->skeleton()->bones().size(); ++bone) {
        EXPECT_NEAR(shadow->skeleton()->bones()[bone].worldX, visual->skeleton()->bones()[bone].worldX, 1e-5f);
        EXPECT_NEAR(shadow->skeleton()->bones()[bone].worldY, visual->skeleton()->bones()[bone].worldY, 1e-5f);
    }
    // Without its shadow it does nothing.
    sync->shadowSkeleton = {};
    // Nothing to check afterwards: the call passes if it returns without touching the missing
    // skeleton.
    sync->LateTick();
}

TEST_F(SceneEffectsTest, TheNormalsPassDrawsJustBeforeTheCameraIntoThePublishedTexture) {
    Engine::GameObject* eye = Engine::GameObject::Create("Main Camera");
    auto* camera = eye->AddComponent<Engine::Camera>();
    // Depth and field of view get recognizable values, so the checks below can tell whether the
    // second camera was derived from this one.
    camera->SetDepth(3);
    camera->SetFieldOfView(45);
    eye->transform().SetPosition({0, 10, -8});
    auto* pass = eye->AddComponent<NormalsReplacementShader>();
    // Must be set before Initialize, which builds the second camera and gives it this shader.
    pass->normalsShader = Asset<Engine::Shader>("NormalsShader");
    pass->Initialize();

    Engine::RenderTexture* texture = pass->renderTexture();
    ASSERT_NE(texture, nullptr);
    // The texture matches the screen, so both passes cover the same pixels.
    EXPECT_EQ(texture->width(), Engine::Screen::width());
    EXPECT_EQ(texture->height(), Engine::Screen::height());
    EXPECT_EQ(texture->depth(), 24);
    EXPECT_EQ(Engine::Shader::GetGlobalTexture("_CameraNormalsTexture"), texture);
    Engine::Camera* normals = pass->normalsCamera();
    ASSERT_NE(normals, nullptr);
    EXPECT_EQ(normals->gameObject().name(), "Normals camera");
    // As a child, the second camera moves and turns with the main one without being updated each
    // frame.
    EXPECT_EQ(normals->transform().parent(), &eye->transform());
    EXPECT_EQ(normals->targetTexture(), texture);
    EXPECT_EQ(normals->replacementShader(), pass->normalsShader);
    EXPECT_EQ(normals->replacementTag(), "RenderType");
    // One less than the main camera's 3. Cameras with a lower depth draw first, so the normals are
    // ready when the main camera needs them.
    EXPECT_FLOAT_EQ(normals->depth(), 2);
    EXPECT_FLOAT_EQ(normals->fieldOfView(), 45);
    EXPECT_EQ(normals->transform().position(), eye->transform().position());
    EXPECT_EQ(camera->targetTexture(), nullptr) << "the camera itself still draws to the screen";

    // Gone with the camera: nothing samples a freed texture.
    Engine::Destroy(eye);
    StepFrames(1);
    EXPECT_EQ(Engine::Shader::GetGlobalTexture("_CameraNormalsTexture"), nullptr);
}

}  // namespace
}  // namespace Torvask::Testing
