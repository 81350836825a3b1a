// Drawing and granting rewards: the shared pools, the fallback gold, food at full health, fractional counts, the
// weighted pool, and what each kind of reward grants (the hero's gold bonus only while it lives).
#include <gtest/gtest.h>

#include <stdexcept>

#include "combat/stats/PlayerStat.h"
#include "combat/stats/Stat.h"
#include "combat/stats/StatModifier.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "tests/stages/support/StageTest.h"

namespace Torvask::Testing {
namespace {

class RewardConfigTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        Engine::Random::InitState(22);
    }

    // The types of a draw, in order, with the bound skill or weapon's id or the gold amount.
    static std::vector<std::string> Describe(const std::vector<RewardData>& rewards) {
        std::vector<std::string> lines;
        for (const RewardData& reward : rewards) {
            std::string line = std::to_string(static_cast<int>(reward.Type));
            if (reward.Skill)
                line += " " + reward.Skill->id;
            if (reward.Weapon)
                line += " " + reward.Weapon->id;
            line += Engine::Strings::Format(" {0}", reward.Value.Value());
            lines.push_back(line);
        }
        return lines;
    }

    void GiveGoldBonus(Player& hero, float bonus) {
        auto* modifier = Keep<StatModifier>("test gold bonus");
        modifier->modifyValue = bonus;
        hero.stat->goldBonus->AddCombat(modifier);
    }
};

// Type numbers: Skill 0, Food 4, Diamond 5, Gold 6, Weapon 8, WeaponBlueprint 9.
TEST_F(RewardConfigTest, ItemsAreBoundOnceFromPoolsSharedByTheWholeDrawAndFallBackToGold) {
    Skill* last = MakeSkill("last_skill");
    WeaponSkill* sword = MakeWeapon("sword", 2);
    RewardConfig* reward = MakeReward({Entry(RewardType::Skill, 3), Entry(RewardType::Skill, 1),
                                       Entry(RewardType::Weapon, 2), Entry(RewardType::WeaponBlueprint, 3)},
                                      {}, {last}, {sword});
    EXPECT_EQ(Describe(reward->GetSureReward()),
              (std::vector<std::string>{"0 last_skill 1", "6 100", "6 100", "6 100", "8 sword 1", "6 100", "9 sword 1",
                                        "9 sword 1", "6 100"}));
    EXPECT_EQ(RewardConfig::GetFallbackGoldReward(), 100);

    // Each draw reads the current state: a second draw before granting binds the same skill again.
    EXPECT_EQ(Describe(reward->GetSureReward())[0], "0 last_skill 1");
}

TEST_F(RewardConfigTest, FractionalCountsRoundUpAndEmptyConfigsDrawNothing) {
    RewardConfig* food = MakeReward({Entry(RewardType::Food, 2.5), Entry(RewardType::Food, 0)});
    EXPECT_EQ(Describe(food->GetSureRewardAndRandom(4)), (std::vector<std::string>{"4 1", "4 1", "4 1"}));
    RewardConfig* empty = MakeReward({});
    EXPECT_TRUE(empty->GetSureRewardAndRandom(0).empty());
    EXPECT_TRUE(empty->GetSureRewardAndRandom(5).empty());
}

TEST_F(RewardConfigTest, RandomDrawsPickByWeightAndMayRepeatAnEntry) {
    RewardConfig* reward =
        MakeReward({Entry(RewardType::Diamond, 5)}, {Entry(RewardType::Gold, 10, 0), Entry(RewardType::Gold, 30, 3)});
    EXPECT_EQ(Describe(reward->GetSureRewardAndRandom(3)), (std::vector<std::string>{"5 5", "6 30", "6 30", "6 30"}));

    // Weights 1 : 3 over many draws.
    reward->rewards.clear();
    reward->rewardWeights = {Entry(RewardType::Gold, 10, 1), Entry(RewardType::Gold, 30, 3)};
    int tens = 0;
    for (const RewardData& drawn : reward->GetSureRewardAndRandom(4000))
        tens += drawn.Value == 10 ? 1 : 0;
    EXPECT_NEAR(tens, 1000, 90);

    // All weights 0: the first entry.
    reward->rewardWeights = {Entry(RewardType::Diamond, 1, 0), Entry(RewardType::Gold, 2, 0)};
    EXPECT_EQ(Describe(reward->GetSureRewardAndRandom(2)), (std::vector<std::string>{"5 1", "5 1"}));
}

TEST_F(RewardConfigTest, FoodBecomesGoldWhenDrawnWhileTheHeroIsAtFullHealth) {
    RewardConfig* reward = MakeReward({Entry(RewardType::Food, 1)});
    // At home: no hero, the food stays and taking it does nothing.
    std::vector<RewardData> home = reward->GetSureReward();
    EXPECT_EQ(Describe(home), std::vector<std::string>{"4 1"});
    reward->Take(home);

    Player* hero = Hero({0, 0, 0});
    EXPECT_EQ(Describe(reward->GetSureReward()), std::vector<std::string>{"6 100"});
    hero->SetHp(hero->MaxHp() - 30);
    std::vector<RewardData> hurt = reward->GetSureReward();
    EXPECT_EQ(Describe(hurt), std::vector<std::string>{"4 1"});
    reward->Take(hurt);
    EXPECT_EQ(hero->Hp(), hero->MaxHp() - 10);  // the meat stat: 20
    EXPECT_EQ(gold->Value(), 0);
}

TEST_F(RewardConfigTest, GoldCarriesTheGoldBonusOnlyForALivingHero) {
    RewardConfig* reward = MakeReward({});
    const std::vector<RewardData> fifty{RewardData{.Type = RewardType::Gold, .Value = 50}};
    reward->Take(fifty);
    EXPECT_EQ(gold->Value(), 50);  // no hero

    Player* hero = Hero({0, 0, 0});
    GiveGoldBonus(*hero, 0.2f);
    reward->Take(fifty);
    EXPECT_NEAR(gold->Value(), 110, 1e-4);
    hero->SetAlive(false);
    reward->Take(fifty);
    EXPECT_NEAR(gold->Value(), 160, 1e-4);
}

TEST_F(RewardConfigTest, TakingUnlocksSkillsAndWeaponsAddsCardsAndDiamonds) {
    Skill* skill = MakeSkill("a_skill");
    WeaponSkill* locked = MakeWeapon("locked_gun", 2);
    WeaponSkill* owned = MakeWeapon("owned_gun", 2);
    owned->SetUnlocked(true);
    RewardConfig* reward = MakeReward({});
    reward->Take({
        RewardData{.Type = RewardType::Skill, .Skill = skill, .Value = 1},
        RewardData{.Type = RewardType::Weapon, .Value = 1, .Weapon = locked},
        RewardData{.Type = RewardType::Weapon, .Value = 1, .Weapon = owned},
        RewardData{.Type = RewardType::WeaponBlueprint, .Value = 1, .Weapon = owned},
        RewardData{.Type = RewardType::Diamond, .Value = 15},
        RewardData{.Type = RewardType::Skill, .Value = 1},  // a caller's record without a skill
    });
    EXPECT_TRUE(skill->Unlocked());
    EXPECT_TRUE(skill->IsNew());
    EXPECT_TRUE(locked->Unlocked());
    EXPECT_FALSE(owned->IsNew());
    EXPECT_EQ(owned->Card(), 1);
    EXPECT_EQ(locked->Card(), 0);
    EXPECT_EQ(diamond->Value(), 15);
}

TEST_F(RewardConfigTest, RewardsWithoutAGranterAreLoggedAndAnUnknownTypeFails) {
    RewardConfig* reward = MakeReward({Entry(RewardType::ChestRare, 2.6), Entry(RewardType::AdventureExp, 40)});
    const std::vector<RewardData> drawn = reward->GetSureReward();
    EXPECT_EQ(Describe(drawn), (std::vector<std::string>{"2 2.6", "7 40"}));
    Engine::LogCapture log;
    reward->Take(drawn);
    std::vector<std::string> errors;
    for (const Engine::LogEntry& entry : log.entries())
        errors.push_back(entry.text);
    EXPECT_EQ(errors, (std::vector<std::string>{"Reward of type 2 (2.6) has nothing to grant it",
                                                "Reward of type 7 (40) has nothing to grant it"}));

    const RewardData unknown{.Type = static_cast<RewardType>(10), .Value = 1};
    EXPECT_THROW(reward->Take({unknown}), std::out_of_range);
    reward->rewards = {Entry(static_cast<RewardType>(-1), 1)};
    EXPECT_THROW(reward->GetSureReward(), std::out_of_range);
}

}  // namespace
}  // namespace Torvask::Testing
