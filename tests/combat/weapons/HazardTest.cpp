// The flame volume's cadence, the mud patch and the following missile, from the content's templates.
#include <gtest/gtest.h>

#include <vector>

#include "combat/weapons/FieldHazards.h"
#include "combat/weapons/FlameBullet.h"
#include "combat/weapons/FollowMissile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "tests/combat/support/HeroTest.h"

namespace Torvask::Testing {
namespace {

// Spawns hazards from the pool as the game's content defines them, and counts what they do to
// dummies and fighters over whole frames.
class HazardTest : public HeroTest {
protected:
    // Rounds to the nearest frame at 60 a second: 1.6 seconds become 96 frames.
    static void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    template <class T>
    T* SpawnFrom(const char* prefab, const Engine::Vector3& at) {
        // A pooled object may come back with its last place and turn, so both are set. With no
        // rotation, ahead is +z.
        auto* made = pools->Spawn(*Engine::Content::FindPrefab(prefab)->GetComponent<T>());
        made->transform().SetPosition(at);
        made->transform().SetRotation(Engine::Quaternion::identity());
        return made;
    }
};

TEST_F(HazardTest, TheFlameHitsOnEntryThenEveryHalfSecondAndAgainOnReEntry) {
    TestFighter* caster = Fighter("Flamer", {0, 0, -3});
    auto* flame = SpawnFrom<FlameBullet>("projectiles/Flame", {0, 0.5f, 0});  // burns z 0 to 3.5 ahead
    flame->Setup(caster);
    Dummy* victim = MakeDummy({0, 0, 2});
    StepFrames(2);  // to the first physics step
    ASSERT_EQ(victim->hits.size(), 1u) << "at once on entry";
    const Engine::Vector3 back = (caster->CastOrigin() - victim->CastPosition()).normalized();
    EXPECT_LT(Engine::Vector3::Distance(victim->hits[0].DamageDir, back), 1e-4f) << "pointing back at the caster";
    EXPECT_EQ(victim->hits[0].SkillCaster.Get(), caster);
    // Hits fall on entry and after about 0.5, 1.0 and 1.5 seconds, four in all. The next would be
    // due at 2.0.
    StepSeconds(1.6f);
    ASSERT_EQ(victim->hits.size(), 4u) << "then after every further half second";

    victim->transform().SetPosition({4, 0, 2});
    StepFrames(2);
    victim->transform().SetPosition({0, 0, 2});
    StepFrames(2);
    // Only about 1.7 seconds have passed since the first entry, so the fifth hit comes from the
    // re-entry and not from the old rhythm.
    EXPECT_EQ(victim->hits.size(), 5u) << "leaving and coming back hits at once";

    // A dead taker entering is not recorded: brought back inside, it is not hit again until it re-enters.
    Dummy* corpse = MakeDummy({4, 0, 1});
    // Only the flag is cleared, because DoDie would also switch the object off and nothing would
    // enter the flame.
    corpse->alive = false;
    corpse->transform().SetPosition({0, 0, 1});
    StepFrames(2);
    corpse->alive = true;
    // Time for two half-second hits, had the entry been recorded.
    StepSeconds(1);
    EXPECT_TRUE(corpse->hits.empty());
}

TEST_F(HazardTest, MudSlowsWhoeverStandsInItWithoutHurtingAndGoesAfterItsTime) {
    TestFighter* caster = Fighter("Caster", {0, 0, -3}, false);
    TestFighter* walker = Fighter("Walker", {0, 0, 2});
    auto* mud = SpawnFrom<Mud>("hazards/Mud", {0, 0, 2});
    mud->Setup(caster, 1.5f, 1);
    StepFrames(3);
    EXPECT_TRUE(walker->IsSlow());
    EXPECT_FLOAT_EQ(walker->Slow, 0.5f);
    EXPECT_FLOAT_EQ(walker->Hp(), walker->MaxHp()) << "no hit, no damage";
    EXPECT_EQ(walker->knockBackSteps, 0) << "no shove either";
    // With the three frames before, this is just past the mud's one second.
    StepSeconds(1);
    EXPECT_FALSE(mud->gameObject().activeSelf());
}

TEST_F(HazardTest, AMissileWhoseLifeEndsInFlightExplodesWhereItIsOnceAndASpeedOfNoneIsRefused) {
    TestFighter* caster = Fighter("Caster", {0, 0, -6});
    Dummy* near = MakeDummy({0.5f, 0, 0});
    Dummy* marked = MakeDummy({0, 0, 8});
    auto* missile = SpawnFrom<FollowMissile>("hazards/FollowMissile", {0, 1, 0});
    {
        // Holds the log just for the refused call, so that its message can be checked.
        Engine::LogCapture log;
        missile->Setup(caster, 2, 0, 1.5f, 3, marked->Position());
        EXPECT_TRUE(log.Contains("cannot fly at speed"));
    }
    StepFrames(5);
    EXPECT_LT(Engine::Vector3::Distance(missile->transform().position(), {0, 1, 0}), 1e-4f) << "it stays put";

    // The refused call left the missile usable, so the same one is set up again. Half a second at
    // speed 2 covers about one unit of the eight to the mark, which leaves the near dummy within
    // the blast.
    missile->Setup(caster, 2, 2, 1.5f, 0.5f, marked->Position());  // five seconds of flight, half a second of life
    StepSeconds(0.6f);
    EXPECT_TRUE(missile->dead());
    EXPECT_FALSE(missile->gameObject().activeSelf());
    ASSERT_EQ(near->hits.size(), 1u);
    EXPECT_FLOAT_EQ(near->hits[0].Damage, caster->Damage() * 2);
    EXPECT_TRUE(marked->hits.empty()) << "it never got to its mark";
    // Well past the time the flight would have needed, so a second explosion or a late arrival
    // would show.
    StepSeconds(5);
    EXPECT_EQ(near->hits.size(), 1u) << "once";
}

}  // namespace
}  // namespace Torvask::Testing
