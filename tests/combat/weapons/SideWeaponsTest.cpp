// The side weapons on the content's hero: the button's charges, timer and click; the drone's shots and its return;
// the giant form on and off; the grenade and the missile with their markers, and without a target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/skills/SideWeaponAmountBoostSkill.h"
#include "combat/stats/PlayerStat.h"
#include "combat/weapons/Drone.h"
#include "combat/weapons/DroneSideWeaponSkill.h"
#include "combat/weapons/GiantSideWeaponSkill.h"
#include "combat/weapons/Grenade.h"
#include "combat/weapons/GrenadeSideWeaponSkill.h"
#include "combat/weapons/MissileSideWeaponSkill.h"
#include "combat/weapons/Rocket.h"
#include "combat/weapons/SideWeaponButton.h"
#include "engine/anim/SkeletalAnimation.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/combat/support/HeroTest.h"

namespace Torvask::Testing {
namespace {

// Runs the side weapons of the content against dummies. Most tests set Amount and call DoUse
// themselves; only the button test goes through the click.
class SideWeaponsTest : public HeroTest {
protected:
    // The button template of the content under a canvas of its own.
    SideWeaponButton* Button() {
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        Engine::GameObject* made =
            Engine::Instantiate(*Engine::Content::FindPrefab("ui/SideWeaponButton"), &canvas->transform());
        return made->GetComponent<SideWeaponButton>();
    }
    // The hero with its side weapons and no main weapon, set up for a run.
    Player* Carrying(const Engine::Vector3& at) {
        Player* hero = Hero(at);
        hero->weapons.clear();
        hero->SetupSkills();
        return hero;
    }
    // Looks at the whole hierarchy, so a text under a hidden parent counts as hidden too.
    static std::string Shown(const Engine::Handle<Engine::Text>& text) {
        return text->gameObject().activeInHierarchy() ? text->text() : "(hidden)";
    }
    // Steps until `done` holds, at most `seconds`; the time it took.
    static float StepUntil(const std::function<bool()>& done, float seconds) {
        // The condition is checked before the first step, so the result is 0 if it already holds.
        // A timeout returns about `seconds` without any other sign, so callers have to check the
        // condition again where it matters.
        const float start = Engine::Time::time();
        while (!done() && Engine::Time::time() - start < seconds)
            StepFrames(1);
        return Engine::Time::time() - start;
    }
};

// Follows one weapon through its states: before the run, without charges, charged, in use and
// ready again. A click starts a use only in the charged state.
TEST_F(SideWeaponsTest, TheButtonShowsChargesAndTimeLeftAndFiresOnlyWhenItCan) {
    auto* drone = Asset<DroneSideWeaponSkill>("drone");  // a use of 10 s
    SideWeaponButton* button = Button();
    Player* hero = Hero({0, 0, 0});
    // The button is bound before the hero's skills are set up, which makes the first click one on
    // a weapon that is not active yet.
    button->Setup(drone);
    button->GetComponent<Engine::Button>()->onClick.Invoke();  // before the run: not active
    EXPECT_FALSE(drone->Using);

    hero->SetupSkills();
    StepFrames(1);
    EXPECT_EQ(Shown(button->amountTxt), "0");
    EXPECT_EQ(button->amountBG->sprite(), Asset<Engine::Sprite>("icon_chargesEmpty"));
    EXPECT_EQ(button->icon->sprite(), Asset<Engine::Sprite>("icon_drone"));
    EXPECT_FLOAT_EQ(button->icon->rectTransform().sizeDelta().x, 64 / 0.45f) << "the icon at its native size";
    button->GetComponent<Engine::Button>()->onClick.Invoke();  // no charge
    EXPECT_FALSE(drone->Using);

    // The boost skill brings the charges, here 2, the way a pick during a run would.
    Asset<SideWeaponAmountBoostSkill>("droneCharges")->Activate(hero);
    StepFrames(1);
    EXPECT_EQ(Shown(button->amountTxt), "2");
    EXPECT_EQ(button->amountBG->sprite(), Asset<Engine::Sprite>("icon_chargesFull"));
    EXPECT_EQ(Shown(button->timerTxt), "(hidden)");

    button->GetComponent<Engine::Button>()->onClick.Invoke();
    ASSERT_TRUE(drone->Using);
    // Read without stepping a frame: the charge is spent and shown within the click itself.
    EXPECT_EQ(Shown(button->amountTxt), "1");
    StepFrames(30);
    // 30 frames are 0.5 s of the 10 s use, shown with one decimal.
    EXPECT_EQ(Shown(button->timerTxt), "9.5");
    EXPECT_EQ(button->background->color(), Engine::Color(0.5f, 0.5f, 0.5f, 1));
    button->GetComponent<Engine::Button>()->onClick.Invoke();  // during the use
    // A click during the use must not spend the charge that is left.
    EXPECT_EQ(drone->Amount, 1);

    StepUntil([&] { return !drone->Using; }, 11);
    // One more frame lets the button take over the end of the use.
    StepFrames(1);
    EXPECT_EQ(Shown(button->timerTxt), "(hidden)");
    EXPECT_EQ(button->background->color(), Engine::Color::white());
    EXPECT_EQ(Shown(button->amountTxt), "1");
}

// Starts the use directly and follows the drone from its hover to its return. The dummy has enough
// health to outlast the shots, so the number of hits equals the number of shots that landed.
TEST_F(SideWeaponsTest, TheDroneShootsOnceAnAttackAndGoesBackAfterItsUse) {
    auto* drone = Asset<DroneSideWeaponSkill>("drone");  // 10 s, half the hero's damage; the turret's attack 0.3 s
    Player* hero = Carrying({0, 0, -6});
    Dummy* dummy = MakeDummy({0, 0, 2}, 100000);
    drone->Amount = 1;
    drone->DoUse();
    const float start = Engine::Time::time();
    // Two seconds give the drone time to settle at its hover point before its position is
    // compared.
    StepFrames(120);
    Drone* flying = drone->SpawnedDrone();
    ASSERT_NE(flying, nullptr);
    const Engine::Vector3 hover = hero->Position() + Engine::Vector3(0, 5, 0) + flying->offset;
    EXPECT_LT((flying->transform().position() - hover).magnitude(), 0.05f) << "it hovers over the hero";

    // The drone's pointer was fetched earlier because the skill drops its own when the use ends.
    StepUntil([&] { return !drone->Using; }, 11);
    EXPECT_NEAR(Engine::Time::time() - start, 10, 1.5f / 60);
    EXPECT_FALSE(flying->gameObject().activeSelf()) << "returned to the pool";
    EXPECT_EQ(drone->SpawnedDrone(), nullptr);
    StepFrames(60);  // the last bullets land
    const size_t hits = dummy->hits.size();
    // 10 s divided by 0.3 s is 33.3, so 33 or 34 shots depending on how the attacks fall on the
    // frames.
    EXPECT_GE(hits, 33u) << "about every 0.3 s for 10 s";
    EXPECT_LE(hits, 34u);
    for (const DamageData& hit : dummy->hits) {
        EXPECT_FLOAT_EQ(hit.Damage, 10 * 0.5f);
        EXPECT_FLOAT_EQ(hit.CriticalRate, 0.05f);
        EXPECT_FLOAT_EQ(hit.KnockBack, 0);
        EXPECT_EQ(hit.DamageDir, Engine::Vector3::zero());
        // The shot slopes down from the drone, so its forward part is less than 1; the direction
        // is filled in although the knock-back itself is 0.
        EXPECT_GT(hit.KnockBackDir.z, 0.5f) << "along the shot";
    }
    StepFrames(60);
    EXPECT_EQ(dummy->hits.size(), hits) << "no shot after the use";
}

// Ends the form in two ways, by time and by death, and requires the same complete return to normal
// after both.
TEST_F(SideWeaponsTest, TheGiantFormComesAndGoesWithItsStatsSkinOutlineAndAura) {
    auto* giant = Asset<GiantSideWeaponSkill>("giant");  // 8 s, size 1.5, health and damage +50 %, defence +10
    Player* hero = Carrying({0, 0, 0});
    Engine::MeshRenderer* body = hero->animator->meshRenderer();
    ASSERT_NE(body, nullptr);
    // The outline width is set per renderer in a property block, so it has to be read from there
    // and not from the material.
    const auto outline = [&] {
        Engine::MaterialPropertyBlock block;
        body->GetPropertyBlock(block);
        return block.GetFloat("_OutlineWidth");
    };
    // Checks the whole form in one place, so that switching off is held to the same list as
    // switching on. Base values are 100 health, 10 damage and 0 defence; the form makes them 150,
    // 15 and 10.
    const auto formIs = [&](bool on) {
        EXPECT_FLOAT_EQ(hero->MaxHp(), on ? 150 : 100);
        EXPECT_FLOAT_EQ(hero->Damage(), on ? 15 : 10);
        EXPECT_FLOAT_EQ(hero->Defence(), on ? 10 : 0);
        EXPECT_EQ(hero->animator->skeleton()->skin().name(), on ? "skin2" : "skin1");
        EXPECT_FLOAT_EQ(hero->visual->localScale().x, on ? 1.5f : 1);
        EXPECT_FLOAT_EQ(outline(), on ? 6 : 0);
        EXPECT_EQ(body->material()->IsKeywordEnabled("_USE8NEIGHBOURHOOD_ON"), on);
        Engine::ParticleSystem* aura = giant->Aura();
        EXPECT_EQ(aura != nullptr, on);
        if (aura) {
            EXPECT_EQ(aura->transform().parent(), &hero->transform());
            EXPECT_FLOAT_EQ(aura->transform().localScale().x, 1.5f);
            EXPECT_TRUE(aura->isPlaying());
        }
    };

    giant->Amount = 3;
    giant->DoUse();
    formIs(true);
    // Full health stays full: 100 of 100 becomes 150 of 150.
    EXPECT_FLOAT_EQ(hero->Hp(), 150) << "health keeps its share of the maximum";
    // Kept for the check after the use, when giant->Aura() is null.
    Engine::ParticleSystem* aura = giant->Aura();
    // A further pick of the active side weapon raises its level and leaves the use running.
    giant->Activate(hero);
    EXPECT_EQ(giant->CurrentLevel, 2);
    EXPECT_TRUE(giant->Using);
    // No frame has passed since DoUse, so the wait covers the full 8 s. The tolerance is a frame
    // and a half.
    EXPECT_NEAR(StepUntil([&] { return !giant->Using; }, 9), 8, 1.5f / 60);
    formIs(false);
    EXPECT_FALSE(aura->gameObject().activeSelf()) << "the aura went back to the pool";

    // The next use has an aura again; a death in the middle of it ends the form.
    giant->DoUse();
    // The weapon is at level 2 now, yet the form has the same values as before.
    formIs(true);
    hero->DoDie();
    // Checked without stepping a frame: the death itself takes the form off.
    EXPECT_FALSE(giant->Using);
    formIs(false);
    // Three charges less two uses. The pick that raised the level added none, and dying gives none
    // back.
    EXPECT_EQ(giant->Amount, 1);
}

// The start keeps the caster's x and a height of 10; its z is the smaller of the caster's z and
// the marker's z less 10. A marker at z 3 gives min(0, -7) = -7, one at z 15 gives min(0, 5) = 0.
TEST_F(SideWeaponsTest, TheMissileStartsAboveAndOnTheNearSideOfItsMarker) {
    const struct {
        Engine::Vector3 caster, marker, start;
    } cases[] = {
        {{0, 0, 0}, {0, 1, 3}, {0, 10, -7}},    // a marker 3 in front: 10 behind it, not at the hero's z
        {{2, 0, 0}, {5, 1, 15}, {2, 10, 0}},    // far enough: from above the hero
        {{0, 0, 0}, {0, 1, -4}, {0, 10, -14}},  // behind the hero
    };
    for (const auto& c : cases)
        EXPECT_EQ(MissileSideWeaponSkill::StartPoint(c.caster, c.marker), c.start);

    auto* missile = Asset<MissileSideWeaponSkill>("missile");  // 3.5 times the hero's damage
    Carrying({0, 0, 0});
    missile->Amount = 1;
    Dummy* dummy = MakeDummy({0, 0, 3}, 1000);
    missile->DoUse();
    EXPECT_EQ(missile->Amount, 0);
    // The marker is out as soon as DoUse returns; the rocket follows half a second later.
    ASSERT_EQ(Out<Engine::ParticleSystem>().size(), 1u) << "the marker";
    EXPECT_EQ(Out<Engine::ParticleSystem>()[0]->transform().position(), dummy->CastPosition());
    Rocket* rocket = nullptr;
    const float launched = StepUntil(
        [&] {
            const std::vector<Rocket*> out = Out<Rocket>();
            rocket = out.empty() ? nullptr : out[0];
            return rocket != nullptr;
        },
        1);
    ASSERT_NE(rocket, nullptr);
    EXPECT_NEAR(launched, 0.5f, 1.5f / 60);
    // The rocket may already have moved when it is first seen, so up to 0.5 units (20 a second for
    // a frame and a half) are allowed.
    EXPECT_LT((rocket->transform().position() - Engine::Vector3(0, 10, -7)).magnitude(), 20 * 1.5f / 60);
    StepUntil([&] { return !dummy->hits.empty(); }, 2);
    ASSERT_FALSE(dummy->hits.empty());
    // 10 x 3.5. Only the first hit is compared.
    EXPECT_FLOAT_EQ(dummy->hits[0].Damage, 35);
}

// First tries both thrown weapons with nobody around, then gives the grenade a target and times
// its whole use.
TEST_F(SideWeaponsTest, TheGrenadeFliesFromAboveTheHeroAndWithoutATargetNothingIsSpent) {
    auto* grenade = Asset<GrenadeSideWeaponSkill>("grenade");  // 3 s; fly 1 s, fuse 0.5 s; twice the damage
    auto* missile = Asset<MissileSideWeaponSkill>("missile");
    Carrying({0, 0, 0});
    for (SideWeaponSkill* thrown : std::initializer_list<SideWeaponSkill*>{grenade, missile}) {
        thrown->Amount = 1;
        thrown->DoUse();
        EXPECT_FALSE(thrown->Using) << thrown->name();
        EXPECT_EQ(thrown->Amount, 1) << "no enemy in range: the charge is kept";
    }

    Dummy* dummy = MakeDummy({3, 0, 4}, 1000);
    // Uses the charge that the attempt without a target left in place.
    grenade->DoUse();
    ASSERT_TRUE(grenade->Using);
    const float used = Engine::Time::time();
    Grenade* thrown = nullptr;
    StepUntil(
        [&] {
            const std::vector<Grenade*> out = Out<Grenade>();
            thrown = out.empty() ? nullptr : out[0];
            return thrown != nullptr;
        },
        1);
    ASSERT_NE(thrown, nullptr);
    EXPECT_NEAR(Engine::Time::time() - used, 0.5f, 1.5f / 60);
    // The grenade may have flown for a frame when it is found, hence the wide tolerance.
    EXPECT_LT((thrown->transform().position() - Engine::Vector3(0, 10, 0)).magnitude(), 0.5f)
        << "from 10 units above the hero";
    StepUntil([&] { return !dummy->hits.empty(); }, 3);
    ASSERT_EQ(dummy->hits.size(), 1u);
    // Three waits in a row can each end a little late on a frame, so the tolerance is 2.5 frames
    // instead of the usual 1.5.
    EXPECT_NEAR(Engine::Time::time() - used, 0.5f + 1 + 0.5f, 2.5f / 60) << "the marker, the flight, the fuse";
    EXPECT_FLOAT_EQ(dummy->hits[0].Damage, 20);
    EXPECT_TRUE(grenade->Using) << "the use lasts its 3 s after the grenade has gone";
    // The hit comes 2 s into the use, which leaves 1 s of its 3.
    EXPECT_NEAR(StepUntil([&] { return !grenade->Using; }, 2), 1, 2.5f / 60);
    EXPECT_TRUE(Out<Engine::ParticleSystem>().empty()) << "the marker went back to the pool";
}

}  // namespace
}  // namespace Torvask::Testing
