// Vertex-animation baking and playback.
// Bakes: sampling, skinning and normalising N vertices over F frames and writing the texture's PNG, against encoding
// and writing that same PNG alone. Players: one frame's loops of 500 visible baked-mesh players against the same
// property writes in a plain loop (allocations counted) and against 500 loops that only wait, and a whole headless
// frame of them.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BakedSkinMesh/AnimationToTexture.h"
#include "BakedSkinMesh/BakedAnimationData.h"
#include "BakedSkinMesh/BakedAnimator.h"
#include "engine/Engine.h"
#include "engine/anim/ModelClip.h"
#include "engine/anim/SkinnedMesh.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace {

using namespace Engine;
using Clock = std::chrono::steady_clock;

const std::filesystem::path kPng = std::filesystem::temp_directory_path() / "bench_baking.png";

void WritePng(const Texture2D& texture) {
    const std::vector<uint8_t> png = texture.EncodeToPNG();
    std::ofstream(kPng, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// A sheet of `vertices` vertices whose upper half follows a second bone that turns a quarter over `frames` frames.
struct Rig {
    ModelClip clip;
    AnimationToTexture* baker = nullptr;

    Rig(int vertices, int frames) {
        Runtime::Reset();
        GameObject* root = GameObject::Create("Sheet");
        GameObject* body = GameObject::Create("Body", &root->transform());
        Transform& hip = GameObject::Create("Hip", &root->transform())->transform();
        Transform& chest = GameObject::Create("Chest", &hip)->transform();
        chest.SetLocalPosition({0, 1, 0});
        const int columns = static_cast<int>(std::sqrt(static_cast<float>(vertices)));
        std::vector<Vector3> positions;
        std::vector<BoneWeights> weights;
        for (int i = 0; i < vertices; ++i) {
            const float x = static_cast<float>(i % columns) / static_cast<float>(columns);
            const float y = 2.0f * static_cast<float>(i / columns) / static_cast<float>(vertices / columns);
            positions.push_back({x, y, 0});
            const float upper = Mathf::Clamp01(y - 0.5f);
            weights.push_back({{0, 1, 0, 0}, {1 - upper, upper, 0, 0}});
        }
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(std::move(positions));
        auto* skin = body->AddComponent<SkinnedMesh>();
        skin->SetSharedMesh(mesh);
        skin->SetBones({&hip, &chest}, {hip.worldToLocalMatrix(), chest.worldToLocalMatrix()});
        skin->SetBoneWeights(std::move(weights));
        clip.name = "bend";
        clip.length = static_cast<float>(frames) / 60.0f;
        clip.channels = {{"Chest", {}, {{0, Quaternion::identity()}, {clip.length, Quaternion::Euler(0, 0, 90)}}, {}}};

        GameObject* bakerObject = GameObject::Create("Baker");
        baker = bakerObject->AddComponent<AnimationToTexture>();
        baker->mirror = bakerObject->AddComponent<MeshFilter>();
        AnimData entry;
        entry.dataName = "sheet";
        entry.target = root;
        entry.clips = {{&clip, 1, true}};
        baker->animDatas.push_back(std::move(entry));
    }

    void Bake() {
        const CoroutineHandle running = baker->Do();
        while (running.IsRunning())
            Runtime::Step(1.0f / 60.0f);
        if (!baker->IsDone())
            std::abort();
    }
};

void BM_Bake(benchmark::State& state) {
    Engine::Initialize();
    LogCapture quiet;
    for (auto _ : state) {
        state.PauseTiming();
        Rig rig(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        quiet.Clear();
        state.ResumeTiming();
        rig.Bake();
        WritePng(*rig.baker->texture());
    }
    Runtime::Reset();
}

void BM_PngAlone(benchmark::State& state) {
    Engine::Initialize();
    LogCapture quiet;
    Rig rig(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    rig.Bake();
    const Texture2D& texture = *rig.baker->texture();
    state.counters["width"] = texture.width();
    state.counters["height"] = texture.height();
    for (auto _ : state)
        WritePng(texture);
    Runtime::Reset();
}

void BakeSizes(benchmark::internal::Benchmark* b) {
    for (int vertices : {1024, 4096, 8192}) {
        for (int frames : {60, 240})
            b->Args({vertices, frames});
    }
    b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Bake)->Apply(BakeSizes);
BENCHMARK(BM_PngAlone)->Apply(BakeSizes);

constexpr int kPlayers = 500;

// Marks the end of the frame's Update pass (it is the last behaviour to update); the players' loops run next.
class UpdateEnd : public Behaviour {
public:
    static inline Clock::time_point at;
    static inline long allocations = 0;
    void Update() override {
        allocations = Bench::Allocations();
        at = Clock::now();
    }
};

// The loops' time and allocations of the frame being measured, taken when the tween pass after them starts.
struct LoopWindow {
    static inline double seconds = 0;
    static inline long allocations = 0;
    static void Install() {
        static bool installed = false;
        if (installed)
            return;
        installed = true;
        Runtime::AddHook(FramePhase::AfterUpdate, [] {
            seconds = std::chrono::duration<double>(Clock::now() - UpdateEnd::at).count();
            allocations = Bench::Allocations() - UpdateEnd::allocations;
        });
    }
};

// 500 players of a four-vertex baked mesh in the view of one camera, drawn by the null backend.
struct Crowd {
    Texture2D texture{4, 64};
    Mesh mesh;
    BakedAnimationData data;
    Material material{BuiltinShader::VertexAnimation};
    std::vector<BakedAnimator*> players;

    Crowd() {
        Engine::Initialize();
        Runtime::Reset();
        Graphics::SetBackend(nullptr);
        Screen::SetSize(1920, 1080);
        mesh.SetVertices({{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}});
        mesh.SetUV2({{0, 0}, {0.25f, 0}, {0.5f, 0}, {0.75f, 0}});
        mesh.SetTriangles({0, 2, 1, 2, 3, 1});
        data.SetData(&mesh, &texture, {{"idle", 1, 0, 60, 1, true, true}}, 2);
        GameObject* eye = GameObject::Create("Camera");
        eye->transform().SetPosition({0, 0, -10});
        auto* camera = eye->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(60);
        for (int i = 0; i < kPlayers; ++i) {
            GameObject* object = GameObject::Create("Player");
            object->transform().SetPosition(
                {static_cast<float>(i % 25) * 4 - 50, static_cast<float>(i / 25) * 4 - 40, 0});
            object->AddComponent<MeshFilter>();
            object->AddComponent<MeshRenderer>()->SetSharedMaterial(&material);
            auto* player = object->AddComponent<BakedAnimator>();
            player->bakedData = &data;
            player->materials = {&material};
            player->Initialize();
            players.push_back(player);
        }
        GameObject::Create("Update End")->AddComponent<UpdateEnd>();
        LoopWindow::Install();
        for (int frame = 0; frame < 3; ++frame)
            Runtime::Step(1.0f / 60.0f);
    }
    ~Crowd() { Runtime::Reset(); }
};

void BM_PlayerLoops(benchmark::State& state) {
    Crowd crowd;
    long allocations = 0;
    for (auto _ : state) {
        Runtime::Step(1.0f / 60.0f);
        state.SetIterationTime(LoopWindow::seconds);
        allocations += LoopWindow::allocations;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["visible"] = crowd.players.back()->GetComponent<MeshRenderer>()->isVisible();
}
BENCHMARK(BM_PlayerLoops)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The players' property writes for the same renderers in a plain loop, in the same place of the frame (the last
// Update, with a frame's render pass between two runs): rows, fade and tint into each one's block.
class PlainWriter : public Behaviour {
public:
    std::vector<MeshRenderer*> renderers;
    std::vector<MaterialPropertyBlock> blocks;
    double seconds = 0;
    long allocations = 0;

    void Update() override {
        const long before = Bench::Allocations();
        const Clock::time_point start = Clock::now();
        row_ = row_ >= 60 ? 0 : row_ + 1;
        for (size_t i = 0; i < renderers.size(); ++i) {
            MaterialPropertyBlock& block = blocks[i];
            block.SetFloat(offsetY1_, row_ / 64);
            block.SetFloat(offsetY2_, row_ / 64);
            block.SetFloat(offsetYLerp_, 0);
            block.SetColor(color_, Color::white());
            block.SetFloat(colorStrength_, 0);
            renderers[i]->SetPropertyBlock(block);
        }
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        allocations = Bench::Allocations() - before;
    }

private:
    float row_ = 0;
    int offsetY1_ = Shader::PropertyToID("_OffsetY1");
    int offsetY2_ = Shader::PropertyToID("_OffsetY2");
    int offsetYLerp_ = Shader::PropertyToID("_OffsetYLerp");
    int color_ = Shader::PropertyToID("_Color");
    int colorStrength_ = Shader::PropertyToID("_ColorStrength");
};

void BM_PlainWrites(benchmark::State& state) {
    Crowd crowd;
    auto* writer = GameObject::Create("Plain Writer")->AddComponent<PlainWriter>();
    for (BakedAnimator* player : crowd.players) {
        player->CleanUp();
        writer->renderers.push_back(player->GetComponent<MeshRenderer>());
    }
    writer->blocks.resize(writer->renderers.size());
    Runtime::Step(1.0f / 60.0f);  // the blocks take their entries once
    long allocations = 0;
    for (auto _ : state) {
        Runtime::Step(1.0f / 60.0f);
        state.SetIterationTime(writer->seconds);
        allocations += writer->allocations;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlainWrites)->UseManualTime()->Unit(benchmark::kMicrosecond);

// What the engine's timed sequences cost alone: 500 coroutines that only wait for the next frame.
class Waiter : public Behaviour {
public:
    Coroutine Loop() {
        while (true)
            co_await NextFrame();
    }
};

void BM_WaitingLoops(benchmark::State& state) {
    Engine::Initialize();
    Runtime::Reset();
    for (int i = 0; i < kPlayers; ++i) {
        auto* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
        waiter->StartCoroutine(waiter->Loop());
    }
    GameObject::Create("Update End")->AddComponent<UpdateEnd>();
    LoopWindow::Install();
    for (auto _ : state) {
        Runtime::Step(1.0f / 60.0f);
        state.SetIterationTime(LoopWindow::seconds);
    }
    Runtime::Reset();
}
BENCHMARK(BM_WaitingLoops)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A whole headless frame of the crowd: input, the players' loops, culling and building the frame.
void BM_HeadlessFrame(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state)
        Runtime::Step(1.0f / 60.0f);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
