#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class NavGraph;
class Registry;
}  // namespace Engine

namespace Kelvane::Pooling {
class Pools;
}

namespace Torvask {

class Levels;
class MapController;
class Player;
class SkillManager;

// Starts a run when the game scene's launcher initialises it: the skills' run state is reset, the current stage's
// navigation graph is loaded, its map is spawned and bound to the stage, and the hero is spawned at the entry room.
class GamePlayController : public Kelvane::Core::BaseMono {
public:
    static constexpr const char* kGraphPath = "AStarPath/AStarPath_{0}";

    Levels* levels = nullptr;
    Player* playerPrefab = nullptr;
    // The scene's navigation graph; may be absent.
    Engine::Handle<Engine::NavGraph> navGraph;
    SkillManager* skillManager = nullptr;

    void Initialize() override;
    void InitData();
    void LoadAStarPath();
    void SpawnMap();
    // Nothing when the point is off the navigation mesh.
    void SpawnPlayer(const Engine::Vector3& pos);

    // Loads the graph resource of the stage or chapter `id` into `graph` (nothing without a graph); a missing
    // resource is logged and the graph keeps what it held.
    static void LoadGraph(Engine::NavGraph* graph, const std::string& id);
    // The hero from the pool at `pos` with fresh stats and skills; none when the point is off the graph's mesh
    // (the active graph when `graph` is null).
    static Player* SpawnHero(Kelvane::Pooling::Pools* pools, Player* prefab, Engine::NavGraph* graph,
                             const Engine::Vector3& pos);

    // What the run start made.
    MapController* Map() const { return map_.Get(); }
    Player* SpawnedPlayer() const { return player_.Get(); }

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Handle<MapController> map_;
    Engine::Handle<Player> player_;
};

}  // namespace Torvask
