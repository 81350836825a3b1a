/*
 * Tests weapon skills at three stages: cards and levels kept between runs, live numbers computed
 * when a skill is activated on a hero, and the pistol, gun model and muzzle flashes stepped frame
 * by frame. Weapon() builds bare skills for the progress, pool, number and slot tests, while the
 * firing tests use the hero's own pistol. Combat modifiers go onto the shared PlayerStat asset, so
 * a test that runs several cases has to strip them between cases. Order matters for live numbers:
 * set the level and bindings first, then Initialize, then Activate.
 */
#include "combat/weapons/WeaponSkill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/skills/SkillManager.h"
#include "combat/skills/SkillMono.h"
#include "combat/stats/PlayerStat.h"
#include "combat/stats/Stat.h"
#include "combat/stats/StatModifier.h"
#include "combat/weapons/Bullet.h"
#include "combat/weapons/MuzzleGroup.h"
#include "combat/weapons/PistolWeaponSkill.h"
#include "combat/weapons/WeaponBase.h"
#include "engine/anim/SkeletalAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "framework/core/Ticker.h"
#include "framework/events/PlayAudioEvent.h"
#include "framework/storage/GameData.h"
#include "tests/combat/support/HeroTest.h"

namespace Torvask::Testing {
namespace {

using Kelvane::DataStorage::GameData;

class WeaponSkillTest : public HeroTest {
protected:
    // A weapon without a visible object, costing 10, 20 and 30 cards to upgrade.
    WeaponSkill* Weapon(const std::string& name) {
        auto* weapon = Keep<WeaponSkill>(name);
        weapon->id = name;
        weapon->pools = pools;
        weapon->skillMonoPrefab = Engine::Content::FindPrefab("skills/SkillMono")->GetComponent<SkillMono>();
        // Three effects make four levels, since level 1 has none and each upgrade switches on the
        // next. An effect's first number is the price of the upgrade that brings it.
        weapon->effects = {{10, WeaponStatType::Damage, 0.5f, ""},
                           {20, WeaponStatType::Range, 0.1f, ""},
                           {30, WeaponStatType::CooldownReduce, 0.25f, ""}};
        weapon->Initialize();
        return weapon;
    }
};

TEST_F(WeaponSkillTest, CardsAndLevelsBetweenRuns) {
    WeaponSkill* weapon = Weapon("blade");
    EXPECT_EQ(weapon->Level(), 1);
    EXPECT_EQ(weapon->MaxLevel(), 4);
    EXPECT_EQ(weapon->CardCost(), 10);
    // With no cards held, this is the price of the whole climb: 10 + 20 + 30.
    EXPECT_EQ(weapon->GetNeedCard(), 60);
    EXPECT_FALSE(weapon->CanUpgrade());

    int changes = 0;
    weapon->OnChangedEvent.Add([&] { ++changes; });
    // Twelve calls, but the last two are refused: they add no card and raise no change event.
    for (int card = 0; card < 12; ++card)
        weapon->GetACard();
    EXPECT_EQ(weapon->Card(), 10);  // no card beyond the next upgrade's price
    EXPECT_EQ(changes, 10);
    // The need falls to 0 as soon as the next upgrade can be paid, although later ones still cost
    // cards. After the upgrade it counts the rest again: 20 + 30 = 50.
    EXPECT_EQ(weapon->GetNeedCard(), 0);
    EXPECT_TRUE(weapon->CanUpgrade());
    weapon->Upgrade();
    EXPECT_EQ(weapon->Level(), 2);
    EXPECT_EQ(weapon->Card(), 0);
    EXPECT_EQ(weapon->CardCost(), 20);
    EXPECT_EQ(weapon->GetNeedCard(), 50);

    // One short of the level 2 price of 20, so the next card is still granted.
    weapon->SetCard(19);
    weapon->GetACard();
    EXPECT_EQ(weapon->Card(), 20);
    GameData::Clear();  // what GetACard saved reads back from the file
    EXPECT_EQ(weapon->Card(), 20);
    EXPECT_EQ(weapon->Level(), 2);

    weapon->SetLevel(4);
    EXPECT_TRUE(weapon->IsMaxed());
    EXPECT_EQ(weapon->CardCost(), 30);  // the last price, clamped
    // At the top level neither call does anything. The card is refused even though 20 is below the
    // clamped price of 30, so being maxed blocks cards separately from the price cap.
    weapon->Upgrade();
    weapon->GetACard();
    EXPECT_EQ(weapon->Level(), 4);
    EXPECT_EQ(weapon->Card(), 20);

    weapon->SetLevel(1);
    weapon->unlockedByDefault = false;
    // Exactly the level 1 price, which leaves the lock as the only reason for the upgrade to fail.
    weapon->SetCard(10);
    weapon->Upgrade();  // locked
    EXPECT_EQ(weapon->Level(), 1);
}

TEST_F(WeaponSkillTest, TheBlueprintPoolHoldsOnlyCardsThatCanBeGranted) {
    auto* manager = Asset<SkillManager>("skillManager");
    WeaponSkill* fresh = Weapon("fresh");
    WeaponSkill* started = Weapon("started");
    started->SetCard(7);
    WeaponSkill* paid = Weapon("paid");
    paid->SetCard(10);
    WeaponSkill* maxed = Weapon("maxed");
    maxed->SetLevel(4);
    WeaponSkill* locked = Weapon("locked");
    locked->unlockedByDefault = false;
    manager->weapons = {fresh, started, paid, maxed, locked};

    // A weapon appears once for each card it still lacks for its next upgrade: 10 - 0 = 10 entries
    // for fresh, 10 - 7 = 3 for started, none for paid. A maxed weapon has no next upgrade to save
    // for.
    const std::vector<WeaponSkill*> pool = manager->GetAvailableWeaponCard();
    EXPECT_EQ(std::count(pool.begin(), pool.end(), fresh), 10);
    EXPECT_EQ(std::count(pool.begin(), pool.end(), started), 3);
    EXPECT_EQ(std::count(pool.begin(), pool.end(), paid), 0);
    EXPECT_EQ(std::count(pool.begin(), pool.end(), maxed), 0);
    // Every card drawn from the pool is one GetACard grants.
    for (WeaponSkill* drawn : pool) {
        // Read anew for each draw, because the same weapon comes up several times and its count
        // grows as the loop goes on.
        const int before = drawn->Card();
        drawn->GetACard();
        EXPECT_EQ(drawn->Card(), before + 1) << drawn->name();
    }
    EXPECT_EQ(manager->GetLockedWeaponSkills(), (std::vector<WeaponSkill*>{locked}));
    EXPECT_TRUE(manager->ShouldShowUpgradeWeaponNoti());

    // The plain skill is returned although it is not unlocked by default, so availability here
    // does not mean unlocked from the start.
    manager->skills = {fresh, Keep<Skill>("reward")};
    manager->skills[1]->unlockedByDefault = false;
    EXPECT_EQ(manager->GetAvailableSkills(), (std::vector<Skill*>{manager->skills[1]}));  // main weapons left out
}

TEST_F(WeaponSkillTest, LiveNumbersFromBindingsEffectsAndTheCombatLayer) {
    Player* hero = Hero({0, 0, 0});
    auto* stat = Asset<PlayerStat>("playerStat");
    // This 3 is added after the weapon's effects and is not scaled by them: at level 2 the damage
    // is 5 * 1.5 + 3 = 10.5, not 8 * 1.5.
    stat->damage->AddCombat(Modifier(stat->damage, StatModifyOperator::Add, 3));
    WeaponSkill* weapon = Weapon("gun");
    weapon->cooldown = 2;
    // Keep the cooldown binding third, as the floor check below changes it by index.
    weapon->weaponStatModifierBindings = {{WeaponStatType::Damage, 5, stat->damage},
                                          {WeaponStatType::Range, 8, nullptr},
                                          {WeaponStatType::CooldownReduce, 0, nullptr},
                                          {WeaponStatType::BurnEffect, 9, nullptr}};
    // Damage and range effects multiply the bound value, but the cooldown effect adds to it: a
    // bound 0 becomes 0 + 0.25, and the cooldown 2 * (1 - 0.25) = 1.5. Multiplying would leave the
    // 0 unchanged.
    const struct {
        int level;
        float damage, range, cooldown;
    } cases[] = {
        {1, 5 + 3, 8, 2},
        {2, 5 * 1.5f + 3, 8, 2},                 // effect 0 from level 2
        {3, 5 * 1.5f + 3, 8 * 1.1f, 2},          // effects 0 and 1
        {4, 5 * 1.5f + 3, 8 * 1.1f, 2 * 0.75f},  // every effect at the top
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        weapon->SetLevel(c.level);
        weapon->Initialize();
        weapon->Activate(hero);
        EXPECT_FLOAT_EQ(weapon->WeaponStatData.damage, c.damage);
        EXPECT_FLOAT_EQ(weapon->WeaponStatData.range, c.range);
        EXPECT_FLOAT_EQ(weapon->Cooldown(), c.cooldown);
        EXPECT_FLOAT_EQ(weapon->WeaponStatData.burnEffect, 0);  // no binding carries it into the live record
        EXPECT_FLOAT_EQ(weapon->WeaponStatData.speed, 0);       // a value without a binding stays 0
        // Ends the activation so that the next pass starts a new one; activating a skill that is
        // still active only raises its level.
        weapon->Deactivate();
    }

    // A reduction of 1 or more cannot take the cooldown below its floor.
    weapon->SetLevel(1);
    // Without the floor the cooldown would be 2 * (1 - 1.5) = -1.
    weapon->weaponStatModifierBindings[2].value = 1.5f;
    weapon->Initialize();
    weapon->Activate(hero);
    EXPECT_FLOAT_EQ(weapon->Cooldown(), CooldownSkill::MINCooldown);

    // Live stats are read at activation and at each use, not in between.
    stat->damage->AddCombat(Modifier(stat->damage, StatModifyOperator::Add, 10));
    // Still 5 + 3. The use below reads the stat again and gives 5 + 3 + 10 = 18.
    EXPECT_FLOAT_EQ(weapon->WeaponStatData.damage, 8);
    weapon->DoUse();
    EXPECT_FLOAT_EQ(weapon->WeaponStatData.damage, 18);
}

TEST_F(WeaponSkillTest, SlotsAreTakenOnceAndGivenBackOnce) {
    Player* hero = Hero({0, 0, 0});
    WeaponSkill* first = Weapon("first");
    WeaponSkill* second = Weapon("second");
    first->limitType = SkillLimitType::Unlimited;
    first->Deactivate();  // not active: nothing to give back
    EXPECT_EQ(hero->WeaponCount(), 0);
    first->Activate(hero);
    second->Activate(hero);
    // Slot numbers start at 1 and follow the order of activation.
    EXPECT_EQ(first->WeaponIndex(), 1);
    EXPECT_EQ(second->WeaponIndex(), 2);
    first->Activate(hero);  // taken again: only the level
    EXPECT_EQ(hero->WeaponCount(), 2);
    EXPECT_EQ(first->CurrentLevel, 2);
    // The second call must find the skill inactive. If it gave back a slot again, the count would
    // drop to 0 while second still holds its own.
    first->Deactivate();
    first->Deactivate();
    EXPECT_EQ(hero->WeaponCount(), 1);
}

TEST_F(WeaponSkillTest, WithoutATargetEveryUseEndsAtOnceAndTheGunFacesTheHerosSide) {
    Player* hero = Hero({0, 0, -6}, true);
    auto* pistol = static_cast<PistolWeaponSkill*>(hero->weapons[0]);
    int stops = 0;
    pistol->OnStopUseEvent.Add([&] { ++stops; });
    // The stick is pushed left for three frames only, so the check at the end also shows that the
    // facing outlasts the input.
    Stick(-1, 0);
    StepFrames(3);
    Stick(0, 0);
    StepFrames(60 * 2);
    // Cooldown 0.6: the first use 0.1 s after activation, then one every 0.6 s, each ended at once.
    EXPECT_GE(stops, 3);
    // In about 2.05 s the uses fall near 0.1, 0.7, 1.3 and 1.9 s, which makes four, or three if
    // the last slips past the end.
    EXPECT_LE(stops, 4);
    auto* gun = pistol->WeaponObject();
    ASSERT_NE(gun, nullptr);
    EXPECT_LT(gun->visual->localScale().x, 0) << "the hero faces left, so does the gun";
    for (const auto& handle : pools->activePool()) {
        const Engine::GameObject* object = handle.Get();
        EXPECT_FALSE(object && object->activeSelf() && object->GetComponent<Bullet>()) << "no shot was fired";
    }
}

TEST_F(WeaponSkillTest, ThePistolsUpgradeStatsShapeTheShot) {
    auto* stat = Asset<PlayerStat>("playerStat");
    // Each row after the first raises a single stat. The ricochet count drops the fraction, so 1.9
    // gives 1 where rounding would give 2.
    const struct {
        const char* name;
        float ghost, ricochet, headshot;
        int ricochets;
        bool silent;
    } cases[] = {
        {"plain", 0, 0, 0, 0, false},
        {"ricochet 1.9 bounces once", 0, 1.9f, 0, 1, false},
        {"headshot", 0, 0, 0.3f, 0, false},
        {"ghost trigger", 0.5f, 0, 0, 0, true},
    };
    auto* audio = Asset<Kelvane::Events::PlayAudioEvent>("playAudioEvent");
    Heard<Engine::AudioClip*> sounds(*audio);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Player* hero = Hero({0, 0, -6});
        stat->pistolGhostTrigger->AddCombat(Modifier(stat->pistolGhostTrigger, StatModifyOperator::Add, c.ghost));
        stat->pistolRichochet->AddCombat(Modifier(stat->pistolRichochet, StatModifyOperator::Add, c.ricochet));
        stat->pistolHeadshot->AddCombat(Modifier(stat->pistolHeadshot, StatModifyOperator::Add, c.headshot));
        // Called after the modifiers are added, so the weapon already sees them when it is
        // activated.
        hero->SetupSkills();
        // Five units from the hero, within the 6 that the shot's noise carries.
        Dummy* dummy = MakeDummy({0, 0, -1}, 1000);
        dummy->hearing = 0.5f;
        // The listener lives through every case, so sounds from the previous one must go before
        // the count below.
        sounds.values.clear();
        Bullet* fired = nullptr;
        // Stops on the first frame with a live bullet, so its values and the first noise are
        // checked before it reaches the dummy.
        for (int frame = 0; frame < 40 && !fired; ++frame) {
            StepFrames(1);
            for (const auto& handle : pools->activePool()) {
                Engine::GameObject* object = handle.Get();
                if (object && object->activeSelf() && object->GetComponent<Bullet>())
                    fired = object->GetComponent<Bullet>();
            }
        }
        ASSERT_NE(fired, nullptr);
        EXPECT_EQ(fired->ricochetsLeft(), c.ricochets);
        EXPECT_FLOAT_EQ(fired->damageData().ExecuteThreshold, c.headshot);
        auto* gun = dynamic_cast<RangeWeapon*>(hero->weapons[0]->WeaponObject());
        EXPECT_EQ(gun->animator->skeleton()->skin().name(), c.silent ? "skin2" : "skin1");
        ASSERT_EQ(sounds.values.size(), 1u);
        EXPECT_EQ(sounds.values[0]->name(), c.silent ? "pistolSilent" : "pistolShot");
        EXPECT_EQ(dummy->noises.size(), c.silent ? 0u : 1u) << "the shot's noise, 6 around the gun";
        // Half a second lets the bullet cover the 5 units but ends before the next shot, due 0.6 s
        // after the first, so exactly one hit is expected.
        StepFrames(30);
        EXPECT_EQ(dummy->hits.size(), 1u);
        EXPECT_EQ(dummy->noises.size(), c.silent ? 0u : 2u) << "and the bullet's";
        Engine::Destroy(&hero->gameObject());
        Engine::Destroy(&dummy->gameObject());
        StepFrames(1);
        // The stats asset is the same object in each case; left in place, the 1.9 ricochet would
        // carry over into the headshot row.
        for (Stat* each : stat->Stats())
            each->RemoveAllModifiers();
    }
}

TEST_F(WeaponSkillTest, TheGunFlipsTurnsAndTimesItsAttack) {
    auto* gun = Engine::Instantiate(*Engine::Content::FindPrefab("weapons/Pistol"))->GetComponent<RangeWeapon>();
    gun->Initialize();
    EXPECT_EQ(gun->animator->animationName(), "idle");
    // The mirror flip happens at once, even when the turn itself is eased.
    gun->SetVisual({-1, 0, 0}, false);
    EXPECT_FLOAT_EQ(gun->visual->localScale().x, -1);
    StepFrames(1);
    gun->SetVisual({-1, 0, 0}, false);  // a twentieth of the way per frame: a third of it at 60 frames a second
    // Left is 90 degrees from the starting direction, and (1/60) / (1/20) = 1/3 of that is 30. The
    // expected total leaves nothing for the call made before the frame step.
    const float turned = Engine::Quaternion::Angle(gun->transform().rotation(), Engine::Quaternion::identity());
    EXPECT_NEAR(turned, 90.0f / 3, 1.0f);
    gun->SetVisual({1, 0, 0}, true);
    EXPECT_FLOAT_EQ(gun->visual->localScale().x, 1);
    EXPECT_NEAR(gun->transform().forward().x, 1, 1e-5f);

    // The returned time is divided by the last argument: 0.25 / 2 = 0.125 s. The gun also swings
    // from +x to +z within the call, as no frame is stepped before the check.
    EXPECT_FLOAT_EQ(gun->DoAttack({0, 0, 1}, false, 2), 0.25f / 2);
    EXPECT_EQ(gun->animator->animationName(), "attack");
    EXPECT_NEAR(gun->transform().forward().z, 1, 1e-5f);
    gun->ChangeSkin("skin2");
    EXPECT_EQ(gun->animator->skeleton()->skin().name(), "skin2");
}

TEST_F(WeaponSkillTest, MuzzleFlashesFlickerInStepsOfAFifthOfASecond) {
    Engine::GameObject* holder = Engine::GameObject::Create("Muzzles");
    // Inactive while it is wired up, so the group first becomes active with its ticker and muzzles
    // already set.
    holder->SetActive(false);
    auto* group = holder->AddComponent<MuzzleGroup>();
    group->ticker = Asset<Kelvane::Core::Ticker>("ticker");
    group->tick = true;
    Engine::GameObject* flash = Engine::GameObject::Create("Flash", &holder->transform());
    group->muzzles = {flash};
    holder->SetActive(true);
    bool shown = flash->activeSelf();
    float changedAt = Engine::Time::time();
    int changes = 0;
    for (int frame = 0; frame < 600; ++frame) {
        StepFrames(1);
        if (flash->activeSelf() != shown) {
            // Only a lower bound holds: a step may pick the state already showing, which stretches
            // the gap to two steps or more.
            EXPECT_GT(Engine::Time::time() - changedAt, 0.2f);
            shown = flash->activeSelf();
            changedAt = Engine::Time::time();
            ++changes;
        }
    }
    // 600 frames are 10 s, so fewer than 50 steps of over 0.2 s fit. With about half of them
    // changing the state, some 23 changes are likely, well inside both limits.
    EXPECT_GT(changes, 10);  // about one in two steps shows the flash again
    EXPECT_LT(changes, 50);
}

}  // namespace
}  // namespace Torvask::Testing
