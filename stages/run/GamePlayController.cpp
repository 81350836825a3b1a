/*
 * Builds a run in a fixed order: skills, navigation graph, map, hero. Each stage depends on the
 * one before, because the hero is placed at the map's entry and only if the graph's mesh covers
 * that point. Missing pieces end their step early without throwing, so a run can come up without a
 * map or a hero. The static helpers take all they need as arguments and work without a controller.
 */
#include "stages/run/GamePlayController.h"

#include "combat/characters/Player.h"
#include "combat/skills/SkillManager.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/nav/NavGraph.h"
#include "engine/reflect/Registry.h"
#include "engine/text/Format.h"
#include "framework/pooling/Pools.h"
#include "framework/variables/Variables.h"
#include "stages/levels/Level.h"
#include "stages/levels/Levels.h"
#include "stages/map/MapController.h"

namespace Torvask {

void GamePlayController::Initialize() {
    BaseMono::Initialize();
    InitData();
    // Must come before SpawnMap, which goes on to spawn the hero and tests the entry point against
    // this graph's mesh.
    LoadAStarPath();
    SpawnMap();
}

void GamePlayController::InitData() {
    if (skillManager)
        skillManager->Initialize();
}

void GamePlayController::LoadAStarPath() {
    LoadGraph(navGraph.Get(), levels && levels->currentLevelId ? levels->currentLevelId->Value() : std::string());
}

void GamePlayController::LoadGraph(Engine::NavGraph* graph, const std::string& id) {
    if (!graph)
        return;
    const std::string path = Engine::Strings::Format(kGraphPath, id);
    const auto bytes = Engine::Resources::LoadBytes(path);
    if (!bytes) {
        Engine::Log::Error("AStarPath data not found at " + path);
        return;
    }
    // Cleared only once the bytes are in hand, so a failed lookup leaves the old graph usable.
    graph->Clear();
    graph->LoadFromBytes(*bytes);
}

void GamePlayController::SpawnMap() {
    Level* level = levels ? levels->CurrentLevel() : nullptr;
    if (!level || !level->map || !pools)
        return;
    Engine::GameObject* spawned = pools->Spawn(level->map->gameObject(), nullptr, true);
    MapController* map = spawned ? spawned->GetComponent<MapController>() : nullptr;
    if (!map)
        return;
    map_ = Engine::Handle<MapController>(map);
    map->SetLevel(level);
    map->transform().SetPosition(Engine::Vector3::zero());
    // The entry position is read last, after the map has its level and stands at the origin, so it
    // cannot reflect where a pooled map stood before.
    SpawnPlayer(map->EntryPosition());
}

void GamePlayController::SpawnPlayer(const Engine::Vector3& pos) {
    // When no hero is spawned, player_ keeps its earlier value.
    if (Player* player = SpawnHero(pools, playerPrefab, navGraph.Get(), pos))
        player_ = Engine::Handle<Player>(player);
}

Player* GamePlayController::SpawnHero(Kelvane::Pooling::Pools* pools, Player* prefab, Engine::NavGraph* graph,
                                      const Engine::Vector3& pos) {
    if (!graph)
        graph = Engine::NavGraph::active();
    // Everything is tested before the spawn, so a bad point or a missing prefab takes nothing from
    // the pool. The mesh test needs the graph already loaded.
    if (!graph || !graph->mesh().IsOnMesh(pos) || !prefab || !pools)
        return nullptr;
    Engine::GameObject* spawned = pools->Spawn(prefab->gameObject(), nullptr, true);
    Player* player = spawned ? spawned->GetComponent<Player>() : nullptr;
    if (!player)
        return nullptr;
    player->transform().SetPosition(pos);
    player->ResetStats(1.0f, 1.0f);
    player->SetupSkills();
    return player;
}

void GamePlayController::Reflect(Engine::Registry& registry) {
    registry.Class<GamePlayController, Kelvane::Core::BaseMono>("Torvask::GamePlayController")
        .Field("levels", &GamePlayController::levels)
        .Field("playerPrefab", &GamePlayController::playerPrefab)
        .Field("navGraph", &GamePlayController::navGraph)
        .Field("skillManager", &GamePlayController::skillManager);
}

}  // namespace Torvask
