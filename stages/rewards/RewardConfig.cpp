/*
 * Draws rewards from authored entries and applies them in two separate steps.
 * GetSureRewardAndRandom collects the items that can still be given, then passes each entry to
 * RewardWeightToRewardData, which binds items from those shared pools or substitutes gold. The
 * result is plain data that a caller can show or hold before RewardConfig::Take hands each piece
 * to RewardData::Take, where progress, currencies and the hero change. Reflection registers the
 * authored fields and a check that reports entries lacking the object they are granted through.
 */
#include "stages/rewards/RewardConfig.h"

#include <stdexcept>

#include "combat/characters/Player.h"
#include "combat/progression/Artifact.h"
#include "combat/progression/Artifacts.h"
#include "combat/skills/SkillManager.h"
#include "combat/weapons/WeaponSkill.h"
#include "engine/math/Random.h"
#include "engine/reflect/Registry.h"
#include "framework/storage/GameData.h"
#include "framework/utils/SimpleMath.h"
#include "framework/variables/Variables.h"
#include "stages/account/AdventureData.h"
#include "stages/rewards/ChestData.h"

namespace Torvask {

using Kelvane::DataType::ShortDouble;
using Kelvane::Variables::ShortDoubleVariable;

namespace {

// Reached for a type value outside the enum, for instance a bad stored number, both while drawing
// and while granting.
[[noreturn]] void OutOfRange(RewardType type) {
    throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'type', value " +
                            std::to_string(static_cast<int>(type)) + ")");
}

// An unassigned currency drops the amount without an error.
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
    // The pointer is copied before the erase, which moves the later items down over its slot. The
    // erase is what stops a later draw on the same pool from binding this entry again.
    T* taken = pool[index];
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    return taken;
}

// The field a reward of this kind is granted through, when the config leaves it empty.
const char* MissingGranter(const RewardConfig& config, RewardType type) {
    // Gives the name of the empty field for the config check's message, or null when the kind
    // passes. Kinds without a case here are not tested.
    switch (type) {
        case RewardType::ChestWood:
            return config.chestWood ? nullptr : "chestWood";
        case RewardType::ChestRare:
            return config.chestRare ? nullptr : "chestRare";
        case RewardType::ChestGold:
            return config.chestGold ? nullptr : "chestGold";
        case RewardType::AdventureExp:
            return config.adventureData ? nullptr : "adventureData";
        case RewardType::Artifact:
            return config.artifacts ? nullptr : "artifacts";
        default:
            return nullptr;
    }
}

}  // namespace

void RewardData::Take(Player* player, ShortDoubleVariable* diamond, ShortDoubleVariable* gold,
                      AdventureData* adventureData) const {
    // Every listed kind returns from its own case, so only an unknown value gets past the switch
    // to the throw. A reward whose target pointer is null is skipped quietly.
    switch (Type) {
        case RewardType::Skill:
            if (Skill)
                Skill->Unlock();
            return;
        case RewardType::ChestWood:
        case RewardType::ChestRare:
        case RewardType::ChestGold:
            // Owned chests are a whole number, so the amount is rounded before it is added. Going
            // through SetCount also notifies the chest's listeners.
            if (Chest)
                Chest->SetCount(Chest->Count() + Value.Round().AsInt());
            return;
        case RewardType::AdventureExp:
            if (adventureData)
                adventureData->AddExp(Value);
            return;
        case RewardType::Food:
            if (player)
                player->HealFood();
            return;
        case RewardType::Diamond:
            Add(diamond, Value);
            return;
        case RewardType::Gold:
            // The bonus is a fraction: 100 gold with a bonus of 0.25 adds 125. A null or dead hero
            // adds the plain 100. The null test must stay first, as it guards the calls on the
            // hero.
            Add(gold, player && player->Alive() ? Value * (1.0 + player->GoldBonus()) : Value);
            return;
        case RewardType::Weapon:
            // Tested again at grant time, since the weapon may have been unlocked after the draw;
            // in that case nothing is given in its place.
            if (Weapon && !Weapon->Unlocked())
                Weapon->Unlock();
            return;
        case RewardType::WeaponBlueprint:
            if (Weapon)
                Weapon->GetACard();
            return;
        case RewardType::Artifact:
            if (!Artifact)
                return;
            // Decided when granting, not when drawing: if the same locked artifact is granted
            // twice and the first grant unlocks it, the second becomes a card. The card branch is
            // the only one in this method that calls Save itself.
            if (Artifact->Unlocked()) {
                Artifact->GetACard();
                Kelvane::DataStorage::GameData::Save();
            } else {
                Artifact->Unlock();
            }
            return;
    }
    OutOfRange(Type);
}

// Null when no variable is assigned or its handle yields no hero, so callers must test the result.
Player* RewardConfig::CurrentPlayer() const {
    return player ? player->Value().Get() : nullptr;
}

std::vector<RewardData> RewardConfig::GetSureRewardAndRandom(int randomRewardCount) const {
    std::vector<Skill*> skills;
    std::vector<WeaponSkill*> weapons;
    std::vector<WeaponSkill*> weaponCards;
    // Without a skill manager these three pools stay empty, and skill, weapon and blueprint
    // entries all turn into fallback gold.
    if (skillManager) {
        skills = skillManager->GetAvailableSkills();
        weapons = skillManager->GetLockedWeaponSkills();
        weaponCards = skillManager->GetAvailableWeaponCard();
    }
    std::vector<Artifact*> artifactCards;
    if (artifacts)
        artifactCards = artifacts->GetAvailableArtifacts();
    std::vector<RewardData> drawn;
    // The pools are captured by reference, so what one entry takes is gone for the next. With a
    // single locked weapon, a sure Weapon entry binds it and a randomly picked Weapon entry then
    // becomes 100 gold.
    auto append = [&](const RewardWeight& entry) {
        for (RewardData& reward : RewardWeightToRewardData(entry, skills, weapons, weaponCards, artifactCards))
            drawn.push_back(reward);
    };
    // Sure entries run first and so have first claim on the pooled items.
    for (const RewardWeight& entry : rewards)
        append(entry);
    // Keeps the weighted pick from running on an empty list. The weights are built in entry order,
    // so index i means the same entry in both vectors. Neither list shrinks between picks, so one
    // entry can come up more than once.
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
                                                               std::vector<WeaponSkill*>& weaponCards,
                                                               std::vector<Artifact*>& artifactCards) const {
    // Splits the kinds in two: chests, currencies and experience become one reward carrying the
    // full amount, while item kinds leave the switch to be built unit by unit. Diamond with count
    // 50 gives one reward of 50; Food with count 3 gives three rewards of 1.
    switch (entry.type) {
        case RewardType::ChestWood:
            return {RewardData{.Type = entry.type, .Chest = chestWood, .Value = entry.count}};
        case RewardType::ChestRare:
            return {RewardData{.Type = entry.type, .Chest = chestRare, .Value = entry.count}};
        case RewardType::ChestGold:
            return {RewardData{.Type = entry.type, .Chest = chestGold, .Value = entry.count}};
        case RewardType::Diamond:
        case RewardType::Gold:
        case RewardType::AdventureExp:
            return {RewardData{.Type = entry.type, .Value = entry.count}};
        case RewardType::Skill:
        case RewardType::Food:
        case RewardType::Weapon:
        case RewardType::WeaponBlueprint:
        case RewardType::Artifact:
            break;
        default:
            OutOfRange(entry.type);
    }
    const RewardData fallback{.Type = RewardType::Gold, .Value = GetFallbackGoldReward()};
    const Player* hero = CurrentPlayer();
    std::vector<RewardData> units;
    // Whole units while i < count, so a fractional count rounds up.
    for (int i = 0; ShortDouble(i) < entry.count; ++i) {
        // Starts as one item of the entry's kind. The fallback assignments below replace the whole
        // struct, so a substituted unit is a Gold reward of 100 and no longer carries the entry's
        // type. A count of 2.5 makes three units, a count of 0 none.
        RewardData unit{.Type = entry.type, .Value = 1.0};
        switch (entry.type) {
            case RewardType::Food:
                // Health does not change while drawing, so at full health three units of food
                // become three separate 100 gold rewards. With no hero the food is kept, and
                // granting it then does nothing unless a hero is present by that time.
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
            case RewardType::Artifact:
                unit.Artifact = TakeRandom(artifactCards);
                if (!unit.Artifact)
                    unit = fallback;
                break;
            default:  // WeaponBlueprint
                // The first switch has already returned or thrown for every kind without a case
                // here, so only blueprints arrive. They draw from the card pool, apart from the
                // locked weapons used above.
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
    // Looked up once, so the whole batch goes to the same hero, or to none.
    Player* hero = CurrentPlayer();
    for (const RewardData& reward : granted)
        reward.Take(hero, diamond, gold, adventureData);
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
                                                      {"WeaponBlueprint", RewardType::WeaponBlueprint},
                                                      {"Artifact", RewardType::Artifact}});
    registry.Record<RewardWeight>("Torvask::RewardWeight")
        .Field("type", &RewardWeight::type)
        .Field("Data", &RewardWeight::Data)
        .Field("count", &RewardWeight::count)
        .Field("weight", &RewardWeight::weight);
    registry.Class<RewardDataCollection, Kelvane::Core::BaseSO>("Torvask::RewardDataCollection")
        .Field("clearOnPlay", &RewardDataCollection::clearOnPlay);
    registry.Class<RewardConfig, Kelvane::Core::BaseSO>("Torvask::RewardConfig")
        .Field("skillManager", &RewardConfig::skillManager)
        .Field("adventureData", &RewardConfig::adventureData)
        .Field("diamond", &RewardConfig::diamond)
        .Field("gold", &RewardConfig::gold)
        .Field("chestWood", &RewardConfig::chestWood)
        .Field("chestRare", &RewardConfig::chestRare)
        .Field("chestGold", &RewardConfig::chestGold)
        .Field("artifacts", &RewardConfig::artifacts)
        .Field("player", &RewardConfig::player)
        .Field("rewards", &RewardConfig::rewards)
        .Field("rewardWeights", &RewardConfig::rewardWeights)
        .Check("granters", [](const RewardConfig& config, std::string& reason) {
            // Stops at the first problem: once reason is filled the loop ends, and the second call
            // below does nothing. A gold chest at index 2 with no chestGold reports "rewards/2:
            // this kind of reward needs chestGold to be granted".
            auto check = [&](const std::vector<RewardWeight>& entries, const char* field) {
                for (size_t i = 0; i < entries.size() && reason.empty(); ++i) {
                    if (const char* missing = MissingGranter(config, entries[i].type))
                        reason = std::string(field) + "/" + std::to_string(i) + ": this kind of reward needs " +
                                 missing + " to be granted";
                }
            };
            check(config.rewards, "rewards");
            check(config.rewardWeights, "rewardWeights");
            return reason.empty();
        });
}

}  // namespace Torvask
