#pragma once

#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/core/BaseMono.h"
#include "stages/arena/GridCell.h"
#include "stages/chapter/Chapter.h"

namespace Engine {
class GameObject;
class Registry;
}  // namespace Engine
namespace Kelvane::Events {
class Event;
class ShortDoubleEvent;
}  // namespace Kelvane::Events
namespace Kelvane::Variables {
class FloatVariable;
}

namespace Torvask {

class Barrel;
class CameraConfig;
class CameraConfigVariable;
class DamageTakerCollection;
class Enemy;
class Player;
class PlayerVariable;
class RewardDataCollection;

// Runs a chapter of the arena: walks the chapter's timeline against the arena clock, announces waves and bosses five
// seconds ahead, runs each step's spawn patterns under the step's cap and a global limit, scatters barrels on a grid
// around the hero and grants the chapter's win once the last step has started. Idle until Setup gives it a chapter.
class ChapterSpawner : public Kelvane::Core::BaseMono {
public:
    static constexpr float kAnnounceAhead = 5.0f;
    static constexpr float kBossDuration = 2.0f;

    PlayerVariable* player = nullptr;
    // The arena clock in seconds; whoever runs the chapter advances it.
    Kelvane::Variables::FloatVariable* gameTime = nullptr;
    // How far from the hero enemies appear.
    Kelvane::Variables::FloatVariable* screenRadius = nullptr;
    // The enemy-side targets; barrels are among them.
    DamageTakerCollection* collection = nullptr;
    Kelvane::Events::Event* bossIncomingEvent = nullptr;
    Kelvane::Events::Event* waveIncomingEvent = nullptr;
    Kelvane::Events::Event* onBossBeginEvent = nullptr;
    Kelvane::Events::Event* onBossEndEvent = nullptr;
    Kelvane::Events::Event* winEvent = nullptr;
    int enemyLimit = 0;
    float spawnRandomInterval = 1.0f;
    float spawnFlockInterval = 1.0f;
    float spawnWaveInterval = 1.0f;
    int enemyCountInFlock = 0;
    int enemyCountInWave = 0;
    float flockRadius = 0.0f;
    Engine::Handle<Engine::GameObject> bossSign;
    Barrel* barrelPrefab = nullptr;
    float spawnBarrelInterval = 1.0f;
    Engine::Vector2 tileSize{1.0f, 1.0f};
    RewardDataCollection* rewardCollection = nullptr;
    Kelvane::Events::ShortDoubleEvent* clearChapterEvent = nullptr;
    Kelvane::Events::ShortDoubleEvent* clearChapterXEvent = nullptr;
    CameraConfigVariable* currentCameraConfig = nullptr;
    // The cells around the hero's where barrels may stand; never its own, in front of it or behind it.
    std::vector<GridCell> barrelCoords{{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}, {0, -2}, {0, 2}};

    // Run-time.
    std::deque<const EnemySpawnTimeConfig*> configs;
    std::vector<Engine::CoroutineHandle> spawnRoutines;
    bool isBossFighting = false;
    bool win = false;
    bool raiseIncoming = false;
    int maxEnemy = 0;
    std::unordered_map<GridCell, Engine::Handle<Barrel>, GridCellHash> barrelDict;
    int barrelCount = 0;
    Chapter* chapter = nullptr;
    std::vector<GridCell> selectedCoords;

    void Initialize() override;
    // Keeps the chapter and queues its steps.
    void Setup(Chapter* newChapter);
    void Tick() override;
    // The chapter is won: saved, the best time raised to the last chest's, the win reward granted and listed, the
    // clear counters told. Nothing without a chapter.
    void OnWin();

    // Starts the step: its cap, its patterns in place of every running one.
    void ExecuteTimeConfig(const EnemySpawnTimeConfig& step);
    Engine::CoroutineHandle ExecuteSpawnConfig(const EnemySpawnTimeConfig& step, const EnemySpawnConfig& pattern);
    // An enemy of the entry at the point, unless the caps say no (see the .cpp); none for no entry.
    Enemy* Spawn(const EnemySpawnProbability* entry, const Engine::Vector3& pos, bool ignoreMax);
    // A weighted draw; none for an empty list.
    const EnemySpawnProbability* GetRandomEnemy(const std::vector<EnemySpawnProbability>& enemies) const;
    // A point at the spawn radius, mostly ahead of the hero, kept within the spawn bounds.
    Engine::Vector3 GetRandomPosOutside() const;
    bool SpawnBarrel();
    bool TryToGetNewBarrelPosition(Engine::Vector3& pos);
    GridCell Vector3ToCoords(const Engine::Vector3& pos) const { return GridCell::Of(pos, tileSize); }
    void OnBarrelBreak(Barrel* barrel);
    // Enemy-side targets that are not registered barrels.
    int LiveEnemies() const;

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Coroutine IESpawnRandom(std::vector<EnemySpawnProbability> enemies, int max);
    Engine::Coroutine IESpawnWave(std::vector<EnemySpawnProbability> enemies);
    Engine::Coroutine IESpawnFlock(std::vector<EnemySpawnProbability> enemies);
    Engine::Coroutine IESpawnBoss(Fence* fence, FenceDropper* fenceDropper);

    Player* LivingHero() const;
    const CameraConfig* CameraInForce() const;
    Engine::Vector3 ClampSpawn(const Engine::Vector3& pos) const;
    void StopSpawnRoutines();
};

}  // namespace Torvask
