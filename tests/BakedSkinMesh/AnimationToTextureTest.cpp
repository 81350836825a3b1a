#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BakedSkinMesh/AnimationToTexture.h"
#include "BakedSkinMesh/TransformToTexture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "tests/BakedSkinMesh/BakeFixture.h"

namespace Test {
namespace {

using namespace Engine;

// The position stored at (column, row), decoded with the entry's magnitude.
Vector3 Decoded(const Texture2D& texture, int column, int row, float magnitude) {
    const Color c = texture.GetPixel(column, row);
    return {(c.r - 0.5f) * magnitude, (c.g - 0.5f) * magnitude, (c.b - 0.5f) * magnitude};
}

TEST_F(BakeTest, RowsFollowEntriesAndClipsInOneTexture) {
    // 300 vertices: a 1 s clip (61 rows) then a 0.5 s clip (31 rows); 500 vertices: a 0.999 s clip, 59.94 frames
    // truncated to 59 (60 rows), and a 0.5 s clip. 61 + 31 + 60 + 31 = 183 rows.
    const ModelClip* walk = MakeClip("walk", 1, {0, 0, 0}, {1, 0, 0}, true);
    const ModelClip* hit = MakeClip("hit", 0.5f, {0, 0, 0}, {0, 2, 0});
    const ModelClip* run = MakeClip("run", 0.999f, {0, 0, 0}, {0, 0, 3});
    AnimationToTexture* baker =
        MakeBaker(Entry("small", MakeCharacter("Small", 300), {{walk, 1.5f, false}, {hit, 1, true}}),
                  Entry("large", MakeCharacter("Large", 500), {{run, 1, false}, {hit, 2, false}}));
    LogCapture log;
    Bake(*baker);
    ASSERT_TRUE(baker->IsDone()) << baker->error();
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    const Texture2D* texture = baker->texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 512);
    EXPECT_EQ(texture->height(), 256);
    EXPECT_EQ(texture->filterMode(), FilterMode::Point);
    EXPECT_EQ(texture->name(), "baked_anim_texture");

    struct Row {
        const char* name;
        int start;
        int end;
        float duration;
        float speed;
        bool loop;
        bool isDefault;
    };
    const std::vector<std::vector<Row>> expected = {
        {{"walk", 0, 60, 1, 1.5f, true, true}, {"hit", 61, 91, 0.5f, 1, false, true}},
        // The first clip is the default one, whatever it said.
        {{"run", 92, 151, 0.999f, 1, false, true}, {"hit", 152, 182, 0.5f, 2, false, false}},
    };
    for (size_t e = 0; e < expected.size(); ++e) {
        const BakedAnimationData* data = baker->animDatas[e].bakedData.get();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->name(), "baked_anim_data_" + baker->animDatas[e].dataName);
        EXPECT_EQ(data->Texture(), texture);
        EXPECT_EQ(data->FramesPerSecond(), 60);
        ASSERT_EQ(data->AnimCount(), 2);
        for (size_t c = 0; c < expected[e].size(); ++c) {
            const Row& row = expected[e][c];
            const ClipData& clip = *data->GetClipData(static_cast<int>(c));
            EXPECT_EQ(clip.name(), row.name);
            EXPECT_EQ(clip.frameStart(), row.start) << row.name;
            EXPECT_EQ(clip.frameEnd(), row.end) << row.name;
            EXPECT_FLOAT_EQ(clip.duration(), row.duration) << row.name;
            EXPECT_FLOAT_EQ(clip.speed(), row.speed) << row.name;
            EXPECT_EQ(clip.loop(), row.loop) << row.name;
            EXPECT_EQ(clip.isDefault(), row.isDefault) << row.name;
        }
        EXPECT_EQ(data->DefaultClip(), data->GetClipData(0));
    }

    // Row r holds sample r: the small character's walk slides x from 0 to 1, its hit y from 0 to 2.
    const float small = baker->animDatas[0].magnitude;
    const float level = small / 255;
    EXPECT_NEAR(Decoded(*texture, 299, 0, small).x, 0.5f, level);
    EXPECT_NEAR(Decoded(*texture, 299, 30, small).x, 1.0f, level);
    EXPECT_NEAR(Decoded(*texture, 299, 60, small).x, 1.5f, level);
    EXPECT_NEAR(Decoded(*texture, 0, 91, small).y, 2.0f, level);
    // Each entry decodes with its own magnitude: the large one's run ends 3 units deep at its last row.
    const float large = baker->animDatas[1].magnitude;
    EXPECT_FLOAT_EQ(small, 4);
    EXPECT_FLOAT_EQ(large, 6);
    EXPECT_NEAR(Decoded(*texture, 0, 151, large).z, 3, large / 255);
    // Outside the written columns and rows nothing is written.
    EXPECT_EQ(texture->GetPixels32()[300], Color32(0, 0, 0, 0));
    EXPECT_EQ(texture->GetPixels32()[static_cast<size_t>(183) * 512], Color32(0, 0, 0, 0));
    EXPECT_TRUE(log.Contains("Bake clip walk - frame 60/60"));
    EXPECT_TRUE(log.Contains("Bake clip run - frame 59/59"));
}

TEST_F(BakeTest, NormalisesEachEntryByItsLargestCoordinate) {
    // Still poses from -0.8 to 1.6: m = 1.6, the magnitude 3.2; 1.6 is stored as 1 and -0.8 as 0.25.
    const ModelClip* still = MakeClip("still", 1.0f / 60);
    AnimationToTexture* baker =
        MakeBaker(Entry("bar", MakeCharacter("Bar", {{-0.8f, 0, 0}, {1.6f, 0, 0}}), {{still, 1, false}}));
    LogCapture log;
    Bake(*baker);
    ASSERT_TRUE(baker->IsDone()) << baker->error();
    EXPECT_FLOAT_EQ(baker->animDatas[0].magnitude, 3.2f);
    EXPECT_EQ(baker->animDatas[0].bakedData->Magnitude(), 3.2f);
    EXPECT_EQ(baker->texture()->GetPixels32()[0], Color32(64, 128, 128, 255));  // 0.25 of 255, rounded
    EXPECT_EQ(baker->texture()->GetPixels32()[1], Color32(255, 128, 128, 255));
    EXPECT_TRUE(log.Contains("Min -0.8, Max 1.6"));
}

TEST_F(BakeTest, SamplesArePlacedButTheMeshTakesOnlyItsScaleAndRotation) {
    const ModelClip* slide = MakeClip("slide", 0.5f, {0, 0, 0}, {0, 1, 0});
    AnimData entry = Entry("placed", MakeCharacter("Placed", {{1, 0, 0}, {0, 0, 1}, {0, 0, 0}}), {{slide, 1, false}});
    entry.scale = 2;
    entry.meshScale = 3;
    entry.posOffset = {10, 0, 0};
    entry.rotOffset = {0, 0, 90};  // x turns into y
    AnimationToTexture* baker = MakeBaker(std::move(entry));
    LogCapture quiet;
    Bake(*baker);
    ASSERT_TRUE(baker->IsDone()) << baker->error();
    const AnimData& baked = baker->animDatas[0];

    // Frames: rotated, scaled, moved. The last one has the bone one unit up, which the turn makes one unit left.
    const SampledMeshData& data = baked.data;
    ASSERT_EQ(data.frames.size(), 31u);
    auto near = [](const Vector3& a, const Vector3& b) { return (a - b).magnitude() < 1e-4f; };
    EXPECT_TRUE(near(data.frames.front().vertices[0], {10, 2, 0}));
    EXPECT_TRUE(near(data.frames.back().vertices[0], {8, 2, 0}));
    EXPECT_TRUE(near(data.frames.back().vertices[1], {8, 0, 2}));

    // The mesh: rest vertices turned and scaled by meshScale only; uv2 names the columns.
    const Mesh& mesh = *baked.mesh;
    EXPECT_EQ(mesh.name(), "placed baked mesh");
    EXPECT_TRUE(near(mesh.vertices()[0], {0, 3, 0}));
    EXPECT_TRUE(near(mesh.vertices()[1], {0, 0, 3}));
    EXPECT_EQ(mesh.uv2(), std::vector<Vector2>({{0, 0}, {0.25f, 0}, {0.5f, 0}}));
    EXPECT_EQ(mesh.GetTriangles(0), std::vector<int>({0, 1, 2}));
    EXPECT_EQ(baked.bakedData->Mesh(), &mesh);
    // Culling sees everywhere the frames go, not just the rest vertices.
    for (const Frame& frame : data.frames) {
        for (const Vector3& v : frame.vertices)
            EXPECT_TRUE(mesh.bounds().Contains(v));
    }
}

TEST_F(BakeTest, TakesOneFramePerSampleAndShowsEachInTheMirror) {
    const ModelClip* clip = MakeClip("ten", 10.0f / 60, {0, 0, 0}, {1, 0, 0});
    AnimationToTexture* baker = MakeBaker(Entry("one", MakeCharacter("One", 3), {{clip, 1, false}}));
    const Mesh* shown = nullptr;
    int changes = 0;
    LogCapture quiet;
    const CoroutineHandle running = baker->Do();
    while (running.IsRunning()) {
        const Mesh* now = baker->mirror->mesh();
        changes += now != shown;
        shown = now;
        StepFrames(1);
    }
    // 11 samples, each in a frame of its own, then a frame for the entry before the results.
    EXPECT_EQ(changes, 11);
    EXPECT_EQ(Time::frameCount(), 12);
    EXPECT_TRUE(baker->IsDone());
}

TEST_F(BakeTest, UnbakeableInputEndsTheBakeWithOneErrorAndNothingMade) {
    struct Case {
        const char* name;
        float clipLength;
        float scale;
        int maxTextureSize;
        bool swapMesh;
        const char* error;
    };
    const float huge = std::numeric_limits<float>::max();
    const std::vector<Case> cases = {
        {"frames = 0", 0.01f, 1, 8192, false, "entry \"hero\", clip \"jump\": shorter than one frame at 60"},
        {"zero length", 0, 1, 8192, false, "entry \"hero\", clip \"jump\": shorter than one frame"},
        {"m = 0", 1, 0, 8192, false, "entry \"hero\": every sampled coordinate is 0"},
        {"not finite", 1, huge, 8192, false, "entry \"hero\", clip \"jump\": a sampled coordinate is not finite"},
        {"texture too large", 1, 1, 32, false, "the texture would be 64x64, beyond the largest size 32"},
        {"refused frame", 1, 1, 8192, true, "entry \"hero\", clip \"jump\": Vertices length inconsistent 40 vs 3"},
    };
    for (const Case& c : cases) {
        Runtime::Reset();
        const ModelClip* clip = MakeClip("jump", c.clipLength, {0, 0, 0}, {0, 5, 0});
        GameObject* hero = MakeCharacter("Hero", 40, 1, 2);
        AnimationToTexture* baker = MakeBaker(Entry("hero", hero, {{clip, 1, false}}));
        baker->maxTextureSize = c.maxTextureSize;
        baker->animDatas[0].scale = c.scale;
        LogCapture log;
        const CoroutineHandle running = baker->Do();
        if (c.swapMesh) {
            // The character loses vertices between two samples: its clip's rows would no longer match.
            StepFrames(1);
            auto fewer = std::make_shared<Mesh>();
            fewer->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
            hero->GetComponentInChildren<SkinnedMesh>()->SetSharedMesh(fewer);
        }
        for (int frame = 0; running.IsRunning() && frame < 200; ++frame)
            StepFrames(1);
        EXPECT_FALSE(baker->IsDone()) << c.name;
        EXPECT_NE(baker->error().find(c.error), std::string::npos) << c.name << ": " << baker->error();
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.name;
        EXPECT_TRUE(log.Contains(baker->error(), LogLevel::Error)) << c.name;
        EXPECT_EQ(baker->texture(), nullptr) << c.name;
        EXPECT_EQ(baker->animDatas[0].bakedData, nullptr) << c.name;
    }
}

// A turn of a quarter to the left about the up axis, after a clip; the character's mesh sits away from its root.
TEST_F(BakeTest, TurnsBakeInWorldSpaceAfterTheClips) {
    const ModelClip* wave = MakeClip("wave", 0.5f, {0, 0, 0}, {0, 1, 0});
    GameObject* character = MakeCharacter("Turner", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    GameObject* turnTarget = MakeCharacter("Turning", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}});
    Transform& body = *turnTarget->transform().Find("Body");
    body.SetLocalPosition({2, 0, 0});
    body.SetLocalRotation(Quaternion::Euler(0, 45, 0));
    turnTarget->transform().SetPositionAndRotation({5, 1, 0}, Quaternion::Euler(0, 30, 0));

    GameObject* turnObject = GameObject::Create("Turn");
    auto* turn = turnObject->AddComponent<TransformToTexture>();
    turn->dataName = "turn left";
    turn->target = turnTarget;
    turn->targetTo = GameObject::Create("Target To");
    turn->from = GameObject::Create("From");
    turn->to = GameObject::Create("To");
    turn->clipFrom = wave;
    turn->clipTo = wave;
    turn->duration = 0.5f;
    turn->Pose();
    // Pose leaves the mesh at the origin, unrotated, and the other objects where the target is.
    EXPECT_LT(body.position().magnitude(), 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(body.rotation(), Quaternion::identity()), 0, 1e-2f);
    EXPECT_EQ(turn->to->transform().position(), turnTarget->transform().position());
    EXPECT_EQ(turn->targetTo->transform().rotation(), turnTarget->transform().rotation());
    turn->to->transform().SetRotation(Quaternion::Euler(0, -90, 0) * turn->from->transform().rotation());

    AnimData entry = Entry("turner", character, {{wave, 1, false}});
    entry.turn = turn;
    AnimationToTexture* baker = MakeBaker(std::move(entry));
    LogCapture log;
    Bake(*baker);
    ASSERT_TRUE(baker->IsDone()) << baker->error();
    const AnimData& baked = baker->animDatas[0];
    ASSERT_EQ(baked.clipDatas.size(), 2u);
    const ClipData& turned = baked.clipDatas[1];
    EXPECT_EQ(turned.name(), "turn left");
    EXPECT_EQ(turned.frameStart(), 31);
    EXPECT_EQ(turned.frameEnd(), 61);
    EXPECT_FLOAT_EQ(turned.duration(), 0.5f);
    EXPECT_FLOAT_EQ(turned.speed(), 1);
    EXPECT_FALSE(turned.loop());
    EXPECT_FALSE(turned.isDefault());
    ASSERT_EQ(baked.data.frames.size(), 62u);
    // World positions: the first turn frame is the posed mesh at the origin (the bone at the end of the wave, one
    // unit up); the last is the same turned a quarter left about the up axis.
    auto near = [](const Vector3& a, const Vector3& b) { return (a - b).magnitude() < 1e-3f; };
    const std::vector<Vector3>& first = baked.data.frames[31].vertices;
    const std::vector<Vector3>& last = baked.data.frames[61].vertices;
    const Vector3 pivot = turnTarget->transform().position();
    for (size_t i = 0; i < first.size(); ++i) {
        const Vector3 expected = pivot + Quaternion::Euler(0, -90, 0) * (first[i] - pivot);
        EXPECT_TRUE(near(last[i], expected)) << i;
    }
    EXPECT_TRUE(log.Contains("Bake frame 30/30"));
}

}  // namespace
}  // namespace Test
