// Cost of taking instances from the shared pool and returning them, with the heap allocations per cycle, against
// creating and destroying the same template.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "framework/core/BaseMono.h"
#include "framework/pooling/Pools.h"

namespace {

using namespace Engine;
using Kelvane::Pooling::Pools;

class Part : public Kelvane::Core::BaseMono {
public:
    void Initialize() override { ++initialized; }
    void CleanUp() override { ++cleaned; }
    long initialized = 0;
    long cleaned = 0;
};

constexpr int kCycles = 10000;

// A bullet-like template: a root and two children, each with a framework behaviour. The active scene gets a level
// object, as a scene in play has.
GameObject& MakeTemplate() {
    GameObject::Create("Level");
    Scene& storage = Scenes::Create("templates");
    GameObject* root = GameObject::Create("Bullet", storage);
    root->AddComponent<Part>();
    for (int i = 0; i < 2; ++i)
        GameObject::Create("Part", &root->transform())->AddComponent<Part>();
    return *root;
}

void Report(benchmark::State& state, long allocations, long cycles) {
    state.counters["allocs/cycle"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(cycles));
    state.SetItemsProcessed(cycles);
}

// 10,000 cycles of one spawn and its despawn, after 16 instances were made in advance.
void BM_SpawnDespawn(benchmark::State& state) {
    Runtime::Reset();
    GameObject& prefab = MakeTemplate();
    Pools pools;
    pools.poolDatas = {{&prefab, 16}};
    pools.Initialize();
    pools.Despawn(*pools.Spawn(prefab));  // first use sizes the lists
    long allocations = 0;
    long cycles = 0;
    for (auto _ : state) {
        const long before = Bench::Allocations();
        for (int i = 0; i < kCycles; ++i)
            pools.Despawn(*pools.Spawn(prefab));
        allocations += Bench::Allocations() - before;
        cycles += kCycles;
    }
    Report(state, allocations, cycles);
    Runtime::Reset();
}
BENCHMARK(BM_SpawnDespawn);

// 100 instances out at once, then all returned, 100 times per iteration (10,000 cycles); removal searches the
// active list.
void BM_SpawnDespawn100Out(benchmark::State& state) {
    Runtime::Reset();
    GameObject& prefab = MakeTemplate();
    Pools pools;
    pools.poolDatas = {{&prefab, 100}};
    pools.Initialize();
    std::vector<GameObject*> out;
    out.reserve(100);
    for (int i = 0; i < 100; ++i)
        out.push_back(pools.Spawn(prefab));  // first use sizes the lists
    for (GameObject* instance : out)
        pools.Despawn(*instance);
    out.clear();
    long allocations = 0;
    long cycles = 0;
    for (auto _ : state) {
        const long before = Bench::Allocations();
        for (int round = 0; round < kCycles / 100; ++round) {
            for (int i = 0; i < 100; ++i)
                out.push_back(pools.Spawn(prefab));
            for (GameObject* instance : out)
                pools.Despawn(*instance);
            out.clear();
        }
        allocations += Bench::Allocations() - before;
        cycles += kCycles;
    }
    Report(state, allocations, cycles);
    Runtime::Reset();
}
BENCHMARK(BM_SpawnDespawn100Out);

// The same template copied and destroyed without the pool, for comparison.
void BM_InstantiateDestroy(benchmark::State& state) {
    Runtime::Reset();
    GameObject& prefab = MakeTemplate();
    long allocations = 0;
    long cycles = 0;
    for (auto _ : state) {
        const long before = Bench::Allocations();
        for (int i = 0; i < kCycles; ++i)
            Destroy(Instantiate(prefab));
        Runtime::Step(0);
        allocations += Bench::Allocations() - before;
        cycles += kCycles;
    }
    Report(state, allocations, cycles);
    Runtime::Reset();
}
BENCHMARK(BM_InstantiateDestroy);

}  // namespace

BENCHMARK_MAIN();
