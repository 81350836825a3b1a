/*
 * Sends hits to test fighters and follows what comes of them: health, texts, sounds, statuses,
 * shoves, bleeding, kills, explosions, revival and healing. The fixture places an attacker and
 * builds targets with sounds and a hit effect, while listeners record the texts and sounds asked
 * for. Reading those records empties them, so a test drains them before the hit it wants to judge.
 * Durations are checked by stepping frames of 1/60 second.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "combat/characters/Character.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "framework/events/Channels.h"
#include "framework/events/PlayAudioEvent.h"
#include "framework/variables/Variables.h"
#include "tests/combat/support/CombatTest.h"

namespace Torvask::Testing {
namespace {

using Lines = std::vector<std::string>;

class DamageIntakeTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        audio = Keep<Kelvane::Events::PlayAudioEvent>("playAudio");
        hitClip = Keep<Engine::AudioClip>("hitClip");
        dieClip = Keep<Engine::AudioClip>("dieClip");
        heard = std::make_unique<Heard<Engine::AudioClip*>>(*audio);
        hitFxTemplate = Engine::GameObject::Create("HitFx");
        hitFxTemplate->AddComponent<Engine::ParticleSystem>();
        // The template stays inactive and serves only as the source of the copies that the hits
        // make.
        hitFxTemplate->SetActive(false);
        attacker = Fighter("Attacker", {-3, 0, 0});
    }
    void TearDown() override {
        // The listener is attached to an event kept by the base fixture, so it is dropped before
        // the base tears down.
        heard.reset();
        CombatTest::TearDown();
    }

    // A target on the enemy side with sound and a hit effect.
    TestFighter* Target(TestFighter::Stats stats = {}, const Engine::Vector3& at = {3, 0, 0}) {
        TestFighter* target = Fighter("Target", at, false, stats);
        target->playAudioEvent = audio;
        target->hitAudio = hitClip;
        target->dieAudio = dieClip;
        target->hitFx = hitFxTemplate->GetComponent<Engine::ParticleSystem>();
        return target;
    }
    // A hit to the right from the attacker. The critical factor of 2 counts only when a critical
    // is rolled or forced: a damage of 10 then becomes 20. Tests add statuses and other effects to
    // the returned copy.
    DamageData Hit(float damage) const {
        DamageData hit;
        hit.SkillCaster = attacker;
        hit.Damage = damage;
        hit.CriticalDamage = 2;
        hit.DamageDir = {1, 0, 0};
        return hit;
    }
    static int HitEffects(const TestFighter& target) {
        int count = 0;
        // Inactive children are searched too, so an effect that has been switched off still
        // counts. The name leaves out particle systems that did not come from the template.
        for (Engine::ParticleSystem* fx : target.gameObject().GetComponentsInChildren<Engine::ParticleSystem>(true))
            count += fx->gameObject().name() == "HitFx (Clone)" ? 1 : 0;
        return count;
    }
    // Gives the names of the clips in the order they were asked for and clears the record, so the
    // next call returns only what came after this one.
    Lines Sounds() {
        Lines names;
        for (Engine::AudioClip* clip : heard->values)
            names.push_back(clip->name());
        heard->values.clear();
        return names;
    }

    Kelvane::Events::PlayAudioEvent* audio = nullptr;
    Engine::AudioClip* hitClip = nullptr;
    Engine::AudioClip* dieClip = nullptr;
    std::unique_ptr<Heard<Engine::AudioClip*>> heard;
    Engine::GameObject* hitFxTemplate = nullptr;
    TestFighter* attacker = nullptr;
};

TEST_F(DamageIntakeTest, EachStepOfTheIntake) {
    using Prepare = std::function<void(TestFighter&, DamageData&)>;
    // The cases send a hit of 10 at a target with 100 health. Defence 4 takes off 2 and leaves 92
    // health; defence 50 would bring the hit to -15, and the floor makes it 1. The preparation
    // changes the target or the hit after both are made, and the remaining fields are the state
    // expected right after TakeDamage.
    const struct {
        const char* name;
        TestFighter::Stats stats;
        Prepare prepare;
        float hp;
        Lines texts;
        Lines sounds;
        int effects;
    } cases[] = {
        {"a plain hit less half the defence",
         {.defence = 4},
         [](TestFighter&, DamageData&) {},
         92,
         {"damage 8"},
         {"hitClip"},
         1},
        {"a dead target ignores it", {}, [](TestFighter& t, DamageData&) { t.SetAlive(false); }, 100, {}, {}, 0},
        {"invincible: only the text",
         {},
         [](TestFighter& t, DamageData&) { t.InvincibleDuration = 1; },
         100,
         {"invincible"},
         {},
         0},
        {"blocked: only the text",
         {.block = 1},
         [](TestFighter&, DamageData& h) { h.StunDuration = 5; },
         100,
         {"blocked"},
         {},
         0},
        {"no block while stunned, and a forced critical of at least 1",
         {.block = 1},
         [](TestFighter& t, DamageData& h) {
             // The factor of 0.5 is raised to 1, so the forced critical still does 10 and not 5.
             // It is shown as a critical all the same.
             t.StunDuration = 1;
             h.CriticalDamage = 0.5f;
         },
         90,
         {"critical 10"},
         {"hitClip"},
         1},
        {"a stunned target keeps a larger critical",
         {},
         [](TestFighter& t, DamageData&) { t.StunDuration = 1; },
         80,
         {"critical 20"},
         {"hitClip"},
         1},
        {"a critical roll of rate 1",
         {},
         [](TestFighter&, DamageData& h) { h.CriticalRate = 1; },
         80,
         {"critical 20"},
         {"hitClip"},
         1},
        {"the floor of 1", {.defence = 50}, [](TestFighter&, DamageData&) {}, 99, {"damage 1"}, {"hitClip"}, 1},
        {"a negative damage counts as 0, then the floor",
         {},
         [](TestFighter&, DamageData& h) {
             // The -5 becomes 0 and the floor then lifts it to 1, so a negative hit cannot heal.
             // Defence is ignored to keep it out of the sum.
             h.Damage = -5;
             h.IgnoreDefence = true;
         },
         99,
         {"damage 1"},
         {"hitClip"},
         1},
        {"ignoring defence",
         {.defence = 8},
         [](TestFighter&, DamageData& h) { h.IgnoreDefence = true; },
         90,
         {"damage 10"},
         {"hitClip"},
         1},
        {"the execute threshold",
         {},
         [](TestFighter& t, DamageData& h) {
             // Half of the health is left, which is below the threshold of 0.6, so the hit kills
             // outright. Health ends at -1 here from 50 and in the next case from 100, so it does
             // not depend on the damage.
             t.SetHp(50);
             h.ExecuteThreshold = 0.6f;
         },
         -1,
         {"instant kill"},
         {"dieClip", "hitClip"},
         1},
        {"an instant kill of chance 1",
         {},
         [](TestFighter&, DamageData& h) { h.InstantKill = 1; },
         -1,
         {"instant kill"},
         {"dieClip", "hitClip"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own target, so no status, health or effect carries over from the one
        // before.
        TestFighter* target = Target(c.stats);
        DamageData hit = Hit(10);
        c.prepare(*target, hit);
        // Both records are emptied just before the hit, so that what is read afterwards belongs to
        // it alone.
        texts->Take();
        Sounds();
        target->TakeDamage(hit);
        EXPECT_FLOAT_EQ(target->Hp(), c.hp);
        EXPECT_EQ(texts->Take(), c.texts);
        EXPECT_EQ(Sounds(), c.sounds);
        EXPECT_EQ(HitEffects(*target), c.effects);
        // In this table a sound is expected exactly where the hit gets through, so the sound list
        // stands for that. Such a hit runs the damage hook once, and it also shoves the target if
        // health is left.
        const bool changed = !c.sounds.empty();
        EXPECT_EQ(target->damageHooks, changed ? 1 : 0);
        EXPECT_EQ(target->knockBackSteps, changed && c.hp > 0 ? 1 : 0);
        Engine::Destroy(&target->gameObject());
        StepFrames(7);  // past the sound guard of 0.1 s
    }
}

// Two hits overlap their statuses. Stun, freeze and invisibility keep the longer time, while slow
// and burn take the values of the latest hit even when these are shorter or weaker.
TEST_F(DamageIntakeTest, StatusesKeepTheLongerOrTheLatest) {
    TestFighter* target = Target({.maxHp = 1000});
    DamageData first = Hit(10);
    first.StunDuration = 3;
    first.FreezeDuration = 2;
    first.SlowDuration = 2;
    first.Slow = 0.5f;
    first.BleedDuration = 4;
    first.BleedPercent = 0.2f;
    first.BleedInterval = 1;
    first.BurnDuration = 4;
    first.BurnPercent = 0.5f;
    first.BurnInterval = 2;
    first.CriticalRate = 1;  // the evaluated amount (20) is not what the ticks take from
    target->TakeDamage(first);
    DamageData second = Hit(30);
    second.StunDuration = 1;
    second.FreezeDuration = 5;
    second.SlowDuration = 1;
    second.Slow = 0.8f;
    second.BurnDuration = 1;
    second.BurnPercent = 0.1f;
    second.BurnInterval = 0.5f;
    // This hit carries no bleed, so the bleed of the first one has to stay as it was.
    target->TakeDamage(second);
    target->DoInvisible(2);
    // The shorter time must not cut the 2 seconds already running.
    target->DoInvisible(1);

    EXPECT_FLOAT_EQ(target->StunDuration, 3);
    EXPECT_FLOAT_EQ(target->FreezeDuration, 5);
    EXPECT_FLOAT_EQ(target->SlowDuration, 1);
    EXPECT_FLOAT_EQ(target->Slow, 0.8f);
    EXPECT_FLOAT_EQ(target->BleedDamage, 2);  // 0.2 of the raw 10
    EXPECT_FLOAT_EQ(target->BurnDuration, 1);
    // The target is stunned by now, so this hit is a critical too, and the burn is still reckoned
    // from 30 and not from 60.
    EXPECT_FLOAT_EQ(target->BurnDamage, 3);  // 0.1 of the raw 30
    EXPECT_FLOAT_EQ(target->BurnInterval, 0.5f);
    EXPECT_FLOAT_EQ(target->InvisibleDuration, 2);
    EXPECT_FALSE(target->CanBeTargeted());

    // Timers count down on game time and hold while they are above 0.
    StepFrames(61);
    // 61 frames are just over a second: the slow of 1 second has run out, and about 1.98 of the 3
    // seconds of stun are left.
    EXPECT_TRUE(target->IsStun());
    EXPECT_FALSE(target->IsSlow());
    EXPECT_NEAR(target->StunDuration, 3 - 61 / 60.0f, 1e-4f);
    // The reset also ends statuses that still have time left, among them the stun and the
    // invisibility.
    target->ResetStatus();
    EXPECT_FALSE(target->IsStun() || target->IsFreeze() || target->IsBleed() || target->IsBurn());
    EXPECT_TRUE(target->CanBeTargeted());
}

TEST_F(DamageIntakeTest, ShovesAreSpacedAndKnockBacksReplaceThem) {
    TestFighter* target = Target({.maxHp = 1000});
    target->TakeDamage(Hit(1));
    // Six frames are less than the spacing between shoves, so the second hit does damage but adds
    // no shove. The last hit of this test comes 13 frames after the first, which is enough.
    StepFrames(6);  // 0.1 s
    target->TakeDamage(Hit(1));
    EXPECT_EQ(target->knockBackSteps, 1);
    EXPECT_FLOAT_EQ(target->KnockBackDuration, 0);
    EXPECT_EQ(target->KnockBackDir, Engine::Vector3(1, 0, 0));

    DamageData repel = Hit(1);
    repel.KnockBack = 0.5f;
    // Dropping the height leaves (0, 0, -2), which is then brought to length 1.
    repel.KnockBackDir = {0, 3, -2};
    target->TakeDamage(repel);
    EXPECT_FLOAT_EQ(target->KnockBackDuration, 0.5f);
    EXPECT_EQ(target->KnockBackDir, Engine::Vector3(0, 0, -1));  // flattened and normalised
    EXPECT_EQ(target->knockBackSteps, 1);                        // a knock-back is no shove

    // A plain hit once the spacing has passed shoves, and its zero-length knock-back cuts the running one.
    StepFrames(7);
    DamageData straightDown = Hit(1);
    straightDown.DamageDir = {0, -1, 0};
    target->TakeDamage(straightDown);
    EXPECT_EQ(target->knockBackSteps, 2);
    // After 7 frames the knock-back of 0.5 s would still have about 0.38 s to run, so a 0 here
    // shows that the hit has cut it.
    EXPECT_FLOAT_EQ(target->KnockBackDuration, 0);
    EXPECT_FLOAT_EQ(target->KnockBackDir.y, 0);  // no horizontal part: a random horizontal direction
    // The direction is random, so only its flatness and its length can be checked.
    EXPECT_NEAR(target->KnockBackDir.magnitude(), 1, 1e-5f);
}

TEST_F(DamageIntakeTest, BleedTicksFromTheNextCheckThenEveryInterval) {
    TestFighter* target = Target({.maxHp = 1000});
    Heard<float> slowMotion(*Keep<Kelvane::Events::FloatEvent>("timeScale"));
    DamageData cut = Hit(10);
    cut.BleedDuration = 2.5f;
    cut.BleedPercent = 0.5f;
    cut.BleedInterval = 1;
    target->TakeDamage(cut);
    // Drops the text of the cut itself, so that the loop sees only the ticks.
    texts->Take();

    std::vector<int> tickFrames;
    // Four seconds are stepped although the bleed lasts 2.5, so that a tick coming too late would
    // be recorded as well.
    for (int frame = 1; frame <= 240; ++frame) {
        StepFrames(1);
        for (const std::string& line : texts->Take()) {
            EXPECT_EQ(line, "damage 5");  // the tick ignores defence and takes half the raw hit
            tickFrames.push_back(frame);
        }
    }
    // The first tick falls on the first frame and the others follow 60 frames apart. The next
    // would be on frame 181, after the bleed has ended at about frame 150.
    EXPECT_EQ(tickFrames, (std::vector<int>{1, 61, 121}));
    // The cut takes 10 and the three ticks take 5 each.
    EXPECT_FLOAT_EQ(target->Hp(), 1000 - 10 - 15);
    EXPECT_FALSE(target->IsBleed());
}

// Rewards belong to the hit and its caster: gold, life steal and the speed buff are paid when the
// hit kills. A bleed started without a caster kills as well but pays nothing.
TEST_F(DamageIntakeTest, AKillingHitPaysTheCasterAKillingTickDoesNot) {
    attacker->stats.goldPerKill = 7;
    attacker->stats.lifeSteal = 0.5f;
    attacker->SetHp(50);
    auto* gold = Keep<Kelvane::Variables::FloatVariable>("gold");
    auto* timeScale = Keep<Kelvane::Events::FloatEvent>("timeScale");
    Heard<float> asked(*timeScale);

    TestFighter* carrier = Target({.maxHp = 20});
    carrier->gold = gold;
    carrier->setTimeScaleEvent = timeScale;
    carrier->DieSlowMotion = true;
    int deaths = 0;
    carrier->OnDeadEvent().Add([&] { ++deaths; });
    DamageData kill = Hit(30);
    kill.SpeedBuffOnKill = 0.3f;
    kill.SpeedBuffOnKillDuration = 2;
    kill.StunDuration = 3;
    carrier->TakeDamage(kill);

    EXPECT_FALSE(carrier->Alive());
    EXPECT_FALSE(carrier->gameObject().activeSelf());  // removed at once by the test fighter
    EXPECT_FALSE(enemies->Contains(carrier));
    EXPECT_EQ(deaths, 1);
    EXPECT_FLOAT_EQ(gold->Value(), 7);
    // Life steal of 0.5 gives back 15 of the 30 dealt, from 50 to 65. The full 30 counts, although
    // the carrier had only 20 health.
    EXPECT_FLOAT_EQ(attacker->Hp(), 65);  // healed half the 30 dealt
    EXPECT_FLOAT_EQ(attacker->SpeedBuffOnKillDuration, 2);
    EXPECT_FLOAT_EQ(attacker->SpeedBuffOnKill, 0.3f);
    EXPECT_FALSE(carrier->IsStun());  // statuses only for the living
    // No frame has been stepped yet, so both the slowdown to 0.2 and the return to 1 were asked
    // for within the killing hit itself.
    EXPECT_EQ(asked.values, (std::vector<float>{0.2f, 1.0f}));
    // The death is dealt with inside the hit, so its sound comes before the sound of the hit.
    EXPECT_EQ(Sounds(), (Lines{"dieClip", "hitClip"}));
    EXPECT_EQ(texts->Take(), (Lines{"damage 30", "heal 15"}));

    TestFighter* bleeder = Target({.maxHp = 3});
    bleeder->gold = gold;
    // A tick of 5 against 3 health kills on the first frame. The gold has to stay at the 7 of the
    // earlier kill.
    bleeder->DoBleed(5, 5, 1);
    StepFrames(1);
    EXPECT_FALSE(bleeder->Alive());
    EXPECT_FLOAT_EQ(gold->Value(), 7);
}

TEST_F(DamageIntakeTest, ADeadBodyExplodesOnTheOthersOfItsLayer) {
    TestFighter* exploding = Target({}, {3, 0, 0});
    exploding->explosionRadius = 2;
    // It stands 1.5 from the body, inside the radius of 2, and the next one stands 3 away, outside
    // it. The ally is also 1.5 away, so only its side can spare it.
    TestFighter* near = Target({.defence = 10}, {4.5f, 0, 0});
    TestFighter* far = Target({}, {6, 0, 0});
    TestFighter* otherSide = Fighter("Ally", {3, 0, 1.5f});
    DamageData kill = Hit(200);
    kill.DeadBodyExplosion = 0.5f;
    exploding->TakeDamage(kill);

    EXPECT_FALSE(exploding->Alive());
    // The blast is half of the dead body's 100 health and not half of the hit of 200. Defence 10
    // then takes 5 off the 50, which leaves 55.
    EXPECT_FLOAT_EQ(near->Hp(), 100 - (50 - 5));
    EXPECT_FLOAT_EQ(far->Hp(), 100);
    EXPECT_FLOAT_EQ(otherSide->Hp(), 100);
    // The blast does damage without throwing its victims back.
    EXPECT_FALSE(near->IsKnockBack());
}

TEST_F(DamageIntakeTest, ReviveHealAndRegeneration) {
    TestFighter* target = Target({.regen = 0.1f, .revive = 1});
    // The body has to stay in the scene after death, or there would be nothing left to regenerate
    // and revive.
    target->removeOnDeath = false;
    int revives = 0;
    target->OnReviveEvent().Add([&] { ++revives; });
    target->DoStun(5);
    DamageData kill = Hit(500);
    target->TakeDamage(kill);
    ASSERT_FALSE(target->Alive());
    EXPECT_FLOAT_EQ(target->Hp(), 100 - 1000);  // stunned: a critical

    // Regeneration goes on while dead.
    StepFrames(60);
    // A regeneration of 0.1 gives back a tenth of the full 100 health in a second, here 10 over 60
    // frames.
    EXPECT_NEAR(target->Hp(), -900 + 10, 0.01f);

    // Reviving restores full health from far below 0, clears the stun and uses up the single
    // revive.
    target->DoRevive();
    EXPECT_TRUE(target->Alive());
    EXPECT_FLOAT_EQ(target->Hp(), 100);
    EXPECT_EQ(target->Revive(), 0);
    EXPECT_FALSE(target->IsStun());
    EXPECT_EQ(revives, 1);
    target->SetAlive(false);
    // With no revive left the call changes nothing, and the revive event is not raised again.
    target->DoRevive();
    EXPECT_FALSE(target->Alive());
    EXPECT_EQ(revives, 1);

    // A heal stops at the full 100, and it shows no text when health is already full or the amount
    // is 0. From 90, a heal of 30 adds only 10.
    const struct {
        float hp, heal, after;
        Lines texts;
    } heals[] = {
        {100, 30, 100, {}},
        {90, 30, 100, {"heal 30"}},  // shows the amount asked for
        {50, 0, 50, {}},
    };
    target->SetAlive(true);
    target->SetRegen(0);
    for (const auto& h : heals) {
        // Health is set anew for each row, and the record is emptied so that only the text of this
        // heal is compared.
        target->SetHp(h.hp);
        texts->Take();
        target->Heal(h.heal, true, false);
        EXPECT_FLOAT_EQ(target->Hp(), h.after);
        EXPECT_EQ(texts->Take(), h.texts);
    }
}

}  // namespace
}  // namespace Torvask::Testing
