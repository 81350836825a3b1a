// One logic frame of the chapter arena at its busiest: the first chapter's corridor with the hero, 30 live zombies
// chasing it and 8 barrels around it, the spawner walking its timeline, all through the real engine (headless).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "BakedSkinMesh/BakedSkinMeshTypes.h"
#include "combat/characters/Enemy.h"
#include "combat/characters/EnemyStat.h"
#include "combat/characters/Player.h"
#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"
#include "engine/nav/NavGraph.h"
#include "engine/physics/Layers.h"
#include "engine/reflect/Registry.h"
#include "framework/FrameworkTypes.h"
#include "framework/pooling/Pools.h"
#include "framework/storage/GameData.h"
#include "framework/variables/Variables.h"
#include "screens/GameTypes.h"
#include "stages/camera/CameraConfig.h"
#include "stages/chapter/Chapter.h"
#include "stages/chapter/ChapterSpawner.h"

namespace {

using namespace Torvask;

void BM_ArenaFrame30Enemies8Barrels(benchmark::State& state) {
    Engine::Initialize();
    Engine::Runtime::Reset();
    Engine::Application::Reset();
    const auto data = std::filesystem::temp_directory_path() / ("torvask-bench-arena-" + std::to_string(::getpid()));
    Engine::Application::SetPersistentDataPath(data.string());
    Kelvane::DataStorage::GameData::Clear();
    auto& registry = Engine::Registry::Instance();
    Engine::RegisterTypes(registry);
    Kelvane::RegisterTypes(registry);
    Torvask::RegisterTypes(registry);
    RegisterBakedSkinMeshTypes(registry);
    const std::string content = std::string(TORVASK_SOURCE_DIR) + "/content";
    if (!Engine::Layers::Load(content + "/settings.json")) {
        state.SkipWithError("the layers did not load");
        return;
    }
    const auto errors = Engine::Content::Load(content);
    if (!errors.empty()) {
        state.SkipWithError(errors.front().ToString().c_str());
        return;
    }
    Engine::Random::InitState(1);
    auto* graph = Engine::GameObject::Create("Navigation")->AddComponent<Engine::NavGraph>();
    graph->LoadFromBytes(*Engine::Resources::LoadBytes("AStarPath/AStarPath_Chapter_1"));
    auto* chapter = Engine::Content::Find<Chapter>("Chapter_1");
    Engine::Content::Find<CameraConfigVariable>("currentCameraConfig")->SetValue(chapter->cameraConfig);
    auto* pools = Engine::Content::Find<Kelvane::Pooling::Pools>("pools");

    Player* hero = Engine::Instantiate(*Engine::Content::FindPrefab("stages/Hero"))->GetComponent<Player>();
    hero->Initialize();
    hero->ResetStats(1, 1);
    hero->SetMaxHp(1e9f);
    hero->SetHp(1e9f);
    auto* spawner = pools->Spawn(*Engine::Content::FindPrefab("levels/Chapter_1")->GetComponent<ChapterSpawner>());
    chapter->spawnConfigs = {{0, 40, {}}, {1e6f, 0, {}}};
    spawner->Setup(chapter);
    spawner->spawnBarrelInterval = 0;
    Engine::Runtime::Step(1.0f / 60.0f);
    const EnemySpawnProbability zombie{Engine::Content::FindPrefab("enemies/Zombie")->GetComponent<Enemy>(),
                                       Engine::Content::Find<EnemyStat>("zombieStat"), 1};
    for (int i = 0; i < 30; ++i) {
        const float angle = static_cast<float>(i) * 0.2094f;
        spawner->Spawn(&zombie, {std::cos(angle) * 9, 0, std::sin(angle) * 9 + 6}, true);
    }
    for (int i = 0; i < 8; ++i)
        Engine::Runtime::Step(1.0f / 60.0f);
    if (spawner->LiveEnemies() != 30 || spawner->barrelDict.size() != 8) {
        state.SkipWithError("the arena is not at 30 enemies and 8 barrels");
        return;
    }
    auto* clock = spawner->gameTime;
    for (auto _ : state) {
        clock->SetValue(clock->Value() + 1.0f / 60.0f);
        Engine::Runtime::Step(1.0f / 60.0f);
    }
    state.counters["enemies"] = spawner->LiveEnemies();
    state.counters["barrels"] = static_cast<double>(spawner->barrelDict.size());
    Engine::Runtime::Reset();
    Engine::Content::Release();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_ArenaFrame30Enemies8Barrels)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
