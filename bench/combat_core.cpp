// The two hot paths of the fight's core: a stat evaluated through its three layers, against a plain loop over the
// same modifiers; and the nearest-enemy query over 200 candidates, against the 200 raycasts it may cast. Heap
// allocations per call are reported for both.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <cmath>
#include <memory>
#include <vector>

#include "combat/characters/Character.h"
#include "combat/characters/DamageTakerCollection.h"
#include "combat/stats/Stat.h"
#include "combat/stats/StatModifier.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

namespace {

using namespace Torvask;

constexpr int kPerLayer = 20;

struct StatSetup {
    Stat stat;
    std::vector<std::unique_ptr<StatModifier>> modifiers;
    float listened = 0;

    StatSetup() {
        stat.initialValue = 100;
        stat.OnAfterLoad();
        // The player follows its maximum health this way.
        stat.OnChanged.Add([this](float, float after) { listened = after; });
        for (int i = 0; i < 3 * kPerLayer; ++i) {
            auto modifier = std::make_unique<StatModifier>();
            modifier->stat = &stat;
            const int layer = i / kPerLayer;
            if (i % 2 == 0) {
                modifier->modifyOperator = StatModifyOperator::MultAdaptive;
                modifier->modifyValue = 1.01f;
            } else if (layer == 2 && i % 4 == 1) {
                modifier->modifyOperator = StatModifyOperator::Mult;
                modifier->modifyValue = 1.001f;
            } else {
                modifier->modifyOperator = StatModifyOperator::Add;
                modifier->modifyValue = 0.5f;
            }
            switch (layer) {
                case 0:
                    stat.AddArtifact(modifier.get());
                    break;
                case 1:
                    stat.AddTalent(modifier.get());
                    break;
                default:
                    stat.AddCombat(modifier.get());
                    break;
            }
            modifiers.push_back(std::move(modifier));
        }
    }
};

void Report(benchmark::State& state, long allocations) {
    state.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

void BM_StatEvaluate60(benchmark::State& state) {
    Engine::Runtime::Reset();
    StatSetup setup;
    const long before = Bench::Allocations();
    for (auto _ : state) {
        setup.stat.Evaluate();
        benchmark::DoNotOptimize(setup.stat.CombatValue);
    }
    Report(state, Bench::Allocations() - before);
}
BENCHMARK(BM_StatEvaluate60);

// The floor: the same 60 modifiers applied in one straight loop.
void BM_PlainModifierLoop60(benchmark::State& state) {
    Engine::Runtime::Reset();
    StatSetup setup;
    std::vector<StatModifier*> all;
    for (auto& modifier : setup.modifiers)
        all.push_back(modifier.get());
    for (auto _ : state) {
        float value = setup.stat.initialValue;
        for (const StatModifier* modifier : all)
            value = modifier->Evaluate(value, value);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_PlainModifierLoop60);

constexpr int kCandidates = 200;

// A shooter in the middle of 200 enemies and a ring of walls. Scattered, the scan skips the ray of every candidate
// farther than the best so far; in the worst case each candidate scanned is nearer than the last, so every one
// costs a ray.
struct Crowd {
    std::unique_ptr<DamageTakerCollection> enemies = std::make_unique<DamageTakerCollection>();
    Character* shooter = nullptr;
    std::vector<Character*> members;

    explicit Crowd(bool everyRay) {
        Engine::Initialize();
        Engine::Runtime::Reset();
        const int wall = 1 << 2;
        for (int i = 0; i < 12; ++i) {
            Engine::GameObject* block = Engine::GameObject::Create("Wall");
            block->SetLayer(2);
            const float angle = static_cast<float>(i) * 0.5236f;
            block->transform().SetPosition({std::cos(angle) * 9.0f, 1.5f, std::sin(angle) * 9.0f});
            block->AddComponent<Engine::BoxCollider>()->SetSize({1.5f, 3.0f, 1.5f});
        }
        for (int i = 0; i < kCandidates; ++i) {
            Engine::GameObject* object = Engine::GameObject::Create("Enemy");
            object->SetLayer(5);
            const float angle = static_cast<float>(i) * 0.7f;
            const float radius = everyRay ? 4.0f + 0.06f * static_cast<float>(i) : 4.0f + static_cast<float>(i % 13);
            object->transform().SetPosition({std::cos(angle) * radius, 0.0f, std::sin(angle) * radius});
            object->AddComponent<Engine::CapsuleCollider>();
            auto* member = object->AddComponent<Character>();
            member->Initialize();
            enemies->Add(member);
            members.push_back(member);
        }
        Engine::GameObject* object = Engine::GameObject::Create("Shooter");
        shooter = object->AddComponent<Character>();
        shooter->enemyCollection = enemies.get();
        shooter->obstructionLayer = wall;
        shooter->Initialize();
        Engine::Physics::SyncTransforms();
    }
};

void BM_GetNearestEnemy200(benchmark::State& state) {
    Crowd crowd(state.range(0) != 0);
    const Engine::Vector3 origin(0, 1, 0);
    const long before = Bench::Allocations();
    for (auto _ : state)
        benchmark::DoNotOptimize(crowd.shooter->GetNearestEnemy({}, origin, 30.0f, false));
    Report(state, Bench::Allocations() - before);
}
BENCHMARK(BM_GetNearestEnemy200)->ArgName("everyRay")->Arg(0)->Arg(1);

// The floor: one ray to each of the 200 candidates.
void BM_Raycasts200(benchmark::State& state) {
    Crowd crowd(state.range(0) != 0);
    const Engine::Vector3 origin(0, 1, 0);
    const int wall = 1 << 2;
    for (auto _ : state) {
        int clear = 0;
        for (const Character* member : crowd.members) {
            const Engine::Vector3 offset = member->CastPosition() - origin;
            const float distance = offset.magnitude();
            clear += Engine::Physics::Raycast(origin, offset / distance, distance, wall) ? 0 : 1;
        }
        benchmark::DoNotOptimize(clear);
    }
}
BENCHMARK(BM_Raycasts200)->ArgName("everyRay")->Arg(0)->Arg(1);

}  // namespace
BENCHMARK_MAIN();
