// The offer's passive skills and the ultimate on the content's hero: stat boosts that grow with each pick, one-shot
// effects on every activation, the ultimate's cycle and its guarded use, and a run left through a scene change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/skills/BonusResourceSkill.h"
#include "combat/skills/InvisibleThreatSkill.h"
#include "combat/skills/RegenSkill.h"
#include "combat/skills/SideWeaponAmountBoostSkill.h"
#include "combat/skills/SkillManager.h"
#include "combat/skills/SkillMono.h"
#include "combat/skills/StatModifySkill.h"
#include "combat/stats/PlayerStat.h"
#include "combat/weapons/GiantSideWeaponSkill.h"
#include "combat/weapons/SideWeaponSkill.h"
#include "engine/anim/SkeletalAnimation.h"
#include "engine/core/Time.h"
#include "framework/variables/Variables.h"
#include "tests/combat/support/HeroTest.h"

namespace Torvask::Testing {
namespace {

class PassiveSkillsTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        stat = Asset<PlayerStat>("playerStat");
    }
    // A stat of the test's own, outside the hero's set (as the magnet's radius is): nothing resets it between runs.
    Stat* OwnStat(float initial) {
        auto* own = Keep<Stat>("ownStat");
        own->initialValue = initial;
        own->OnAfterLoad();
        return own;
    }
    template <class T>
    T* NewSkill(const std::string& name) {
        T* skill = Keep<T>(name);
        skill->id = name;
        skill->pools = pools;
        skill->limitType = SkillLimitType::Unlimited;
        skill->skillMonoPrefab = Engine::Content::FindPrefab("skills/SkillMono")->GetComponent<SkillMono>();
        skill->Initialize();
        return skill;
    }
    // Dies and comes back by the hero's own revive (2 s later).
    static void DieAndRevive(Player& hero) {
        hero.DoDie();
        StepFrames(60 * 2 + 5);
        ASSERT_TRUE(hero.Alive());
    }

    PlayerStat* stat = nullptr;
};

TEST_F(PassiveSkillsTest, AStatBoostGrowsWithEachPickAndLeavesWithTheSkill) {
    // Add and Mult scale by the level, MultAdaptive by its percentage; the stat starts at 100.
    const struct {
        StatModifyOperator op;
        float value;
        std::vector<float> byLevel;
    } cases[] = {
        {StatModifyOperator::Add, 5, {105, 110, 115}},
        {StatModifyOperator::Mult, 1.5f, {150, 300, 450}},
        {StatModifyOperator::MultAdaptive, 1.1f, {110, 120, 130}},
    };
    Player* hero = Hero({0, 0, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        Stat* own = OwnStat(100);
        StatModifier* authored = Modifier(own, c.op, c.value);
        auto* skill = NewSkill<StatModifySkill>("boost");
        skill->modifiers = {authored};
        for (float expected : c.byLevel) {
            skill->Activate(hero);
            EXPECT_FLOAT_EQ(own->CombatValue, expected) << "level " << skill->CurrentLevel;
            ASSERT_EQ(own->CombatModifiers().size(), 1u) << "one scaled copy, never the authored modifier";
            EXPECT_NE(own->CombatModifiers()[0], authored);
        }
        EXPECT_FLOAT_EQ(authored->modifyValue, c.value) << "the authored value is never changed";

        Raise(stat->revive, 1);
        DieAndRevive(*hero);
        EXPECT_EQ(skill->CurrentLevel, 1);
        EXPECT_FLOAT_EQ(own->CombatValue, c.byLevel[0]) << "the revive starts again at level 1";
        skill->Deactivate();
        EXPECT_FLOAT_EQ(own->CombatValue, 100);
        EXPECT_TRUE(own->CombatModifiers().empty());
        EXPECT_TRUE(skill->Copies().empty());
    }
}

TEST_F(PassiveSkillsTest, OneShotEffectsComeOnEveryActivationRevivesIncluded) {
    Player* hero = Hero({0, 0, 0});
    auto* heal = Asset<RegenSkill>("heal");                             // 30 % of the maximum
    auto* gold = Asset<BonusResourceSkill>("goldBag");                  // 100 gold
    auto* charges = Asset<SideWeaponAmountBoostSkill>("droneCharges");  // 2 drone charges
    auto* drone = Asset<SideWeaponSkill>("drone");
    auto* purse = Asset<Kelvane::Variables::ShortDoubleVariable>("gold");
    purse->SetValue(0);
    EXPECT_FALSE(charges->CanActivate()) << "no boost for a side weapon not held";
    hero->SetupSkills();
    EXPECT_TRUE(charges->CanActivate());
    EXPECT_EQ(drone->Amount, 0) << "a run starts without charges";

    hero->SetHp(10);
    const struct {
        float hp;
        double gold;
        int charges;
    } picks[] = {{40, 100, 2}, {70, 200, 4}};
    for (const auto& pick : picks) {
        heal->Activate(hero);
        gold->Activate(hero);
        charges->Activate(hero);
        EXPECT_FLOAT_EQ(hero->Hp(), pick.hp);
        EXPECT_DOUBLE_EQ(purse->Value().value, pick.gold);
        EXPECT_EQ(drone->Amount, pick.charges);
    }
    EXPECT_EQ(heal->CurrentLevel, 2);

    DieAndRevive(*hero);
    EXPECT_EQ(heal->CurrentLevel, 1);
    EXPECT_DOUBLE_EQ(purse->Value().value, 300);
    EXPECT_EQ(drone->Amount, 6) << "the revive brings the boost back with its charges; the side weapon keeps its own";

    // Without what they act on, only the level changes.
    heal->player = nullptr;
    gold->resource = nullptr;
    hero->SetHp(50);
    heal->Activate(hero);
    gold->Activate(hero);
    EXPECT_FLOAT_EQ(hero->Hp(), 50);
    EXPECT_EQ(heal->CurrentLevel, 2);
    EXPECT_EQ(gold->CurrentLevel, 2);
}

TEST_F(PassiveSkillsTest, TheUltimateWaitsAFullCooldownAndAClickOnlyUsesItWhenReady) {
    Player* hero = Hero({0, 0, 0});
    auto* ultimate = Asset<InvisibleThreatSkill>("invisibleThreat");  // cooldown 20 s, 5 s, damage x1.5
    ultimate->Activate(hero);
    const float activated = Engine::Time::time();
    int uses = 0;
    // The button's click, every frame: it fires only when the ultimate can be used.
    while (Engine::Time::time() - activated < 19.9f) {
        ultimate->UseIfReady();
        uses += ultimate->Using ? 1 : 0;
        StepFrames(1);
    }
    EXPECT_EQ(uses, 0) << "no use before a full cooldown";
    StepFrames(10);
    EXPECT_TRUE(ultimate->CanUse());
    StepFrames(60);
    EXPECT_FALSE(ultimate->Using) << "its own update never starts a use";

    ultimate->UseIfReady();
    const float used = Engine::Time::time();
    ASSERT_TRUE(ultimate->Using);
    EXPECT_TRUE(hero->IsInvisible());
    EXPECT_FLOAT_EQ(hero->Damage(), 15);
    // Clicks during the use change nothing: the modifiers stand once.
    for (int frame = 0; frame < 60; ++frame) {
        ultimate->UseIfReady();
        StepFrames(1);
    }
    EXPECT_FLOAT_EQ(hero->Damage(), 15);
    while (ultimate->Using && Engine::Time::time() - used < 10)
        StepFrames(1);
    const float ended = Engine::Time::time();
    EXPECT_NEAR(ended - used, 5, 1.5f / 60);
    EXPECT_FLOAT_EQ(hero->Damage(), 10);
    EXPECT_FALSE(hero->IsInvisible());

    // Usable again a full cooldown after the use ended.
    while (!ultimate->CanUse() && Engine::Time::time() - ended < 30) {
        ultimate->UseIfReady();
        EXPECT_FALSE(ultimate->Using);
        StepFrames(1);
    }
    EXPECT_NEAR(Engine::Time::time() - ended, 20, 1.5f / 60);

    // Death ends a running use and takes its modifiers off.
    ultimate->UseIfReady();
    EXPECT_FLOAT_EQ(hero->Damage(), 15);
    hero->DoDie();
    EXPECT_FALSE(ultimate->Using);
    EXPECT_FLOAT_EQ(hero->Damage(), 10);
}

TEST_F(PassiveSkillsTest, ARunLeftThroughASceneChangeLeavesTheNextRunFresh) {
    Stat* own = OwnStat(3);  // a stat the hero's set does not hold
    auto* boost = Asset<StatModifySkill>("attackUp");
    boost->modifiers.push_back(Modifier(own, StatModifyOperator::Add, 2));
    auto* giant = Asset<GiantSideWeaponSkill>("giant");
    giant->statModifiers.push_back(Modifier(own, StatModifyOperator::Add, 10));
    auto* ultimate = Asset<InvisibleThreatSkill>("invisibleThreat");
    ultimate->modifiers.push_back(Modifier(own, StatModifyOperator::Add, 100));
    auto* manager = Asset<SkillManager>("skillManager");
    const Engine::GameObject& heroPrefab = *Engine::Content::FindPrefab("characters/Hero");

    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // The run start: the skills reset, the hero from the pool with its stats and weapons.
        manager->Initialize();
        auto* hero = pools->Spawn(heroPrefab)->GetComponent<Player>();
        hero->ResetStats(1, 1);
        hero->SetupSkills();
        EXPECT_FLOAT_EQ(own->CombatValue, 3);
        EXPECT_FLOAT_EQ(hero->Damage(), 10);
        EXPECT_FLOAT_EQ(hero->MaxHp(), 100);
        EXPECT_EQ(hero->animator->skeleton()->skin().name(), "skin1");
        EXPECT_FLOAT_EQ(hero->visual->localScale().x, 1);

        // Mid-run: two attack picks, the ultimate in use, the giant form on.
        boost->Activate(hero);
        boost->Activate(hero);
        ultimate->Activate(hero);
        StepFrames(60 * 21);
        ultimate->UseIfReady();
        giant->Amount = 1;
        giant->DoUse();
        ASSERT_TRUE(giant->Using);
        ASSERT_TRUE(ultimate->Using);
        EXPECT_FLOAT_EQ(own->CombatValue, 3 + 4 + 10 + 100);
        EXPECT_EQ(hero->animator->skeleton()->skin().name(), "skin2");

        // Leaving the run: the loading screen returns every pooled object (the hero cleans up) and destroys them.
        pools->DespawnAll();
        pools->DestroyAll();
        StepFrames(1);
        EXPECT_FLOAT_EQ(own->CombatValue, 3) << "every skill took back what it added";
        EXPECT_FALSE(giant->Using);
        EXPECT_FALSE(ultimate->Using);
        EXPECT_FLOAT_EQ(stat->maxHp->CombatValue, 100);
        EXPECT_FLOAT_EQ(stat->defence->CombatValue, 0);
    }
}

TEST_F(PassiveSkillsTest, TheNextRunsSetUpEndsWhatAHeroGoneWithoutACleanUpLeftRunning) {
    Stat* own = OwnStat(3);
    auto* boost = Asset<StatModifySkill>("attackUp");
    boost->modifiers.push_back(Modifier(own, StatModifyOperator::Add, 2));
    auto* giant = Asset<GiantSideWeaponSkill>("giant");
    giant->statModifiers.push_back(Modifier(own, StatModifyOperator::Add, 10));
    auto* ultimate = Asset<InvisibleThreatSkill>("invisibleThreat");
    ultimate->modifiers.push_back(Modifier(own, StatModifyOperator::Add, 100));

    // A hero of the scene (not pooled) destroyed with it: no clean-up reaches its skills.
    Player* hero = Hero({0, 0, 0}, true);
    boost->Activate(hero);
    ultimate->Activate(hero);
    StepFrames(60 * 21);
    ultimate->UseIfReady();
    giant->Amount = 1;
    giant->DoUse();
    ASSERT_FLOAT_EQ(own->CombatValue, 3 + 2 + 10 + 100);
    Engine::Destroy(&hero->gameObject());
    StepFrames(1);

    Asset<SkillManager>("skillManager")->Initialize();
    EXPECT_FLOAT_EQ(own->CombatValue, 3);
    EXPECT_FALSE(giant->Using);
    EXPECT_FALSE(ultimate->Using);
}

}  // namespace
}  // namespace Torvask::Testing
