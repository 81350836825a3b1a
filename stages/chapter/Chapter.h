#pragma once

#include <string>
#include <vector>

#include "framework/core/BaseSO.h"
#include "stages/rewards/RewardConfig.h"

namespace Engine {
class GameObject;
class Registry;
}  // namespace Engine

namespace Torvask {

class CameraConfig;
class Character;
class ChapterSpawner;
class EndlessGround;
class EnemyStat;
class Fence;
class FenceDropper;

// One band of the in-run experience curve: from `level` on, each level needs `inc` more.
struct ExpInc {
    int level = 0;
    float inc = 0.0f;
};

enum class EnemySpawnType { Random = 0, Wave = 1, Flock = 2, Boss = 3 };

// One enemy a pattern may spawn, with the stat it gets and its weight among the pattern's enemies.
struct EnemySpawnProbability {
    Character* prefab = nullptr;
    EnemyStat* stat = nullptr;
    float probability = 0.0f;
};

// One spawn pattern of a step. `count` caps what a Random pattern spawns while its step runs; -1 is no cap.
struct EnemySpawnConfig {
    EnemySpawnType spawnType = EnemySpawnType::Random;
    std::vector<EnemySpawnProbability> enemies;
    int count = -1;
};

// One step of a chapter's timeline: from `time` (seconds of the arena clock) on, its patterns run with at most
// `max` live enemies. A Boss pattern raises the fence and its dropper.
struct EnemySpawnTimeConfig {
    float time = 0.0f;
    int max = 0;
    std::vector<EnemySpawnConfig> spawnConfigs;
    Fence* fence = nullptr;
    FenceDropper* fenceDropper = nullptr;
};

// A time chest: claimable once the chapter was held out for `second` seconds.
class ChapterRewardConfig : public RewardConfig {
public:
    int second = 0;

    // Saved under id + "_received" (in memory; the next save writes it).
    bool Received() const;
    void SetReceived(bool received) const;

    static void Reflect(Engine::Registry& registry);
};

// One chapter of the arena: its scene pieces, camera bounds, timeline of spawn steps, experience curve, win reward
// and time chests. Its id names it in the save keys and in the navigation graph's resource path.
class Chapter : public Kelvane::Core::BaseSO {
public:
    EndlessGround* ground = nullptr;
    ChapterSpawner* spawner = nullptr;
    // The card art of the chapter selection.
    Engine::GameObject* ui = nullptr;
    std::string title;
    std::string desc;
    // Unlocked whatever the previous chapter's state.
    bool unlocked = false;
    CameraConfig* cameraConfig = nullptr;
    // In order of time.
    std::vector<EnemySpawnTimeConfig> spawnConfigs;
    float baseExp = 0.0f;
    std::vector<ExpInc> expIncs;
    Engine::GameObject* beginBonus = nullptr;
    RewardConfig* winReward = nullptr;
    // In increasing order of second.
    std::vector<ChapterRewardConfig*> rewardConfigs;

    // Set by Chapters::Initialize.
    int Index = 0;
    Chapter* Prev = nullptr;

    // Saved values (id + "_chapter_won", id + "_play_time"); setting changes the store in memory only.
    bool Won() const;
    void SetWon(bool won) const;
    float PlayTime() const;
    void SetPlayTime(float seconds) const;
    // The first chapter, one whose previous chapter was won, or one flagged unlocked.
    bool Unlocked() const;
    // The experience needed to pass `level`; below the first band, `baseExp`.
    float GetExp(int level) const;
    // The best time follows a longer run.
    void OnChapterTimeChanged(float time) const;
    // The win reward's sure rewards, granted; nothing without one.
    std::vector<RewardData> TakeRewards() const;

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
