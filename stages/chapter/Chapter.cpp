/*
 * Holds a chapter's rules and keeps its progress in GameData instead of in the asset, which is why
 * the setters are const. Each stored value has a key made of the `id` and a suffix, so ids must
 * differ between chapters and stay the same, or saved progress is mixed up or lost. Winning one
 * chapter opens the next through `Prev`, and GetExp gives the experience a level needs from a list
 * of bands.
 */
#include "stages/chapter/Chapter.h"

#include <algorithm>

#include "combat/characters/Character.h"
#include "combat/characters/EnemyStat.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "framework/storage/GameData.h"
#include "stages/arena/EndlessGround.h"
#include "stages/arena/Fence.h"
#include "stages/arena/FenceDropper.h"
#include "stages/camera/CameraConfig.h"
#include "stages/chapter/ChapterSpawner.h"

namespace Torvask {

using Kelvane::DataStorage::GameData;

bool ChapterRewardConfig::Received() const {
    // An absent key reads as false, so a reward never marked counts as not received.
    return GameData::Get(id + "_received", false);
}

void ChapterRewardConfig::SetReceived(bool received) const {
    GameData::Set(id + "_received", received);
}

bool Chapter::Won() const {
    return GameData::Get(id + "_chapter_won", false);
}

void Chapter::SetWon(bool won) const {
    GameData::Set(id + "_chapter_won", won);
}

float Chapter::PlayTime() const {
    return GameData::Get(id + "_play_time", 0.0f);
}

void Chapter::SetPlayTime(float seconds) const {
    GameData::Set(id + "_play_time", seconds);
}

bool Chapter::Unlocked() const {
    // Any one is enough: being first in the chain, a won predecessor, or the authored flag.
    return !Prev || Prev->Won() || unlocked;
}

// Adds up the increments of the full bands below the level, then the part of its own band. With
// baseExp 100 and bands of 10 from level 1 and 20 from level 5, level 3 needs 100 + 10 * 3 = 130,
// and level 5 needs 100 + 10 * 4 + 20 = 160. The bands must be in ascending order of level.
float Chapter::GetExp(int level) const {
    // A level below the first band has no band to walk from: it needs the base.
    if (expIncs.empty() || level < expIncs.front().level)
        return baseExp;
    float base = baseExp;
    for (size_t i = 0; i < expIncs.size(); ++i) {
        const ExpInc& band = expIncs[i];
        const bool last = i + 1 == expIncs.size();
        // The last band has no upper end, so it covers all higher levels.
        if (level >= band.level && (last || level < expIncs[i + 1].level))
            return base + band.inc * static_cast<float>(level - band.level + 1);
        if (!last)
            base += band.inc * static_cast<float>(expIncs[i + 1].level - band.level);
    }
    return base;
}

void Chapter::OnChapterTimeChanged(float time) const {
    // Keeps the longest time: a shorter or equal run writes nothing.
    if (time > PlayTime())
        SetPlayTime(time);
}

std::vector<RewardData> Chapter::TakeRewards() const {
    if (!winReward)
        return {};
    std::vector<RewardData> rewards = winReward->GetSureReward();
    // The list taken is the list returned, so the caller can show just what was given.
    winReward->Take(rewards);
    return rewards;
}

void ChapterRewardConfig::Reflect(Engine::Registry& registry) {
    registry.Class<ChapterRewardConfig, RewardConfig>("Torvask::ChapterRewardConfig")
        .Field("second", &ChapterRewardConfig::second);
}

void Chapter::Reflect(Engine::Registry& registry) {
    // The types held in the chapter's fields are registered along with it, inner ones ahead of
    // those that contain them. `Prev` is not among the registered fields.
    registry.Record<ExpInc>("Torvask::ExpInc").Field("level", &ExpInc::level).Field("inc", &ExpInc::inc);
    registry.Enum<EnemySpawnType>("Torvask::EnemySpawnType", {{"Random", EnemySpawnType::Random},
                                                              {"Wave", EnemySpawnType::Wave},
                                                              {"Flock", EnemySpawnType::Flock},
                                                              {"Boss", EnemySpawnType::Boss}});
    registry.Record<EnemySpawnProbability>("Torvask::EnemySpawnProbability")
        .Field("prefab", &EnemySpawnProbability::prefab)
        .Field("stat", &EnemySpawnProbability::stat)
        .Field("probability", &EnemySpawnProbability::probability);
    registry.Record<EnemySpawnConfig>("Torvask::EnemySpawnConfig")
        .Field("spawnType", &EnemySpawnConfig::spawnType)
        .Field("enemies", &EnemySpawnConfig::enemies)
        .Field("count", &EnemySpawnConfig::count);
    registry.Record<EnemySpawnTimeConfig>("Torvask::EnemySpawnTimeConfig")
        .Field("time", &EnemySpawnTimeConfig::time)
        .Field("max", &EnemySpawnTimeConfig::max)
        .Field("spawnConfigs", &EnemySpawnTimeConfig::spawnConfigs)
        .Field("fence", &EnemySpawnTimeConfig::fence)
        .Field("fenceDropper", &EnemySpawnTimeConfig::fenceDropper);
    registry.Class<Chapter, Kelvane::Core::BaseSO>("Torvask::Chapter")
        .Field("ground", &Chapter::ground)
        .Field("spawner", &Chapter::spawner)
        .Field("ui", &Chapter::ui)
        .Field("title", &Chapter::title)
        .Field("desc", &Chapter::desc)
        .Field("unlocked", &Chapter::unlocked)
        .Field("cameraConfig", &Chapter::cameraConfig)
        .Field("spawnConfigs", &Chapter::spawnConfigs)
        .Field("baseExp", &Chapter::baseExp)
        .Field("expIncs", &Chapter::expIncs)
        .Field("beginBonus", &Chapter::beginBonus)
        .Field("winReward", &Chapter::winReward)
        .Field("rewardConfigs", &Chapter::rewardConfigs);
}

}  // namespace Torvask
