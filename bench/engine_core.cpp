// Cost of the frame loop's behaviour passes against a plain loop of virtual calls, and of copying a template.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

using namespace Engine;

class Ticking : public Behaviour {
public:
    void Update() override { ++count; }
    void LateUpdate() override { ++count; }
    long count = 0;
};

constexpr int kBehaviours = 10000;

// One frame with no fixed step: the Update and LateUpdate passes over 10,000 behaviours.
void BM_FramePasses(benchmark::State& state) {
    Runtime::Reset();
    Time::SetFixedDeltaTime(1e9f);
    for (int i = 0; i < kBehaviours; ++i)
        GameObject::Create("B")->AddComponent<Ticking>();
    Runtime::Step(1.0f / 60.0f);  // runs the Starts
    for (auto _ : state)
        Runtime::Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * kBehaviours);
    Runtime::Reset();
}
BENCHMARK(BM_FramePasses);

// The floor: the same two virtual calls on the same objects from a plain array.
void BM_PlainVirtualCalls(benchmark::State& state) {
    Runtime::Reset();
    std::vector<Behaviour*> behaviours;
    for (int i = 0; i < kBehaviours; ++i)
        behaviours.push_back(GameObject::Create("B")->AddComponent<Ticking>());
    for (auto _ : state) {
        for (Behaviour* behaviour : behaviours)
            behaviour->Update();
        for (Behaviour* behaviour : behaviours)
            behaviour->LateUpdate();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBehaviours);
    Runtime::Reset();
}
BENCHMARK(BM_PlainVirtualCalls);

// Instantiate of a 20-object template (a root, four branches of four leaves and the root's behaviours), with the
// heap allocations per copy.
void BM_Instantiate20(benchmark::State& state) {
    Runtime::Reset();
    Scene& storage = Scenes::Create("templates");
    GameObject* root = GameObject::Create("Root", storage);
    root->AddComponent<Ticking>();
    for (int branch = 0; branch < 4; ++branch) {
        GameObject* node = GameObject::Create("Branch", &root->transform());
        node->AddComponent<Ticking>();
        for (int leaf = 0; leaf < 3; ++leaf)
            GameObject::Create("Leaf", &node->transform())->AddComponent<Ticking>();
    }
    for (int extra = 0; extra < 3; ++extra)
        GameObject::Create("Extra", &root->transform());
    long counted = 0;
    for (auto _ : state) {
        const long before = Bench::Allocations();
        GameObject* copy = Instantiate(*root);
        counted += Bench::Allocations() - before;
        state.PauseTiming();
        Destroy(copy);
        Runtime::Step(0);
        state.ResumeTiming();
    }
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(counted) / state.iterations());
    Runtime::Reset();
}
BENCHMARK(BM_Instantiate20);

}  // namespace

BENCHMARK_MAIN();
