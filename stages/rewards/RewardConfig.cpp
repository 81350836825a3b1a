#include "stages/rewards/RewardConfig.h"

#include <stdexcept>

#include "combat/characters/Player.h"
#include "combat/skills/SkillManager.h"
#include "combat/weapons/WeaponSkill.h"
#include "engine/math/Random.h"
#include "engine/reflect/Registry.h"
#include "framework/debug/Quodrik.h"
#include "framework/utils/SimpleMath.h"
#include "framework/variables/Variables.h"

namespace Torvask {

using Kelvane::DataType::ShortDouble;
using Kelvane::Variables::ShortDoubleVariable;

namespace {

[[noreturn]] void OutOfRange(RewardType type) {
    throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'type', value " +
                            std::to_string(static_cast<int>(type)) + ")");
}

void Add(ShortDoubleVariable* currency, ShortDouble amount) {
    if (currency)
        currency->SetValue(currency->Value() + amount);
}

// Takes a uniformly drawn item out of the pool; null when the pool is empty.
template <class T>
T* TakeRandom(std::vector<T*>& pool) {
    if (pool.empty())
        return nullptr;
    const auto index = static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(pool.size())));
    T* taken = pool[index];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    return taken;
}

}  // namespace

void RewardData::Take(Player* player, ShortDoubleVariable* diamond, ShortDoubleVariable* gold) const {
    switch (Type) {
        case RewardType::Skill:
            if (Skill)
                Skill->Unlock();
            return;
        case RewardType::ChestWood:
        case RewardType::ChestRare:
        case RewardType::ChestGold:
        case RewardType::AdventureExp:
            Kelvane::DebugUtils::Quodrik::LogErrorFormat("Reward of type {0} ({1}) has nothing to grant it",
                                                         static_cast<int>(Type), Value.Value());
            return;
        case RewardType::Food:
            if (player)
                player->HealFood();
            return;
        case RewardType::Diamond:
            Add(diamond, Value);
            return;
        case RewardType::Gold:
            Add(gold, player && player->Alive() ? Value * (1.0 + player->GoldBonus()) : Value);
            return;
        case RewardType::Weapon:
            if (Weapon && !Weapon->Unlocked())
                Weapon->Unlock();
            return;
        case RewardType::WeaponBlueprint:
            if (Weapon)
                Weapon->GetACard();
            return;
    }
    OutOfRange(Type);
}

Player* RewardConfig::CurrentPlayer() const {
    return player ? player->Value().Get() : nullptr;
}

std::vector<RewardData> RewardConfig::GetSureRewardAndRandom(int randomRewardCount) const {
    std::vector<Skill*> skills;
    std::vector<WeaponSkill*> weapons;
    std::vector<WeaponSkill*> weaponCards;
    if (skillManager) {
        skills = skillManager->GetAvailableSkills();
        weapons = skillManager->GetLockedWeaponSkills();
        weaponCards = skillManager->GetAvailableWeaponCard();
    }
    std::vector<RewardData> drawn;
    auto append = [&](const RewardWeight& entry) {
        for (RewardData& reward : RewardWeightToRewardData(entry, skills, weapons, weaponCards))
            drawn.push_back(reward);
    };
    for (const RewardWeight& entry : rewards)
        append(entry);
    if (!rewardWeights.empty()) {
        std::vector<int> weights;
        for (const RewardWeight& entry : rewardWeights)
            weights.push_back(entry.weight);
        for (int i = 0; i < randomRewardCount; ++i)
            append(Kelvane::Utils::SimpleMath::GetRandomWithWeight(rewardWeights, weights));
    }
    return drawn;
}

std::vector<RewardData> RewardConfig::RewardWeightToRewardData(const RewardWeight& entry, std::vector<Skill*>& skills,
                                                               std::vector<WeaponSkill*>& weapons,
                                                               std::vector<WeaponSkill*>& weaponCards) const {
    switch (entry.type) {
        case RewardType::ChestWood:
        case RewardType::ChestRare:
        case RewardType::ChestGold:
        case RewardType::Diamond:
        case RewardType::Gold:
        case RewardType::AdventureExp:
            return {RewardData{.Type = entry.type, .Value = entry.count}};
        case RewardType::Skill:
        case RewardType::Food:
        case RewardType::Weapon:
        case RewardType::WeaponBlueprint:
            break;
        default:
            OutOfRange(entry.type);
    }
    const RewardData fallback{.Type = RewardType::Gold, .Value = GetFallbackGoldReward()};
    const Player* hero = CurrentPlayer();
    std::vector<RewardData> units;
    // Whole units while i < count, so a fractional count rounds up.
    for (int i = 0; ShortDouble(i) < entry.count; ++i) {
        RewardData unit{.Type = entry.type, .Value = 1.0};
        switch (entry.type) {
            case RewardType::Food:
                if (hero && hero->Hp() >= hero->MaxHp())
                    unit = fallback;
                break;
            case RewardType::Skill:
                unit.Skill = TakeRandom(skills);
                if (!unit.Skill)
                    unit = fallback;
                break;
            case RewardType::Weapon:
                unit.Weapon = TakeRandom(weapons);
                if (!unit.Weapon)
                    unit = fallback;
                break;
            default:  // WeaponBlueprint
                unit.Weapon = TakeRandom(weaponCards);
                if (!unit.Weapon)
                    unit = fallback;
                break;
        }
        units.push_back(unit);
    }
    return units;
}

void RewardConfig::Take(const std::vector<RewardData>& granted) const {
    Player* hero = CurrentPlayer();
    for (const RewardData& reward : granted)
        reward.Take(hero, diamond, gold);
}

void RewardConfig::Reflect(Engine::Registry& registry) {
    registry.Enum<RewardType>("Torvask::RewardType", {{"Skill", RewardType::Skill},
                                                      {"ChestWood", RewardType::ChestWood},
                                                      {"ChestRare", RewardType::ChestRare},
                                                      {"ChestGold", RewardType::ChestGold},
                                                      {"Food", RewardType::Food},
                                                      {"Diamond", RewardType::Diamond},
                                                      {"Gold", RewardType::Gold},
                                                      {"AdventureExp", RewardType::AdventureExp},
                                                      {"Weapon", RewardType::Weapon},
                                                      {"WeaponBlueprint", RewardType::WeaponBlueprint}});
    registry.Record<RewardWeight>("Torvask::RewardWeight")
        .Field("type", &RewardWeight::type)
        .Field("Data", &RewardWeight::Data)
        .Field("count", &RewardWeight::count)
        .Field("weight", &RewardWeight::weight);
    registry.Class<RewardDataCollection, Kelvane::Core::BaseSO>("Torvask::RewardDataCollection")
        .Field("clearOnPlay", &RewardDataCollection::clearOnPlay);
    registry.Class<RewardConfig, Kelvane::Core::BaseSO>("Torvask::RewardConfig")
        .Field("skillManager", &RewardConfig::skillManager)
        .Field("diamond", &RewardConfig::diamond)
        .Field("gold", &RewardConfig::gold)
        .Field("player", &RewardConfig::player)
        .Field("rewards", &RewardConfig::rewards)
        .Field("rewardWeights", &RewardConfig::rewardWeights);
}

}  // namespace Torvask
