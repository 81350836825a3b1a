/*
 * Turns a chapter's timeline into spawned enemies, boss fights, barrels and finally a win. Setup
 * queues the steps, and Tick compares the head of the queue with the shared clock, announces it,
 * then pops it and starts one coroutine per pattern. Those coroutines go through Spawn, which
 * applies the live-enemy caps, except the boss one, which places a fence and holds Tick back while
 * it runs. An empty queue raises the win event, and OnWin saves and grants the result. Initialize
 * must come before Setup, since it clears the queue.
 */
#include "stages/chapter/ChapterSpawner.h"

#include <algorithm>
#include <numbers>
#include <stdexcept>

#include "combat/characters/CharacterAgentController.h"
#include "combat/characters/DamageTakerCollection.h"
#include "combat/characters/Enemy.h"
#include "combat/characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/nav/NavAgent.h"
#include "engine/reflect/Registry.h"
#include "framework/events/Channels.h"
#include "framework/pooling/Pools.h"
#include "framework/utils/SimpleMath.h"
#include "framework/variables/Variables.h"
#include "stages/arena/Barrel.h"
#include "stages/arena/Fence.h"
#include "stages/arena/FenceDropper.h"
#include "stages/camera/CameraConfig.h"

namespace Torvask {

namespace {
void SetShown(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* target = object.Get())
        target->SetActive(shown);
}

void RaiseIf(Kelvane::Events::Event* channel) {
    if (channel)
        channel->Raise();
}

// False for a step without patterns, so such a step is never announced.
bool HasPattern(const EnemySpawnTimeConfig& step, EnemySpawnType type) {
    return std::any_of(step.spawnConfigs.begin(), step.spawnConfigs.end(),
                       [type](const EnemySpawnConfig& pattern) { return pattern.spawnType == type; });
}

// A random direction on the ground plane, of length up to 1.
Engine::Vector3 FlatRandom() {
    const Engine::Vector3 u = Engine::Random::insideUnitSphere();
    return {u.x, 0, u.z};
}
}  // namespace

// Running coroutines are stopped before the state is reset, so none of them can go on spawning
// into the new run. The shared clock goes back to zero here too; the chapter pointer is kept.
void ChapterSpawner::Initialize() {
    BaseMono::Initialize();
    StopSpawnRoutines();
    if (gameTime)
        gameTime->SetValue(0.0f);
    isBossFighting = false;
    win = false;
    raiseIncoming = false;
    SetShown(bossSign, false);
    configs.clear();
    barrelDict.clear();
    selectedCoords.clear();
    barrelCount = 0;
}

void ChapterSpawner::Setup(Chapter* newChapter) {
    chapter = newChapter;
    configs.clear();
    if (!chapter)
        return;
    // The queue holds pointers into the chapter's own vector, so that vector must not be changed
    // or destroyed while steps are queued.
    for (const EnemySpawnTimeConfig& step : chapter->spawnConfigs)
        configs.push_back(&step);
}

void ChapterSpawner::Tick() {
    BaseMono::Tick();
    // Without a chapter there is no timeline to walk, and so nothing to win.
    if (!chapter || !LivingHero() || isBossFighting)
        return;
    // The queue is empty from the Tick after the last step was popped. The event is raised on each
    // Tick until OnWin sets the flag; a running boss fight delays it through the return above.
    if (configs.empty()) {
        if (!win)
            RaiseIf(winEvent);
        return;
    }
    const float now = gameTime ? gameTime->Value() : 0.0f;
    chapter->OnChapterTimeChanged(now);

    const EnemySpawnTimeConfig& head = *configs.front();
    // A step at 60 seconds is announced once the clock reaches 55. The flag allows one
    // announcement per step and is set even if the step has neither a boss nor a wave. A step less
    // than five seconds after the one before it gets a shorter warning, because only the head is
    // looked at.
    if (!raiseIncoming && head.time - now <= kAnnounceAhead) {
        if (HasPattern(head, EnemySpawnType::Boss))
            RaiseIf(bossIncomingEvent);
        else if (HasPattern(head, EnemySpawnType::Wave))
            RaiseIf(waveIncomingEvent);
        raiseIncoming = true;
    }
    if (now >= head.time) {
        raiseIncoming = false;
        // The reference stays valid after the pop: it refers to the chapter's step, not to the
        // queue's pointer. One step at most is taken per Tick, so steps that fell due during a
        // boss fight start one after another.
        configs.pop_front();
        ExecuteTimeConfig(head);
    }

    // With an interval of 10, barrels fall due at 0, 10 and 20 seconds. A failed attempt does not
    // raise the count, so it is tried again on the next Tick.
    if (now >= spawnBarrelInterval * static_cast<float>(barrelCount) && SpawnBarrel())
        ++barrelCount;
}

void ChapterSpawner::OnWin() {
    if (!chapter)
        return;
    // Set first: it stops Tick from raising the win event again, which would otherwise grant the
    // reward a second time.
    win = true;
    chapter->SetWon(true);
    if (!chapter->rewardConfigs.empty() && chapter->rewardConfigs.back()) {
        const float last = static_cast<float>(chapter->rewardConfigs.back()->second);
        // With a last chest at 600 seconds and a best time of 540, the best time becomes 600; a
        // best time of 650 stays.
        chapter->SetPlayTime(std::max(chapter->PlayTime(), last));
    }
    const std::vector<RewardData> rewards = chapter->TakeRewards();
    if (rewardCollection)
        rewardCollection->ClearAndAddRange(rewards);
    if (clearChapterEvent)
        clearChapterEvent->Raise(1.0);
    // An Index of 0 is sent as 1.
    if (clearChapterXEvent)
        clearChapterXEvent->Raise(static_cast<double>(chapter->Index + 1));
}

void ChapterSpawner::ExecuteTimeConfig(const EnemySpawnTimeConfig& step) {
    // The cap is in place before the new patterns start, as Spawn reads it for each enemy. A step
    // without patterns simply ends the previous spawning.
    maxEnemy = step.max;
    StopSpawnRoutines();
    for (const EnemySpawnConfig& pattern : step.spawnConfigs)
        spawnRoutines.push_back(ExecuteSpawnConfig(step, pattern));
}

// The enemy lists are passed by value, so each coroutine keeps its own copy across its waits.
Engine::CoroutineHandle ChapterSpawner::ExecuteSpawnConfig(const EnemySpawnTimeConfig& step,
                                                           const EnemySpawnConfig& pattern) {
    switch (pattern.spawnType) {
        case EnemySpawnType::Random:
            return StartCoroutine(IESpawnRandom(pattern.enemies, pattern.count));
        case EnemySpawnType::Wave:
            return StartCoroutine(IESpawnWave(pattern.enemies));
        case EnemySpawnType::Flock:
            return StartCoroutine(IESpawnFlock(pattern.enemies));
        case EnemySpawnType::Boss:
            return StartCoroutine(IESpawnBoss(step.fence, step.fenceDropper));
    }
    // Reached only by a value outside the enum, since each named type returns above.
    throw std::out_of_range("EnemySpawnType");
}

// Counts only enemies that really appeared: one refused by a cap is tried again after the
// interval. With a count of 3 the loop idles after the third spawn until StopSpawnRoutines ends
// it; a count of 0 spawns none.
Engine::Coroutine ChapterSpawner::IESpawnRandom(std::vector<EnemySpawnProbability> enemies, int max) {
    int spawned = 0;
    while (true) {
        if (LivingHero() && (spawned < max || max == -1)) {
            if (Spawn(GetRandomEnemy(enemies), GetRandomPosOutside(), false))
                ++spawned;
        }
        co_await Engine::WaitForSeconds(spawnRandomInterval);
    }
}

Engine::Coroutine ChapterSpawner::IESpawnWave(std::vector<EnemySpawnProbability> enemies) {
    while (true) {
        // The count check also keeps the division below from dividing by zero.
        if (const Player* hero = LivingHero(); hero && enemyCountInWave > 0) {
            const float radius = screenRadius ? screenRadius->Value() : 0.0f;
            // The angle between neighbours on the ring, in radians: 8 enemies give a quarter of
            // pi, or 45 degrees.
            const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(enemyCountInWave);
            for (const Engine::Vector3& point :
                 Kelvane::Utils::SimpleMath::GetCirclePoint(hero->transform().position(), radius, step))
                Spawn(GetRandomEnemy(enemies), ClampSpawn(point + FlatRandom() * 2.0f), true);
        }
        // Single enemies fill the time between two rings, and these do obey the step's cap. With a
        // wave interval of 10 and a random interval of 3, t runs 3, 6, 9, 12: four enemies, and
        // the next ring after 12 seconds. Both intervals must be above zero, because the
        // coroutine's only wait is in this loop and t has to grow to leave it.
        for (float t = 0; t < spawnWaveInterval;) {
            t += spawnRandomInterval;
            if (LivingHero())
                Spawn(GetRandomEnemy(enemies), GetRandomPosOutside(), false);
            co_await Engine::WaitForSeconds(spawnRandomInterval);
        }
    }
}

Engine::Coroutine ChapterSpawner::IESpawnFlock(std::vector<EnemySpawnProbability> enemies) {
    while (true) {
        if (LivingHero()) {
            const Engine::Vector3 centre = GetRandomPosOutside();
            for (int i = 0; i < enemyCountInFlock; ++i) {
                // Three attempts per count, so a flock count of 4 asks for up to 12 enemies around
                // one centre. The centre is clamped to the spawn bounds, the scatter around it is
                // not.
                for (int j = 0; j < 3; ++j)
                    Spawn(GetRandomEnemy(enemies), centre + FlatRandom() * flockRadius, false);
            }
        }
        co_await Engine::WaitForSeconds(spawnFlockInterval);
    }
}

Engine::Coroutine ChapterSpawner::IESpawnBoss(Fence* fence, FenceDropper* fenceDropper) {
    // Set before the wait, so that Tick leaves the queue alone and no new step can stop this
    // coroutine midway.
    isBossFighting = true;
    if (collection) {
        // A copy: a member may leave the set when it is hit.
        const std::vector<IDamageTaker*> members = collection->List();
        for (auto it = members.rbegin(); it != members.rend(); ++it) {
            // A hit on one member may have removed another that is still in the copy, so
            // membership is checked again before each hit.
            if (collection->Contains(*it))
                (*it)->TakeDamage(DamageData{});
        }
    }
    const CameraConfig* camera = CameraInForce();
    const Player* hero = player ? player->Value().Get() : nullptr;
    Engine::Vector3 at = hero ? hero->transform().position() : Engine::Vector3::zero();
    if (camera)
        at = camera->ClampPositionBoss(at);

    Engine::Handle<Fence> placedFence;
    if (fence && pools) {
        if (Fence* spawned = pools->Spawn(*fence)) {
            // Shifts by a quarter of the fence's size: a size of 20 moves it 5 units, along x for
            // a horizontal camera and along z otherwise. The dropper and the sign use the shifted
            // point too; without a fence nothing is shifted.
            at += (camera && camera->horizontal ? Engine::Vector3(1, 0, 0) : Engine::Vector3(0, 0, 1)) *
                  (fence->size * 0.25f);
            spawned->transform().SetPosition(at);
            spawned->Show();
            placedFence = Engine::Handle<Fence>(spawned);
        }
    }
    Engine::Handle<FenceDropper> placedDropper;
    if (fenceDropper && pools) {
        if (FenceDropper* spawned = pools->Spawn(*fenceDropper)) {
            spawned->transform().SetPosition(at);
            spawned->Show();
            placedDropper = Engine::Handle<FenceDropper>(spawned);
        }
    }
    RaiseIf(onBossBeginEvent);
    if (Engine::GameObject* sign = bossSign.Get()) {
        sign->transform().SetPosition(at);
        sign->SetActive(true);
    }
    // The placed objects are held by handle over this wait, and each is looked up again afterwards
    // in case it has gone.
    co_await Engine::WaitForSeconds(kBossDuration);

    SetShown(bossSign, false);
    if (Fence* standing = placedFence.Get())
        standing->Hide();
    if (FenceDropper* dropping = placedDropper.Get()) {
        dropping->Hide();
        // It has nothing to play out: back to the pool at once, so each boss does not leave one behind.
        if (pools)
            pools->Despawn(dropping->gameObject());
    }
    // Cleared before the event, so listeners already find the fight over.
    isBossFighting = false;
    RaiseIf(onBossEndEvent);
}

int ChapterSpawner::LiveEnemies() const {
    const int members = collection ? collection->Count() : 0;
    // Barrels sit in the same collection as enemies and must not use up the caps: 10 members with
    // 3 registered barrels count as 7.
    return members - static_cast<int>(barrelDict.size());
}

Enemy* ChapterSpawner::Spawn(const EnemySpawnProbability* entry, const Engine::Vector3& pos, bool ignoreMax) {
    if (!entry || !entry->prefab || !pools)
        return nullptr;
    const int live = LiveEnemies();
    // With a cap of 30, the 30th enemy is let in and the 31st refused. A wave's ring sets
    // ignoreMax and is held only by the global limit below.
    if (!ignoreMax && live >= maxEnemy)
        return nullptr;
    // Checked before this spawn, so the limit lets one more through.
    if (live > enemyLimit)
        return nullptr;
    Engine::GameObject* spawned = pools->Spawn(entry->prefab->gameObject(), nullptr, true);
    Enemy* enemy = spawned ? spawned->GetComponent<Enemy>() : nullptr;
    if (!enemy)
        return nullptr;
    spawned->transform().SetPosition(pos);
    if (CharacterAgentController* controller = enemy->agentController.Get()) {
        // The agent is moved to the same point as the transform, so the two agree before the agent
        // is enabled.
        if (Engine::NavAgent* agent = controller->agent.Get())
            agent->Warp(pos);
    }
    enemy->SetStat(entry->stat);
    enemy->SetupSkill();
    enemy->SetAgentEnable(true);
    return enemy;
}

// Walks the running sum of weights until it passes the random share. Weights 1 and 3 give bounds
// of 0.25 and 1, so 0.2 picks the first and 0.6 the second; the weights need not add up to 1. The
// result points into the given list and lives no longer than it.
const EnemySpawnProbability* ChapterSpawner::GetRandomEnemy(const std::vector<EnemySpawnProbability>& enemies) const {
    if (enemies.empty())
        return nullptr;
    float total = 0;
    for (const EnemySpawnProbability& entry : enemies)
        total += entry.probability;
    const float r = Engine::Random::value();
    float sum = 0;
    for (const EnemySpawnProbability& entry : enemies) {
        sum += entry.probability;
        if (r < sum / total)
            return &entry;
    }
    // Fallback when no bound was passed. If all weights are zero, the division gives NaN, each
    // comparison fails and the first entry is taken.
    return &enemies.front();
}

Engine::Vector3 ChapterSpawner::GetRandomPosOutside() const {
    const Player* hero = player ? player->Value().Get() : nullptr;
    if (!hero)
        return Engine::Vector3::zero();
    // The random offset bends the hero's direction: (0, 0, 1) plus (0.5, 0.2, -0.5), flattened, is
    // (0.5, 0, 0.5), 45 degrees off. At a radius of 10 that lands about 7.07 units away on both x
    // and z, before clamping.
    Engine::Vector3 d = hero->Direction + Engine::Random::insideUnitSphere();
    d.y = 0;
    d = d.normalized();
    const float radius = screenRadius ? screenRadius->Value() : 0.0f;
    return ClampSpawn(hero->transform().position() + d * radius);
}

bool ChapterSpawner::SpawnBarrel() {
    Engine::Vector3 pos;
    if (!barrelPrefab || !pools || !TryToGetNewBarrelPosition(pos))
        return false;
    Barrel* barrel = pools->Spawn(*barrelPrefab);
    if (!barrel)
        return false;
    barrel->transform().SetPosition(pos);
    barrel->OnBreak.Add(this, &ChapterSpawner::OnBarrelBreak);
    // Keyed by the cell the barrel lands in, which the scatter can make different from the chosen
    // one. OnBarrelBreak works out its key in the same way from the barrel's position.
    barrelDict[Vector3ToCoords(pos)] = Engine::Handle<Barrel>(barrel);
    return true;
}

bool ChapterSpawner::TryToGetNewBarrelPosition(Engine::Vector3& pos) {
    const Player* hero = player ? player->Value().Get() : nullptr;
    if (!hero)
        return false;
    const GridCell heroCell = Vector3ToCoords(hero->transform().position());
    selectedCoords.clear();
    for (const GridCell& offset : barrelCoords) {
        const GridCell cell = heroCell + offset;
        auto found = barrelDict.find(cell);
        // A cell whose handle no longer leads to a barrel counts as free, even though its entry is
        // still there.
        if (found == barrelDict.end() || !found->second)
            selectedCoords.push_back(cell);
    }
    if (selectedCoords.empty())
        return false;
    const GridCell chosen =
        selectedCoords[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(selectedCoords.size())))];
    const Engine::Vector3 scatter = FlatRandom() * 3.0f;
    // The cell's y runs along the world's z. With tiles of 10 by 10, cell (1, -2) gives (10, 0,
    // -20), plus up to 3 units of scatter.
    pos = {tileSize.x * static_cast<float>(chosen.x) + scatter.x, 0,
           tileSize.y * static_cast<float>(chosen.y) + scatter.z};
    return true;
}

void ChapterSpawner::OnBarrelBreak(Barrel* barrel) {
    if (!barrel)
        return;
    // Two barrels may share a cell when the grid is finer than their scatter: only the cell's own barrel frees it.
    barrel->OnBreak.Remove(this, &ChapterSpawner::OnBarrelBreak);
    auto found = barrelDict.find(Vector3ToCoords(barrel->Position()));
    // Erasing opens the cell to a new barrel and lowers the number LiveEnemies subtracts.
    if (found != barrelDict.end() && found->second.Get() == barrel)
        barrelDict.erase(found);
}

// Null for a dead hero as well as a missing one, which pauses both the timeline and the spawning
// loops without ending them.
Player* ChapterSpawner::LivingHero() const {
    Player* hero = player ? player->Value().Get() : nullptr;
    return hero && hero->Alive() ? hero : nullptr;
}

const CameraConfig* ChapterSpawner::CameraInForce() const {
    return currentCameraConfig ? currentCameraConfig->Value() : nullptr;
}

Engine::Vector3 ChapterSpawner::ClampSpawn(const Engine::Vector3& pos) const {
    const CameraConfig* camera = CameraInForce();
    return camera ? camera->ClampSpawnPosition(pos) : pos;
}

void ChapterSpawner::StopSpawnRoutines() {
    // Boss coroutines that have already finished are still listed, so their handles are passed
    // here as well.
    for (const Engine::CoroutineHandle& routine : spawnRoutines)
        StopCoroutine(routine);
    spawnRoutines.clear();
}

// Run-time state such as the queue, the flags and the barrel map is not registered. GridCell is
// registered as a record because barrelCoords is made of them.
void ChapterSpawner::Reflect(Engine::Registry& registry) {
    registry.Record<GridCell>("Torvask::GridCell").Field("x", &GridCell::x).Field("y", &GridCell::y);
    registry.Class<ChapterSpawner, Kelvane::Core::BaseMono>("Torvask::ChapterSpawner")
        .Field("player", &ChapterSpawner::player)
        .Field("gameTime", &ChapterSpawner::gameTime)
        .Field("screenRadius", &ChapterSpawner::screenRadius)
        .Field("collection", &ChapterSpawner::collection)
        .Field("bossIncomingEvent", &ChapterSpawner::bossIncomingEvent)
        .Field("waveIncomingEvent", &ChapterSpawner::waveIncomingEvent)
        .Field("onBossBeginEvent", &ChapterSpawner::onBossBeginEvent)
        .Field("onBossEndEvent", &ChapterSpawner::onBossEndEvent)
        .Field("winEvent", &ChapterSpawner::winEvent)
        .Field("enemyLimit", &ChapterSpawner::enemyLimit)
        .Field("spawnRandomInterval", &ChapterSpawner::spawnRandomInterval)
        .Field("spawnFlockInterval", &ChapterSpawner::spawnFlockInterval)
        .Field("spawnWaveInterval", &ChapterSpawner::spawnWaveInterval)
        .Field("enemyCountInFlock", &ChapterSpawner::enemyCountInFlock)
        .Field("enemyCountInWave", &ChapterSpawner::enemyCountInWave)
        .Field("flockRadius", &ChapterSpawner::flockRadius)
        .Field("bossSign", &ChapterSpawner::bossSign)
        .Field("barrelPrefab", &ChapterSpawner::barrelPrefab)
        .Field("spawnBarrelInterval", &ChapterSpawner::spawnBarrelInterval)
        .Field("tileSize", &ChapterSpawner::tileSize)
        .Field("rewardCollection", &ChapterSpawner::rewardCollection)
        .Field("clearChapterEvent", &ChapterSpawner::clearChapterEvent)
        .Field("clearChapterXEvent", &ChapterSpawner::clearChapterXEvent)
        .Field("currentCameraConfig", &ChapterSpawner::currentCameraConfig)
        .Field("barrelCoords", &ChapterSpawner::barrelCoords);
}

}  // namespace Torvask
