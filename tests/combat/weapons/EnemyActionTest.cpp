// The enemies' actions on the content's kinds against the hero (who carries no weapon here), on the two-room level.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "combat/characters/CharacterAgentController.h"
#include "combat/weapons/Bullet.h"
#include "combat/weapons/EnemyGunActions.h"
#include "combat/weapons/EnemyMeleeActions.h"
#include "combat/weapons/EnemyThrowActions.h"
#include "combat/weapons/FlameBullet.h"
#include "combat/weapons/Grenade.h"
#include "combat/weapons/MeleeWeapon.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "tests/combat/support/EnemyTest.h"

namespace Torvask::Testing {
namespace {

// The active objects of the pool with a component of type T, by handle.
template <class T>
std::vector<T*> Active(const Kelvane::Pooling::Pools& pools) {
    std::vector<T*> found;
    for (const auto& handle : pools.activePool()) {
        Engine::GameObject* object = handle.Get();
        // An object under a switched-off parent does not count here, while Out() of the fixture
        // looks only at the object's own switch. An empty handle is passed over.
        if (T* component = object && object->activeInHierarchy() ? object->GetComponent<T>() : nullptr)
            found.push_back(component);
    }
    return found;
}

// Adds shot recording to the enemy fixture: the set of bullets in flight is compared from one
// noted frame to the next, and a newcomer counts as a shot. A frame stepped by other means is not
// noted, so its bullets are picked up, with a later time, by the next StepNotingShots.
class EnemyActionTest : public EnemyTest {
protected:
    // Steps a frame and notes every bullet that came out of the pool in it, with its flight direction.
    void StepNotingShots() {
        StepFrames(1);
        std::vector<Bullet*> now = Active<Bullet>(*pools);
        for (Bullet* bullet : now) {
            if (std::find(flying_.begin(), flying_.end(), bullet) == flying_.end()) {
                shots.push_back(bullet->transform().forward());
                shotTimes.push_back(Engine::Time::time());
            }
        }
        // Replaced rather than added to, so a pooled bullet that went back and is fired again
        // counts as a new shot, provided a noted frame passed while it was away.
        flying_ = now;
    }

    // Filled together with shotTimes: the same index in both means the same bullet.
    std::vector<Engine::Vector3> shots;
    std::vector<float> shotTimes;

private:
    std::vector<Bullet*> flying_;
};

TEST_F(EnemyActionTest, TheFirstUseComesAFullCooldownAfterSetUpAndOnlyWhileTheHeroIsSeen) {
    Player* hero = Hero({5, 0, -4});
    Enemy* gunner = SpawnEnemy("Gunner", {5, 0, 0});
    auto* pistol = ActionOf<EnemyPistolWeaponAction>(*gunner);
    ASSERT_NE(pistol, nullptr);
    // Spawning steps no frame, so this is still the moment SetupSkill ran.
    const float setUp = Engine::Time::time();
    // The wait also ends when the action is switched off, so such a failure shows at once in the
    // time check instead of after three seconds.
    ASSERT_TRUE(StepUntil([&] { return pistol->Using || !pistol->Activated; }, 3));
    EXPECT_NEAR(Engine::Time::time() - setUp, pistol->cooldown, 2.0f / 60);
    // Out of sight behind the wall, nothing is usable.
    StepUntil([&] { return !pistol->Using; }, 2);
    // From the gunner's spawn point the line to this spot crosses x = 0 at z 2, beyond the
    // doorway's edge at z 1, so the wall blocks the view.
    hero->transform().SetPosition({-5, 0, 4});
    StepSeconds(2);
    EXPECT_FALSE(gunner->CanSeePlayer());
    EXPECT_FALSE(pistol->CanUse());
}

TEST_F(EnemyActionTest, ARifleBurstKeepsItsDirectionAndTheCooldownStartsHalfASecondAfterIt) {
    Player* hero = Hero({5, 0, -4});
    Enemy* rifleman = SpawnEnemy("Rifleman", {5, 0, 2});
    auto* burst = ActionOf<EnemyAKWeaponAction>(*rifleman);
    // Changes the enemy's own copy of the action, not the content's asset.
    burst->burstCount = 6;
    ASSERT_TRUE(StepUntil([&] { return burst->Using; }, 4));
    // No shot has been noted yet, so both lists start empty and index 0 is the first shot of this
    // burst. A bullet fired in the frame that ended the wait is noted one frame late, which the
    // tolerances below allow for.
    shots.clear();
    StepNotingShots();
    // Aimed from (5, 2), the shots fly along -z. A burst that aimed anew at (8, -3) would turn to
    // about (0.51, 0, -0.86), far beyond the 1e-4 allowed below.
    hero->transform().SetPosition({8, 0, -3});  // the hero steps aside once the burst is on
    float stoppedAt = 0;
    // Zero stands for "not stopped yet", which works because the clock is well past zero by now.
    // The 120 frames cap the wait at two seconds.
    for (int frame = 0; frame < 120 && !stoppedAt; ++frame) {
        StepNotingShots();
        if (!burst->Using)
            stoppedAt = Engine::Time::time();
    }
    ASSERT_EQ(shots.size(), 6u);
    for (const Engine::Vector3& shot : shots)
        EXPECT_LT(Engine::Vector3::Distance(shot, shots.front()), 1e-4f) << "one direction for the whole burst";
    const float attack = burst->Gun()->GetAnimationDuration("attack");
    // Six shots have five gaps, each as long as the gun's attack animation.
    EXPECT_NEAR(shotTimes[5] - shotTimes[0], 5 * attack, 3.0f / 60);
    EXPECT_NEAR(stoppedAt - shotTimes[5], attack + 0.5f, 3.0f / 60) << "the last shot's attack, then half a second";
    // The use ends after the pause, not at the last bullet, and the cooldown counts from that end.
    EXPECT_FLOAT_EQ(burst->LastTimeUse, stoppedAt);
}

TEST_F(EnemyActionTest, FreezingAnEnemyMidBurstStopsItAndTheNextBurstWaitsAFullCooldown) {
    Hero({5, 0, -4});
    Enemy* rifleman = SpawnEnemy("Rifleman", {5, 0, 2});
    auto* burst = ActionOf<EnemyAKWeaponAction>(*rifleman);
    ASSERT_TRUE(StepUntil([&] { return burst->Using; }, 4));
    StepNotingShots();
    StepNotingShots();
    rifleman->DoFreeze(0.5f);
    // This frame is not noted, so a bullet fired in it would turn up as a new shot in the loop
    // below and fail the test.
    StepFrames(1);
    EXPECT_TRUE(In<EnemyFreezeState>(*rifleman));
    EXPECT_FALSE(burst->Using);
    EXPECT_FLOAT_EQ(burst->LastTimeUse, Engine::Time::time()) << "the cooldown starts at the stop";
    EXPECT_NEAR(burst->RemainTime(), burst->cooldown, 1e-4f);
    const size_t fired = shots.size();
    // The burst must really have been cut short. Had all its bullets been out already, the check
    // for no further ones would prove nothing.
    ASSERT_LT(fired, static_cast<size_t>(burst->burstCount));
    // Thirty frames are the half second of the freeze. Bullets already in flight are known from
    // the earlier frames and are not counted again.
    for (int frame = 0; frame < 30; ++frame)
        StepNotingShots();
    EXPECT_EQ(shots.size(), fired) << "no more bullets of that burst";
}

TEST_F(EnemyActionTest, AFlameStreamEndsWithItsDurationOrEarlierWhenTheTargetCrossesOrLeaves) {
    struct Case {
        const char* name;
        Engine::Vector3 moveTo;  // where the hero goes half a second in (or nowhere)
        float lasts;
    };
    // A zero moveTo means the hero stays, so the origin itself cannot be used as a destination.
    // The flamer stands at x 5 facing +x: x 3 is as far away as x 7 but behind it, while (5, 0,
    // -5) is five units off. Both moves come after half a second, so the stream should end almost
    // at once.
    const std::vector<Case> cases = {
        {"the hero stays", {}, 2.5f},
        {"the hero crosses to the other side", {3, 0, 0}, 0.5f},
        {"the hero leaves the range", {5, 0, -5}, 0.5f},
    };
    for (const Case& c : cases) {
        Player* hero = Hero({7, 0, 0});
        Enemy* flamer = SpawnEnemy("Flamer", {5, 0, 0});
        flamer->Direction = {1, 0, 0};
        auto* stream = ActionOf<EnemyFlameThrowerWeaponAction>(*flamer);
        ASSERT_TRUE(StepUntil([&] { return stream->Using; }, 5)) << c.name;
        const float started = Engine::Time::time();
        ASSERT_NE(stream->Flame(), nullptr) << c.name;
        // Kept in a local because the action forgets its flame when the stream ends, and the
        // object itself is still checked after that.
        FlameBullet* flame = stream->Flame();
        EXPECT_TRUE(flame->gameObject().activeInHierarchy());
        StepSeconds(0.5f);
        if (c.moveTo.sqrMagnitude() > 0)
            hero->transform().SetPosition(c.moveTo);
        ASSERT_TRUE(StepUntil([&] { return !stream->Using; }, 3)) << c.name;
        EXPECT_NEAR(Engine::Time::time() - started, c.lasts, 4.0f / 60) << c.name;
        EXPECT_EQ(stream->Flame(), nullptr) << c.name;
        EXPECT_FALSE(flame->gameObject().activeInHierarchy()) << c.name << ": the flame is put away";
        // Each case makes its own pair, so this one has to go first, or the next flamer would
        // share the level with the old hero.
        Engine::Destroy(&hero->gameObject());
        Engine::Destroy(&flamer->gameObject());
        StepFrames(1);
    }
}

TEST_F(EnemyActionTest, AGrenadeLandsWhereTheHeroStoodWhenTheMarkAppeared) {
    Player* hero = Hero({5, 0, -3});
    Enemy* grenadier = SpawnEnemy("Grenadier", {5, 0, 3});
    auto* lob = ActionOf<EnemyThrowGrenadeAction>(*grenadier);
    ASSERT_TRUE(StepUntil([&] { return lob->Marker() != nullptr; }, 5));
    // The hero has not moved since the mark appeared, so this is the point the action took: the
    // cast position, not the feet.
    const Engine::Vector3 marked = hero->CastPosition();
    EXPECT_LT(Engine::Vector3::Distance(lob->Marker()->transform().position(), marked), 1e-4f);
    // About 4.2 units from the old place, so a grenade that followed the hero would miss the mark
    // by far more than the 0.05 allowed.
    hero->transform().SetPosition({8, 0, 0});
    ASSERT_TRUE(StepUntil([&] { return !Active<Grenade>(*pools).empty(); }, 1));
    // The use is timed at the throw, not at the mark: LastTimeUse equals the time of the frame in
    // which the grenade came out.
    EXPECT_NEAR(Engine::Time::time() - lob->LastTimeUse, 0, 1e-4f) << "thrown half a second after the mark";
    EXPECT_EQ(lob->Marker(), nullptr);
    Grenade* grenade = Active<Grenade>(*pools).front();
    StepSeconds(lob->flyTime);
    EXPECT_LT(Engine::Vector3::Distance(grenade->transform().position(), marked), 0.05f);
}

TEST_F(EnemyActionTest, ThrowsFindTheirTargetThroughWallsAndHeldWeaponsDoNot) {
    // Both stand at z 3, so the straight line between them meets the wall well away from the
    // doorway.
    Player* hero = Hero({-3, 0, 3});
    Enemy* gunner = SpawnEnemy("Gunner", {3, 0, 3});  // the wall between them
    auto* pistol = ActionOf<EnemyPistolWeaponAction>(*gunner);
    auto* knife = ActionOf<EnemyThrowKnifeAction>(*gunner);
    StepFrames(1);
    EXPECT_EQ(pistol->Target(), nullptr) << "the pistol does not aim through the wall";
    // Called directly, because without sight of the hero the enemy would not start the use by
    // itself.
    pistol->DoUse();
    EXPECT_FALSE(pistol->Using) << "no target: the use ends at once";
    knife->DoUse();
    // The throw is complete within DoUse, so there is no lasting use to wait for, unlike a burst
    // or a stream.
    EXPECT_FALSE(knife->Using);
    StepNotingShots();
    // One shot in all also shows that the pistol's use without a target fired nothing.
    ASSERT_EQ(shots.size(), 1u) << "the knife flies";
    EXPECT_LT(shots[0].x, -0.9f);
    // The use was timed inside DoUse, and StepNotingShots has since moved the clock on by one
    // frame.
    EXPECT_FLOAT_EQ(knife->LastTimeUse, Engine::Time::time() - 1.0f / 60);
    (void)hero;
}

TEST_F(EnemyActionTest, TwoHeldWeaponsStandLeftAndRightAndFreshCopiesReplaceTheOld) {
    Hero({-8, 0, 4});
    auto* prefab = Engine::Content::FindPrefab("enemies/Gunner")->GetComponent<Enemy>();
    // A copy of the list, so the prefab stays as it is. Its first entry has to be the pistol
    // action, or the lookup further down finds none.
    const std::vector<EnemyAction*> authored = prefab->weapons;
    // Spawned without actions, because SetupSkill builds them from the weapons list, which is
    // changed first.
    Enemy* gunner = SpawnEnemy("Gunner", {5, 0, 0}, false);
    gunner->weapons = {authored[0], Asset<EnemyAction>("riflemanBurst")};
    gunner->SetupSkill();
    ASSERT_EQ(gunner->WeaponCount(), 2);
    StepFrames(2);  // placed on the ground and its slots followed
    auto* pistol = ActionOf<EnemyPistolWeaponAction>(*gunner);
    auto* rifle = ActionOf<EnemyAKWeaponAction>(*gunner);
    const Engine::Vector3 origin = gunner->CastOrigin();
    // The slots lie 0.8 to either side of the cast origin, in the order of the weapons list: first
    // left, second right.
    EXPECT_LT(Engine::Vector3::Distance(pistol->Mono()->transform().position(), origin + Engine::Vector3(-0.8f, 0, 0)),
              1e-4f);
    EXPECT_LT(Engine::Vector3::Distance(rifle->Mono()->transform().position(), origin + Engine::Vector3(0.8f, 0, 0)),
              1e-4f);

    // The handle turns empty when its object is freed, where the plain pointer would dangle.
    // Neither pistol nor rifle may be used after the next SetupSkill.
    const Engine::Handle<EnemyAction> old(pistol);
    gunner->SetupSkill();
    EXPECT_FALSE(old) << "the earlier copy is freed";
    EXPECT_EQ(gunner->WeaponCount(), 2);
    // Two and not four: guns still held by the old copies would be counted as well.
    EXPECT_EQ(Active<RangeWeapon>(*pools).size(), 2u) << "the earlier guns went back to the pool";
}

TEST_F(EnemyActionTest, ABiteTooFarAwayGivesUpAndABiteHitsEveryoneWithinReach) {
    Player* hero = Hero({5, 0, -3});
    Enemy* zombie = SpawnEnemy("Zombie", {5, 0, 0});
    auto* bite = ActionOf<EnemyBiteAction>(*zombie);
    // The distances below rely on this reach: 1.6 lies just outside it, 1.2 and 1.1 inside.
    ASSERT_FLOAT_EQ(bite->range, 1.5f);
    // The hero keeps 1.6 away the whole time.
    auto keepAway = [&] {
        // Moves along with the zombie, so the gap stays at 1.6 however far it runs. It has to be
        // called before each step, or the zombie would close in.
        hero->transform().SetPosition(zombie->transform().position() + Engine::Vector3(0, 0, -1.6f));
    };
    ASSERT_TRUE(StepUntil(
        [&] {
            keepAway();
            return bite->Using;
        },
        4));
    const float started = Engine::Time::time();
    // The time limit keeps a bite that never ends from hanging the test. The check after the loop
    // then reports it.
    while (bite->Using && Engine::Time::time() < started + 3) {
        keepAway();
        StepFrames(1);
    }
    EXPECT_FALSE(bite->Using);
    EXPECT_NEAR(Engine::Time::time() - started, bite->chaseTime, 3.0f / 60) << "given up after the chase time";
    EXPECT_FLOAT_EQ(hero->Hp(), hero->MaxHp());

    // Within reach, the bite takes the hero and a friend of the hero's alike.
    hero->transform().SetPosition(zombie->transform().position() + Engine::Vector3(0, 0, -1.2f));
    TestFighter* friendly = Fighter("Friend", zombie->transform().position() + Engine::Vector3(1.1f, 0, 0));
    // The bite that was given up also costs a cooldown, so a whole one may pass before the next
    // try.
    ASSERT_TRUE(StepUntil([&] { return hero->Hp() < hero->MaxHp(); }, bite->cooldown + 2));
    EXPECT_LT(friendly->Hp(), friendly->MaxHp());
}

TEST_F(EnemyActionTest, ADashIsCutShortByTheWallAndItsBladesHitOnlyWhileOut) {
    Player* hero = Hero({-3, 0, 3});
    Enemy* slasher = SpawnEnemy("Slasher", {3, 0, 3});
    auto* dash = ActionOf<EnemySlashAction>(*slasher);
    StepFrames(1);
    dash->DoUse();  // the wall hides the hero: used by hand
    ASSERT_NE(dash->Indicator(), nullptr);
    MeleeWeapon* machete = dash->Machete();
    ASSERT_NE(machete, nullptr);
    EXPECT_FALSE(machete->gameObject().activeSelf()) << "hidden while charging";
    // Stops three frames before the charge ends. The four frames stepped further down carry it
    // over into the dash.
    StepSeconds(slasher->GetAnimationDuration("charge") - 0.05f);
    // The indicator's length along z is the length of the coming dash. From x 3 the wall is three
    // units away.
    const float length = dash->Indicator()->transform().localScale().z;
    EXPECT_GT(length, 1.5f);
    EXPECT_LT(length, 3.0f) << "no longer than the way to the wall";
    EXPECT_FALSE(machete->weaponCollider->enabled());
    StepFrames(4);
    EXPECT_TRUE(machete->gameObject().activeSelf());
    EXPECT_TRUE(machete->weaponCollider->enabled()) << "out for the dash";
    // Avoidance is off for as long as the dash moves the agent, so its return marks the arrival in
    // the wait below.
    EXPECT_FALSE(slasher->agentController->agent->localAvoidance());
    ASSERT_TRUE(StepUntil([&] { return slasher->agentController->agent->localAvoidance(); }, 2)) << "arrived";
    EXPECT_GT(slasher->Position().x, 0.3f) << "stopped at the wall";
    // The dash may end up to 0.8 short of the announced length: with a length of 2, the slasher
    // must have come below x 1.8.
    EXPECT_LT(slasher->Position().x, 3 - length + 0.75f + 0.05f);
    EXPECT_TRUE(machete->weaponCollider->enabled()) << "still on while it comes back";
    // This wait and the next bracket the machete's return: still in use 0.45 seconds after the
    // arrival, finished by 0.55.
    StepSeconds(0.45f);
    EXPECT_TRUE(dash->Using);
    StepSeconds(0.1f);
    EXPECT_FALSE(machete->weaponCollider->enabled());
    EXPECT_FALSE(dash->Using) << "the machete's return ends the use";
    EXPECT_FLOAT_EQ(hero->Hp(), hero->MaxHp());
}

TEST_F(EnemyActionTest, AForcedStopOrADeathMidDashPutsTheBladesAwayAndAvoidanceBackOn) {
    // The two ways out differ in what is left: a stun keeps the weapons in hand, at rest, while a
    // death gives them and their slot back.
    for (bool death : {false, true}) {
        Player* hero = Hero({5, 0, -4});
        Enemy* boss = SpawnEnemy("Boss", {5, 0, 3});
        auto* dash = ActionOf<EnemySlashAction>(*boss);
        ASSERT_NE(dash->Sword(), nullptr);
        ASSERT_EQ(boss->WeaponCount(), 1);
        // The collider is on only once the charge is over, so waiting for it puts the interruption
        // inside the dash.
        ASSERT_TRUE(StepUntil([&] { return dash->Using && dash->Machete()->weaponCollider->enabled(); }, 8));
        ASSERT_FALSE(boss->agentController->agent->localAvoidance());
        if (death) {
            DamageData kill;
            kill.Damage = 10000;
            boss->TakeDamage(kill);
            // No frame is stepped after the killing hit, so the whole clean-up has to happen
            // within TakeDamage.
            EXPECT_FALSE(dash->Activated);
            EXPECT_EQ(boss->WeaponCount(), 0) << "the slot is given back";
            EXPECT_EQ(dash->Machete(), nullptr);
        } else {
            boss->DoStun(1);
            StepFrames(1);
            EXPECT_FALSE(dash->Using);
            EXPECT_FALSE(dash->Machete()->weaponCollider->enabled());
            EXPECT_FALSE(dash->Sword()->weaponCollider->enabled());
            // The blades are back at their resting places, half a unit to either side, and not
            // left where the dash had swung them.
            EXPECT_EQ(dash->Machete()->transform().localPosition(), Engine::Vector3(0.5f, 0, 0));
            EXPECT_EQ(dash->Sword()->transform().localPosition(), Engine::Vector3(-0.5f, 0, 0));
            EXPECT_EQ(dash->Indicator(), nullptr);
        }
        EXPECT_TRUE(boss->agentController->agent->localAvoidance()) << (death ? "death" : "stun");
        Engine::Destroy(&hero->gameObject());
        Engine::Destroy(&boss->gameObject());
        StepFrames(1);
    }
}

// Notes whether the bomber still lived when its blast reached it.
class Witness : public TestFighter {
public:
    // Set by the test. While it is null, hits are taken but nothing is noted.
    Enemy* bomber = nullptr;
    std::vector<bool> bomberAlive;
    void TakeDamage(DamageData hit) override {
        // Read before the damage is passed on, so the entry shows the bomber's state at the moment
        // of the hit.
        if (bomber)
            bomberAlive.push_back(bomber->Alive());
        TestFighter::TakeDamage(hit);
    }
};

TEST_F(EnemyActionTest, ARunAndExplodeKillsTheBomberFirstAndHitsEveryoneInReach) {
    Player* hero = Hero({5, 0, -3});
    Enemy* bomber = SpawnEnemy("Bomber", {5, 0, 2});
    auto* witness = Fighter<Witness>("Witness", {7, 0, -3});
    witness->bomber = bomber;
    ASSERT_TRUE(StepUntil([&] { return !bomber->Alive(); }, 8));
    // The wait ends on the frame of the death and none is stepped after it, so the blast belongs
    // to that same frame.
    EXPECT_LT(hero->Hp(), hero->MaxHp());
    // One entry means that the blast struck the witness once.
    ASSERT_EQ(witness->bomberAlive.size(), 1u);
    EXPECT_FALSE(witness->bomberAlive[0]) << "dead before its blast";
    EXPECT_FALSE(ActionOf<EnemySuicideAction>(*bomber)->Activated);
}

TEST_F(EnemyActionTest, KillingASummonerKillsItsSummons) {
    Hero({5, 0, -3});
    Enemy* summoner = SpawnEnemy("Summoner", {5, 0, 3});
    auto* summon = ActionOf<EnemySummonEnemyAction>(*summoner);
    ASSERT_TRUE(StepUntil([&] { return summon->summonedEnemies().size() == 2; }, 12));
    std::vector<Enemy*> summons;
    for (const auto& handle : summon->summonedEnemies()) {
        ASSERT_TRUE(handle);
        EXPECT_TRUE(handle->Alive());
        EXPECT_TRUE(handle->Summoned());
        EXPECT_FALSE(handle->Actions().empty()) << "a summon gets its own actions";
        // Plain pointers serve for the check right after the kill, while the bodies are still
        // there.
        summons.push_back(handle.Get());
    }
    DamageData kill;
    kill.Damage = 10000;
    summoner->TakeDamage(kill);
    // Checked without a step in between: the summons die within the summoner's own TakeDamage.
    for (Enemy* summoned : summons)
        EXPECT_FALSE(summoned->Alive());
    // Long enough for the bodies to be removed. The plain pointers are invalid from then on, and
    // only the handles can tell.
    StepSeconds(1);
    for (const auto& handle : summon->summonedEnemies())
        EXPECT_FALSE(handle) << "removed bodies of summons are freed";
}

TEST_F(EnemyActionTest, APassiveActionFiresInAnyStateEvenStunned) {
    Player* hero = Hero({5, 0, -3});
    Enemy* grenadier = SpawnEnemy("Grenadier", {5, 0, 3});
    auto* lob = ActionOf<EnemyThrowGrenadeAction>(*grenadier);
    ASSERT_TRUE(lob->passive);
    grenadier->DoStun(10);
    StepFrames(1);
    ASSERT_TRUE(In<EnemyStunState>(*grenadier));
    grenadier->Direction = (hero->Position() - grenadier->Position()).normalized();
    // The stun of ten seconds has to outlast this wait, which the last check confirms.
    ASSERT_TRUE(StepUntil([&] { return lob->Marker() != nullptr; }, lob->cooldown + 1));
    EXPECT_TRUE(In<EnemyStunState>(*grenadier));
}

}  // namespace
}  // namespace Torvask::Testing
