#pragma once

#include <vector>

#include "framework/collections/BaseCollection.h"
#include "framework/core/BaseSO.h"
#include "framework/types/ShortDouble.h"

namespace Engine {
class Registry;
}
namespace Kelvane::Variables {
class ShortDoubleVariable;
}

namespace Torvask {

class AdventureData;
class Artifact;
class Artifacts;
class ChestData;
class Player;
class PlayerVariable;
class Skill;
class SkillManager;
class WeaponSkill;

enum class RewardType {
    Skill = 0,
    ChestWood = 1,
    ChestRare = 2,
    ChestGold = 3,
    Food = 4,
    Diamond = 5,
    Gold = 6,
    AdventureExp = 7,
    Weapon = 8,
    WeaponBlueprint = 9,
    // Appended after the others, whose stored numbers never change.
    Artifact = 10
};

// One entry of a reward: its kind, the amount (currencies, chests, experience) or the number of items (skills, food,
// weapons, blueprints, artifacts), and its weight in the random pool.
struct RewardWeight {
    RewardType type = RewardType::Gold;
    // The authored item the entry stands for (skill, weapon or chest); drawing does not read it.
    Kelvane::Core::BaseSO* Data = nullptr;
    Kelvane::DataType::ShortDouble count;
    int weight = 0;
};

// One concrete reward, drawn or made by a caller.
struct RewardData {
    RewardType Type = RewardType::Gold;
    Torvask::Skill* Skill = nullptr;
    ChestData* Chest = nullptr;
    Kelvane::DataType::ShortDouble Value;
    WeaponSkill* Weapon = nullptr;
    Torvask::Artifact* Artifact = nullptr;

    // Applies the reward: unlocks the skill or weapon, adds a blueprint card, unlocks the artifact or gives it a card,
    // adds chests or account experience, heals the hero with food, or adds the currency (gold times 1 + the hero's
    // gold bonus while a living hero is given). The hero may be null.
    void Take(Player* player, Kelvane::Variables::ShortDoubleVariable* diamond,
              Kelvane::Variables::ShortDoubleVariable* gold, AdventureData* adventureData) const;
};

// The rewards a granter has just granted, for the popup that shows them.
class RewardDataCollection : public Kelvane::Collections::BaseCollection<RewardData> {};

// A reward: sure entries and a weighted pool of random ones. Drawing turns entries into concrete rewards, binding
// skills and weapons still to be had; Take grants them.
class RewardConfig : public Kelvane::Core::BaseSO {
public:
    SkillManager* skillManager = nullptr;
    AdventureData* adventureData = nullptr;
    Kelvane::Variables::ShortDoubleVariable* diamond = nullptr;
    Kelvane::Variables::ShortDoubleVariable* gold = nullptr;
    ChestData* chestWood = nullptr;
    ChestData* chestRare = nullptr;
    ChestData* chestGold = nullptr;
    // The source of artifact rewards.
    Artifacts* artifacts = nullptr;
    // The current hero; empty outside a run.
    PlayerVariable* player = nullptr;
    std::vector<RewardWeight> rewards;
    std::vector<RewardWeight> rewardWeights;

    // The sure entries, then `randomRewardCount` weighted picks of the pool. The skill, weapon, card and artifact
    // pools are read once and shared by every entry, so nothing is bound twice in one draw. Grants nothing.
    std::vector<RewardData> GetSureRewardAndRandom(int randomRewardCount) const;
    std::vector<RewardData> GetSureReward() const { return GetSureRewardAndRandom(0); }
    // The rewards of one entry; items bound are taken out of the pools. An item with an empty pool becomes the
    // fallback gold, and so does food while the hero is at full health.
    std::vector<RewardData> RewardWeightToRewardData(const RewardWeight& entry, std::vector<Skill*>& skills,
                                                     std::vector<WeaponSkill*>& weapons,
                                                     std::vector<WeaponSkill*>& weaponCards,
                                                     std::vector<Torvask::Artifact*>& artifactCards) const;
    static Kelvane::DataType::ShortDouble GetFallbackGoldReward() { return 100.0; }
    // Grants each reward in order.
    void Take(const std::vector<RewardData>& granted) const;

    static void Reflect(Engine::Registry& registry);

private:
    Player* CurrentPlayer() const;
};

}  // namespace Torvask
