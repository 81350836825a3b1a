/*
 * Checks bullets, rockets, grenades and fire zones on their own, without a weapon skill: a test
 * takes the projectile from the pool, calls its Setup with plain numbers and then steps frames at
 * 60 a second. Timings are therefore frame counts, and the outcome is read from what the dummies
 * recorded (hits, noises) and from what is still active in the pool. A projectile counts as gone
 * once its object is inactive. Noise is also tested without a projectile, through SoundListeners
 * directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/characters/SoundListeners.h"
#include "combat/weapons/Bullet.h"
#include "combat/weapons/FireZone.h"
#include "combat/weapons/Grenade.h"
#include "combat/weapons/Rocket.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "framework/events/PlayAudioEvent.h"
#include "framework/variables/Variables.h"
#include "tests/combat/support/HeroTest.h"

namespace Torvask::Testing {
namespace {

// Holds the shooter and the impact effect that the bullets share. Both are made anew in SetUp,
// after the base has prepared the pools and the content.
class ProjectileTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        shooter = Fighter("Shooter", {0, 0, -6});
        impact = Engine::GameObject::Create("Impact");
        impact->AddComponent<Engine::ParticleSystem>();
        // The template stays inactive, so only the copies spawned from it can show up as active
        // impacts.
        impact->SetActive(false);
    }

    // Takes the prefab's component from the pool and places it afterwards. The result is not ready
    // to fly: the caller still has to call Setup, since a pooled object may carry values from its
    // last use.
    template <class T>
    T* Spawn(const char* prefab, const Engine::Vector3& at, const Engine::Vector3& forward = {0, 0, 1}) {
        T* made = pools->Spawn(*Engine::Content::FindPrefab(prefab)->GetComponent<T>());
        made->transform().SetPosition(at);
        made->transform().SetRotation(Engine::Quaternion::LookRotation(forward));
        return made;
    }
    // Speed is 12 and life 2 s, so a bullet that meets nothing travels 24 units. The impact effect
    // is replaced by the fixture's own so that Impacts() can count it by name.
    Bullet* Fire(const Engine::Vector3& at, DamageData hit, int ricochet = 0, bool silent = false,
                 float soundRadius = 0) {
        auto* bullet = Spawn<Bullet>("projectiles/Bullet", at);
        bullet->impactFx = impact->GetComponent<Engine::ParticleSystem>();
        bullet->Setup(shooter, 12, 2, hit, soundRadius, ricochet, silent);
        return bullet;
    }
    // A hit with a fixed damage, independent of the shooter's stats; the other fields keep their
    // defaults.
    DamageData Hit(float damage) const {
        DamageData hit;
        hit.SkillCaster = shooter;
        hit.Damage = damage;
        return hit;
    }
    // Counts the impact copies still active in the pool. They are not cleared between shots, so
    // the number adds up over a test. A handle can outlive its object, hence the null check.
    int Impacts() const {
        int count = 0;
        for (const auto& handle : pools->activePool()) {
            const Engine::GameObject* object = handle.Get();
            count += object && object->activeSelf() && object->name() == "Impact (Clone)" ? 1 : 0;
        }
        return count;
    }
    static bool Flying(const Engine::Component& projectile) { return projectile.gameObject().activeSelf(); }

    TestFighter* shooter = nullptr;
    Engine::GameObject* impact = nullptr;
};

// Two ricochets make three hits: from the first dummy the second is about 4.0 away and the third
// 5.9; from the second the third is 1.8 away and the first 4.0.
TEST_F(ProjectileTest, ARicochetTurnsToTheNearestOtherEnemyAndLivesAgain) {
    // In a line, each next enemy nearer to the last one hit than the one before it (measured from where the bullet
    // touches), a little to the side.
    Dummy* first = MakeDummy({0, 0, -4});
    Dummy* second = MakeDummy({0.5f, 0, 0});
    Dummy* third = MakeDummy({0.9f, 0, 1.8f});
    Bullet* bullet = Fire({0, 1, -6.5f}, Hit(10), 2);
    // Filled in the frame a dummy takes its first hit, so it records the sequence and not just who
    // was hit.
    std::vector<Dummy*> order;
    for (int frame = 0; frame < 120 && Flying(*bullet); ++frame) {
        StepFrames(1);
        for (Dummy* dummy : {first, second, third}) {
            if (dummy->hits.size() == 1 && std::find(order.begin(), order.end(), dummy) == order.end())
                order.push_back(dummy);
        }
        if (order.size() == 2) {
            EXPECT_FLOAT_EQ(bullet->transform().forward().y, 0) << "turned in the horizontal plane only";
        }
    }
    EXPECT_EQ(order, (std::vector<Dummy*>{first, second, third}));
    EXPECT_FALSE(Flying(*bullet));
    EXPECT_EQ(bullet->ricochetsLeft(), 0);
    // One impact for three hits: a ricochet shows none, only the bullet's end does.
    EXPECT_EQ(Impacts(), 1);

    // Alone, the only enemy is hit and the bullet dies with its ricochets unspent.
    for (Dummy* dummy : {first, second, third})
        Engine::Destroy(&dummy->gameObject());
    Dummy* alone = MakeDummy({5, 0, -3});
    Bullet* single = Fire({5, 1, -5}, Hit(10), 2);
    // Half a second is 6 units of flight, enough for the 2 units to the dummy but well short of
    // the 2 s life, so it is the contact that ends the bullet.
    StepFrames(30);
    EXPECT_EQ(alone->hits.size(), 1u);
    EXPECT_FALSE(Flying(*single));
    EXPECT_EQ(single->ricochetsLeft(), 2);
}

// Both rounds let the bullet run out of life without touching anybody. Noise, haptics and sound go
// together and depend on the silent flag; the impact does not.
TEST_F(ProjectileTest, ASilentBulletDiesWithoutNoiseButWithItsImpact) {
    auto* audio = Asset<Kelvane::Events::PlayAudioEvent>("playAudioEvent");
    Heard<Engine::AudioClip*> sounds(*audio);
    Dummy* listener = MakeDummy({4, 0, 0});
    // Flying from x -4 to about x -28 leaves the bullet some 32 units from the listener, still
    // within 40.
    listener->hearing = 40;  // the bullet dies 24 units away, at the end of its life
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent);
        haptics->played.clear();
        listener->noises.clear();
        sounds.values.clear();
        Bullet* bullet = Fire({-4, 1, 0}, Hit(1), 0, silent);
        bullet->noiseAudio = Keep<Engine::AudioClip>(silent ? "thud2" : "thud1");
        bullet->transform().SetRotation(Engine::Quaternion::LookRotation({-1, 0, 0}));
        StepFrames(150);  // it lives 2 s
        EXPECT_FALSE(Flying(*bullet));
        EXPECT_EQ(listener->noises.size(), silent ? 0u : 1u);
        EXPECT_EQ(haptics->played.size(), silent ? 0u : 1u);
        EXPECT_EQ(sounds.values.size(), silent ? 0u : 1u);
        // The silent = false round runs first and its impact is still active in the second, so the
        // count goes from 1 to 2.
        EXPECT_EQ(Impacts(), silent ? 2 : 1);
    }
}

// A noise is heard when its radius plus the listener's hearing covers the distance, the limit
// included: 2 + 1 reaches 3, while 2 + 0 does not reach 2.5.
TEST_F(ProjectileTest, NoiseReachesWhoeverHearsTheSpot) {
    const struct {
        float soundRadius, hearing, distance;
        bool heard;
    } cases[] = {{0, 3, 3, true}, {0, 3, 3.1f, false}, {2, 1, 3, true}, {2, 0, 2.5f, false}};
    for (const auto& c : cases) {
        Dummy* listener = MakeDummy({c.distance, 0, 0});
        listener->hearing = c.hearing;
        SoundListeners::Emit({0, 0, 0}, c.soundRadius);
        EXPECT_EQ(listener->noises.size(), c.heard ? 1u : 0u) << c.soundRadius << " " << c.hearing << " " << c.distance;
        Engine::Destroy(&listener->gameObject());
    }
}

// The bullet starts on top of the target but dies before the physics step. The second DoDie must
// do nothing: one impact, no error in the log and the bullet back in the pool, with no hit dealt
// afterwards.
TEST_F(ProjectileTest, DeathAndContactInOneFrameReturnTheBulletOnce) {
    Dummy* target = MakeDummy({0, 0, 0});
    Bullet* bullet = Fire({0, 1, -0.2f}, Hit(1));
    Engine::LogCapture log;
    bullet->DoDie();
    bullet->DoDie();
    StepFrames(2);
    EXPECT_EQ(target->hits.size(), 0u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(Impacts(), 1);
    EXPECT_TRUE(pools->Contains(bullet->gameObject()));
}

TEST_F(ProjectileTest, ARocketExplodesWhereItsLifeEnds) {
    Dummy* centre = MakeDummy({0, 0, 0});
    Dummy* edge = MakeDummy({1.5f, 0, 0});
    Dummy* outside = MakeDummy({4, 0, 0});
    auto* rocket = Spawn<Rocket>("projectiles/Rocket", {0, 0, 0});
    // Without a fire zone the blast is the only source of hits, so the counts below can be exact.
    rocket->fireZone = nullptr;
    rocket->GetComponent<Engine::SphereCollider>()->SetEnabled(false);  // no contact: its life ends it
    rocket->Setup(shooter, Hit(20), 0, 0.5f, 2, 5, 1, 0, 0);
    // A life of 0.5 s is 30 frames. Frames 29 and 31 are checked, leaving room for rounding on the
    // 30th.
    StepFrames(29);
    EXPECT_TRUE(Flying(*rocket));
    EXPECT_TRUE(centre->hits.empty());
    StepFrames(2);
    EXPECT_FALSE(Flying(*rocket));
    ASSERT_EQ(centre->hits.size(), 1u);
    // The dummy stands exactly on the blast, so there is no offset to make a direction from.
    EXPECT_EQ(centre->hits[0].DamageDir, Engine::Vector3::zero()) << "at the centre: no direction";
    ASSERT_EQ(edge->hits.size(), 1u);
    EXPECT_EQ(edge->hits[0].DamageDir, Engine::Vector3(1, 0, 0));
    EXPECT_TRUE(outside->hits.empty());
}

TEST_F(ProjectileTest, ARocketLeavesFireThatBurnsOnItsInterval) {
    shooter->stats.damage = 0;
    Dummy* standing = MakeDummy({0, 0, 0}, 1000);
    auto* rocket = Spawn<Rocket>("projectiles/Rocket", {0, 1, 0});
    // A life of 0.01 s is shorter than one frame, so the rocket bursts in the first step. The last
    // argument, 0.5, raises the fire's damage from 10 to 15.
    rocket->Setup(shooter, Hit(10), 0, 0.01f, 1, 5, 1, 0, 0.5f);
    StepFrames(1);
    ASSERT_FALSE(Flying(*rocket));
    ASSERT_EQ(standing->hits.size(), 1u);  // the blast

    FireZone* zone = nullptr;
    for (const auto& handle : pools->activePool()) {
        Engine::GameObject* object = handle.Get();
        if (object && object->activeSelf() && object->GetComponent<FireZone>())
            zone = object->GetComponent<FireZone>();
    }
    ASSERT_NE(zone, nullptr);

    // The zone burns on its first frame and then once a second (more than an interval since the last burn) until
    // its 5 s are over.
    std::vector<int> burns;
    int frame = 0;
    while (Flying(*zone) && frame < 400) {
        const size_t before = standing->hits.size();
        StepFrames(1);
        ++frame;
        if (standing->hits.size() > before) {
            burns.push_back(frame);
            EXPECT_FLOAT_EQ(standing->hits.back().Damage, 10 * 1.5f);
        }
    }
    // With gaps of 60 or 61 frames the burns fall near frames 1, 61, 122, 182 and 243; a sixth
    // would come after the zone's end at 300.
    ASSERT_EQ(burns.size(), 5u);
    EXPECT_EQ(burns.front(), 1);
    for (size_t i = 1; i < burns.size(); ++i)
        EXPECT_NEAR(burns[i] - burns[i - 1], 60.5, 0.6);  // just over a second of 60 frames
    EXPECT_NEAR(frame, 300, 1);

    // Set up again straight from the pool, it keeps its last burn: the first comes only when the interval is over.
    auto* again = Spawn<FireZone>("projectiles/FireZone", {0, 0, 0});
    // The carried-over burn time can only be seen on the same instance, so the pool has to hand
    // this one back.
    ASSERT_EQ(again, zone);
    again->Setup(shooter, Hit(10), 5, 1, 0, 0);
    const size_t before = standing->hits.size();
    StepFrames(1);
    EXPECT_EQ(standing->hits.size(), before) << "its last burn was " << frame - burns.back() << " frames ago";
    // Together with the step above this makes 63 frames since the last burn, just past the
    // interval. If that burn was 57 frames ago, one step gives 58 and five more give 63.
    StepFrames(62 - (frame - burns.back()));
    EXPECT_EQ(standing->hits.size(), before + 1);
}

// The flight takes 1 s and the fuse 0.5 s. A fuse lit at the throw would go off around frame 30;
// here nothing happens up to frame 90 and the blast comes by frame 94.
TEST_F(ProjectileTest, AGrenadesFuseStartsWhenItLands) {
    Dummy* target = MakeDummy({3, 0, 0});
    auto* grenade = Spawn<Grenade>("projectiles/Grenade", {-3, 1, 0});
    grenade->Setup(shooter, Hit(30), {3, 1, 0}, 1, 0.5f, 2, 5, 1, 0);
    StepFrames(62);
    EXPECT_NEAR(grenade->transform().position().x, 3, 0.01f);
    EXPECT_TRUE(target->hits.empty()) << "landed, the fuse burns";
    StepFrames(28);
    EXPECT_TRUE(target->hits.empty());
    StepFrames(4);
    EXPECT_EQ(target->hits.size(), 1u);
    EXPECT_FALSE(Flying(*grenade));
}

}  // namespace
}  // namespace Torvask::Testing
