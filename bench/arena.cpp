// One logic frame of the chapter arena at its busiest: the first chapter's corridor with the hero, 30 live zombies
// chasing it and 8 barrels around it, the spawner walking its timeline, all through the real engine (headless).

#include <benchmark/benchmark.h>

#include <string>

#include "bench/GameContent.h"
#include "combat/characters/Enemy.h"
#include "combat/characters/EnemyStat.h"
#include "combat/characters/Player.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"
#include "engine/nav/NavGraph.h"
#include "framework/pooling/Pools.h"
#include "framework/variables/Variables.h"
#include "stages/camera/CameraConfig.h"
#include "stages/chapter/Chapter.h"
#include "stages/chapter/ChapterSpawner.h"

namespace {

using namespace Torvask;

// Everything up to the range loop is untimed setup; only the clock update and the engine step
// inside that loop are measured.
void BM_ArenaFrame30Enemies8Barrels(benchmark::State& state) {
    if (!Bench::LoadGameContent("torvask-bench-arena")) {
        state.SkipWithError("the game's content did not load");
        return;
    }
    // A fixed seed makes runs draw the same random numbers, so their timings can be compared.
    Engine::Random::InitState(1);
    auto* graph = Engine::GameObject::Create("Navigation")->AddComponent<Engine::NavGraph>();
    graph->LoadFromBytes(*Engine::Resources::LoadBytes("AStarPath/AStarPath_Chapter_1"));
    auto* chapter = Engine::Content::Find<Chapter>("Chapter_1");
    Engine::Content::Find<CameraConfigVariable>("currentCameraConfig")->SetValue(chapter->cameraConfig);
    auto* pools = Engine::Content::Find<Kelvane::Pooling::Pools>("pools");

    Player* hero = Engine::Instantiate(*Engine::Content::FindPrefab("stages/Hero"))->GetComponent<Player>();
    hero->Initialize();
    hero->ResetStats(1, 1);
    // With a billion hit points the hero can take a great many hits while the zombies are being
    // measured.
    hero->SetMaxHp(1e9f);
    hero->SetHp(1e9f);
    auto* spawner = pools->Spawn(*Engine::Content::FindPrefab("levels/Chapter_1")->GetComponent<ChapterSpawner>());
    // This changes the loaded chapter itself, so it has to come before `Setup` receives it.
    chapter->spawnConfigs = {{0, 40, {}}, {1e6f, 0, {}}};
    spawner->Setup(chapter);
    spawner->spawnBarrelInterval = 0;
    Engine::Runtime::Step(1.0f / 60.0f);
    const EnemySpawnProbability zombie{Engine::Content::FindPrefab("enemies/Zombie")->GetComponent<Enemy>(),
                                       Engine::Content::Find<EnemyStat>("zombieStat"), 1};
    for (int i = 0; i < 30; ++i) {
        // 0.2094 radians is about a thirtieth of a full turn, so the zombies form an even ring of
        // radius 9 around (0, 0, 6): number 0 stands at (9, 0, 6) and number 15 at about (-9, 0,
        // 6).
        const float angle = static_cast<float>(i) * 0.2094f;
        spawner->Spawn(&zombie, {std::cos(angle) * 9, 0, std::sin(angle) * 9 + 6}, true);
    }
    for (int i = 0; i < 8; ++i)
        Engine::Runtime::Step(1.0f / 60.0f);
    // With any other number of zombies or barrels the timing would not match the benchmark's name,
    // so it reports an error instead.
    if (spawner->LiveEnemies() != 30 || spawner->barrelDict.size() != 8) {
        state.SkipWithError("the arena is not at 30 enemies and 8 barrels");
        return;
    }
    auto* clock = spawner->gameTime;
    for (auto _ : state) {
        // The spawner's clock is moved by hand, by the same 1/60 s as the engine step.
        clock->SetValue(clock->Value() + 1.0f / 60.0f);
        Engine::Runtime::Step(1.0f / 60.0f);
    }
    // Read before the reset below, while the spawner still exists.
    state.counters["enemies"] = spawner->LiveEnemies();
    state.counters["barrels"] = static_cast<double>(spawner->barrelDict.size());
    Engine::Runtime::Reset();
    Engine::Content::Release();
}
// The arena changes from frame to frame, so a fixed 600 iterations makes each run cover the same
// 10 simulated seconds.
BENCHMARK(BM_ArenaFrame30Enemies8Barrels)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
