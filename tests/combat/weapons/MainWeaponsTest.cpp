// The main weapons on the content's hero: what each use puts in its hit record, the shotgun's fan, the SMG's burst
// and the rocket's fire zone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "combat/skills/SkillMono.h"
#include "combat/stats/PlayerStat.h"
#include "combat/weapons/Bullet.h"
#include "combat/weapons/FireZone.h"
#include "combat/weapons/KatanaWeaponSkill.h"
#include "combat/weapons/MeleeWeapon.h"
#include "combat/weapons/RocketLauncherWeaponSkill.h"
#include "combat/weapons/ShotgunWeaponSkill.h"
#include "combat/weapons/SmgWeaponSkill.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/TrailRenderer.h"
#include "framework/events/PlayAudioEvent.h"
#include "tests/combat/support/HeroTest.h"

namespace Torvask::Testing {
namespace {

class MainWeaponsTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        stat = Asset<PlayerStat>("playerStat");
    }
    // The hero holding one weapon of the content, its stats raised first as the offer's skills would.
    Player* Holding(const char* weapon, const Engine::Vector3& at = {0, 0, -6},
                    const std::function<void()>& raise = {}) {
        Player* hero = Hero(at);
        hero->sideWeapons.clear();
        hero->weapons = {Asset<WeaponSkill>(weapon)};
        if (raise)
            raise();
        hero->SetupSkills();
        return hero;
    }
    // Steps until the weapon starts a use (at most 2 s); false when it never does.
    static bool StepToUse(const WeaponSkill& weapon) {
        for (int frame = 0; frame < 120; ++frame) {
            StepFrames(1);
            if (weapon.Using)
                return true;
        }
        return false;
    }
    // The angle in the ground plane from `from` to `to`, in degrees, clockwise seen from above.
    static float Yaw(const Engine::Vector3& from, const Engine::Vector3& to) {
        const float a = std::atan2(from.x, from.z);
        const float b = std::atan2(to.x, to.z);
        return Engine::Mathf::DeltaAngle(a * Engine::Mathf::Rad2Deg, b * Engine::Mathf::Rad2Deg);
    }

    // The weapons put away, the hero and the dummy gone.
    static void EndRun(Player* hero, Dummy* dummy) {
        for (WeaponSkill* weapon : hero->weapons)
            weapon->Deactivate();
        Engine::Destroy(&hero->gameObject());
        Engine::Destroy(&dummy->gameObject());
        StepFrames(1);
    }

    PlayerStat* stat = nullptr;
};

TEST_F(MainWeaponsTest, EachWeaponPutsItsUpgradesIntoTheHit) {
    using Upgrades = std::vector<std::pair<Stat * PlayerStat::*, float>>;
    // The hero's damage is 10, critical rate 0.05, critical damage 1.5; each weapon adds its own binding values.
    const struct {
        const char* weapon;
        Upgrades upgrades;
        std::function<void(const DamageData&)> check;
    } cases[] = {
        {"pistol",
         {{&PlayerStat::pistolHeadshot, 0.2f}},
         [](const DamageData& hit) {
             EXPECT_FLOAT_EQ(hit.Damage, 10 + 5);
             EXPECT_FLOAT_EQ(hit.CriticalRate, 0.05f + 0.05f);
             EXPECT_FLOAT_EQ(hit.ExecuteThreshold, 0.2f);
             EXPECT_FALSE(hit.IsMeleeWeapon);
         }},
        {"rocketLauncher",
         {{&PlayerStat::rocketLauncherShockWave, 0.5f}},
         [](const DamageData& hit) {
             EXPECT_FLOAT_EQ(hit.Damage, 10 + 12);
             EXPECT_FLOAT_EQ(hit.CriticalRate, 0.05f + 0.02f);
             EXPECT_FLOAT_EQ(hit.StunDuration, 0.5f);
             EXPECT_FLOAT_EQ(hit.BurnDuration, 0);
         }},
        {"shotgun",
         {{&PlayerStat::shotgunBurn, 3}, {&PlayerStat::shotgunRepel, 0.2f}},
         [](const DamageData& hit) {
             EXPECT_FLOAT_EQ(hit.Damage, 10 + 4);
             EXPECT_FLOAT_EQ(hit.CriticalDamage, 1.5f + 0.2f);
             EXPECT_FLOAT_EQ(hit.BurnPercent, 0.2f);
             EXPECT_FLOAT_EQ(hit.BurnInterval, 1);
             EXPECT_FLOAT_EQ(hit.BurnDuration, 3);
             EXPECT_FLOAT_EQ(hit.KnockBack, 0.2f);
             EXPECT_NEAR(hit.KnockBackDir.z, 1, 0.01f) << "pushed along the aim";
         }},
        {"smg",
         {{&PlayerStat::smgSlowshot, 1.5f}, {&PlayerStat::smgSpeedSpray, 2}, {&PlayerStat::smgExplode, 0.2f}},
         [](const DamageData& hit) {
             EXPECT_FLOAT_EQ(hit.Damage, 10 + 2);
             EXPECT_FLOAT_EQ(hit.Slow, 0.25f) << "the speed factor kept: a slow of 75 %";
             EXPECT_FLOAT_EQ(hit.SlowDuration, 1.5f);
             EXPECT_FLOAT_EQ(hit.SpeedBuffOnKill, 0.3f);
             EXPECT_FLOAT_EQ(hit.SpeedBuffOnKillDuration, 2);
             EXPECT_FLOAT_EQ(hit.DeadBodyExplosion, 0.2f);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weapon);
        Player* hero = Holding(c.weapon, {0, 0, -6}, [&] {
            for (const auto& [field, value] : c.upgrades)
                Raise(stat->*field, value);
        });
        Dummy* dummy = MakeDummy({0, 0, -3.5f}, 1000);
        for (int frame = 0; frame < 120 && dummy->hits.empty(); ++frame)
            StepFrames(1);
        ASSERT_FALSE(dummy->hits.empty());
        const DamageData& hit = dummy->hits.front();
        EXPECT_EQ(hit.SkillCaster.Get(), hero);
        c.check(hit);
        EndRun(hero, dummy);
    }
}

TEST_F(MainWeaponsTest, TheShotgunsFanIsCentredAndTheStormContinuesItOnOneSide) {
    const struct {
        float storm;
        std::vector<float> angles;
    } cases[] = {
        {0, {-15, 0, 15}}, {2, {-15, 0, 15, 30, 45}}, {1.5f, {-15, 0, 15, 30, 45}},  // a part pellet still fires
    };
    auto* audio = Asset<Kelvane::Events::PlayAudioEvent>("playAudioEvent");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storm);
        auto* shotgun = Asset<ShotgunWeaponSkill>("shotgun");
        Player* hero = Holding("shotgun", {0, 0, -6}, [&] { Raise(stat->shotgunPalletStorm, c.storm); });
        Dummy* dummy = MakeDummy({0, 0, -1}, 1000);
        dummy->hearing = 0.5f;
        Heard<Engine::AudioClip*> sounds(*audio);
        ASSERT_TRUE(StepToUse(*shotgun));
        const Engine::Vector3 aim = (dummy->CastPosition() - shotgun->Mono()->transform().position()).normalized();
        std::vector<float> angles;
        for (const Bullet* pellet : Out<Bullet>())
            angles.push_back(Yaw(aim, pellet->transform().forward()));
        ASSERT_EQ(angles.size(), c.angles.size());
        for (size_t i = 0; i < angles.size(); ++i)
            EXPECT_NEAR(angles[i], c.angles[i], 0.01f) << i;
        EXPECT_EQ(dummy->noises.size(), 1u) << "one noise for the whole fan";
        EXPECT_EQ(sounds.values.size(), 1u) << "and one sound";
        EndRun(hero, dummy);
        StepFrames(60);  // the pellets die
    }
}

TEST_F(MainWeaponsTest, TheSmgsBurstKeepsItsDirectionAndIsBusyForOneAnimationMore) {
    auto* smg = Asset<SmgWeaponSkill>("smg");
    Holding("smg");
    // The first bullet kills the dummy: the rest of the burst flies on along the same line.
    Dummy* dummy = MakeDummy({0, 0, -1}, 1);
    ASSERT_TRUE(StepToUse(*smg));
    const float start = Engine::Time::time();
    const Engine::Vector3 aim = Out<Bullet>().at(0)->transform().forward();
    // A shot is a bullet out now that was not out a frame before (the pool hands the same bullet out again).
    int shots = 0;
    std::vector<Bullet*> before;
    while (smg->Using && Engine::Time::time() - start < 3) {
        const std::vector<Bullet*> now = Out<Bullet>();
        for (Bullet* bullet : now) {
            if (std::find(before.begin(), before.end(), bullet) == before.end()) {
                ++shots;
                EXPECT_NEAR(Engine::Vector3::Dot(bullet->transform().forward(), aim), 1, 1e-4f);
            }
        }
        before = now;
        StepFrames(1);
    }
    // Three shots 0.2 s apart, then one more 0.2 s attack: (3 + 1) x 0.2 s.
    EXPECT_NEAR(Engine::Time::time() - start, 0.8f, 1.5f / 60);
    EXPECT_FALSE(dummy->alive);
    EXPECT_EQ(dummy->hits.size(), 1u);
    EXPECT_EQ(shots, 3);
}

TEST_F(MainWeaponsTest, TheRocketsFireBurnsLongerAndWiderWithTheUpgrades) {
    const struct {
        float inferno, blastRadius;
        float life, scale;
    } cases[] = {
        // The content's fire burns 3 s; the zone's scale is the blast radius plus the explosion radius of 2.
        {0, 0, 3, 2},
        {2, 1, 5, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.life);
        Player* hero = Holding("rocketLauncher", {0, 0, -6}, [&] {
            Raise(stat->rocketLauncherInferno, c.inferno);
            Raise(stat->rocketLauncherBlastRadius, c.blastRadius);
        });
        Dummy* dummy = MakeDummy({0, 0, -1}, 100000);
        FireZone* zone = nullptr;
        for (int frame = 0; frame < 180 && !zone; ++frame) {
            StepFrames(1);
            const std::vector<FireZone*> zones = Out<FireZone>();
            zone = zones.empty() ? nullptr : zones.front();
        }
        ASSERT_NE(zone, nullptr);
        hero->weapons[0]->Deactivate();  // no second rocket
        EXPECT_NEAR(zone->transform().localScale().x, c.scale, 1e-4f);
        const float lit = Engine::Time::time();
        while (zone->gameObject().activeSelf() && Engine::Time::time() - lit < 10)
            StepFrames(1);
        EXPECT_NEAR(Engine::Time::time() - lit, c.life, 1.5f / 60);
        EndRun(hero, dummy);
    }
}

TEST_F(MainWeaponsTest, TheKatanaSwingsFromTheBodyAndHitsEachEntryOnce) {
    auto* katana = Asset<KatanaWeaponSkill>("katana");  // 0.4 s attack, 120 degrees
    Player* hero = Holding("katana", {0, 0, 0});
    Dummy* ahead = MakeDummy({0, 0, 2.5f}, 1000);
    Dummy* behind = MakeDummy({0, 0, -2.8f}, 1000);
    ASSERT_TRUE(StepToUse(*katana));
    auto* blade = dynamic_cast<MeleeWeapon*>(katana->WeaponObject());
    ASSERT_NE(blade, nullptr);
    EXPECT_TRUE(katana->ForceCenter());
    EXPECT_NEAR((blade->transform().position() - hero->CastOrigin()).magnitude(), 1.5f, 1e-3f)
        << "pushed out 1.5 from the body";

    // The collider (and the trail) is on from the end of the wind-up (a fifth of the attack) until the swing is back.
    const float start = Engine::Time::time();
    float on = -1, off = -1;
    bool trailShown = false;
    while (katana->Using && Engine::Time::time() - start < 2) {
        const bool enabled = blade->weaponCollider->enabled();
        trailShown = trailShown || blade->trail->activeSelf();
        if (enabled && on < 0)
            on = Engine::Time::time() - start;
        if (!enabled && on >= 0 && off < 0)
            off = Engine::Time::time() - start;
        StepFrames(1);
    }
    EXPECT_NEAR(on, 0.4f / 5, 1.5f / 60);
    EXPECT_NEAR(Engine::Time::time() - start, 0.4f / 5 + 0.4f / 2 + 0.3f + 0.4f / 2, 1.5f / 60);
    EXPECT_TRUE(trailShown);
    EXPECT_FALSE(blade->weaponCollider->enabled());
    EXPECT_FALSE(blade->trail->activeSelf());
    EXPECT_FALSE(katana->ForceCenter());
    EXPECT_EQ(ahead->hits.size(), 1u) << "one hit for one entry, however long it stays in the blade";
    EXPECT_TRUE(behind->hits.empty());
    EXPECT_NEAR(blade->transform().localPosition().magnitude(), 0, 1e-4f) << "back at rest";

    ASSERT_TRUE(StepToUse(*katana));
    StepFrames(60);
    EXPECT_EQ(ahead->hits.size(), 2u) << "the next swing is a new entry";
}

TEST_F(MainWeaponsTest, AKatanaStoppedMidSwingLeavesNothingRunningOnItsBlade) {
    auto* katana = Asset<KatanaWeaponSkill>("katana");
    Player* hero = Holding("katana", {0, 0, 0}, [&] { Raise(stat->katanaLonger, 0.3f); });
    Dummy* dummy = MakeDummy({0, 0, 2.5f}, 100000);
    ASSERT_TRUE(StepToUse(*katana));
    auto* blade = dynamic_cast<MeleeWeapon*>(katana->WeaponObject());
    EXPECT_NEAR((blade->transform().position() - hero->CastOrigin()).magnitude(), 1.5f * 1.3f, 1e-3f)
        << "the longer blade reaches farther";
    StepFrames(12);
    ASSERT_TRUE(blade->weaponCollider->enabled());

    // Death in the middle of the swing: the blade goes back to the pool with nothing left running on it.
    hero->DoDie();
    EXPECT_FALSE(katana->Using);
    EXPECT_FALSE(katana->ForceCenter());
    EXPECT_FALSE(blade->gameObject().activeSelf());
    EXPECT_FALSE(blade->weaponCollider->enabled());
    const Engine::Vector3 left = blade->transform().localPosition();
    const Engine::Quaternion turned = blade->transform().localRotation();
    StepFrames(30);
    EXPECT_EQ(blade->transform().localPosition(), left);
    EXPECT_EQ(blade->transform().localRotation(), turned);

    // Back from the revive the katana swings from its slot again and hits.
    for (int frame = 0; frame < 60 * 3 && !hero->Alive(); ++frame)
        StepFrames(1);
    ASSERT_TRUE(hero->Alive());
    const size_t before = dummy->hits.size();
    StepFrames(72);
    EXPECT_EQ(dummy->hits.size(), before + 1);
    EXPECT_FALSE(katana->ForceCenter());
}

}  // namespace
}  // namespace Torvask::Testing
