/*
 * Runs single enemies, with or without a hero nearby, and checks what they see and hear, how their
 * states follow one another, what a hit costs them and where their weapons stand. The perception
 * tests place both characters, switch their updates off and then call the queries directly. The
 * state tests leave the updates on and step time to just before and just after a limit. A hit
 * travels as a DamageData through TakeDamage, which can change health and state within that same
 * call, so several checks follow it without a frame in between.
 */
#include "combat/characters/Enemy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/characters/CharacterAgentController.h"
#include "combat/characters/EnemyFieldOfView.h"
#include "combat/characters/EnemyStat.h"
#include "combat/weapons/EnemyMeleeActions.h"
#include "engine/core/Transform.h"
#include "framework/events/Channels.h"
#include "framework/pooling/Pools.h"
#include "framework/variables/Variables.h"
#include "tests/combat/support/EnemyTest.h"

namespace Torvask::Testing {
namespace {

// ---- Perception

class EnemyPerceptionTest : public EnemyTest {
protected:
    // A gunner standing still in the east room, looking up +z with a cone of its own, and the hero; neither of them
    // runs its states, so only the placements count.
    void Place(const Engine::Vector3& enemyAt, const Engine::Vector3& heroAt) {
        // The first call spawns the pair and later calls move the same two, so looking values that
        // a test has set on the enemy carry over to the next placement.
        if (!hero)
            hero = Hero(heroAt);
        if (!enemy)
            enemy = SpawnEnemy("Gunner", enemyAt, false);
        // An earlier call left both disabled. Without this they would not tick in the frame below,
        // and the cached positions would still be the old ones.
        enemy->SetEnabled(true);
        hero->SetEnabled(true);
        hero->transform().SetPosition(heroAt);
        enemy->transform().SetPosition(enemyAt);
        StepFrames(1);  // the positions are cached by the ticks
        // Updates go off before the change to Idle, so no later tick can see the hero and leave
        // Idle again.
        enemy->SetEnabled(false);
        hero->SetEnabled(false);
        enemy->stateMachine.ChangeState<EnemyIdleState>();  // it may have seen the hero before it had a direction
        enemy->Direction = {0, 0, 1};
    }

    Player* hero = nullptr;
    Enemy* enemy = nullptr;
};

TEST_F(EnemyPerceptionTest, SightHoldsExactlyAtTheConeEdgesAndStopsAtWalls) {
    Place({5, 0, -3}, {7, 0, 0});
    // The aim point is the hero's body centre, a unit up: the angle is measured to it.
    const Engine::Vector3 toward = hero->CastOrigin() - enemy->transform().position();
    // From (5, 0, -3) the aim point lies along (2, 1, 3), so the cosine is 3 / sqrt(14) and the
    // angle about 36.7 degrees. The narrowest cone that still holds the hero is twice that, about
    // 73.4 degrees.
    const float halfAngle = Engine::Vector3::Angle({0, 0, 1}, toward.normalized());
    // Unlike the angle, the reach is measured to the hero's position and not to the raised aim
    // point: sqrt(4 + 9), about 3.61, where the aim point would give about 3.74.
    const float distance = Engine::Vector3::Distance(enemy->transform().position(), hero->Position());
    struct Case {
        const char* name;
        float angle, reach;
        bool seen;
    };
    // Both limits are inclusive. Each failing case breaks one limit and keeps the other at its
    // exact value, so a failure tells which check went wrong.
    const std::vector<Case> cases = {
        {"exactly at half the angle and at the distance", 2 * halfAngle, distance, true},
        {"just outside the angle", 2 * halfAngle - 0.01f, distance, false},
        {"just beyond the distance", 2 * halfAngle, distance - 0.001f, false},
        {"well inside", 120, 9, true},
    };
    for (const Case& c : cases) {
        enemy->LookingAngle = c.angle;
        enemy->LookingDistance = c.reach;
        EXPECT_EQ(enemy->CanSeePlayer(), c.seen) << c.name;
    }

    // Looking all round and 20 far takes the cone out of the question: the two stand 10 apart in
    // both placements below, and what lies between them decides.
    enemy->LookingAngle = 360;
    enemy->LookingDistance = 20;
    Place({5, 0, 3}, {-5, 0, 3});
    EXPECT_FALSE(enemy->CanSeePlayer()) << "the wall between the rooms";
    Place({5, 0, 0}, {-5, 0, 0});
    EXPECT_TRUE(enemy->CanSeePlayer()) << "through the doorway";
    // Nothing has moved since the check above, so the changed answer comes from the invisibility
    // alone.
    hero->DoInvisible(1);
    EXPECT_FALSE(enemy->CanSeePlayer()) << "invisible";
}

TEST_F(EnemyPerceptionTest, AChaseLooksEverywhereAsFarAsTheShortestWeaponAndGivesTheConeBack) {
    // At 7 the hero is inside both the cone's own reach of 9 and the chase's 8. The angle alone
    // therefore decides the three sight checks on the gunner.
    Place({5, 0, 2}, {5, 0, -5});  // 7 behind the gunner
    ASSERT_EQ(enemy->ShortestWeaponRange(), 8.0f) << "the pistol; the thrown knife is no weapon action";
    EXPECT_FALSE(enemy->CanSeePlayer());
    enemy->stateMachine.ChangeState<EnemyChaseState>();
    EXPECT_FLOAT_EQ(enemy->LookingAngle, 360);
    EXPECT_FLOAT_EQ(enemy->LookingDistance, 8);
    EXPECT_TRUE(enemy->CanSeePlayer());
    // Leaving the chase has to restore both values. If it did not, an enemy that had chased once
    // would go on seeing all round.
    enemy->stateMachine.ChangeState<EnemyIdleState>();
    EXPECT_FLOAT_EQ(enemy->LookingAngle, 90);
    EXPECT_FLOAT_EQ(enemy->LookingDistance, 9);
    EXPECT_FALSE(enemy->CanSeePlayer());

    // A zombie has no weapon action: its chase keeps its own distance.
    Enemy* zombie = SpawnEnemy("Zombie", {-5, 0, 0}, false);
    zombie->stateMachine.ChangeState<EnemyChaseState>();
    EXPECT_FLOAT_EQ(zombie->LookingAngle, 360);
    EXPECT_FLOAT_EQ(zombie->LookingDistance, 7);
}

TEST_F(EnemyPerceptionTest, TheNoiseNearestTheHeroIsRememberedAndAStunnedEnemyHearsNothing) {
    Place({5, 0, 0}, {2, 0, 0});
    const Engine::Vector3 near(3, 0, 0), far(8, 0, 0);
    // The near noise is 1 from the hero and the far one 6. Both orders are tried because a rule
    // that kept the first noise, or the last, would pass one of them.
    for (const auto& order : std::vector<std::vector<Engine::Vector3>>{{near, far}, {far, near}}) {
        // Forgets the noise of the previous order, which would otherwise satisfy the check without
        // any new one being heard.
        enemy->NoiseSoundPosition.reset();
        for (const Engine::Vector3& noise : order)
            enemy->HearSound(noise);
        ASSERT_TRUE(enemy->HearNoiseSound());
        EXPECT_EQ(*enemy->NoiseSoundPosition, near);
    }
    // Each cause of deafness is set, checked and cleared before the next, so every refusal below
    // has a single explanation.
    enemy->NoiseSoundPosition.reset();
    enemy->StunDuration = 1;
    enemy->HearSound(near);
    EXPECT_FALSE(enemy->HearNoiseSound()) << "stunned";
    enemy->StunDuration = 0;
    enemy->KnockBackDuration = 1;
    enemy->HearSound(near);
    EXPECT_FALSE(enemy->HearNoiseSound()) << "knocked back";
    enemy->KnockBackDuration = 0;
    hero->DoInvisible(1);
    enemy->HearSound(near);
    EXPECT_FALSE(enemy->HearNoiseSound()) << "no targetable hero";
}

// ---- States

class EnemyStatesTest : public EnemyTest {};

TEST_F(EnemyStatesTest, AnIdleEnemyPatrolsAfterTwoSecondsAndWaitsAtEachPoint) {
    Hero({-8, 0, 4});  // behind the wall, out of hearing
    // The points make an L from the start: 3 units along x to the first, then 6 along z to the
    // second.
    Enemy* zombie = SpawnEnemy("Zombie", {5, 0, -3}, false, {{8, 0, -3}, {8, 0, 3}});
    StepSeconds(1.9f);
    EXPECT_TRUE(In<EnemyIdleState>(*zombie));
    StepSeconds(0.2f);
    ASSERT_TRUE(In<EnemyPatrolState>(*zombie));
    EXPECT_TRUE(zombie->fieldOfView->gameObject().activeSelf()) << "the cone shows while it patrols";

    // At the first point it waits its second, then walks to the next.
    ASSERT_TRUE(StepUntil([&] { return Engine::Vector3::Distance(zombie->Position(), {8, 0, -3}) < 0.45f; }, 5));
    // Stays inside the one-second wait, so the zombie must still be within the 0.45 that counted
    // as arrival.
    StepSeconds(0.7f);
    EXPECT_LT(Engine::Vector3::Distance(zombie->Position(), {8, 0, -3}), 0.45f) << "waiting";
    ASSERT_TRUE(StepUntil([&] { return zombie->Position().z > 2.5f; }, 6)) << "on to the second point";

    // Without points, Idle and Patrol take turns every two seconds.
    Enemy* still = SpawnEnemy("Zombie", {5, 0, 3}, false);
    // Just past the two seconds Idle gives way to Patrol, which finds no point and has already
    // handed back to Idle by the time this looks.
    StepSeconds(2.1f);
    EXPECT_TRUE(In<EnemyIdleState>(*still));
    EXPECT_FALSE(still->fieldOfView->gameObject().activeSelf());
}

TEST_F(EnemyStatesTest, AChaseThatNeverGetsToActGivesUpAfterThreeSecondsAndStartsAgain) {
    Player* hero = Hero({3, 0, -1});
    // The two start about 5.7 apart, inside the zombie's looking distance of 7, so one frame is
    // enough to begin the chase.
    Enemy* zombie = SpawnEnemy("Zombie", {7, 0, 3});
    auto* bite = ActionOf<EnemyBiteAction>(*zombie);
    ASSERT_NE(bite, nullptr);
    // With the bite on cooldown for far longer than the test runs, the chase can end only by
    // giving up.
    bite->cooldown = 100;  // never usable
    StepFrames(1);
    ASSERT_TRUE(In<EnemyChaseState>(*zombie)) << "an idle enemy facing nowhere sees all round";
    // Together with the frame above this is still short of three seconds. The 0.2 allowed further
    // down then carries it past the limit.
    StepSeconds(2.9f);
    EXPECT_TRUE(In<EnemyChaseState>(*zombie));
    EXPECT_LT(Engine::Vector3::Distance(zombie->Position(), hero->Position()), 2.2f) << "it caught up";
    // It gives up: Patrol, which without points falls back to Idle, whose first look sees the hero again.
    EXPECT_TRUE(StepUntil([&] { return !In<EnemyChaseState>(*zombie); }, 0.2f));
    // StepUntil stops at the first frame outside the chase, and that frame already ends in Idle:
    // Patrol came and went within it.
    EXPECT_TRUE(In<EnemyIdleState>(*zombie));
    StepFrames(1);
    EXPECT_TRUE(In<EnemyChaseState>(*zombie));
}

TEST_F(EnemyStatesTest, HitsWakeAnEnemyAndAKnockBackReturnsToChaseOrIdle) {
    Player* hero = Hero({5, 0, -4});
    Enemy* zombie = SpawnEnemy("Zombie", {5, 0, 0}, false);
    zombie->Direction = {0, 0, 1};
    // The hero is 4 away. A reach of 3 keeps it out of sight even if the zombie turns round, so a
    // chase further down has to come from the hit or the bleed.
    zombie->LookingDistance = 3;
    StepFrames(1);
    ASSERT_TRUE(In<EnemyIdleState>(*zombie)) << "the hero stands behind it";

    DamageData hit;
    hit.Damage = 1;
    hit.DamageDir = {0, 0, 1};
    zombie->TakeDamage(hit);
    EXPECT_TRUE(In<EnemyChaseState>(*zombie)) << "a hit from behind wakes it at once";

    // Back to Idle first, or the check below would still be looking at the chase that the hit
    // started.
    zombie->stateMachine.ChangeState<EnemyIdleState>();
    zombie->DoBleed(2, 1, 0.5f);
    StepFrames(1);
    EXPECT_TRUE(In<EnemyChaseState>(*zombie)) << "a bleed tick wakes it too";
    zombie->BleedDuration = 0;  // its ticks would shove it and end the knock-backs below

    struct Case {
        const char* name;
        bool heroVisible;
        bool chase;
    };
    for (const Case& c : {Case{"a targetable hero", true, true}, Case{"an invisible hero", false, false}}) {
        // Set directly so that each case starts from a known value: 0 ends any invisibility, and
        // 10 outlasts the whole case.
        hero->InvisibleDuration = c.heroVisible ? 0 : 10;
        zombie->DoKnockBack(0.3f, {1, 0, 0});
        StepFrames(1);
        ASSERT_TRUE(In<EnemyKnockBackState>(*zombie)) << c.name;
        const float x = zombie->Position().x;
        // With the frame above about 0.27 of the 0.3 seconds have passed, so the knock-back is
        // still running. The 0.1 further down takes it past the end.
        StepSeconds(0.25f);
        EXPECT_TRUE(In<EnemyKnockBackState>(*zombie)) << c.name;
        // A quarter of a second at three units a second is 0.75. The bound of 0.5 leaves room for
        // rounding and the first frames.
        EXPECT_GT(zombie->Position().x, x + 0.5f) << c.name << ": three units a second";
        StepSeconds(0.1f);
        EXPECT_EQ(In<EnemyChaseState>(*zombie), c.chase) << c.name;
        EXPECT_EQ(In<EnemyIdleState>(*zombie), !c.chase) << c.name;
    }
}

TEST_F(EnemyStatesTest, TheBodySlidesBackAndIsRemovedWhenTheDoubleSpeedDeadAnimationEnds) {
    Hero({-8, 0, 4});
    auto* timeScale = Keep<Kelvane::Events::FloatEvent>("testTimeScale");
    Heard<float> asked(*timeScale);
    Enemy* zombie = SpawnEnemy("Zombie", {5, 0, 0});
    // The zombie raises its slow motion on this test's own event, where the listener records every
    // value in order.
    zombie->setTimeScaleEvent = timeScale;
    zombie->DieSlowMotion = true;
    zombie->Direction = {0, 0, 1};
    // The times below rest on this length: 1.6 seconds at double speed is 0.8, so the body is
    // still there at 0.75 and gone at 0.85.
    ASSERT_FLOAT_EQ(zombie->GetAnimationDuration("dead"), 1.6f);

    DamageData kill;
    kill.Damage = 1000;
    zombie->TakeDamage(kill);
    EXPECT_TRUE(In<EnemyDeadState>(*zombie));
    EXPECT_EQ(asked.values, std::vector<float>{0.2f}) << "the slow motion starts with the killing hit";
    EXPECT_FALSE(ActionOf<EnemyBiteAction>(*zombie)->Activated) << "its actions stop";
    // The zombie faces +z, so sliding backwards lowers z.
    const float z = zombie->transform().position().z;
    StepSeconds(0.75f);
    ASSERT_TRUE(zombie->gameObject().activeSelf());
    EXPECT_NEAR(zombie->transform().position().z, z - 0.75f, 0.03f) << "backwards, a unit a second";
    StepSeconds(0.1f);
    EXPECT_FALSE(zombie->gameObject().activeSelf()) << "removed after 0.8 s";
    EXPECT_FALSE(enemies->Contains(zombie));
    EXPECT_EQ(asked.values, (std::vector<float>{0.2f, 1.0f}));
}

TEST_F(EnemyStatesTest, ARemovalReturnsAPooledEnemyAndFreesASummonedOne) {
    Hero({-8, 0, 4});
    const auto* prefab = Engine::Content::FindPrefab("enemies/Zombie")->GetComponent<Enemy>();
    Enemy* pooled = pools->Spawn(*prefab);
    pooled->SetupSkill();
    Enemy* summoned = SpawnEnemy("Zombie", {5, 0, 2});
    summoned->MarkSummoned();
    // The handle turns false once its enemy is destroyed. The plain pointer would dangle by then
    // and must not be read after the step below.
    Engine::Handle<Enemy> summonedHandle(summoned);
    DamageData kill;
    kill.Damage = 1000;
    pooled->TakeDamage(kill);
    summoned->TakeDamage(kill);
    // Long enough for the 0.8 seconds a zombie's body stays.
    StepSeconds(1);
    EXPECT_TRUE(pools->Contains(pooled->gameObject())) << "back in the pool";
    EXPECT_TRUE(pooled->Actions().empty()) << "its clean-up frees its action copies";
    EXPECT_FALSE(summonedHandle) << "destroyed";
}

TEST_F(EnemyStatesTest, ABossDeathAddsFiftyGoldOnTopOfTheGoldPerKill) {
    Player* hero = Hero({-8, 0, 4});
    auto* gold = Asset<Kelvane::Variables::FloatVariable>("runGold");
    // The variable is a shared asset and may hold gold already, so the sums below start from a
    // known 0.
    gold->SetValue(0);
    Enemy* boss = SpawnEnemy("Boss", {5, 0, 0}, false);
    ASSERT_TRUE(boss->IsBoss());
    ASSERT_FLOAT_EQ(hero->GoldBonusPerKill(), 1);
    DamageData kill;
    kill.SkillCaster = hero;
    kill.Damage = 10000;
    boss->TakeDamage(kill);
    // 1 for the kill and 50 for the boss. The gold is there as soon as TakeDamage returns, with no
    // frame needed.
    EXPECT_FLOAT_EQ(gold->Value(), 51);
    Enemy* zombie = SpawnEnemy("Zombie", {5, 0, 3}, false);
    zombie->TakeDamage(kill);
    EXPECT_FLOAT_EQ(gold->Value(), 52);
}

// ---- Damage and slots

class EnemyDamageTest : public EnemyTest {};

TEST_F(EnemyDamageTest, TheEnemyEvaluationHasNoFloorAndABossTurnsAnInstantKillIntoADoubledCritical) {
    // One hit on a fresh enemy: hpShare is the part of its maximum health it has when hit, lost
    // the health the hit must take, and texts the damage texts it must raise, in order.
    struct Case {
        const char* name;
        const char* kind;
        float hpShare;
        DamageData hit;
        float lost;
        std::vector<std::string> texts;
    };
    DamageData plain;
    plain.Damage = 10;
    DamageData weak;
    // 3 - 4 is below zero, and the result is no loss at all: neither a minimum damage nor a gain
    // in health.
    weak.Damage = 3;  // against a defence of 8, halved: 4
    weak.KnockBack = 0.5f;
    weak.KnockBackDir = {1, 0, 0};
    weak.StunDuration = 1;
    DamageData roll;
    roll.Damage = 10;
    // On the boss this becomes a critical of 10 * 1.5 * 2 = 30, of which 28 gets through, and the
    // text shows the 28. The zombie loses its whole 46 instead.
    roll.InstantKill = 1;
    roll.CriticalDamage = 1.5f;
    DamageData execute;
    execute.Damage = 1;
    // The boss is hit at half its health, under the threshold of 0.6, so a hit of 1 takes all the
    // 121 it has left.
    execute.ExecuteThreshold = 0.6f;
    const std::vector<Case> cases = {
        {"a plain hit", "Zombie", 1, plain, 10, {"damage 10"}},
        {"below half the defence: nothing, no number", "Zombie", 1, weak, 0, {}},
        {"an instant kill on a normal enemy", "Zombie", 1, roll, 46, {"instant kill"}},
        {"a boss takes twice the critical instead", "Boss", 1, roll, 30 - 2, {"critical 28"}},
        {"the execute kills a boss too", "Boss", 0.5f, execute, 121, {"instant kill"}},
    };
    for (const Case& c : cases) {
        Enemy* enemy = SpawnEnemy(c.kind, {5, 0, 0}, false);
        enemy->damageTextSO = texts;
        // The case's name chooses its setup: the word "defence" in it gives the enemy a defence of
        // 8. Renaming a case can therefore change what it tests.
        if (std::string(c.name).find("defence") != std::string::npos)
            enemy->SetDefence(8);
        enemy->SetHp(enemy->MaxHp() * c.hpShare);
        const float before = enemy->Hp();
        // Drops the texts recorded so far, so that the Take after the hit returns those of this
        // hit alone.
        texts->Take();
        enemy->TakeDamage(c.hit);
        EXPECT_FLOAT_EQ(before - enemy->Hp(), c.lost) << c.name;
        EXPECT_EQ(texts->Take(), c.texts) << c.name;
        // The weak hit is the case that costs nothing, and it carries a knock-back and a stun.
        // Another case without loss would need both as well.
        if (c.lost == 0) {
            EXPECT_TRUE(enemy->IsKnockBack()) << "a hit for nothing still knocks back";
            EXPECT_TRUE(enemy->IsStun()) << "and still stuns";
        }
        // Every case spawns at the same point, so the enemy leaves the scene before the next one
        // arrives.
        enemy->gameObject().SetActive(false);
    }
}

TEST_F(EnemyDamageTest, WeaponSlotsStandAroundTheCastOrigin) {
    Enemy* enemy = SpawnEnemy("Gunner", {5, 0, 0}, false);
    const Engine::Vector3 origin = enemy->CastOrigin();
    // Slots lie on a circle of radius 0.8, slot i of n at i * 360 / n degrees from +x. With three
    // weapons the first is at 120 degrees, about (-0.4, 0.69), and the last at 360, which is +x.
    const float c120 = std::cos(120 * Engine::Mathf::Deg2Rad) * 0.8f,
                s120 = std::sin(120 * Engine::Mathf::Deg2Rad) * 0.8f;
    struct Case {
        int count, index;
        Engine::Vector3 offset;
    };
    // The single weapon's offset is +0.5 only for an enemy facing right, so the table depends on
    // this.
    ASSERT_TRUE(enemy->IsRight());
    const std::vector<Case> cases = {
        {0, 1, {0, 0, 0}},       {1, 1, {0.5f, 0, 0}},     {2, 1, {-0.8f, 0, 0}}, {2, 2, {0.8f, 0, 0}},
        {3, 1, {c120, 0, s120}}, {3, 2, {c120, 0, -s120}}, {3, 3, {0.8f, 0, 0}},
    };
    for (const Case& c : cases) {
        enemy->SetWeaponCount(c.count);
        const Engine::Vector3 at = enemy->GetWeaponPostion(c.index) - origin;
        EXPECT_NEAR(at.x, c.offset.x, 1e-4f) << c.count << " slot " << c.index;
        EXPECT_NEAR(at.z, c.offset.z, 1e-4f) << c.count << " slot " << c.index;
    }
    enemy->SetWeaponCount(1);
    enemy->SwitchLeftRight();
    EXPECT_NEAR((enemy->GetWeaponPostion(1) - origin).x, -0.5f, 1e-4f) << "one weapon goes to the side it faces";
}

}  // namespace
}  // namespace Torvask::Testing
