#include "combat/skills/Skill.h"

#include <gtest/gtest.h>

#include "combat/skills/SkillGroup.h"
#include "engine/core/Time.h"
#include "framework/storage/GameData.h"
#include "tests/combat/skills/SkillTestSupport.h"

namespace Torvask::Testing {
namespace {

using Kelvane::DataStorage::GameData;

TEST_F(SkillTest, ActivationTicksTheSkillAndRaisesItsLevel) {
    TestFighter* hero = Fighter("Hero", {0, 0, 0});
    auto* skill = NewSkill<TestCooldownSkill>("Ticking", SkillType::Stat, 3);
    skill->cooldown = 100;
    skill->Activate(hero);
    ASSERT_NE(skill->Mono(), nullptr);
    EXPECT_EQ(skill->Mono()->gameObject().name(), "Ticking");
    EXPECT_EQ(skill->Mono()->GetSkill(), skill);
    StepFrames(3);
    EXPECT_EQ(skill->updates, 3);

    skill->Activate(hero);
    skill->Activate(hero);
    EXPECT_EQ(skill->CurrentLevel, 3);
    EXPECT_FALSE(skill->CanActivate());
    skill->limitType = SkillLimitType::Unlimited;
    EXPECT_TRUE(skill->CanActivate());
    EXPECT_EQ(skill->MaxLevel(), INT_MAX);
    StepFrames(1);
    EXPECT_EQ(skill->updates, 4);  // one ticking object, however often it was taken
}

TEST_F(SkillTest, DeathDeactivatesAndTheReviveBringsLevelOneBack) {
    TestFighter* hero = Fighter("Hero", {0, 0, 0}, true, {.revive = 1});
    hero->removeOnDeath = false;
    Skill* skill = NewSkill("Boost", SkillType::Stat, 5);
    for (int pick = 0; pick < 3; ++pick)
        skill->Activate(hero);
    Engine::GameObject* mono = &skill->Mono()->gameObject();

    hero->DoDie();
    hero->TriggerOnDeadEvent();
    EXPECT_FALSE(skill->Activated);
    EXPECT_EQ(skill->CurrentLevel, 0);
    EXPECT_FALSE(mono->activeSelf());
    EXPECT_TRUE(pools->Contains(*mono));

    hero->DoRevive();
    EXPECT_TRUE(skill->Activated);
    EXPECT_EQ(skill->CurrentLevel, 1);
    ASSERT_NE(skill->Mono(), nullptr);

    // A second revive finds the skill active: it does not come back twice.
    hero->SetRevive(1);
    hero->DoRevive();
    EXPECT_EQ(skill->CurrentLevel, 1);

    hero->TriggerOnWinEvent();
    EXPECT_FALSE(skill->Activated);
    hero->SetRevive(1);
    hero->DoRevive();  // no death since the win: nothing to bring back
    EXPECT_FALSE(skill->Activated);
}

TEST_F(SkillTest, CleanUpForgetsTheCasterButLeavesTheSkillObject) {
    TestFighter* hero = Fighter("Hero", {0, 0, 0});
    auto* skill = NewSkill<TestCooldownSkill>("Cleaned");
    skill->Activate(hero);
    StepFrames(10);  // in use
    ASSERT_TRUE(skill->Using);
    SkillMono* mono = skill->Mono();

    hero->CleanUp();
    EXPECT_FALSE(skill->Using);  // force-stopped
    EXPECT_EQ(skill->CurrentLevel, 0);
    EXPECT_TRUE(skill->Activated);
    EXPECT_EQ(skill->Mono(), mono);
    hero->TriggerOnDeadEvent();  // no longer heard
    EXPECT_TRUE(skill->Activated);

    // Set up for the next run, the left-over object goes back instead of ticking the skill a second time.
    skill->Initialize();
    EXPECT_FALSE(mono->gameObject().activeSelf());
    skill->Activate(hero);
    const int before = skill->updates;
    StepFrames(1);
    EXPECT_EQ(skill->updates, before + 1);
}

TEST_F(SkillTest, TheCooldownCycleRunsOnGameTime) {
    TestFighter* hero = Fighter("Hero", {0, 0, 0});
    StepFrames(30);
    auto* skill = NewSkill<TestCooldownSkill>("Cycle");
    skill->cooldown = 1;
    skill->useDuration = 0.5f;
    const float activatedAt = Engine::Time::time();
    skill->Activate(hero);
    StepFrames(6 + 30 + 60 + 10);  // the second use is under way
    ASSERT_EQ(skill->uses.size(), 2u);
    EXPECT_NEAR(skill->uses[0], activatedAt + 0.1f, 1.0f / 60);
    EXPECT_NEAR(skill->stops[0], skill->uses[0] + 0.5f, 1.0f / 60);
    EXPECT_NEAR(skill->uses[1], skill->stops[0] + 1, 1.0f / 60);
    EXPECT_TRUE(skill->Using);

    // Taken again while in use: only the level rises, the use goes on to its own end.
    skill->Activate(hero);
    EXPECT_TRUE(skill->Using);
    EXPECT_EQ(skill->CurrentLevel, 2);

    // Paused, the cycle stands still.
    Engine::Time::SetTimeScale(0);
    StepFrames(300);
    EXPECT_EQ(skill->uses.size(), 2u);
    EXPECT_EQ(skill->stops.size(), 1u);
    Engine::Time::SetTimeScale(1);
    StepFrames(40);
    EXPECT_EQ(skill->stops.size(), 2u);

    int stopNotices = 0;
    skill->OnStopUseEvent.Add([&] { ++stopNotices; });
    skill->Deactivate();
    EXPECT_EQ(stopNotices, 0);  // not in use: nothing to stop
    EXPECT_FALSE(skill->CanUse());
}

TEST_F(SkillTest, ConditionsUnlockingAndNewFlags) {
    Skill* base = NewSkill("Base");
    Skill* upgrade = NewSkill("Upgrade");
    upgrade->conditionalActivateSkill = base;
    EXPECT_FALSE(upgrade->CanActivate());
    base->Activated = true;
    EXPECT_TRUE(upgrade->CanActivate());

    Skill* locked = NewSkill("Locked");
    locked->unlockedByDefault = false;
    EXPECT_FALSE(locked->Unlocked());
    EXPECT_FALSE(locked->CanActivate());
    locked->Unlock();
    EXPECT_TRUE(locked->Unlocked());
    EXPECT_TRUE(locked->IsNew());
    EXPECT_TRUE(GameData::Get<bool>("Locked_unlocked", false));
    // The unlock was saved: a fresh store read from the file has it.
    GameData::Clear();
    EXPECT_TRUE(locked->Unlocked());
    EXPECT_FALSE(base->IsNew());  // a default skill is never new
}

TEST_F(SkillTest, AGroupIsTheLevelsOfOneAbility) {
    Skill* first = NewSkill("LevelOne");
    Skill* second = NewSkill("LevelTwo");
    Skill* third = NewSkill("LevelThree");
    auto* group = Keep<SkillGroup>("Ability");
    group->skills = {first, second, third};
    group->Initialize();
    EXPECT_EQ(second->Group, group);
    EXPECT_EQ(group->GetNextLevel(), first);
    EXPECT_FALSE(group->Activated());
    second->Activated = true;
    EXPECT_EQ(group->GetActivated(), second);
    EXPECT_EQ(group->GetNextLevel(), third);
    EXPECT_FALSE(group->Maxed());
    third->Activated = true;
    second->Activated = false;
    EXPECT_TRUE(group->Maxed());
    EXPECT_EQ(group->GetNextLevel(), nullptr);
    group->limitType = SkillLimitType::Unlimited;
    EXPECT_FALSE(group->Maxed());
}

}  // namespace
}  // namespace Torvask::Testing
