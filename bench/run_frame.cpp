// One headless frame of a run at its busiest: the game scene on Stage_3 with the HUD up, the hero in the room with
// the most enemies (the boss's room, the last of equals), all of them awake and fighting. Neither side can die, so
// every frame does the same kind of work. Meant to stay under 4 ms on one core (run it under `taskset -c 0`).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/GameContent.h"
#include "combat/characters/CharacterAgentController.h"
#include "combat/characters/Enemy.h"
#include "combat/characters/Player.h"
#include "combat/stats/Stat.h"
#include "engine/Engine.h"
#include "engine/content/Content.h"
#include "engine/content/EngineTypes.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/physics/Layers.h"
#include "engine/reflect/Registry.h"
#include "framework/FrameworkTypes.h"
#include "framework/storage/GameData.h"
#include "framework/variables/Variables.h"
#include "screens/GameTypes.h"
#include "stages/levels/Level.h"
#include "stages/map/Door.h"
#include "stages/map/DoorPassTrigger.h"
#include "stages/map/MapController.h"
#include "stages/run/GamePlayController.h"

namespace {

using namespace Torvask;

constexpr float kFrame = 1.0f / 60.0f;

void Step(int frames) {
    for (int i = 0; i < frames; ++i)
        Engine::Runtime::Step(kFrame);
}

template <class T>
T& Asset(const char* name) {
    T* asset = Engine::Content::Find<T>(name);
    if (!asset) {
        std::fprintf(stderr, "run_frame: no asset %s\n", name);
        std::exit(1);
    }
    return *asset;
}

// The room with the most enemies, the last of equals.
RoomConfig& Busiest(MapController& map) {
    RoomConfig* busiest = &map.roomConfigs.front();
    for (RoomConfig& room : map.roomConfigs) {
        if (room.enemies.size() >= busiest->enemies.size())
            busiest = &room;
    }
    return *busiest;
}

// Opens the game scene on Stage_3 and walks the hero through the door into its busiest room; false when the scene or
// the way in is missing.
bool EnterBusiestRoom() {
    if (!Bench::LoadGameContent("torvask-bench-run-frame"))
        return false;

    Asset<Kelvane::Variables::StringVariable>("currentLevelId").SetValue("Stage_3");
    Asset<Level>("Stage_3").mulHP = 1e6f;
    Asset<Stat>("playerMaxHp").initialValue = 1e9f;
    auto load = Engine::SceneManager::LoadSceneAsync("GameScene");
    for (int frame = 0; frame < 60 && !load->isDone(); ++frame)
        Step(1);
    Step(1);
    GamePlayController* run = nullptr;
    for (Engine::GameObject* root : Engine::Scenes::active().rootObjects()) {
        if (auto* found = root->GetComponent<GamePlayController>())
            run = found;
    }
    MapController* map = run ? run->Map() : nullptr;
    Player* hero = run ? run->SpawnedPlayer() : nullptr;
    if (!map || !hero || map->roomConfigs.empty())
        return false;

    const RoomConfig& busiest = Busiest(*map);
    for (const auto& handle : busiest.doors) {
        Door* door = handle.Get();
        if (!door || !door->doorPassTriggerA || !door->doorPassTriggerB)
            continue;
        DoorPassTrigger* outside = door->doorPassTriggerA.Get();
        if (busiest.Contains(outside->transform().position()))
            outside = door->doorPassTriggerB.Get();
        if (busiest.Contains(outside->transform().position()))
            continue;
        if (CharacterAgentController* agent = hero->agentController.Get())
            agent->Warp(outside->transform().position());
        door->OnPassTriggered(*outside);
        Step(5 * 60);  // through the door, the final room's entrance, the enemies awake
        return map->currentRoom == &busiest && hero->Alive();
    }
    return false;
}

void BM_RunFrame(benchmark::State& state) {
    if (!EnterBusiestRoom()) {
        state.SkipWithError("the busiest room of Stage_3 could not be entered");
        return;
    }
    for (auto _ : state)
        Engine::Runtime::Step(kFrame);
    int awake = 0;
    for (Engine::GameObject* root : Engine::Scenes::active().rootObjects()) {
        for (const Enemy* enemy : root->GetComponentsInChildren<Enemy>()) {
            if (enemy->Alive() && enemy->gameObject().activeInHierarchy())
                ++awake;
        }
    }
    state.counters["enemies awake"] = awake;
    Engine::Runtime::Reset();
    Engine::Content::Release();
    Kelvane::DataStorage::GameData::Clear();
}
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMillisecond)->Iterations(1200);

}  // namespace

BENCHMARK_MAIN();
