/*
 * Answers what a stage offers and how far the player has got in it. Progress lives in the GameData
 * store under keys built from the stage id, so a Level holds only its setup and its links to
 * neighbours. Questions about a room go through GetConfig, which picks the room's LevelConfig, and
 * that config then handles its own claim and drop.
 */
#include "stages/levels/Level.h"

#include "combat/drops/EnemyDrop.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/text/Format.h"
#include "framework/storage/GameData.h"
#include "stages/camera/CameraConfig.h"
#include "stages/map/MapController.h"
#include "stages/rewards/RewardConfig.h"

namespace Torvask {

using Kelvane::DataStorage::GameData;

void LevelConfig::ClaimReward(const std::string& levelId) const {
    GameData::Set(ClaimedKey(levelId, roomId), true);
}

EnemyDrop* LevelConfig::GetDropItem(const std::string& levelId) const {
    if (!dropItem)
        return nullptr;
    // The conditional binds last: (not claimed, or canRepeat) ? dropItem : nullptr. A key that was
    // not saved yet counts as not claimed.
    return !GameData::Get(ClaimedKey(levelId, roomId), false) || canRepeat ? dropItem : nullptr;
}

// Claiming and checking both build their key here, so they agree; another format would no longer
// find claims already saved.
std::string LevelConfig::ClaimedKey(const std::string& levelId, float roomId) {
    return Engine::Strings::Format("{0}_{1}_claimed", levelId, roomId);
}

bool Level::Unlocked() const {
    // Prev is null until Levels::Initialize links the stages, and until then every stage reads as
    // unlocked.
    return !Prev || Prev->Won();
}

bool Level::Won() const {
    return GameData::Get(id + "_level_won", false);
}

void Level::SetWon(bool won) const {
    GameData::Set(id + "_level_won", won);
}

bool Level::MapUnlocked() const {
    return GameData::Get(id + "_map_unlocked", false);
}

void Level::SetMapUnlocked(bool unlocked) const {
    GameData::Set(id + "_map_unlocked", unlocked);
}

const LevelConfig* Level::GetConfig(float roomId) const {
    // The result points into levelConfigs, so it is valid only until that vector changes.
    for (const LevelConfig& config : levelConfigs) {
        if (config.roomId == roomId)
            return &config;
    }
    return nullptr;
}

void Level::ClaimReward(float roomId) const {
    if (const LevelConfig* config = GetConfig(roomId))
        config->ClaimReward(id);
}

std::vector<SkillType> Level::GetSkillTypes(float roomId) const {
    const LevelConfig* config = GetConfig(roomId);
    return config ? config->skillTypes : std::vector<SkillType>{};
}

EnemyDrop* Level::GetDropItem(float roomId) const {
    const LevelConfig* config = GetConfig(roomId);
    return config ? config->GetDropItem(id) : nullptr;
}

namespace {
// Rolls the rewards once, then grants and returns that same list, so what a caller shows is what
// was given. Nothing here remembers a call: a second one takes again.
std::vector<RewardData> TakeSure(RewardConfig* reward) {
    if (!reward)
        return {};
    std::vector<RewardData> rewards = reward->GetSureRewardAndRandom(0);
    reward->Take(rewards);
    return rewards;
}
}  // namespace

std::vector<RewardData> Level::TakeWinReward() const {
    return TakeSure(winReward);
}

std::vector<RewardData> Level::TakeLoseReward() const {
    return TakeSure(loseReward);
}

void Level::Reflect(Engine::Registry& registry) {
    registry.Record<LevelConfig>("Torvask::LevelConfig")
        .Field("roomId", &LevelConfig::roomId)
        .Field("dropItem", &LevelConfig::dropItem)
        .Field("canRepeat", &LevelConfig::canRepeat)
        .Field("skillTypes", &LevelConfig::skillTypes);
    registry.Class<Level, Kelvane::Core::BaseSO>("Torvask::Level")
        .Field("map", &Level::map)
        .Field("cameraConfig", &Level::cameraConfig)
        .Field("levelConfigs", &Level::levelConfigs)
        .Field("buildingUI", &Level::buildingUI)
        .Field("mulATK", &Level::mulATK)
        .Field("mulHP", &Level::mulHP)
        .Field("winReward", &Level::winReward)
        .Field("loseReward", &Level::loseReward);
}

}  // namespace Torvask
