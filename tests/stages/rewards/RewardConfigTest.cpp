// Drawing and granting rewards: the shared pools, the fallback gold, food at full health, fractional counts, the
// weighted pool, and what each kind of reward grants (the hero's gold bonus only while it lives; chests, account
// experience and artifacts through the config's own assets, which content must name).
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

// Drawing and granting are separate steps here. GetSureReward and GetSureRewardAndRandom only
// build records, and nothing reaches the gold, the cards or the unlocks until those records are
// handed to Take. Tests that check a draw compare its text form from Describe; tests that check a
// grant read the assets afterwards.
class RewardConfigTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // Seeded after the base setup, so random numbers used there cannot shift the sequence. The
        // fixed seed makes the weighted draws below repeat from run to run.
        Engine::Random::InitState(22);
    }

    // The types of a draw, in order, with the bound skill or weapon's id or the gold amount.
    static std::vector<std::string> Describe(const std::vector<RewardData>& rewards) {
        std::vector<std::string> lines;
        for (const RewardData& reward : rewards) {
            std::string line = std::to_string(static_cast<int>(reward.Type));
            // Only a bound record adds an id, so a fallback to gold reads "6 100" while a bound
            // skill reads "0 last_skill 1".
            if (reward.Skill)
                line += " " + reward.Skill->id;
            if (reward.Weapon)
                line += " " + reward.Weapon->id;
            // Format keeps 1 as "1" and 2.6 as "2.6"; std::to_string would pad both to six
            // decimals and no expected text would match.
            line += Engine::Strings::Format(" {0}", reward.Value.Value());
            lines.push_back(line);
        }
        return lines;
    }

    // The bonus is a fraction of the gold taken: 0.2 turns 50 into 60.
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
    // Traced entry by entry: the first of 3 skills takes last_skill and empties the pool, so the
    // other two and the later single skill become gold. The sword fills one of 2 weapons. It is
    // still there for the blueprints, which have a pool of their own: two go to the sword, the
    // third becomes gold. That makes 3 + 1 + 2 + 3 = 9 records.
    EXPECT_EQ(Describe(reward->GetSureReward()),
              (std::vector<std::string>{"0 last_skill 1", "6 100", "6 100", "6 100", "8 sword 1", "6 100", "9 sword 1",
                                        "9 sword 1", "6 100"}));
    EXPECT_EQ(RewardConfig::GetFallbackGoldReward(), 100);

    // Each draw reads the current state: a second draw before granting binds the same skill again.
    EXPECT_EQ(Describe(reward->GetSureReward())[0], "0 last_skill 1");
}

TEST_F(RewardConfigTest, FractionalCountsRoundUpAndEmptyConfigsDrawNothing) {
    RewardConfig* food = MakeReward({Entry(RewardType::Food, 2.5), Entry(RewardType::Food, 0)});
    // A count of 2.5 becomes three records of 1 and a count of 0 gives none. The four random draws
    // add nothing, because the weighted list is empty.
    EXPECT_EQ(Describe(food->GetSureRewardAndRandom(4)), (std::vector<std::string>{"4 1", "4 1", "4 1"}));
    RewardConfig* empty = MakeReward({});
    EXPECT_TRUE(empty->GetSureRewardAndRandom(0).empty());
    EXPECT_TRUE(empty->GetSureRewardAndRandom(5).empty());
}

TEST_F(RewardConfigTest, RandomDrawsPickByWeightAndMayRepeatAnEntry) {
    RewardConfig* reward =
        MakeReward({Entry(RewardType::Diamond, 5)}, {Entry(RewardType::Gold, 10, 0), Entry(RewardType::Gold, 30, 3)});
    // The sure reward comes first, then the random draws. The entry of weight 0 is never picked
    // while another has weight, so the 30 gold comes up three times. Gold keeps its amount in one
    // record instead of being split into units as food is.
    EXPECT_EQ(Describe(reward->GetSureRewardAndRandom(3)), (std::vector<std::string>{"5 5", "6 30", "6 30", "6 30"}));

    // Weights 1 : 3 over many draws.
    reward->rewards.clear();
    reward->rewardWeights = {Entry(RewardType::Gold, 10, 1), Entry(RewardType::Gold, 30, 3)};
    int tens = 0;
    for (const RewardData& drawn : reward->GetSureRewardAndRandom(4000))
        tens += drawn.Value == 10 ? 1 : 0;
    // The entry of weight 1 out of 4 should come up 4000 / 4 = 1000 times. The standard deviation
    // is about 27, so 90 leaves a little over three of them.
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
    // The record is still food, so this takes the path where there is no hero to heal; it must
    // pass without failing.
    reward->Take(home);

    Player* hero = Hero({0, 0, 0});
    EXPECT_EQ(Describe(reward->GetSureReward()), std::vector<std::string>{"6 100"});
    // The loss of 30 is more than the 20 the food restores, so the whole heal shows without
    // reaching full health.
    hero->SetHp(hero->MaxHp() - 30);
    std::vector<RewardData> hurt = reward->GetSureReward();
    // The choice between food and gold is made at the draw, from the health at that moment. The
    // same config that gave gold two lines earlier now gives food.
    EXPECT_EQ(Describe(hurt), std::vector<std::string>{"4 1"});
    reward->Take(hurt);
    EXPECT_EQ(hero->Hp(), hero->MaxHp() - 10);  // the meat stat: 20
    // The 100 gold drawn at full health was only described, never taken, so it must not show up
    // here.
    EXPECT_EQ(gold->Value(), 0);
}

TEST_F(RewardConfigTest, GoldCarriesTheGoldBonusOnlyForALivingHero) {
    RewardConfig* reward = MakeReward({});
    // A record made by hand is enough for gold: Take works from the records it is given, not from
    // the config's own lists, which are empty here.
    const std::vector<RewardData> fifty{RewardData{.Type = RewardType::Gold, .Value = 50}};
    reward->Take(fifty);
    EXPECT_EQ(gold->Value(), 50);  // no hero

    Player* hero = Hero({0, 0, 0});
    GiveGoldBonus(*hero, 0.2f);
    reward->Take(fifty);
    // 50 from before plus 50 x 1.2 = 110. The tolerance is needed because 0.2f is not exactly 0.2.
    EXPECT_NEAR(gold->Value(), 110, 1e-4);
    // The modifier stays on the hero's stat, so being dead is the only thing that changes: the
    // next 50 arrives without the bonus, 110 + 50 = 160.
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
    // All records go through one call, so the last one, which has no skill bound, also shows that
    // such a record is passed over without failing.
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
    // Granting a weapon that is already unlocked does not mark it as new.
    EXPECT_FALSE(owned->IsNew());
    // Two records name this weapon, yet they add one card between them: a second copy of an owned
    // weapon is not turned into an extra card.
    EXPECT_EQ(owned->Card(), 1);
    // Unlocking a weapon brings no card with it.
    EXPECT_EQ(locked->Card(), 0);
    EXPECT_EQ(diamond->Value(), 15);
}

TEST_F(RewardConfigTest, ChestsAndExperienceAreGrantedThroughTheConfigsChestsAndAccount) {
    RewardConfig* reward = MakeReward(
        {Entry(RewardType::ChestRare, 2.6), Entry(RewardType::ChestWood, 1), Entry(RewardType::AdventureExp, 140)});
    reward->chestWood = MakeChest("wood");
    reward->chestRare = MakeChest("rare");
    reward->adventureData = MakeAccount();
    int rareChanges = 0;
    // Added before Take, since the listener only counts changes raised after it is there.
    reward->chestRare->OnChangedEvent.Add([&] { ++rareChanges; });

    const std::vector<RewardData> drawn = reward->GetSureReward();
    // Chests and experience stay one record each and keep the entry's value, even the fraction,
    // unlike food, which is split and rounded at the draw.
    ASSERT_EQ(Describe(drawn), (std::vector<std::string>{"2 2.6", "1 1", "7 140"}));
    // The chest is bound at the draw from the config's own field, so the fields must be set before
    // GetSureReward is called.
    EXPECT_EQ(drawn[0].Chest, reward->chestRare);
    EXPECT_EQ(drawn[1].Chest, reward->chestWood);
    reward->Take(drawn);
    // The 2.6 is rounded up only now, when granted, to 3 chests.
    EXPECT_EQ(reward->chestRare->Count(), 3);
    // The three chests are added in one change, so listeners hear it once and not once per chest.
    EXPECT_EQ(rareChanges, 1);
    EXPECT_EQ(reward->chestWood->Count(), 1);
    EXPECT_EQ(reward->adventureData->Level(), 2);
    // Of the 140 experience, 40 is left after reaching level 2: the surplus carries over into the
    // new level.
    EXPECT_EQ(reward->adventureData->adventureExp->Value(), 40);
}

// Type numbers: Gold 6, Artifact 10.
TEST_F(RewardConfigTest, ArtifactsAreDrawnByTheCardsTheyLackUnlockedFirstThenGivenCardsThatAreSaved) {
    Artifact* locked = MakeArtifact("locked", {0, 2});
    Artifact* full = MakeArtifact("full", {0, 1});
    full->SetUnlocked(true);
    full->SetCard(1);  // its next level's cards are all there: not in the pool
    RewardConfig* reward = MakeReward({Entry(RewardType::Artifact, 3)});
    reward->artifacts = Keep<Artifacts>("test artifacts");
    reward->artifacts->artifacts = {locked, full};

    const std::vector<RewardData> drawn = reward->GetSureReward();
    // The entry asks for 3. The locked artifact has room for two, the full one is not in the pool,
    // and the third falls back to 100 gold.
    EXPECT_EQ(Describe(drawn), (std::vector<std::string>{"10 1", "10 1", "6 100"}));
    EXPECT_EQ(drawn[0].Artifact, locked);
    EXPECT_EQ(drawn[1].Artifact, locked);
    reward->Take(drawn);
    EXPECT_TRUE(locked->Unlocked());
    // Two records name this artifact: the first unlocks it and only the second adds a card, hence
    // 1 and not 2.
    EXPECT_EQ(locked->Card(), 1);
    EXPECT_EQ(full->Card(), 1);
    EXPECT_EQ(gold->Value(), 100);

    // The card was written to the save file.
    Kelvane::DataStorage::GameData::Clear();
    EXPECT_TRUE(locked->Unlocked());
    EXPECT_EQ(locked->Card(), 1);

    // Without artifacts to be had the entry falls back to gold.
    reward->artifacts->artifacts = {full};
    // With only the full artifact left, all 3 units of the entry become gold, each in a record of
    // its own.
    EXPECT_EQ(Describe(reward->GetSureReward()), std::vector<std::string>(3, "6 100"));
}

TEST_F(RewardConfigTest, ContentNamesWhatEachKindIsGrantedThroughAndAnUnknownTypeFails) {
    // A null reason means the content is accepted; gold needs no asset of the config to be
    // granted.
    const struct {
        const char* type;
        const char* reason;
    } cases[] = {
        {"Gold", nullptr},
        {"ChestWood", "rewards/0: this kind of reward needs chestWood to be granted"},
        {"ChestRare", "rewards/0: this kind of reward needs chestRare to be granted"},
        {"ChestGold", "rewards/0: this kind of reward needs chestGold to be granted"},
        {"AdventureExp", "rewards/0: this kind of reward needs adventureData to be granted"},
        {"Artifact", "rewards/0: this kind of reward needs artifacts to be granted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto* reward = Keep<RewardConfig>(std::string("test granters ") + c.type);
        std::vector<Engine::ContentError> errors;
        Engine::ReadContext context(Engine::Registry::Instance(), "rewards.json", errors);
        // Reads the fields through the registry from a JSON value with one reward entry and no
        // granting asset named, so the check on loaded content runs without a content file.
        Engine::Registry::Instance().ReadFields(*Engine::Registry::Instance().Find<RewardConfig>(),
                                                {{"rewards", {{{"type", c.type}, {"count", 1}}}}}, reward, context);
        if (!c.reason) {
            EXPECT_TRUE(errors.empty());
            continue;
        }
        // One error per case, and the 0 in its path is the entry's index in the rewards list. The
        // assertion also guards the access to the first error below.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].reason, c.reason);
    }

    RewardConfig* reward = MakeReward({});
    // 11 is one past Artifact, the highest type number used here, and -1 below is one under Skill.
    // Both ends of the range are tried.
    const RewardData unknown{.Type = static_cast<RewardType>(11), .Value = 1};
    // Take has to check the type itself, because a caller can pass records that no draw produced.
    EXPECT_THROW(reward->Take({unknown}), std::out_of_range);
    reward->rewards = {Entry(static_cast<RewardType>(-1), 1)};
    // Here the bad type sits in the config, and the draw already throws, before there is any
    // record to take.
    EXPECT_THROW(reward->GetSureReward(), std::out_of_range);
}

}  // namespace
}  // namespace Torvask::Testing
