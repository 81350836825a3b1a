// 2,000 bullets in flight: the cost of their tick against a plain loop moving 2,000 transforms the same way, the
// contact pass that follows it, and the heap allocations of firing and returning a bullet once the pools are warm.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <cmath>
#include <memory>
#include <vector>

#include "combat/characters/Character.h"
#include "combat/characters/DamageTakerCollection.h"
#include "combat/weapons/Bullet.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "framework/pooling/Pools.h"

namespace {

using namespace Torvask;

constexpr int kBullets = 2000;
constexpr int kPlayerAttack = 6;
constexpr int kEnemy = 5;

// A shooter, 50 enemies standing in a ring, and a pool with a bullet template (a trigger sphere on the shooter's
// damage layer once set up). Bullets fly out from a 40 x 50 grid a unit apart in the middle; as in the game, attacks
// meet enemies, not each other.
struct Range {
    std::unique_ptr<Kelvane::Pooling::Pools> pools = std::make_unique<Kelvane::Pooling::Pools>();
    std::unique_ptr<DamageTakerCollection> enemies = std::make_unique<DamageTakerCollection>();
    Character* shooter = nullptr;
    Engine::GameObject* prefab = nullptr;
    std::vector<Bullet*> flying;

    Range() {
        Engine::Initialize();
        Engine::Runtime::Reset();
        Engine::Physics::IgnoreLayerCollision(kPlayerAttack, kPlayerAttack);
        Engine::Scene& templates = Engine::Scenes::Create("templates");
        prefab = Engine::GameObject::Create("Bullet", templates);
        auto* sphere = prefab->AddComponent<Engine::SphereCollider>();
        sphere->SetTrigger(true);
        sphere->SetRadius(0.15f);  // as the game's bullet
        prefab->AddComponent<Bullet>()->pools = pools.get();
        pools->poolDatas = {{prefab, kBullets}};
        pools->Initialize();

        shooter = Engine::GameObject::Create("Shooter")->AddComponent<Character>();
        shooter->damageLayer = 1 << kPlayerAttack;
        shooter->enemyLayer = 1 << kEnemy;
        shooter->enemyCollection = enemies.get();
        shooter->Initialize();
        for (int i = 0; i < 50; ++i) {
            Engine::GameObject* object = Engine::GameObject::Create("Enemy");
            object->SetLayer(kEnemy);
            const float angle = static_cast<float>(i) * 0.1256637f;
            object->transform().SetPosition({std::cos(angle) * 60.0f, 0.0f, std::sin(angle) * 60.0f});
            object->AddComponent<Engine::CapsuleCollider>();
            auto* enemy = object->AddComponent<Character>();
            enemy->Initialize();
            enemies->Add(enemy);
        }
    }

    static Engine::Vector3 Start(int i) {
        return {static_cast<float>(i % 40) - 20.0f, 1.0f, static_cast<float>(i / 40 % 50) - 25.0f};
    }
    Bullet* Fire(int i) {
        Bullet* bullet = pools->Spawn(*prefab->GetComponent<Bullet>());
        const float angle = static_cast<float>(i) * 0.0031416f;
        bullet->transform().SetPosition(Start(i));
        bullet->transform().SetRotation(Engine::Quaternion::LookRotation({std::cos(angle), 0, std::sin(angle)}));
        DamageData hit;
        hit.SkillCaster = shooter;
        hit.Damage = 10;
        bullet->Setup(shooter, 12, 1e6f, hit, 5, 0, false);
        return bullet;
    }
    void FireAll() {
        for (int i = 0; i < kBullets; ++i)
            flying.push_back(Fire(i));
    }
    // Back to the middle, so the bullets stay clear of the enemies however long the benchmark runs.
    void Recentre() {
        for (int i = 0; i < kBullets; ++i)
            flying[static_cast<size_t>(i)]->transform().SetPosition(Start(i));
    }
};

void Report(benchmark::State& state, long allocations, long calls) {
    state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(calls));
}

void BM_BulletTick2000(benchmark::State& state) {
    Range range;
    range.FireAll();
    Engine::Runtime::Step(1.0f / 60.0f);
    long allocations = 0;
    long passes = 0;
    for (auto _ : state) {
        if (++passes % 1000 == 0) {
            state.PauseTiming();
            range.Recentre();
            state.ResumeTiming();
        }
        const long before = Bench::Allocations();
        for (Bullet* bullet : range.flying)
            bullet->Tick();
        allocations += Bench::Allocations() - before;
    }
    Report(state, allocations, passes);
}
BENCHMARK(BM_BulletTick2000)->Unit(benchmark::kMicrosecond);

// The floor: the same 2,000 transforms moved along their forward direction by a plain loop.
void BM_PlainMove2000(benchmark::State& state) {
    Range range;
    range.FireAll();
    Engine::Runtime::Step(1.0f / 60.0f);
    std::vector<Engine::Transform*> transforms;
    for (Bullet* bullet : range.flying)
        transforms.push_back(&bullet->transform());
    long passes = 0;
    for (auto _ : state) {
        if (++passes % 1000 == 0) {
            state.PauseTiming();
            range.Recentre();
            state.ResumeTiming();
        }
        const float step = 12.0f * Engine::Time::deltaTime();
        for (Engine::Transform* at : transforms)
            at->SetPosition(at->position() + at->forward() * step);
    }
}
BENCHMARK(BM_PlainMove2000)->Unit(benchmark::kMicrosecond);

// The contact pass after the bullets moved: their bodies brought up to date and the trigger pairs looked up.
void BM_ContactPass2000(benchmark::State& state) {
    Range range;
    range.FireAll();
    Engine::Runtime::Step(1.0f / 60.0f);
    long passes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (++passes % 100 == 0)
            range.Recentre();
        for (Bullet* bullet : range.flying)
            bullet->Tick();
        state.ResumeTiming();
        Engine::Physics::RunContacts();
    }
}
BENCHMARK(BM_ContactPass2000)->Unit(benchmark::kMicrosecond);

// One bullet fired and returned, with the pool warm: noise at its death included.
void BM_FireAndReturn(benchmark::State& state) {
    Range range;
    for (int i = 0; i < 100; ++i)
        range.Fire(i)->DoDie();
    long allocations = 0;
    long cycles = 0;
    for (auto _ : state) {
        const long before = Bench::Allocations();
        range.Fire(static_cast<int>(cycles))->DoDie();
        allocations += Bench::Allocations() - before;
        ++cycles;
        if (cycles % 256 == 0) {
            state.PauseTiming();
            Engine::Runtime::Step(1.0f / 60.0f);  // the frame's end drops the noise circles drawn for developers
            state.ResumeTiming();
        }
    }
    Report(state, allocations, cycles);
}
BENCHMARK(BM_FireAndReturn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
