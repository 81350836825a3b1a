// One update of many running tweens: the cost per tween and the heap allocations per update (expected none).
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace Engine;

void Report(benchmark::State& state, int count, long allocated) {
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_update"] = static_cast<double>(allocated) / static_cast<double>(state.iterations());
}

// Float tweens through a getter and a setter, looping back and forth forever with the default ease.
void BM_UpdateValueTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Tweens::Reset();
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        float* value = &values[static_cast<size_t>(i)];
        Tweens::To<float>([value] { return *value; }, [value](const float& v) { *value = v; }, 1.0f,
                          0.5f + 0.001f * static_cast<float>(i % 100))
            .SetLoops(-1, LoopMode::Yoyo);
    }
    Tweens::Update(0.0f, 0.0f);
    const long before = Bench::Allocations();
    for (auto _ : state) {
        Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    Report(state, count, Bench::Allocations() - before);
    Tweens::Reset();
}
BENCHMARK(BM_UpdateValueTweens)->Arg(10000);

// Local-position tweens of scene objects: the shortcut path with its liveness check and the transform write.
void BM_UpdateTransformTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Runtime::Reset();
    Tweens::Reset();
    for (int i = 0; i < count; ++i) {
        Transform& t = GameObject::Create("Pulse")->transform();
        TransformTweens::LocalMove(t, Vector3(1.0f, 2.0f, 3.0f), 0.5f).SetLoops(-1, LoopMode::Yoyo);
    }
    Tweens::Update(0.0f, 0.0f);
    const long before = Bench::Allocations();
    for (auto _ : state) {
        Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
    }
    Report(state, count, Bench::Allocations() - before);
    Tweens::Reset();
    Runtime::Reset();
}
BENCHMARK(BM_UpdateTransformTweens)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
