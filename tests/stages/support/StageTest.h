/*
 * Makes stages, rewards, skills and account data in code, so that a test sets the values it
 * depends on. The Make methods create objects through Keep under names that start with "test",
 * fill in a few fields and link them by pointer; the rest is left to the caller. SetUp creates two
 * currency variables that MakeReward wires into its rewards, so rewards can be made only after it
 * has run. ArenaTest and MapTest build on this fixture, and MapTest points the currencies at the
 * game's own variables instead.
 */
#pragma once

#include <string>
#include <vector>

#include "combat/progression/Artifact.h"
#include "combat/progression/Artifacts.h"
#include "combat/skills/Skill.h"
#include "combat/skills/SkillManager.h"
#include "combat/weapons/WeaponSkill.h"
#include "framework/events/Channels.h"
#include "framework/variables/Variables.h"
#include "stages/account/AdventureData.h"
#include "stages/levels/Level.h"
#include "stages/levels/Levels.h"
#include "stages/rewards/ChestData.h"
#include "stages/rewards/RewardConfig.h"
#include "tests/combat/support/HeroTest.h"

namespace Torvask::Testing {

// Stage tests run on the game's content with stages, rewards and skills made in code.
class StageTest : public HeroTest {
protected:
    // Only the id is filled in; a test that needs a map, a camera or rewards sets them afterwards,
    // as MapTest::SpawnTestMap does.
    Level* MakeLevel(const std::string& id) {
        auto* level = Keep<Level>("test level " + id);
        level->id = id;
        return level;
    }

    // A saved current id, as the game's is.
    Kelvane::Variables::StringVariable* MakeCurrentId(const std::string& initial) {
        auto* current = Keep<Kelvane::Variables::StringVariable>("test current id");
        current->id = "test_current_level";
        current->isSavable = true;
        // The given id becomes the initial value, not the current one, which is left untouched
        // here.
        current->initializeValue = initial;
        return current;
    }

    // The stages keep the order given. Initialize is not called here, so a test that relies on it
    // calls it after this.
    Levels* MakeLevels(std::vector<Level*> stages, Kelvane::Variables::StringVariable* current) {
        auto* levels = Keep<Levels>("test levels");
        levels->levels = std::move(stages);
        levels->currentLevelId = current;
        return levels;
    }

    // A skill still to be had (locked until a reward unlocks it).
    Skill* MakeSkill(const std::string& id) {
        auto* skill = Keep<Skill>("test skill " + id);
        skill->id = id;
        skill->unlockedByDefault = false;
        return skill;
    }

    // A locked weapon whose first upgrade costs `cards` cards.
    WeaponSkill* MakeWeapon(const std::string& id, int cards) {
        auto* weapon = Keep<WeaponSkill>("test weapon " + id);
        weapon->id = id;
        weapon->unlockedByDefault = false;
        // One entry describes the first upgrade, at index 0; a test of later upgrades has to add
        // further entries.
        weapon->effects.resize(1);
        weapon->effects[0].cardCost = cards;
        return weapon;
    }

    // A reward on the game's currencies, hero and the given skills and weapons.
    RewardConfig* MakeReward(std::vector<RewardWeight> sure, std::vector<RewardWeight> pool = {},
                             std::vector<Skill*> skills = {}, std::vector<WeaponSkill*> weapons = {}) {
        // The counter goes up here and is only read for the reward below, so the two share a
        // number: "test skill manager 1" goes with "test reward 1". Swapping the two lines would
        // break that pairing.
        auto* manager = Keep<SkillManager>("test skill manager " + std::to_string(++made_));
        manager->skills = std::move(skills);
        manager->weapons = std::move(weapons);
        auto* reward = Keep<RewardConfig>("test reward " + std::to_string(made_));
        reward->skillManager = manager;
        // The pointers are taken at the time of the call, so a fixture that replaces `gold` or
        // `diamond` must do so before it makes rewards.
        reward->gold = gold;
        reward->diamond = diamond;
        reward->player = Asset<PlayerVariable>("playerVariable");
        // `sure` fills the plain list and `pool` the weighted one; entries for the first can leave
        // Entry's weight at 0.
        reward->rewards = std::move(sure);
        reward->rewardWeights = std::move(pool);
        return reward;
    }

    // A kind of chest whose owned count is saved under id + "_count".
    ChestData* MakeChest(const std::string& id) {
        auto* chest = Keep<ChestData>("test chest " + id);
        chest->id = id;
        // The count is an object of its own, so two chests with different ids are counted apart.
        chest->count = Keep<Kelvane::Variables::IntegerVariable>("test chest count " + id);
        chest->count->id = id + "_count";
        chest->count->isSavable = true;
        return chest;
    }

    // The account level on savable variables, at level 1 with no experience: caps of 100 x 1.5^(level - 1).
    AdventureData* MakeAccount(std::vector<RewardConfig*> levelUpRewards = {}) {
        // The names and ids here are fixed, unlike those of rewards, so this is meant to be called
        // once in a test.
        auto* account = Keep<AdventureData>("test account");
        account->adventureExp = Keep<Kelvane::Variables::ShortDoubleVariable>("test account exp");
        account->adventureLevel = Keep<Kelvane::Variables::IntegerVariable>("test account level");
        account->claimRewardLevel = Keep<Kelvane::Variables::IntegerVariable>("test claim level");
        const char* ids[] = {"test_exp", "test_level", "test_claim_level"};
        // The order must match `ids`, as the loop pairs them by index: index 1 gives "test_level"
        // to the level variable. The common base type lets one array hold variables of different
        // types.
        Kelvane::Core::BaseSO* variables[] = {account->adventureExp, account->adventureLevel,
                                              account->claimRewardLevel};
        for (int i = 0; i < 3; ++i)
            variables[i]->id = ids[i];
        account->adventureExp->isSavable = true;
        account->adventureLevel->isSavable = true;
        // Both the level and the claimed level start at 1, so a new account has no level-up reward
        // waiting from the start.
        account->adventureLevel->initializeValue = 1;
        account->claimRewardLevel->isSavable = true;
        account->claimRewardLevel->initializeValue = 1;
        // With these two values the caps are 100 at level 1, 150 at level 2 and 225 at level 3.
        account->expBase = 100;
        account->expFactor = 1.5;
        account->levelUpRewards = std::move(levelUpRewards);
        account->reachLevelXEvent = Keep<Kelvane::Events::ShortDoubleEvent>("test reach level");
        return account;
    }

    // A locked artifact whose levels take `cards` cards each (the first level none).
    Artifact* MakeArtifact(const std::string& id, std::vector<int> cards) {
        // The costs become effects in the order given, so {0, 2, 5} makes three levels and the
        // caller passes the leading 0 itself.
        auto* artifact = Keep<Artifact>("test artifact " + id);
        artifact->id = id;
        for (int cost : cards)
            artifact->effects.push_back(ArtifactEffect{.cardCost = cost, .modifiers = {}});
        return artifact;
    }

    // A weight matters for entries of a weighted pool, so it may be left out for the others.
    static RewardWeight Entry(RewardType type, double count, int weight = 0) {
        return RewardWeight{.type = type, .count = count, .weight = weight};
    }

    void SetUp() override {
        HeroTest::SetUp();
        // New variables for each test keep its earnings apart from the game's own currency assets.
        gold = Keep<Kelvane::Variables::ShortDoubleVariable>("test gold");
        diamond = Keep<Kelvane::Variables::ShortDoubleVariable>("test diamond");
    }

    Kelvane::Variables::ShortDoubleVariable* gold = nullptr;
    Kelvane::Variables::ShortDoubleVariable* diamond = nullptr;

private:
    // Googletest builds a new fixture for each test, so numbering starts again at 1 each time.
    int made_ = 0;
};

}  // namespace Torvask::Testing
