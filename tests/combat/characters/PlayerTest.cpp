/*
 * Plays the hero through a run frame by frame: stick and status effects driving its states, speed
 * and health from the stats, death and revive, the end of the run, and the forced walk. The tests
 * act on the hero directly or through the stick, the shared stat asset and the events, step a
 * number of frames at 60 a second, and then read the state, the position or the health. Assets
 * such as the stats outlive a single check, so a test that changes them works from the values it
 * has itself set up.
 */
#include "combat/characters/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "combat/characters/CharacterAgentController.h"
#include "combat/characters/PlayerStates.h"
#include "combat/stats/PlayerStat.h"
#include "combat/stats/Stat.h"
#include "combat/stats/StatModifier.h"
#include "combat/weapons/WeaponSkill.h"
#include "engine/anim/SkeletalAnimation.h"
#include "engine/anim/SkeletonAsset.h"
#include "framework/events/Channels.h"
#include "framework/variables/Variables.h"
#include "tests/combat/support/HeroTest.h"

namespace Torvask::Testing {
namespace {

using Engine::HapticPreset;

// Adds an arena and the stat asset to the hero fixture. A modifier put on the asset reaches the
// hero through its own getters, such as MaxHp and Revive.
class PlayerTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        Arena();
        stat = Asset<PlayerStat>("playerStat");
    }
    template <class S>
    bool In(const Player& hero) const {
        // The cast also accepts a state derived from S, and gives false when there is no current
        // state.
        return dynamic_cast<const S*>(hero.stateMachine.CurrentState()) != nullptr;
    }
    // Distance on the ground, with height left out, so a small vertical offset of the hero does
    // not count.
    static float Flat(const Engine::Vector3& a, const Engine::Vector3& b) {
        return Engine::Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
    }

    PlayerStat* stat = nullptr;
};

TEST_F(PlayerTest, TheStickDrivesIdleAndMoveAndAKnockBackOverridesIt) {
    Player* hero = Hero({0, 0, -6});
    StepFrames(5);
    EXPECT_TRUE(In<PlayerIdleState>(*hero));
    const Engine::Vector3 rest = hero->transform().position();
    EXPECT_LT(Flat(rest, {0, 0, -6}), 0.01f);

    Stick(1, 0);
    StepFrames(2);
    EXPECT_TRUE(In<PlayerMoveState>(*hero));
    EXPECT_TRUE(hero->IsRight());
    Stick(-1, 0);
    StepFrames(2);
    EXPECT_FALSE(hero->IsRight());

    // The stick is still held to the left here, so an unchanged x further down shows that the
    // knock-back ignores it.
    hero->DoKnockBack(0.5f, {0, 0, 1});
    StepFrames(1);
    EXPECT_TRUE(In<PlayerKnockBackState>(*hero));
    const Engine::Vector3 pushedFrom = hero->transform().position();
    // 15 frames at 3 units a second make 0.75, above the 0.5 asked for. With the frame before
    // them, 16 of the 30 frames have passed.
    StepFrames(15);
    EXPECT_TRUE(In<PlayerKnockBackState>(*hero));
    EXPECT_GT(hero->transform().position().z, pushedFrom.z + 0.5f);  // 3 units a second, whatever the stick says
    EXPECT_NEAR(hero->transform().position().x, pushedFrom.x, 0.02f);
    StepFrames(20);
    EXPECT_TRUE(In<PlayerMoveState>(*hero));  // the knock-back ended: Idle, which sees the stick again

    Stick(0, 0);
    StepFrames(2);
    EXPECT_TRUE(In<PlayerIdleState>(*hero));
    // Both effects start together and the freeze takes precedence. It covers 30 frames and the
    // stun 60, so after 32 frames only the stun is left, and after 62 neither.
    hero->DoFreeze(0.5f);
    hero->DoStun(1);
    StepFrames(1);
    EXPECT_TRUE(In<PlayerFreezeState>(*hero));
    StepFrames(31);
    EXPECT_TRUE(In<PlayerStunState>(*hero));  // the freeze ended before the stun
    StepFrames(30);
    EXPECT_TRUE(In<PlayerIdleState>(*hero));
}

TEST_F(PlayerTest, SpeedComesFromTheStatTheSlowAndTheKillBuff) {
    const struct {
        // The buff adds its share and the slow takes its own from the result: 4 * 1.5 = 6, then 6
        // * 0.5 = 3.
        const char* name;
        float slow, buff, unitsPerSecond;
    } cases[] = {{"base", 0, 0, 4}, {"kill buff 0.5", 0, 0.5f, 6}, {"slowed 0.5 with the buff", 0.5f, 0.5f, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Player* hero = Hero({-4, 0, -8});
        Stick(0, 1);
        // Gets the hero walking before the start is noted, so the change out of Idle does not
        // shorten the measured second.
        StepFrames(2);
        if (c.slow > 0)
            hero->DoSlow(5, c.slow);
        if (c.buff > 0)
            hero->DoSpeedBuffOnKill(5, c.buff);
        const Engine::Vector3 from = hero->transform().position();
        StepFrames(60);
        EXPECT_NEAR(Flat(hero->transform().position(), from), c.unitsPerSecond, 0.1f);
        Stick(0, 0);
        // The next case spawns at the same place, so this hero goes first and a frame passes
        // before the loop continues.
        Engine::Destroy(&hero->gameObject());
        StepFrames(1);
    }
}

TEST_F(PlayerTest, HealthFollowsTheMaximumAndTheResetClearsTheStatSet) {
    Player* hero = Hero({0, 0, 0});
    EXPECT_FLOAT_EQ(hero->Hp(), 100);
    hero->SetHp(50);
    // Health keeps its share of the maximum: 50 of 100 is a half, and half of 150 is 75.
    stat->maxHp->AddCombat(Modifier(stat->maxHp, StatModifyOperator::Add, 50));
    EXPECT_FLOAT_EQ(hero->MaxHp(), 150);
    EXPECT_FLOAT_EQ(hero->Hp(), 75);

    // From a maximum of 0 there is no share to keep: health stays.
    stat->maxHp->AddCombat(Modifier(stat->maxHp, StatModifyOperator::Mult, 0));
    // Set while the maximum is 0, and not cut down to it. Once the modifiers are gone the maximum
    // is 100 again and health is still 20.
    hero->SetHp(20);
    stat->maxHp->RemoveAllCombat();
    EXPECT_FLOAT_EQ(hero->Hp(), 20);

    // The base is 1. Halves go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4; rounding
    // halves up would give 3 for the first.
    stat->revive->AddCombat(Modifier(stat->revive, StatModifyOperator::Add, 1.5f));
    EXPECT_EQ(hero->Revive(), 2);  // 2.5 rounds to even
    stat->revive->AddTalent(Modifier(stat->revive, StatModifyOperator::Add, 1));
    EXPECT_EQ(hero->Revive(), 4);  // 3.5 rounds to even
    stat->exp->SetValue(30);
    stat->level->SetValue(4);
    // Called with 2 and 2, yet health and damage end at the plain 100 and 10 below.
    hero->ResetStats(2, 2);
    EXPECT_EQ(hero->Revive(), 1);
    for (Stat* each : stat->Stats()) {
        EXPECT_TRUE(each->CombatModifiers().empty() && each->TalentModifiers().empty()) << each->name();
    }
    EXPECT_FLOAT_EQ(stat->exp->Value(), 0);
    EXPECT_EQ(stat->level->Value(), 1);
    EXPECT_FLOAT_EQ(hero->Hp(), 100);
    EXPECT_FLOAT_EQ(hero->Damage(), 10);  // the multipliers are not the hero's
}

TEST_F(PlayerTest, OneReviveBringsTheHeroBackTheNextDeathIsTheLoss) {
    auto* lose = Asset<Kelvane::Events::Event>("loseEvent");
    int losses = 0;
    // Counts how often the event is raised, through a reference to the local counter, so it must
    // not outlive this test.
    struct Counter : Kelvane::Events::IEventListener<> {
        int& count;
        explicit Counter(int& c) : count(c) {}
        void OnEventRaised() override { ++count; }
    } counter(losses);
    lose->AddListener(counter);

    Player* hero = Hero({0, 0, 0}, true);
    WeaponSkill* pistol = hero->weapons[0];
    DamageData kill;
    kill.Damage = 1000;
    kill.IgnoreDefence = true;
    hero->TakeDamage(kill);
    EXPECT_TRUE(In<PlayerDeadState>(*hero));
    EXPECT_EQ(hero->animator->animationName(), "dead");
    EXPECT_FALSE(pistol->Activated);
    EXPECT_EQ(losses, 0);
    EXPECT_EQ(haptics->played.back(), HapticPreset::Success);

    // The revive comes two seconds, or 120 frames, after the death: still dead at 119, back at
    // 122.
    StepFrames(119);
    EXPECT_TRUE(In<PlayerDeadState>(*hero));
    StepFrames(3);
    EXPECT_TRUE(In<PlayerIdleState>(*hero));
    EXPECT_TRUE(hero->Alive());
    EXPECT_FLOAT_EQ(hero->Hp(), 100);
    // The tolerance of 0.05 seconds is three frames, enough for those already run since the
    // revive.
    EXPECT_NEAR(hero->InvincibleDuration, 3, 0.05f);
    EXPECT_EQ(hero->Revive(), 0);
    EXPECT_TRUE(pistol->Activated);
    // The revive switches the same weapon back on. It neither adds a second one nor changes its
    // level.
    EXPECT_EQ(pistol->CurrentLevel, 1);
    EXPECT_EQ(hero->WeaponCount(), 1);

    // Three seconds of invincibility are 180 frames. A hit before that would not cost the second
    // life.
    StepFrames(200);  // past the invincibility
    hero->TakeDamage(kill);
    EXPECT_EQ(losses, 1);  // no revive left: the loss at once
    EXPECT_TRUE(hero->gameObject().activeSelf());
    // The dead animation lasts 4.4 seconds, so half of it is 132 frames, with 2 to spare.
    StepFrames(static_cast<int>(4.4f / 2 * 60) + 2);
    EXPECT_FALSE(hero->gameObject().activeSelf());  // removed after half the dead animation
    // The event is an asset and the listener a local object, so the event would otherwise keep a
    // reference to something that is gone.
    lose->RemoveListener(counter);
}

TEST_F(PlayerTest, AShortDeadAnimationStillLeavesTheBodyForTheRevive) {
    std::string error;
    // A skeleton whose dead animation lasts one second. Half of it is 30 frames, well before the
    // revive at 120, so a removal timed by the animation alone would take the body away first.
    const auto quick = Engine::SkeletonAsset::Parse(
        nlohmann::json::parse(R"({"bones": [{"name": "root"}], "slots": [], "skins": {"default": {}},
            "animations": {"idle": {"duration": 1}, "dead": {"duration": 1}}})"),
        "quick", error);
    ASSERT_TRUE(quick) << error;
    Player* hero = Hero({0, 0, 0});
    // The animator gets a plain pointer and ownership stays with quick, which therefore has to
    // live as long as the animator reads it.
    hero->animator->skeletonData = quick.get();
    DamageData kill;
    kill.Damage = 1000;
    hero->TakeDamage(kill);
    StepFrames(90);  // past half the dead animation
    EXPECT_TRUE(hero->gameObject().activeSelf());
    // 90 + 32 = 122 frames, just past the revive.
    StepFrames(32);
    EXPECT_TRUE(hero->Alive());
    EXPECT_TRUE(In<PlayerIdleState>(*hero));
    Engine::Destroy(&hero->gameObject());
}

TEST_F(PlayerTest, AfterTheRunNothingHurtsOrMovesTheHero) {
    for (const bool won : {true, false}) {
        Player* hero = Hero({0, 0, 0}, true);
        WeaponSkill* pistol = hero->weapons[0];
        if (won) {
            hero->OnWin();
            EXPECT_TRUE(hero->Win);
            EXPECT_FALSE(pistol->Activated);
            EXPECT_EQ(hero->animator->animationName(), "dance");
            EXPECT_FLOAT_EQ(hero->animator->timeScale, 1.5f);
        } else {
            hero->OnLose();
            EXPECT_FALSE(hero->Win);
        }
        EXPECT_TRUE(hero->endGame);
        EXPECT_FALSE(hero->Alive());
        EXPECT_FALSE(hero->agentController->IsActiveAndEnabled());
        DamageData hit;
        hit.Damage = 1000;
        // With the alive flag set again, the flag cannot be what turns away the hit and the DoDie
        // below; the end of the run has to.
        hero->SetAlive(true);  // even when something brings it back to life
        hero->TakeDamage(hit);
        hero->DoDie();
        EXPECT_FLOAT_EQ(hero->Hp(), 100);
        EXPECT_FALSE(In<PlayerDeadState>(*hero));
        const Engine::Vector3 at = hero->transform().position();
        // The direct call skips the stick and the states, so it shows that the movement itself is
        // blocked.
        hero->Move({1, 0, 0}, 4);
        StepFrames(10);
        EXPECT_EQ(hero->transform().position(), at);
        Engine::Destroy(&hero->gameObject());
        StepFrames(1);
    }
}

TEST_F(PlayerTest, WeaponSlotsAroundTheCastOrigin) {
    Player* hero = Hero({2, 0, 1});
    const Engine::Vector3 origin = hero->CastOrigin();
    // Slot i of n stands at i * 360 / n degrees on a circle of radius 1; 2.0944 and 4.18879 are
    // 120 and 240 degrees in radians. A single weapon sits on the origin itself.
    const struct {
        int count, index;
        Engine::Vector3 offset;
    } cases[] = {
        {0, 1, {0, 0, 0}},
        {1, 1, {0, 0, 0}},
        {2, 1, {-1, 0, 0}},
        {2, 2, {1, 0, 0}},
        {3, 1, {std::cos(2.0944f), 0, std::sin(2.0944f)}},
        {3, 2, {std::cos(4.18879f), 0, std::sin(4.18879f)}},
        {3, 3, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        hero->SetWeaponCount(c.count);
        const Engine::Vector3 slot = hero->GetWeaponPostion(c.index) - origin;
        EXPECT_NEAR(slot.x, c.offset.x, 1e-4f) << c.count << "/" << c.index;
        EXPECT_NEAR(slot.z, c.offset.z, 1e-4f) << c.count << "/" << c.index;
        EXPECT_NEAR(slot.y, 0, 1e-4f);
    }
}

TEST_F(PlayerTest, VibrationFollowsTheSetting) {
    Player* hero = Hero({0, 0, 0});
    DamageData hit;
    hit.Damage = 5;
    hero->TakeDamage(hit);
    EXPECT_EQ(haptics->played, (std::vector<HapticPreset>{HapticPreset::Selection}));
    // From here on a hit must add nothing to the list, which stays at the one entry from the
    // first.
    hero->vibrate->SetValue(false);
    StepFrames(20);
    hero->TakeDamage(hit);
    EXPECT_EQ(haptics->played.size(), 1u);
    // Creating the hero also publishes it in playerVariable and its transform in cameraTarget.
    EXPECT_EQ(Asset<PlayerVariable>("playerVariable")->Value().Get(), hero);
    EXPECT_EQ(Asset<Kelvane::Variables::TransformVariable>("cameraTarget")->Value().Get(), &hero->transform());
}

TEST_F(PlayerTest, TheForcedMoveWalksThroughAndSeesNoTargets) {
    Player* hero = Hero({0, 0, -6});
    MakeDummy({0, 0, -3});
    StepFrames(2);
    // The baseline: the dummy is 3 away and can be found, so the empty answer during the walk is
    // due to the walk.
    EXPECT_NE(hero->GetNearestEnemy({}, hero->CastOrigin(), 10, false), nullptr);
    hero->DoForceMove({-5, 0, -6});
    StepFrames(1);
    EXPECT_TRUE(hero->InForceMove());
    EXPECT_EQ(hero->GetNearestEnemy({}, hero->CastOrigin(), 10, false), nullptr);
    // Five seconds, so that the stun is still running when the walk ends and can be seen taking
    // over.
    hero->DoStun(5);  // no reaction on the way
    int frames = 0;
    // The limit of 300 frames turns a hero that never arrives into a failed check instead of an
    // endless loop.
    while (hero->InForceMove() && frames++ < 300)
        StepFrames(1);
    EXPECT_LT(Flat(hero->transform().position(), {-5, 0, -6}), 0.4f);
    EXPECT_FALSE(hero->InForceMove());
    StepFrames(1);
    EXPECT_TRUE(In<PlayerStunState>(*hero));  // Idle, which sees the stun

    hero->stateMachine.ChangeState<PlayerIdleState>();
    hero->stateMachine.ChangeState<PlayerForceMoveState>();  // no position handed in: Idle at once
    EXPECT_TRUE(In<PlayerIdleState>(*hero));
}

}  // namespace
}  // namespace Torvask::Testing
