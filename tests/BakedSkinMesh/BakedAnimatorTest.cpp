/*
 * Plays clips from a small hand-made table and checks, step by step, which texture row the player
 * hands to its renderer. SetUp builds the shared mesh, texture, clip table and materials,
 * MakePlayer hangs a player on them, and a test then calls Initialize and steps frames. Results
 * are read mostly from the renderer's property block, so they cover what the shader receives as
 * well as the player's own fields. One step is a sixtieth of a second, so at speed 1 a clip baked
 * at 60 moves one row per step, and the expected rows follow from counting steps.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BakedSkinMesh/BakedAnimationData.h"
#include "BakedSkinMesh/BakedAnimator.h"
#include "BakedSkinMesh/BakedSkinMeshTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/render/BuiltinShaders.h"
#include "tests/engine/render/RenderFixture.h"

namespace Test {
namespace {

using namespace Engine;

// Must equal the height of the texture made in SetUp. The player writes rows as fractions of that
// height, and multiplying by it gives row numbers back: row 64 is written as 0.25.
constexpr float kHeight = 256;

// Baked data made in code: a 256-row texture, a looping "idle" (rows 0-60, 1 s), a 2 s "attack" (rows 61-181) and a
// long "march" (rows 182-1181) for measuring rates.
class BakedAnimatorTest : public Testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A fixed seed makes the random start rows the same on every run, so the check that copies
        // start on different rows cannot fail by chance.
        Random::InitState(7);
        // Players keep writing rows only while their renderer is seen, so without a camera the
        // rows read back would stay at the first write.
        MakeCamera();
        texture = std::make_unique<Texture2D>(4, 256);
        mesh = std::make_unique<Mesh>();
        mesh->SetVertices({{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}});
        mesh->SetTriangles({0, 2, 1});
        data = std::make_unique<BakedAnimationData>();
        data->SetName("soldier data");
        // Each clip gives name, seconds, first row, last row, speed, loop and default. The last
        // row is inclusive: the attack needs 2 * 60 = 120 steps, so it runs from 61 to 181. The
        // final 4.5 is the magnitude that the materials must receive.
        data->SetData(mesh.get(), texture.get(),
                      {{"idle", 1, 0, 60, 1, true, true},
                       {"attack", 2, 61, 181, 1, false, false},
                       {"march", 1000.0f / 60, 182, 1181, 1, false, false}},
                      4.5f);
        normal = std::make_unique<Material>(BuiltinShader::VertexAnimation);
        angry = std::make_unique<Material>(BuiltinShader::VertexAnimation);
    }

    // Leaves Initialize to the test, which may first set a speed or add event handlers. A null
    // `baked` means the fixture's own data, so a test that wants a player without data must clear
    // bakedData afterwards.
    BakedAnimator* MakePlayer(const Vector3& position = {}, BakedAnimationData* baked = nullptr) {
        GameObject* object = GameObject::Create("Soldier");
        object->transform().SetPosition(position);
        object->AddComponent<MeshFilter>();
        object->AddComponent<MeshRenderer>()->SetSharedMaterials({normal.get()});
        auto* player = object->AddComponent<BakedAnimator>();
        player->bakedData = baked ? baked : data.get();
        player->materials = {normal.get()};
        player->materialsAngry = {angry.get()};
        return player;
    }
    // Reads back what the renderer was given, which can lag behind the player's currentFrame when
    // the player is off screen.
    static MaterialPropertyBlock Written(const BakedAnimator& player) {
        MaterialPropertyBlock block;
        player.GetComponent<MeshRenderer>()->GetPropertyBlock(block);
        return block;
    }
    static float Row(const BakedAnimator& player) { return Written(player).GetFloat("_OffsetY1") * kHeight; }
    static float PreviousRow(const BakedAnimator& player) { return Written(player).GetFloat("_OffsetY2") * kHeight; }
    // The weight of the previous clip: 1 shows only the old pose, 0 only the current one.
    static float Fade(const BakedAnimator& player) { return Written(player).GetFloat("_OffsetYLerp"); }

    // Mesh and texture stand before the data because members are destroyed in reverse order and
    // the data was handed plain pointers to both.
    std::unique_ptr<Texture2D> texture;
    std::unique_ptr<Mesh> mesh;
    std::unique_ptr<BakedAnimationData> data;
    std::unique_ptr<Material> normal;
    std::unique_ptr<Material> angry;
};

TEST_F(BakedAnimatorTest, StartsTheDefaultClipOnAWholeRandomRowWithMeshAndMaterials) {
    std::vector<float> rows;
    for (int i = 0; i < 6; ++i) {
        BakedAnimator* player = MakePlayer({static_cast<float>(i) - 3, 0, 0});
        std::vector<std::string> started;
        // Added before Initialize because the start event fires inside that call.
        player->OnAnimationStartEvent.Add([&](const std::string& clip) { started.push_back(clip); });
        player->Initialize();
        EXPECT_TRUE(player->IsInitialized());
        EXPECT_EQ(started, std::vector<std::string>({"idle"}));
        EXPECT_EQ(player->GetComponent<MeshFilter>()->mesh(), mesh.get());
        EXPECT_EQ(player->currentClipData->name(), "idle");
        EXPECT_EQ(player->currentFrame, static_cast<float>(static_cast<int>(player->currentFrame)));
        EXPECT_GE(player->currentFrame, 0);
        EXPECT_LT(player->currentFrame, 60);
        rows.push_back(player->currentFrame);
        // The first write does not wait for the renderer to have been drawn once.
        EXPECT_FLOAT_EQ(Row(*player), player->currentFrame);
    }
    // More than three different rows among six players leaves room for a few to coincide.
    EXPECT_GT(std::set<float>(rows.begin(), rows.end()).size(), 3u) << "copies do not move in step";
    // Both sets are prepared at the start, so a later switch to the angry look needs no further
    // setup.
    for (Material* material : {normal.get(), angry.get()}) {
        EXPECT_EQ(material->GetTexture("_AnimTex"), texture.get());
        EXPECT_FLOAT_EQ(material->GetFloat("_Magnitude"), 4.5f);
    }
}

TEST_F(BakedAnimatorTest, RowsAdvanceAtTheBakesRateTimesTheSpeeds) {
    struct Case {
        const char* name;
        int framesPerSecond;
        float speed;
        float clipSpeed;
        float timeScale;
        float rowsPerSecond;
    };
    // The expected rate is the product of the four factors: 60 * 1 * 0.5 * 1 gives 30 rows a
    // second for the half-speed clip.
    const std::vector<Case> cases = {
        {"60 a second", 60, 1, 1, 1, 60},     {"baked at 30 a second", 30, 1, 1, 1, 30},
        {"player speed 2", 60, 2, 1, 1, 120}, {"clip speed 0.5", 60, 1, 0.5f, 1, 30},
        {"time scale 0", 60, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        BakedAnimationData baked;
        baked.SetData(mesh.get(), texture.get(), {{"march", 100, 0, 6000, c.clipSpeed, false, true}}, 1);
        baked.SetFramesPerSecond(c.framesPerSecond);
        BakedAnimator* player = MakePlayer({}, &baked);
        player->speed = c.speed;
        player->Initialize();
        Time::SetTimeScale(c.timeScale);
        StepFrames(1);
        const float start = player->currentFrame;
        // Thirty steps are half a second, hence half the rate below: 120 rows a second must move
        // 60 rows.
        StepFrames(30);
        EXPECT_NEAR(player->currentFrame - start, c.rowsPerSecond / 2, 1e-2f) << c.name;
        EXPECT_NEAR(Row(*player), player->currentFrame, 1e-2f) << c.name;
        // The time scale is global, so it goes back to 1 before the next case. The player points
        // at `baked`, a local of this loop, and is therefore destroyed, with a step for that to
        // take effect, before the body ends.
        Time::SetTimeScale(1);
        Destroy(&player->gameObject());
        StepFrames(1);
    }
}

TEST_F(BakedAnimatorTest, ALoopingClipRestartsEverySecondWithItsEvents) {
    BakedAnimator* player = MakePlayer();
    std::vector<std::string> events;
    player->OnAnimationStartEvent.Add([&](const std::string& clip) { events.push_back("start " + clip); });
    player->OnAnimationEndEvent.Add([&](const std::string& clip) { events.push_back("end " + clip); });
    player->Initialize();
    // Replaces the random start row so that the step counts below are exact.
    player->currentFrame = 0;
    StepFrames(60);  // row 60 reached: the end handling waits for the next step
    EXPECT_FLOAT_EQ(player->currentFrame, 60);
    EXPECT_EQ(events.size(), 1u);
    StepFrames(1);
    EXPECT_EQ(events, std::vector<std::string>({"start idle", "end idle", "start idle"}));
    EXPECT_NEAR(player->currentFrame, 1, 1e-3f) << "restarted at row 0 and advanced";
    // A round takes 60 steps. From row 1 the clip wraps after 60 and again after 120 steps, each
    // time with an end and a start: 3 + 2 * 2 = 7 events.
    StepFrames(120);
    EXPECT_EQ(events.size(), 7u);
}

TEST_F(BakedAnimatorTest, CrossFadesWhileThePreviousClipAdvancesWithoutLooping) {
    BakedAnimator* player = MakePlayer();
    player->Initialize();
    // Ten rows before the end of the idle, so that it runs out in the middle of the fade.
    player->currentFrame = 50;
    StepFrames(1);
    // The second argument is a share of the new clip's length, not seconds: 0.5 * 2 s = 1 s. The
    // idle stands at row 51 here and the attack begins at 61, so one step later they are at 52 and
    // 62.
    player->Play("attack", 0.5f);  // 2 s clip: a 1 s fade
    EXPECT_FLOAT_EQ(player->transitionTime, 1);
    EXPECT_EQ(player->prevClipData->name(), "idle");
    StepFrames(1);
    EXPECT_NEAR(Fade(*player), 1 - 1.0f / 60, 1e-4f) << "all previous pose at the start";
    EXPECT_NEAR(Row(*player), 62, 1e-3f);
    EXPECT_NEAR(PreviousRow(*player), 52, 1e-3f);
    StepFrames(29);
    EXPECT_NEAR(Fade(*player), 0.5f, 1e-3f);
    // The previous clip ran into its last row and stays there: it never loops.
    EXPECT_FLOAT_EQ(PreviousRow(*player), 60);
    // 61 steps since Play, one more than the fade lasts: the weight stops at 0 instead of going
    // negative, and the attack is at 61 + 61 = 122.
    StepFrames(31);
    EXPECT_FLOAT_EQ(Fade(*player), 0);
    EXPECT_FLOAT_EQ(PreviousRow(*player), 60);
    EXPECT_NEAR(Row(*player), 122, 1e-2f);
}

TEST_F(BakedAnimatorTest, AnEndedClipHandsOverToItsFollowerOrStaysOnItsLastRow) {
    BakedAnimator* player = MakePlayer();
    std::vector<std::string> ends;
    player->OnAnimationEndEvent.Add([&](const std::string& clip) { ends.push_back(clip); });
    player->Initialize();
    // Maps an ending clip to the one that follows it. The call replaces the whole map, so the
    // empty one further down removes the follower.
    player->SetTransition({{"attack", "idle"}});
    player->Play("attack", 0);
    StepFrames(120);
    EXPECT_FLOAT_EQ(player->currentFrame, 181);
    EXPECT_EQ(player->currentClipData->name(), "attack") << "ends at the start of the next step";
    StepFrames(1);
    EXPECT_EQ(ends, std::vector<std::string>({"attack"}));
    EXPECT_EQ(player->currentClipData->name(), "idle");
    EXPECT_FLOAT_EQ(player->transitionTime, 0.1f);
    EXPECT_EQ(player->prevClipData->name(), "attack");

    player->SetTransition({});
    player->Play("attack", 0);
    StepFrames(200);
    // One end from each run of the attack. The idle that Play cut short reports none, and the
    // attack reports its end once although it rests on its last row for some 80 more steps.
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_EQ(player->currentClipData->name(), "attack");
    EXPECT_FLOAT_EQ(Row(*player), 181);
}

TEST_F(BakedAnimatorTest, TintsPowerUpOverToxic) {
    BakedAnimator* player = MakePlayer();
    player->Initialize();
    struct Case {
        bool toxic;
        bool powerUp;
        Color color;
        float strength;
    };
    const Color yellow(1, 235.0f / 255, 4.0f / 255, 1);
    // The cases run on one player in turn, so they also check that a flag can be cleared again:
    // the third drops toxic while power-up comes on.
    for (const Case& c : {Case{false, false, Color::white(), 0}, Case{true, false, Color::green(), 0.8f},
                          Case{false, true, yellow, 0.8f}, Case{true, true, yellow, 0.8f}}) {
        player->SetToxic(c.toxic);
        player->SetPowerUp(c.powerUp);
        // The tint is read after a step, whereas the material swaps further down are checked with
        // no step between.
        StepFrames(1);
        const MaterialPropertyBlock block = Written(*player);
        const Color color = block.GetColor("_Color");
        EXPECT_NEAR(color.r, c.color.r, 1e-6f);
        EXPECT_NEAR(color.g, c.color.g, 1e-6f);
        EXPECT_NEAR(color.b, c.color.b, 1e-6f);
        EXPECT_FLOAT_EQ(block.GetFloat("_ColorStrength"), c.strength);
    }
    player->SetAngry(true);
    EXPECT_EQ(player->GetComponent<MeshRenderer>()->sharedMaterial(), angry.get());
    player->SetAngry(false);
    EXPECT_EQ(player->GetComponent<MeshRenderer>()->sharedMaterial(), normal.get());
    player->materialsAngry.clear();
    player->SetAngry(true);
    EXPECT_EQ(player->GetComponent<MeshRenderer>()->sharedMaterial(), normal.get()) << "no angry look";
}

TEST_F(BakedAnimatorTest, OffScreenPlayersAdvanceButWriteOnlyTheirFirstFrame) {
    // Far enough to the side to be outside the camera's view.
    BakedAnimator* player = MakePlayer({100, 0, 0});
    player->Initialize();
    const float first = player->currentFrame;
    EXPECT_FLOAT_EQ(Row(*player), first);
    StepFrames(20);
    EXPECT_FALSE(player->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_GT(player->currentFrame, first);
    EXPECT_FLOAT_EQ(Row(*player), first);
    player->transform().SetPosition({0, 0, 0});
    // Visibility comes from having been drawn, so the move needs a frame to be noticed before rows
    // are written again.
    StepFrames(2);
    EXPECT_FLOAT_EQ(Row(*player), player->currentFrame);

    // A still pose shows the default clip's first row at once, seen or not.
    BakedAnimator* still = MakePlayer({100, 0, 0});
    // Works without Initialize, picks row 0 instead of a random one and starts no routine, so the
    // pose stays still.
    still->ShowFirstFrame();
    EXPECT_EQ(still->GetComponent<MeshFilter>()->mesh(), mesh.get());
    EXPECT_FLOAT_EQ(Row(*still), 0);
    EXPECT_FALSE(still->animRoutine);
}

TEST_F(BakedAnimatorTest, PlayingWhatIsNotThereLogsOnceAndChangesNothing) {
    BakedAnimator* player = MakePlayer();
    player->Initialize();
    const ClipData* playing = player->currentClipData;
    LogCapture log;
    player->Play("dance", 0.5f);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("no clip \"dance\" in 'soldier data'", LogLevel::Error));
    EXPECT_EQ(player->currentClipData, playing);
    EXPECT_EQ(player->prevClipData, nullptr);

    BakedAnimationData empty;
    empty.SetName("empty");
    // The cast gives both list elements one type; a bare nullptr beside &empty would not let the
    // list's type be deduced.
    for (BakedAnimationData* baked : {static_cast<BakedAnimationData*>(nullptr), &empty}) {
        log.Clear();
        BakedAnimator* idle = MakePlayer({}, baked);
        // Set again because MakePlayer turns a null argument into the fixture's data.
        idle->bakedData = baked;
        idle->Initialize();
        idle->Play("idle", 0);
        StepFrames(3);
        EXPECT_EQ(idle->currentClipData, nullptr);
        EXPECT_FALSE(idle->animRoutine);
        EXPECT_EQ(log.Count(LogLevel::Error), 2u) << "one for the start, one for the play";
    }
}

TEST_F(BakedAnimatorTest, CleanedUpPlayersStopAndStayStopped) {
    BakedAnimator* player = MakePlayer();
    player->Initialize();
    player->CleanUp();
    EXPECT_TRUE(player->IsCleaned());
    const float frame = player->currentFrame;
    StepFrames(10);
    EXPECT_FLOAT_EQ(player->currentFrame, frame);
    // Cleaning up is final: a second Initialize does not set the player moving again.
    player->Initialize();
    StepFrames(10);
    EXPECT_FLOAT_EQ(player->currentFrame, frame);
}

// Two clips share the name "idle". Lookup by index still reaches both, while lookup by name finds
// the one at row 122. Two clips are also marked default, and the earlier one, "walk", wins.
TEST(BakedAnimationDataTest, NamesMapToTheLaterClipAndTheFirstDefaultLeads) {
    BakedAnimationData data;
    data.SetData(
        nullptr, nullptr,
        {{"idle", 1, 0, 60, 1, true, false}, {"walk", 1, 61, 121, 1, true, true}, {"idle", 1, 122, 182, 1, true, true}},
        2);
    EXPECT_EQ(data.GetClipData("idle"), nullptr) << "the map fills on demand";
    data.CacheDict();
    EXPECT_EQ(data.GetClipData("idle")->frameStart(), 122);
    EXPECT_EQ(data.GetClipData(0)->frameStart(), 0);
    // Index 3 is one past the last clip and gives null instead of reading beyond the list.
    EXPECT_EQ(data.GetClipData(3), nullptr);
    EXPECT_EQ(data.DefaultClip()->name(), "walk");
    EXPECT_EQ(data.AnimCount(), 3);
    // The rate was not set here, so 60 is what the data starts with.
    EXPECT_EQ(data.FramesPerSecond(), 60);
}

}  // namespace
}  // namespace Test
