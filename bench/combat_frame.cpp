// A frame of the fight at its busiest: 200 enemies of mixed kinds from the game's content chasing the hero on an
// open 60 x 60 ground and attacking it, the hero firing back, once with the pistol and once carrying the five main
// weapons with its drone out. The frame runs whole; its time is the tick pass (every member's early, normal, late
// and fixed ticks, on one core), with that frame's navigation step and the heap allocations of the tick pass as
// counters. Then the pieces that must not allocate, each over the 200 enemies: statuses, states, perception and target
// queries; and a 90-degree view cone's rebuild against the raycasts it is made of.
//
// Nobody dies: the hero is healed after each frame and the enemies have a thousand times their health. The bomber
// (it blows itself up) and the summoner (it adds enemies) are left out, so the crowd stays at 200.

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "BakedSkinMesh/BakedSkinMeshTypes.h"
#include "combat/characters/DamageData.h"
#include "combat/characters/DamageTakerCollection.h"
#include "combat/characters/Enemy.h"
#include "combat/characters/EnemyFieldOfView.h"
#include "combat/characters/Player.h"
#include "combat/skills/Skill.h"
#include "combat/stats/PlayerStat.h"
#include "combat/stats/Stat.h"
#include "combat/stats/StatModifier.h"
#include "combat/weapons/DroneSideWeaponSkill.h"
#include "combat/weapons/WeaponSkill.h"
#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/content/EngineTypes.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/nav/NavBaker.h"
#include "engine/nav/NavGraph.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Registry.h"
#include "engine/tween/Tweens.h"
#include "framework/FrameworkTypes.h"
#include "framework/core/Ticker.h"
#include "framework/core/TickerMono.h"
#include "framework/input/InputHandlerDataVariable.h"
#include "screens/GameTypes.h"

namespace {

using namespace Torvask;
// The thread's own processor time: other programs sharing the core do not count.
struct Clock {
    using time_point = double;
    static double now() {
        timespec reading{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &reading);
        return static_cast<double>(reading.tv_sec) + static_cast<double>(reading.tv_nsec) * 1e-9;
    }
};

constexpr int kEnemies = 200;
constexpr float kFrame = 1.0f / 60.0f;

double Seconds(Clock::time_point from) {
    return Clock::now() - from;
}

// What the frame's hooks measure. The ticker's own driver is switched off; the hooks run its passes where the
// driver would (fixed ticks in each fixed step, early and normal ticks before the frame's tweens and navigation,
// late ticks before the render), timed and with their allocations counted, and time the navigation step apart.
struct FrameMeter {
    Kelvane::Core::Ticker* ticker = nullptr;
    double tickSeconds = 0;
    double navSeconds = 0;
    long tickAllocations = 0;
    Clock::time_point navStart;

    template <class Pass>
    void Time(Pass pass) {
        if (!ticker)
            return;
        const long allocations = Bench::Allocations();
        const Clock::time_point start = Clock::now();
        pass(*ticker);
        tickSeconds += Seconds(start);
        tickAllocations += Bench::Allocations() - allocations;
    }
};
FrameMeter meter;

void InstallMeter() {
    using Engine::FramePhase;
    using Engine::Runtime;
    // Before the engine's own hooks: each fixed step's contacts, the tweens and the render come after.
    Runtime::AddHook(FramePhase::AfterFixedStep, [] { meter.Time([](auto& t) { t.FixedTick(); }); });
    Runtime::AddHook(FramePhase::AfterUpdate, [] {
        meter.Time([](auto& t) {
            t.EarlyTick();
            t.Tick();
        });
    });
    Runtime::AddHook(FramePhase::Render, [] { meter.Time([](auto& t) { t.LateTick(); }); });
    Engine::Tweens::InstallHooks();
    Runtime::AddHook(FramePhase::AfterUpdate, [] { meter.navStart = Clock::now(); });
    Engine::Initialize();  // the navigation step's hook
    Runtime::AddHook(FramePhase::AfterUpdate, [] { meter.navSeconds += Seconds(meter.navStart); });
}

template <class T>
T* Asset(std::string_view name) {
    T* asset = Engine::Content::Find<T>(name);
    if (!asset)
        std::fprintf(stderr, "combat_frame: no asset %.*s\n", static_cast<int>(name.size()), name.data());
    return asset;
}

// The game's content on a blank runtime (a reset frees every asset with the objects).
void LoadContent() {
    Engine::Runtime::Reset();
    Engine::Application::Reset();
    auto& registry = Engine::Registry::Instance();
    Engine::RegisterTypes(registry);
    Kelvane::RegisterTypes(registry);
    Torvask::RegisterTypes(registry);
    RegisterBakedSkinMeshTypes(registry);
    const std::string content = std::string(TORVASK_SOURCE_DIR) + "/content";
    Engine::Layers::Load(content + "/settings.json");
    for (const auto& error : Engine::Content::Load(content))
        std::fprintf(stderr, "combat_frame: %s\n", error.ToString().c_str());
}

int Mask(std::string_view layer) {
    return 1 << Engine::Layers::NameToLayer(layer);
}

// A 60 x 60 ground with a ring of eight pillars, its navigation graph baked from its colliders.
void BuildGround() {
    Engine::GameObject* level = Engine::GameObject::Create("Level");
    Engine::GameObject* ground = Engine::GameObject::Create("Ground");
    ground->SetLayer(Engine::Layers::NameToLayer("Ground"));
    ground->transform().SetParent(&level->transform());
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<Engine::BoxCollider>()->SetSize({60, 1, 60});
    for (int i = 0; i < 8; ++i) {
        Engine::GameObject* pillar = Engine::GameObject::Create("Pillar");
        pillar->SetLayer(Engine::Layers::NameToLayer("Wall"));
        pillar->transform().SetParent(&level->transform());
        const float angle = static_cast<float>(i) * 0.785f;
        pillar->transform().SetPosition({std::cos(angle) * 14, 1.5f, std::sin(angle) * 14});
        pillar->AddComponent<Engine::BoxCollider>()->SetSize({1.5f, 3, 1.5f});
    }
    const Engine::NavBakeInput input = Engine::NavBaker::Collect(*level, Mask("Ground"), Mask("Wall"));
    level->AddComponent<Engine::NavGraph>()->LoadFromBytes(Engine::NavBaker::Bake(input));
}

// The fight: the hero in the middle, 200 enemies on rings around it, each woken to the chase by a hit for nothing.
struct Fight {
    Player* hero = nullptr;
    DroneSideWeaponSkill* drone = nullptr;
    std::vector<Enemy*> enemies;

    explicit Fight(bool fiveWeaponsAndDrone) {
        LoadContent();
        BuildGround();
        Asset<Kelvane::Variables::InputHandlerDataVariable>("playerInput")
            ->SetValue(std::make_shared<Kelvane::Inputs::InputHandlerData>());
        Engine::GameObject* heroObject = Engine::Instantiate(*Engine::Content::FindPrefab("characters/Hero"));
        hero = heroObject->GetComponent<Player>();
        if (fiveWeaponsAndDrone) {
            hero->weapons = {Asset<WeaponSkill>("katana"), Asset<WeaponSkill>("pistol"),
                             Asset<WeaponSkill>("rocketLauncher"), Asset<WeaponSkill>("shotgun"),
                             Asset<WeaponSkill>("smg")};
        }
        hero->Initialize();
        heroObject->transform().SetPosition({0, 0, 0});
        hero->ResetStats(1, 1);
        // Health no crowd takes in a frame.
        auto sturdy = std::make_unique<StatModifier>();
        sturdy->stat = hero->stat->maxHp;
        sturdy->modifyValue = 1e7f;
        hero->stat->maxHp->AddCombat(static_cast<StatModifier*>(Engine::Content::Keep(std::move(sturdy))));
        hero->SetHp(hero->MaxHp());
        hero->SetupSkills();
        if (fiveWeaponsAndDrone) {
            Asset<Skill>("droneCharges")->Activate(hero);
            drone = Asset<DroneSideWeaponSkill>("drone");
        }
        const std::array<const char*, 7> kinds = {"Zombie", "Slasher",   "Rifleman", "Flamer",
                                                  "Gunner", "Grenadier", "Boss"};
        for (int i = 0; i < kEnemies; ++i) {
            // Bosses are rare: one in twenty.
            const char* kind = i % 20 == 19 ? kinds.back() : kinds[static_cast<size_t>(i) % (kinds.size() - 1)];
            Engine::GameObject* object =
                Engine::Instantiate(*Engine::Content::FindPrefab(std::string("enemies/") + kind));
            const float angle = static_cast<float>(i) * 0.61f;
            const float radius = 5.0f + static_cast<float>(i % 10) * 2.0f;
            object->transform().SetPosition({std::cos(angle) * radius, 0, std::sin(angle) * radius});
            auto* enemy = object->GetComponent<Enemy>();
            enemy->Initialize();
            enemy->ResetStats(1, 1000);
            enemy->SetupSkill();
            enemy->TakeDamage(DamageData{});
            enemies.push_back(enemy);
        }
        // Past the start: the pools have grown, every enemy has run up and uses its actions.
        for (int frame = 0; frame < 240; ++frame)
            Step();
        meter.ticker = Asset<Kelvane::Core::Ticker>("ticker");
        meter.ticker->tickerMono()->SetEnabled(false);
    }
    ~Fight() {
        meter.ticker = nullptr;
        Engine::Runtime::Reset();
    }

    void Step() {
        Engine::Runtime::Step(kFrame);
        hero->SetHp(hero->MaxHp());
        if (drone && !drone->Using) {
            drone->Amount = 1;
            drone->DoUse();
        }
    }
};

void BM_CombatFrame200(benchmark::State& state) {
    Fight fight(state.range(0) != 0);
    meter.tickSeconds = meter.navSeconds = 0;
    meter.tickAllocations = 0;
    double navTotal = 0;
    long allocationsTotal = 0;
    for (auto _ : state) {
        meter.tickSeconds = meter.navSeconds = 0;
        meter.tickAllocations = 0;
        fight.Step();
        state.SetIterationTime(meter.tickSeconds);
        navTotal += meter.navSeconds;
        allocationsTotal += meter.tickAllocations;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["nav_ms"] = navTotal * 1000 / frames;
    state.counters["tick_allocs/frame"] = static_cast<double>(allocationsTotal) / frames;
    int alive = 0, chasing = 0;
    for (const Enemy* enemy : fight.enemies) {
        alive += enemy->Alive() ? 1 : 0;
        chasing += enemy->Alive() && enemy->TargetablePlayer() ? 1 : 0;
    }
    state.counters["alive"] = alive;
    state.counters["chasing"] = chasing;
    state.counters["heroHp"] = fight.hero->Hp();
}
BENCHMARK(BM_CombatFrame200)
    ->ArgName("fiveWeaponsAndDrone")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

void ReportAllocations(benchmark::State& state, long allocations) {
    state.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// Each of the pieces below runs over the 200 enemies of the fight, mid-chase.
void BM_Statuses200(benchmark::State& state) {
    Fight fight(false);
    for (Enemy* enemy : fight.enemies) {
        enemy->DoStun(0.5f);
        DamageData burn;
        burn.BurnDuration = 100;
        burn.BurnPercent = 0.01f;
        burn.BleedDuration = 100;
        burn.BleedPercent = 0.001f;
        burn.BurnInterval = burn.BleedInterval = 0.5f;
        burn.Slow = 0.5f;
        burn.SlowDuration = 100;
        enemy->TakeDamage(burn);
    }
    const long before = Bench::Allocations();
    for (auto _ : state) {
        for (Enemy* enemy : fight.enemies) {
            enemy->UpdateStatus();
            enemy->CheckStatus();
        }
    }
    ReportAllocations(state, Bench::Allocations() - before);
}
BENCHMARK(BM_Statuses200)->Unit(benchmark::kMicrosecond);

void BM_States200(benchmark::State& state) {
    Fight fight(false);
    const long before = Bench::Allocations();
    for (auto _ : state) {
        for (Enemy* enemy : fight.enemies)
            enemy->stateMachine.Tick();
    }
    ReportAllocations(state, Bench::Allocations() - before);
}
BENCHMARK(BM_States200)->Unit(benchmark::kMicrosecond);

void BM_Perception200(benchmark::State& state) {
    Fight fight(false);
    const Engine::Vector3 noise = fight.hero->Position();
    const long before = Bench::Allocations();
    int seen = 0;
    for (auto _ : state) {
        for (Enemy* enemy : fight.enemies) {
            seen += enemy->CanSeePlayer() ? 1 : 0;
            seen += enemy->PlayerInRange(5) ? 1 : 0;
            enemy->HearSound(noise);
        }
    }
    benchmark::DoNotOptimize(seen);
    ReportAllocations(state, Bench::Allocations() - before);
}
BENCHMARK(BM_Perception200)->Unit(benchmark::kMicrosecond);

void BM_TargetQueries200(benchmark::State& state) {
    Fight fight(false);
    const long before = Bench::Allocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(fight.hero->GetNearestEnemy({}, fight.hero->CastPosition(), 30.0f, false));
        for (Enemy* enemy : fight.enemies)
            benchmark::DoNotOptimize(enemy->TargetablePlayer());
    }
    ReportAllocations(state, Bench::Allocations() - before);
}
BENCHMARK(BM_TargetQueries200)->Unit(benchmark::kMicrosecond);

// A 90-degree cone (one ray a degree) looking at a wall with a gap, so its edges are looked for, against the plain
// raycasts of its steps.
struct Cone {
    EnemyFieldOfView* view = nullptr;
    Enemy* enemy = nullptr;

    Cone() {
        LoadContent();
        BuildGround();
        for (float x : {-6.0f, 3.0f}) {
            Engine::GameObject* wall = Engine::GameObject::Create("Wall");
            wall->SetLayer(Engine::Layers::NameToLayer("Wall"));
            wall->transform().SetPosition({x, 1.5f, 5});
            wall->AddComponent<Engine::BoxCollider>()->SetSize({6, 3, 1});
        }
        Engine::GameObject* object = Engine::Instantiate(*Engine::Content::FindPrefab("enemies/Slasher"));
        enemy = object->GetComponent<Enemy>();
        enemy->Initialize();
        enemy->LookingAngle = 90;
        view = enemy->fieldOfView.Get();
        view->gameObject().SetActive(true);
        Engine::Runtime::Step(kFrame);
        Engine::Physics::SyncTransforms();
    }
    ~Cone() { Engine::Runtime::Reset(); }
};

void BM_ViewConeRebuild90(benchmark::State& state) {
    Cone cone;
    const long before = Bench::Allocations();
    for (auto _ : state)
        cone.view->DrawFieldOfView();
    ReportAllocations(state, Bench::Allocations() - before);
    state.counters["triangles"] = static_cast<double>(cone.view->viewMesh()->triangles().size() / 3);
}
BENCHMARK(BM_ViewConeRebuild90)->Unit(benchmark::kMicrosecond);

void BM_ViewConeRaycasts90(benchmark::State& state) {
    Cone cone;
    const Engine::Vector3 origin =
        cone.view->transform().position() + Engine::Vector3(0, cone.view->rayOriginYOffset, 0);
    for (auto _ : state) {
        int hits = 0;
        for (int step = 0; step <= 90; ++step) {
            Engine::RaycastHit hit;
            const Engine::Vector3 direction = EnemyFieldOfView::DirFromAngle(static_cast<float>(step) - 45.0f);
            hits +=
                Engine::Physics::Raycast(origin, direction, hit, cone.enemy->LookingDistance, cone.view->obstacleMask)
                    ? 1
                    : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_ViewConeRaycasts90)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    InstallMeter();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
