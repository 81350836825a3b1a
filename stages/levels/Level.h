#pragma once

#include <string>
#include <vector>

#include "combat/skills/Skill.h"
#include "framework/core/BaseSO.h"

namespace Engine {
class Registry;
class Sprite;
}  // namespace Engine

namespace Torvask {

class CameraConfig;
class EnemyDrop;
class MapController;
class RewardConfig;
struct RewardData;

// What one room of a stage offers, found by the room's id.
struct LevelConfig {
    // Compared for exact equality with the room's id.
    float roomId = 0.0f;
    // The room's drop, carried by its last living enemy; may be none.
    EnemyDrop* dropItem = nullptr;
    // The room's drop is given again after it was claimed.
    bool canRepeat = false;
    // The skill types offered when the room is cleared; empty: no offer.
    std::vector<SkillType> skillTypes;

    // Marks the room's drop as claimed in the save store (in memory; the file is written by the next save).
    void ClaimReward(const std::string& levelId) const;
    // The drop, unless it was claimed and cannot repeat.
    EnemyDrop* GetDropItem(const std::string& levelId) const;
    // "{stage id}_{room id}_claimed", the room id as the runtime writes a float ("Stage_1_3_claimed").
    static std::string ClaimedKey(const std::string& levelId, float roomId);
};

// One stage of the room-and-door mode: the map to spawn, how hard its enemies are, what its rooms offer and what a
// win or a loss grants. Its id names the stage in the save keys and in the navigation graph's resource path.
class Level : public Kelvane::Core::BaseSO {
public:
    MapController* map = nullptr;
    CameraConfig* cameraConfig = nullptr;
    std::vector<LevelConfig> levelConfigs;
    // The picture of the stage card.
    Engine::Sprite* buildingUI = nullptr;
    // Multipliers of enemy (and trap) damage and of enemy health.
    float mulATK = 1.0f;
    float mulHP = 1.0f;
    RewardConfig* winReward = nullptr;
    RewardConfig* loseReward = nullptr;

    // Set by Levels::Initialize: the position in the stage list and the neighbours.
    int Index = 0;
    Level* Prev = nullptr;
    Level* Next = nullptr;

    // The first stage, or one whose previous stage was won.
    bool Unlocked() const;
    // Saved flags (id + "_level_won", id + "_map_unlocked"); setting changes the store in memory only.
    bool Won() const;
    void SetWon(bool won) const;
    bool MapUnlocked() const;
    void SetMapUnlocked(bool unlocked) const;

    // The first config of the room, or null.
    const LevelConfig* GetConfig(float roomId) const;
    // Claims the drop of the room's first config; nothing when none matches.
    void ClaimReward(float roomId) const;
    // The skill types of the room's first config; empty when none matches.
    std::vector<SkillType> GetSkillTypes(float roomId) const;
    // The drop of the room's first config (none once claimed, unless it repeats); none when no config matches.
    EnemyDrop* GetDropItem(float roomId) const;
    // The sure rewards of the win (or loss), granted; nothing without a config.
    std::vector<RewardData> TakeWinReward() const;
    std::vector<RewardData> TakeLoseReward() const;

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
